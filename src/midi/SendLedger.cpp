#include "midi/SendLedger.h"

#include <algorithm>

bool SendLedger::Left(quint64 n) {
    if (n <= m_lastLeft) return false;
    m_lastLeft = std::min(n, m_taken);
    return true;
}

bool SendLedger::GiveUp(quint64 first, quint64 end, const QString& why) {
    first = std::max<quint64>(first, 1);
    end = std::min(end, m_taken + 1);
    bool news = false;
    // Only the parts not given up before are added, each where its numbers
    // place it.
    auto at = m_given.begin();
    while (first < end) {
        while (at != m_given.end() && at->end <= first) ++at;
        if (at != m_given.end() && at->first <= first) {
            first = at->end;
            continue;
        }
        const quint64 stop = at == m_given.end() ? end : std::min(end, at->first);
        at = m_given.insert(at, Run{first, stop, why});
        ++at;
        first = stop;
        news = true;
    }
    while (m_given.size() > KeptGiveUps) m_given.pop_front();
    return news;
}

std::optional<SendOutcome> SendLedger::Fate(quint64 first, quint64 end) const {
    first = std::max<quint64>(first, 1);
    SendOutcome outcome;
    if (first >= end) return outcome;
    // The highest of them that was not given up: they are all decided once
    // it left.
    quint64 top = end - 1;
    for (auto it = m_given.rbegin(); it != m_given.rend() && top >= first; ++it) {
        if (it->first > top) continue;
        if (it->end <= top) break;
        top = it->first - 1;
    }
    if (top >= first && top > m_lastLeft) return std::nullopt;
    for (const Run& r : m_given) {
        const quint64 from = std::max(first, r.first), to = std::min(end, r.end);
        if (from >= to) continue;
        if (outcome.givenUp == 0) outcome.why = r.why;
        outcome.givenUp += to - from;
    }
    return outcome;
}
