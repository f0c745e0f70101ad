#pragma once
// The platform's MIDI layer made on a thread of its own, so that the main
// thread never waits on the MIDI system at start. Opening a client asks the
// system's server, which may keep the asker waiting for seconds (a JACK
// server that runs its clients in step waits ten client time-outs for a
// client that was killed in the middle of its cycle, and answers no other
// client meanwhile) or for ever (a server stopped or hung). The layer made is
// handed to the main thread (MidiLayer::MoveToThread) and then, on the main
// thread, to `made`, once.
//
// Nothing waits for the thread: a quit while the layer is still being made
// gives it up (Abandon), and so does the opening's end; the thread then
// closes the layer it makes, whenever the server lets it, and `made` is
// never told.
#include <QObject>
#include <functional>
#include <memory>

class MidiLayer;

class MidiOpening : public QObject {
public:
    using Open = std::function<std::unique_ptr<MidiLayer>()>;
    using Made = std::function<void(std::unique_ptr<MidiLayer>)>;

    // Runs `open` on a new thread at once; `made` gets what it made (nothing
    // when it made no layer) on a later turn of this object's event loop.
    MidiOpening(Open open, Made made);
    // Abandons what was not handed on yet.
    ~MidiOpening() override;

    // What is not handed on yet never is: a layer made already is closed
    // with this object, one still being made by its thread.
    void Abandon();
    // `made` was told, or the opening was abandoned.
    bool Done() const { return m_done; }

private:
    struct Thread;
    void handOver();

    std::shared_ptr<Thread> m_thread;
    Made m_made;
    std::unique_ptr<MidiLayer> m_unused;  // made, then abandoned before its hand-over
    bool m_done = false;
};
