/*
 * Keeps one mark for the highest message that left and a sorted list of disjoint runs for those
 * given up. Giving up cuts the requested range around the runs already kept, merges neighbours
 * with the same reason, then compacts the list. Fate reads both: a number above the mark and in no
 * run still waits.
 */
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
    std::size_t at = 0;
    // With run [3, 5) kept and at least 7 messages taken, giving up [2, 8) adds [2, 3), skips to 5
    // and adds [5, 8).
    while (first < end) {
        while (at < m_given.size() && m_given[at].end <= first) ++at;
        if (at < m_given.size() && m_given[at].first <= first) {
            first = m_given[at].end;
            continue;
        }
        const quint64 stop = at == m_given.size() ? end : std::min(end, m_given[at].first);
        m_given.insert(m_given.begin() + std::ptrdiff_t(at), Run{first, stop, why});
        join(at);
        at = 0;
        first = stop;
        news = true;
    }
    compact();
    return news;
}

bool SendLedger::GiveUp(const QList<quint64>& numbers, const QString& why) {
    bool news = false;
    for (qsizetype i = 0; i < numbers.size();) {
        qsizetype j = i + 1;
        while (j < numbers.size() && numbers[j] == numbers[j - 1] + 1) ++j;
        // The call stands before `|| news` so that it runs even once news is true; 3, 4, 7 become
        // [3, 5) and [7, 8).
        news = GiveUp(numbers[i], numbers[j - 1] + 1, why) || news;
        i = j;
    }
    return news;
}

void SendLedger::join(std::size_t at) {
    const auto meets = [this](std::size_t a) {
        return m_given[a].end == m_given[a + 1].first && m_given[a].why == m_given[a + 1].why;
    };
    // The later neighbour goes first: erasing it leaves `at` valid for the merge with the earlier
    // one.
    if (at + 1 < m_given.size() && meets(at)) {
        m_given[at].end = m_given[at + 1].end;
        m_given.erase(m_given.begin() + std::ptrdiff_t(at + 1));
    }
    if (at > 0 && meets(at - 1)) {
        m_given[at - 1].end = m_given[at].end;
        m_given.erase(m_given.begin() + std::ptrdiff_t(at));
    }
}

void SendLedger::compact() {
    while (m_given.size() > CompactPast) {
        // Once such a run is dropped, Fate counts its messages as left.
        if (m_given.front().end <= m_lastLeft + 1) {
            m_given.pop_front();
            continue;
        }
        std::size_t i = 0;
        while (i + 1 < m_given.size() && m_given[i].end != m_given[i + 1].first) ++i;
        if (i + 1 >= m_given.size()) return;
        m_given[i].end = m_given[i + 1].end;
        m_given.erase(m_given.begin() + std::ptrdiff_t(i + 1));
    }
}

std::optional<SendOutcome> SendLedger::Fate(quint64 first, quint64 end) const {
    first = std::max<quint64>(first, 1);
    SendOutcome outcome;
    if (first >= end) return outcome;
    // The highest of them that was not given up: they are all decided once
    // it left.
    quint64 top = end - 1;
    // With LastLeft 2 and run [4, 6), asking for [3, 6) moves top from 5 to 3, which still waits;
    // asking for [4, 6) moves it below first, so all are decided.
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
