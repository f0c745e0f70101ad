#pragma once
// The queue of whole messages from the main thread to a transport's real-time
// thread (JACK's process callback). Each message is decided once: taken by a
// period (it left, or was dropped as longer than a period's buffer takes) or
// given up by the main thread (its destination went), never both. A message
// that a period is taking when the main thread gives up the rest is the
// period's: it leaves, and is not among those given up.
//
// The main thread hands messages in (Push, each with the number its layer
// gave it), keeps them until a period took them, and gives up what is still
// queued (GiveUp: the messages themselves, exactly those no period will
// send); LastOut names the last message a period took. The real-time thread runs one period
// at a time (Period): it drops what was given up and, when it may send, paces
// whole messages into the period's buffer (MidiOutPacer), claiming each one
// just before it is taken. The real-time side allocates nothing, takes no
// lock and never blocks.
#include <QByteArray>
#include <QList>
#include <atomic>
#include <deque>

#include "core/MidiOut.h"
#include "midi/MidiOutPacer.h"
#include "midi/SpscRing.h"

class OutputQueue {
public:
    explicit OutputQueue(std::size_t bytes) : m_ring(bytes) {}
    OutputQueue(const OutputQueue&) = delete;
    OutputQueue& operator=(const OutputQueue&) = delete;

    // --- the main thread ------------------------------------------------------
    // A message as the main thread keeps it: its number (the layer's) and
    // its bytes.
    struct Held {
        quint64 number;
        QByteArray bytes;
    };
    // Queued whole; false (nothing queued) when the ring has no room for it.
    // Numbers grow from push to push.
    bool Push(const QByteArray& message, quint64 number);
    // Messages that waited for the queue (for a connection to be made) join
    // it in order; from the first that does not fit, it and every one after
    // it are handed back (none is ever sent past one before it).
    QList<Held> Join(const QList<Held>& waiting);
    // What no period has taken yet, in order; from now on periods drop it.
    QList<Held> GiveUp();
    // The same of the messages `which` names only; the others no period took
    // yet queue again in order (Join), and what of them no longer fits is
    // handed back in `crowded`.
    QList<Held> GiveUp(const QList<TakenSpan>& which, QList<Held>& crowded);
    // The transport went away and no period will end any more: everything
    // handed in and not taken yet, also a message a period had claimed, is
    // given up (a period that still ran would drop it).
    QList<Held> Abandon();
    // Nothing waits in the ring (what was given up is out once a period ran).
    bool Empty() const { return m_ring.Empty(); }
    // The number of the last message a period took out of the queue (sent,
    // or dropped as too long); 0 while none has. What was given up is never
    // among them.
    quint64 LastOut() const;
    // No period runs any more (the transport went away): everything is let
    // go, and counting starts anew.
    void Reset();

    // --- the real-time thread ---------------------------------------------------
    // One period: what was given up is dropped; with `send`, whole messages
    // leave into the sink (MaxEventSize, Reserve) while they fit.
    template <typename Sink>
    PaceResult Period(Sink& sink, bool send) noexcept;

private:
    // The period's sink, claiming each message before the pacer takes it.
    template <typename Sink>
    struct Claiming {
        Sink& sink;
        std::atomic<quint64>& claimed;
        quint64 next;  // the message the pacer looks at
        std::size_t MaxEventSize() const noexcept { return sink.MaxEventSize(); }
        std::uint8_t* Reserve(std::size_t size) noexcept { return sink.Reserve(size); }
        bool Take() noexcept {
            quint64 expected = next;
            if (!claimed.compare_exchange_strong(expected, next + 1, std::memory_order_acq_rel)) return false;
            ++next;
            return true;
        }
    };
    void forgetTaken() const;

    SpscRing m_ring;
    // The main thread's copies, by their place in the queue (counted since
    // the start), kept until a period took them; those given up are let go
    // at once.
    struct Queued {
        quint64 place;
        Held held;
    };
    mutable std::deque<Queued> m_queued;
    mutable quint64 m_lastOut = 0;
    quint64 m_handed = 0;
    std::atomic<quint64> m_taken{0};  // out of the ring: left, dropped, or given up
    // The messages before it are decided: taken by a period (one at a time),
    // or given up by the main thread (all still queued at once).
    std::atomic<quint64> m_claimed{0};
};

template <typename Sink>
PaceResult OutputQueue::Period(Sink& sink, bool send) noexcept {
    quint64 taken = m_taken.load(std::memory_order_relaxed);
    const quint64 given = m_claimed.load(std::memory_order_acquire);
    for (; taken < given && !m_ring.Empty(); ++taken) m_ring.Pop();
    PaceResult r;
    if (send) {
        Claiming<Sink> claiming{sink, m_claimed, taken};
        r = PaceOnePeriod(m_ring, claiming);
        taken += static_cast<quint64>(r.sent + r.dropped);
    }
    m_taken.store(taken, std::memory_order_release);
    return r;
}
