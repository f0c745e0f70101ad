#pragma once
// The application's own double-click test: a click completes a double click
// when it comes less than 30 ticks (1/60 s) after the click remembered before
// it and within one pixel of it in each direction. A recognised double click
// clears the remembered click, so three quick clicks give false, true, false.
#include <QElapsedTimer>
#include <QtGlobal>
#include <functional>

class DoubleClick {
public:
    // ticks gives the current time in 1/60 s; by default a monotonic clock.
    explicit DoubleClick(std::function<qint64()> ticks = {});
    DoubleClick(const DoubleClick&) = delete;
    DoubleClick& operator=(const DoubleClick&) = delete;

    bool is_DoubleClick(qint64 x, qint64 y);

    qint64 DB_X = 0, DB_Y = 0;  // the remembered click
    qint64 m_Ticks = 0;         // its time

    static constexpr qint64 Interval = 30;

private:
    std::function<qint64()> m_clock;
    QElapsedTimer m_elapsed;
};
