#include "midi/OutputQueue.h"

#include <algorithm>

bool OutputQueue::Push(const QByteArray& message) {
    if (!m_ring.Push(0, message.constData(), static_cast<std::size_t>(message.size()))) return false;
    // Kept (shared, not copied) until a period took it: should its
    // destination go first, it is given up by name.
    forgetTaken();
    m_queued.push_back(message);
    ++m_handed;
    return true;
}

void OutputQueue::forgetTaken() {
    const quint64 taken = m_taken.load(std::memory_order_acquire);
    while (!m_queued.empty() && m_handed - m_queued.size() < taken) m_queued.pop_front();
}

QList<QByteArray> OutputQueue::GiveUp() {
    // One claim for everything handed in: a period that claimed a message
    // before this is sending it; every later one is the main thread's.
    const quint64 from = m_claimed.exchange(m_handed, std::memory_order_acq_rel);
    const quint64 first = m_handed - m_queued.size();
    QList<QByteArray> lost;
    for (quint64 n = std::max(from, first); n < m_handed; ++n) lost << m_queued[static_cast<std::size_t>(n - first)];
    m_queued.clear();
    return lost;
}

void OutputQueue::Reset() {
    while (!m_ring.Empty()) m_ring.Pop();
    m_queued.clear();
    m_handed = 0;
    m_taken = 0;
    m_claimed = 0;
    m_out = 0;
}
