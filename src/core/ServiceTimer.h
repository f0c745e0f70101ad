#pragma once
// The editor's timers, of every layer that counts time on the event loop
// (the MIDI layer's service timers and lamps, the sysex watchdog, the paced
// transfers, the windows' own).
//
// A ServiceTimer is a QTimer with the three modes the editor uses: off,
// single-shot and repeating; setting single-shot or repeating (re)starts the
// count. Tests switch every ServiceTimer to a clock they step by hand
// (ManualClock), so timings are checked without waiting.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>

class ServiceTimer : public QObject {
public:
    enum Mode { Off = 0, Single = 1, Repeating = 2 };

    ServiceTimer(int periodMs, std::function<void()> action, QObject* parent = nullptr);
    ~ServiceTimer() override;

    // Single or Repeating starts the count anew, also when it already runs.
    void SetMode(Mode mode);
    Mode GetMode() const { return m_mode; }
    bool IsRunning() const { return m_mode != Off; }
    int Period() const { return m_period; }
    // A new period, counted from the next (re)start.
    void SetPeriod(int periodMs);

private:
    friend struct ManualClockAccess;
    void fire();

    int m_period;
    std::function<void()> m_action;
    Mode m_mode = Off;
    QTimer m_timer;
    qint64 m_due = 0;      // manual clock: when the count runs out
    quint64 m_armed = 0;   // manual clock: order of arming, for equal due times
};

// The hand-stepped clock. While enabled, ServiceTimers do not run on the
// event loop: Advance moves the clock and fires every timer that falls due,
// in order of due time (timers armed earlier first on a tie).
namespace ManualClock {
void Enable(bool on);   // turning it on or off stops every running timer
bool Enabled();
qint64 Now();
void Advance(qint64 ms);
}  // namespace ManualClock

// Milliseconds since it was made, read on the hand-stepped clock while that
// is enabled, so that what measures time apart (a wheel turn's rest, a log's
// burst, a send's pace) is stepped by the tests with the timers.
class ElapsedClock {
public:
    ElapsedClock() { m_clock.start(); }
    qint64 Now() const { return ManualClock::Enabled() ? ManualClock::Now() : m_clock.elapsed(); }

private:
    QElapsedTimer m_clock;
};
