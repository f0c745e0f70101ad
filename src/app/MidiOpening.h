#pragma once
// The platform's MIDI layer made on a thread of its own, so that the main
// thread never waits on the MIDI system at start. Opening a client asks the
// system's server, which may keep the asker waiting for seconds: a JACK
// server that runs its clients in step (synchronous mode) waits ten client
// time-outs for a client that was killed in the middle of its cycle, and
// answers no other client meanwhile. The layer made is handed to the main
// thread (MidiLayer::MoveToThread) and then, on the main thread, to `made`,
// once.
#include <QObject>
#include <functional>
#include <memory>

class MidiLayer;
class QThread;

class MidiOpening : public QObject {
public:
    using Open = std::function<std::unique_ptr<MidiLayer>()>;
    using Made = std::function<void(std::unique_ptr<MidiLayer>)>;

    // Runs `open` on a new thread at once; `made` gets what it made (nothing
    // when it made no layer).
    MidiOpening(Open open, Made made);
    // Waits for the thread; a layer it made that was not handed on is
    // closed.
    ~MidiOpening() override;

    // Waits for the layer and hands it on now, when that has not happened
    // yet (the quit needs MIDI started: its port file read before it is
    // written again).
    void Finish();
    bool Done() const { return m_done; }

private:
    void handOver();

    std::unique_ptr<QThread> m_thread;
    std::unique_ptr<MidiLayer> m_layer;  // written by the thread until it ends
    Made m_made;
    bool m_done = false;
};
