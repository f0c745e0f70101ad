/*
 * Runs a timer's action from its QTimer or, while the manual clock is on, from Advance; both
 * routes end in fire(). Constructor and destructor keep the set of timers in the Core state, which
 * Enable and Advance walk to reach them.
 */
#include "core/ServiceTimer.h"

#include <QSet>
#include <algorithm>

#include "core/CoreState.h"

namespace {
Core::State::Clock& timerClock() { return Core::Current().Timers; }
}  // namespace

struct ManualClockAccess {
    static qint64& due(ServiceTimer* t) { return t->m_due; }
    static quint64& armed(ServiceTimer* t) { return t->m_armed; }
    static void fire(ServiceTimer* t) { t->fire(); }
};

ServiceTimer::ServiceTimer(int periodMs, std::function<void()> action, QObject* parent)
    : QObject(parent), m_period(periodMs), m_action(std::move(action)) {
    m_timer.setInterval(periodMs);
    // To the millisecond: the platform's coarse timers may run some per cent
    // late, and a paced transfer adds every delay up.
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] { fire(); });
    timerClock().Timers.insert(this);
}

ServiceTimer::~ServiceTimer() {
    // The state goes with the application object; a timer that outlives it
    // has nothing to leave.
    if (Core::State* s = Core::Attached()) s->Timers.Timers.remove(this);
}

void ServiceTimer::SetMode(Mode mode) {
    m_mode = mode;
    m_timer.stop();
    if (mode == Off) return;
    Core::State::Clock& c = timerClock();
    if (c.Manual) {
        m_due = c.Now + m_period;
        // The rising sequence number settles which of two timers with the same due time fires
        // first.
        m_armed = ++c.Sequence;
        return;
    }
    m_timer.setSingleShot(mode == Single);
    m_timer.start();
}

void ServiceTimer::SetPeriod(int periodMs) {
    m_period = periodMs;
    m_timer.setInterval(periodMs);
}

void ServiceTimer::fire() {
    // A single-shot is Off before its action runs, so an action that arms the timer again is not
    // undone afterwards.
    if (m_mode == Single) m_mode = Off;
    if (m_action) m_action();
}

namespace ManualClock {

void Enable(bool on) {
    Core::State::Clock& c = timerClock();
    // Stopped before the switch, since a QTimer left running would still fire on the event loop in
    // manual mode.
    for (ServiceTimer* t : c.Timers) t->SetMode(ServiceTimer::Off);
    c.Manual = on;
    c.Now = 0;
}

bool Enabled() { return timerClock().Manual; }

qint64 Now() { return timerClock().Now; }

void Advance(qint64 ms) {
    Core::State::Clock& c = timerClock();
    const qint64 target = c.Now + ms;
    for (;;) {
        // The search starts afresh after every firing, because an action may arm, stop or destroy
        // timers.
        ServiceTimer* next = nullptr;
        for (ServiceTimer* t : c.Timers) {
            if (!t->IsRunning() || ManualClockAccess::due(t) > target) continue;
            if (!next || ManualClockAccess::due(t) < ManualClockAccess::due(next) ||
                (ManualClockAccess::due(t) == ManualClockAccess::due(next) &&
                 ManualClockAccess::armed(t) < ManualClockAccess::armed(next)))
                next = t;
        }
        if (!next) break;
        c.Now = ManualClockAccess::due(next);
        if (next->GetMode() == ServiceTimer::Repeating) {
            // Re-armed before the action, so an action that stops the timer has the last word.
            // Period 10 armed at 0: Advance(25) fires at 10 and 20, leaving 30 due. The minimum of
            // 1 keeps a zero period from staying due at the same time and looping forever.
            ManualClockAccess::due(next) += std::max(1, next->Period());
            ManualClockAccess::armed(next) = ++c.Sequence;
        }
        ManualClockAccess::fire(next);
    }
    c.Now = target;
}

}  // namespace ManualClock
