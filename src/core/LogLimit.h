#pragma once
// Keeps the log of one kind of event from flooding it: at most Burst lines in
// any stretch of Window milliseconds; the lines held back beyond that are
// counted, and the count goes out with the next line let through. The time is
// the hand-stepped clock of the service timers while tests run on it
// (ManualClock), else a monotonic clock.
#include <QtGlobal>
#include "core/ServiceTimer.h"

class LogLimit {
public:
    explicit LogLimit(int burst = 20, qint64 windowMs = 1000);

    // True when a line may be logged now. Held() then tells how many lines
    // were held back before it (and starts that count anew).
    bool Allow();
    quint64 Held() const { return m_reported; }

private:
    int m_burst;
    qint64 m_window;
    qint64 m_start = 0;  // the start of the current stretch
    int m_count = 0;     // lines let through in it
    quint64 m_held = 0;
    quint64 m_reported = 0;
    ElapsedClock m_clock;
};
