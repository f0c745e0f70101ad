#pragma once
// What became of each message a MIDI layer took: the layer's own account,
// kept on the main thread. Messages are numbered in the order Send took them
// (the first is 1). Each is decided once: it leaves for the MIDI system, in
// order, or it is given up and never leaves. Every give-up is a run of
// numbers [first, end) (the messages that waited from some point on; some
// of the run may have been given up before), so that the layer can say of
// any message whether it still waits, left, or was given up, and why.
#include <QString>
#include <deque>
#include <optional>

#include "core/MidiOut.h"

class SendLedger {
public:
    // A waiter looks back no further than its own messages, and every give-up
    // decides all that waits but the one a running cycle claimed: the last
    // few give-ups are all anyone asks about.
    static constexpr std::size_t KeptGiveUps = 64;

    quint64 Taken() const { return m_taken; }
    // The number the next message taken gets.
    quint64 Next() const { return m_taken + 1; }
    quint64 Take() { return ++m_taken; }

    // The number of the last message that left (0: none yet); every message
    // before it left too, or was given up.
    quint64 LastLeft() const { return m_lastLeft; }
    // Message n left (and with it every earlier one not given up); true when
    // that is news.
    bool Left(quint64 n);
    // Messages [first, end) are given up (those given up before keep their
    // reason); true when any of them was not given up yet.
    bool GiveUp(quint64 first, quint64 end, const QString& why);
    // Every message taken that has neither left nor been given up.
    bool GiveUpUndecided(const QString& why) { return GiveUp(m_lastLeft + 1, m_taken + 1, why); }

    // The fate of messages [first, end): none while one of them waits; else
    // how many were given up and the reason of the first of those.
    std::optional<SendOutcome> Fate(quint64 first, quint64 end) const;

private:
    struct Run {
        quint64 first, end;
        QString why;
    };
    quint64 m_taken = 0;
    quint64 m_lastLeft = 0;
    std::deque<Run> m_given;  // disjoint, in the order of their numbers
};
