#include "core/DoubleClick.h"

DoubleClick::DoubleClick(std::function<qint64()> ticks) : m_clock(std::move(ticks)) {
    if (!m_clock) {
        m_elapsed.start();
        // Starts one interval in, so a first click at the very start is no
        // double click with the empty remembered click at time 0.
        m_clock = [this] { return Interval + m_elapsed.elapsed() * 60 / 1000; };
    }
}

bool DoubleClick::is_DoubleClick(qint64 x, qint64 y) {
    const qint64 now = m_clock();
    if (now - m_Ticks < Interval && x > DB_X - 2 && x < DB_X + 2 && y > DB_Y - 2 && y < DB_Y + 2) {
        DB_X = DB_Y = -100;
        m_Ticks = 0;
        return true;
    }
    DB_X = x;
    DB_Y = y;
    m_Ticks = m_clock();
    return false;
}
