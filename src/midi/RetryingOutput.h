#pragma once
// What a layer sends to a platform that may refuse a message for now (ALSA's
// sequencer refuses an event while its output pool is full). Each message is
// tried at once; one refused, and every one after it, is kept whole in a
// queue and tried again, in order, every RetryMs, as the platform takes it.
// The ledger says what became of each message taken (midi/SendLedger).
//
// What waits is kept for as long as the platform refuses it: the sender's
// patience (MidiOut::PatienceMs) is the one that gives it up (GiveUp). What
// waits when the output closes never leaves: it is given up at once. A give-up
// is told to the failure notice, whose receiver writes the log's line.
//
// Main thread only (the thread the retry's timer lives in).
#include <QByteArray>
#include <QString>
#include <QTimer>
#include <deque>
#include <functional>
#include <optional>

#include "midi/MidiLayer.h"
#include "midi/SendLedger.h"

class RetryingOutput {
public:
    // One try at the platform: true when it took the whole message.
    using TryOut = std::function<bool(const QByteArray&)>;
    static constexpr int RetryMs = 5;
    static constexpr qsizetype QueueBytes = 4 * 1024 * 1024;

    explicit RetryingOutput(TryOut tryOut);
    RetryingOutput(const RetryingOutput&) = delete;
    RetryingOutput& operator=(const RetryingOutput&) = delete;

    // Sent, or queued whole behind what waits; false (nothing of it sent)
    // when the queue has no room for it.
    bool Send(const QByteArray& message);
    // The messages that wait (those `which` names; the others wait on) are
    // given up and told lost, `why` saying what kept them.
    void GiveUp(const QString& why, const QList<TakenSpan>& which = {EveryMessage});
    // The output is closing: what waits is given up, without another try.
    void Close();
    bool Waiting() const { return !m_waiting.empty(); }

    quint64 Taken() const { return m_ledger.Taken(); }
    quint64 LastLeft() const { return m_ledger.LastLeft(); }
    std::optional<SendOutcome> Fate(quint64 first, quint64 end) const { return m_ledger.Fate(first, end); }

    void SetLeftNotice(MidiLayer::LeftNotice notice) { m_leftNotice = std::move(notice); }
    void SetFailureNotice(MidiLayer::FailureNotice notice) { m_failureNotice = std::move(notice); }
    // The retry runs in `thread` from then on.
    void MoveToThread(QThread* thread) { m_retry.moveToThread(thread); }

private:
    struct Held {
        quint64 number;
        QByteArray bytes;
    };
    // Sends what waits, in order, as far as the platform takes it.
    void sendWaiting();

    TryOut m_tryOut;
    SendLedger m_ledger;
    std::deque<Held> m_waiting;  // oldest first
    qsizetype m_waitingBytes = 0;
    QTimer m_retry;  // runs only while something waits
    MidiLayer::LeftNotice m_leftNotice;
    MidiLayer::FailureNotice m_failureNotice;
};
