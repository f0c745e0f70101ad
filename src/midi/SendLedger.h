#pragma once
// What became of each message a MIDI layer took: the layer's own account,
// kept on the main thread. Messages are numbered in the order Send took them
// (the first is 1). Each is decided once: it leaves for the MIDI system, in
// order, or it is given up and never leaves. Every give-up is one or more
// runs of numbers [first, end) (some of a run may have been given up
// before), so that the layer can say of any message whether it still waits,
// left, or was given up, and why.
//
// It answers for every message since the last one that left, however many
// give-ups came, and stays small: adjacent runs given up for the same reason
// are one run. Past CompactPast runs, those that lie wholly at or below
// LastLeft go first (their waiters heard of them at the failure notice that
// followed each give-up), then the oldest two adjacent runs become one, with
// the older one's reason. So which messages were given up stays exact above
// LastLeft, and each message keeps its own reason in the newest CompactPast
// runs: a waiter asks for a reason only until its give-up's notice, or,
// behind a message a cycle is still sending, until that one leaves. Runs
// above LastLeft that are not adjacent are kept whatever their number (so
// CompactPast is where compacting starts, not a bound): a message that waits
// lies between them, and the layer's patience gives up or sends it.
#include <QList>
#include <QString>
#include <deque>
#include <optional>

#include "core/MidiOut.h"

class SendLedger {
public:
    static constexpr std::size_t CompactPast = 64;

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
    // The messages of these numbers (ascending) are given up, each run of
    // consecutive numbers as one.
    bool GiveUp(const QList<quint64>& numbers, const QString& why);

    // The fate of messages [first, end): none while one of them waits; else
    // how many were given up and the reason of the first of those.
    std::optional<SendOutcome> Fate(quint64 first, quint64 end) const;

    // The runs of give-ups kept.
    std::size_t Kept() const { return m_given.size(); }

private:
    struct Run {
        quint64 first, end;
        QString why;
    };
    // Merges the runs around `at` that meet it with the same reason.
    void join(std::size_t at);
    void compact();

    quint64 m_taken = 0;
    quint64 m_lastLeft = 0;
    std::deque<Run> m_given;  // disjoint, in the order of their numbers
};
