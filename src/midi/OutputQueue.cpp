#include "midi/OutputQueue.h"

#include <algorithm>

bool OutputQueue::Push(const QByteArray& message, quint64 number) {
    if (!m_ring.Push(0, message.constData(), static_cast<std::size_t>(message.size()))) return false;
    // Kept (shared, not copied) until a period took it: should its
    // destination go first, it is given up by name.
    forgetTaken();
    m_queued.push_back({m_handed, {number, message}});
    ++m_handed;
    return true;
}

QList<OutputQueue::Held> OutputQueue::Join(const QList<Held>& waiting) {
    qsizetype joined = 0;
    while (joined < waiting.size() && Push(waiting[joined].bytes, waiting[joined].number)) ++joined;
    return waiting.mid(joined);
}

void OutputQueue::forgetTaken() const {
    // What is kept below the ring's count was taken by a period: what was
    // given up is not kept.
    const quint64 taken = m_taken.load(std::memory_order_acquire);
    while (!m_queued.empty() && m_queued.front().place < taken) {
        m_lastOut = m_queued.front().held.number;
        m_queued.pop_front();
    }
}

quint64 OutputQueue::LastOut() const {
    forgetTaken();
    return m_lastOut;
}

QList<OutputQueue::Held> OutputQueue::GiveUp() {
    // One claim for everything handed in: a period that claimed a message
    // before this is sending it (it stays kept until it was taken); every
    // later one is the main thread's.
    const quint64 from = m_claimed.exchange(m_handed, std::memory_order_acq_rel);
    QList<Held> lost;
    const auto mine = std::find_if(m_queued.begin(), m_queued.end(), [from](const Queued& q) { return q.place >= from; });
    for (auto it = mine; it != m_queued.end(); ++it) lost << it->held;
    m_queued.erase(mine, m_queued.end());
    return lost;
}

QList<OutputQueue::Held> OutputQueue::GiveUp(const QList<TakenSpan>& which, QList<Held>& crowded) {
    QList<Held> lost, kept;
    for (const Held& h : GiveUp()) (SpansHold(which, h.number) ? lost : kept) << h;
    crowded = Join(kept);
    return lost;
}

QList<OutputQueue::Held> OutputQueue::Abandon() {
    m_claimed.store(m_handed, std::memory_order_release);
    forgetTaken();
    QList<Held> lost;
    for (const Queued& q : m_queued) lost << q.held;
    m_queued.clear();
    return lost;
}

void OutputQueue::Reset() {
    while (!m_ring.Empty()) m_ring.Pop();
    m_queued.clear();
    m_handed = 0;
    m_taken = 0;
    m_claimed = 0;
}
