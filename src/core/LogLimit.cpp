/*
 * Lets through a limited number of lines per stretch; no timer runs, so a stretch is renewed only
 * inside Allow().
 */
#include "core/LogLimit.h"

#include "core/ServiceTimer.h"

LogLimit::LogLimit(int burst, qint64 windowMs) : m_burst(burst), m_window(windowMs) {
    m_start = m_clock.Now();
}

bool LogLimit::Allow() {
    const qint64 t = m_clock.Now();
    // A clock that went back also starts a new stretch.
    if (t - m_start >= m_window || t < m_start) {
        m_start = t;
        m_count = 0;
    }
    if (m_count >= m_burst) {
        ++m_held;
        return false;
    }
    ++m_count;
    m_reported = m_held;
    m_held = 0;
    return true;
}
