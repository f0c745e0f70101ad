#pragma once
// Where the MIDI back ends put what they receive. A back end's thread (RtMidi's
// input thread, JACK's real-time process thread) posts each message into a
// lock-free ring made once at start; the thread that made the inbox (the main
// thread) is woken, takes the messages out in order of arrival and hands them
// to the receiver. Posting allocates nothing, takes no lock and never throws.
//
// A message of a connection closed since it was posted is dropped on the main
// thread. With no receiver set nothing more is handed on, also in the middle
// of a drain; an inbox deleted by what its receiver set off ends its drain
// there and touches nothing of itself again. A message the ring can't take (longer than the ring, or the ring
// full because the main thread is behind) is dropped and counted; the main
// thread logs the count at its next turn.
#include <QByteArray>
#include <QObject>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "midi/MidiLayer.h"
#include "midi/SpscRing.h"

class QSocketNotifier;
class QTimer;

class MidiInbox : public QObject {
    Q_OBJECT
public:
    static constexpr std::size_t DefaultCapacity = 1024 * 1024;

    explicit MidiInbox(std::size_t capacity = DefaultCapacity);
    ~MidiInbox() override;

    void SetReceiver(MidiLayer::Receiver receiver) { m_receiver = std::move(receiver); }
    // Run on the main thread after PostEvent, once per batch of events.
    void SetEventHandler(std::function<void()> handler) { m_eventHandler = std::move(handler); }

    // --- the back end's thread ------------------------------------------------
    // Posts one message received on an input; false when it was dropped.
    bool Post(MidiInput input, const void* data, std::size_t size) noexcept;
    // Marks that something happened to the back end itself (its server went
    // away); the main thread runs the event handler at its next turn. Safe in
    // a signal handler (JACK's shutdown callback is one in spirit).
    void PostEvent() noexcept;

    // --- the main thread ------------------------------------------------------
    // The input was connected elsewhere or closed: what it posted before is
    // dropped.
    void NewConnection(MidiInput input) noexcept;
    // Takes every waiting message out now and hands it on; returns how many
    // were handed on. (It runs by itself when the back end posts.)
    int Drain();
    // Messages dropped so far: longer than the ring, or the ring full.
    quint64 Oversized() const { return m_oversized.load(); }
    quint64 Overflowed() const { return m_overflowed.load(); }
    std::size_t LargestMessage() const { return m_ring.LargestMessage(); }

private:
    void wake() noexcept;

    SpscRing m_ring;
    MidiLayer::Receiver m_receiver;
    std::function<void()> m_eventHandler;
    std::atomic<bool> m_eventPending{false};
    // Cleared when the inbox is deleted: a drain whose receiver deleted it
    // finds out without touching it.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::atomic<std::uint32_t> m_generation[2] = {0, 0};
    std::atomic<bool> m_wakePending{false};
    std::atomic<quint64> m_oversized{0};
    std::atomic<quint64> m_overflowed{0};
    quint64 m_oversizedLogged = 0;
    quint64 m_overflowedLogged = 0;
    int m_pipe[2] = {-1, -1};
    QSocketNotifier* m_notifier = nullptr;
    QTimer* m_poll = nullptr;  // where no pipe is at hand
};
