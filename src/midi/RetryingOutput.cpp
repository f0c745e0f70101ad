/*
 * Sends messages in order to a platform that may refuse them, with a queue and a timer for what
 * was refused. Send tries the platform only when nothing waits; otherwise sendWaiting empties the
 * queue from the front at each timer tick. The ledger numbers each accepted message and is told
 * whether it left or was given up.
 */
#include "midi/RetryingOutput.h"

#include <QDebug>

#include "midi/MidiLog.h"

RetryingOutput::RetryingOutput(TryOut tryOut) : m_tryOut(std::move(tryOut)) {
    m_retry.setInterval(RetryMs);
    QObject::connect(&m_retry, &QTimer::timeout, [this] { sendWaiting(); });
}

bool RetryingOutput::Send(const QByteArray& message) {
    if (m_waiting.empty() && m_tryOut(message)) {
        m_ledger.Left(m_ledger.Take());
        return true;
    }
    // Refused for now (or others wait before it): queued whole, in order.
    if (m_waitingBytes + message.size() > QueueBytes) {
        qCWarning(lcMidi) << "refused to send" << message.size() << "bytes: the output queue is full";
        return false;
    }
    // A number is taken only here or after a direct send, so a message refused for room never uses
    // one up.
    m_waiting.push_back({m_ledger.Take(), message});
    m_waitingBytes += message.size();
    if (!m_retry.isActive()) m_retry.start();
    return true;
}

void RetryingOutput::sendWaiting() {
    bool left = false;
    while (!m_waiting.empty()) {
        if (!m_tryOut(m_waiting.front().bytes)) break;
        // Left() stands first so that it runs for each message, even once left is true.
        left = m_ledger.Left(m_waiting.front().number) || left;
        m_waitingBytes -= m_waiting.front().bytes.size();
        m_waiting.pop_front();
    }
    if (m_waiting.empty()) m_retry.stop();
    if (left && m_leftNotice) m_leftNotice();
}

void RetryingOutput::GiveUp(const QString& why, const QList<TakenSpan>& which) {
    QList<quint64> numbers;
    QList<QByteArray> lost;
    std::erase_if(m_waiting, [&](const Held& h) {
        if (!SpansHold(which, h.number)) return false;
        numbers << h.number;
        lost << h.bytes;
        m_waitingBytes -= h.bytes.size();
        return true;
    });
    if (lost.isEmpty()) return;
    m_ledger.GiveUp(numbers, why);
    if (m_waiting.empty()) m_retry.stop();
    // Told last, when the queue, its byte count and the ledger already agree.
    if (m_failureNotice)
        m_failureNotice(MidiLayer::NotSentText(lost.size(), why), lost);
}

void RetryingOutput::Close() { GiveUp(QStringLiteral("the MIDI output was closed")); }
