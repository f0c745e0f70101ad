#include "core/ServiceTimer.h"

#include <QSet>
#include <algorithm>

namespace {
bool g_manual = false;
qint64 g_now = 0;
quint64 g_sequence = 0;
QSet<ServiceTimer*>& registry() {
    static QSet<ServiceTimer*> timers;
    return timers;
}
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
    registry().insert(this);
}

ServiceTimer::~ServiceTimer() { registry().remove(this); }

void ServiceTimer::SetMode(Mode mode) {
    m_mode = mode;
    m_timer.stop();
    if (mode == Off) return;
    if (g_manual) {
        m_due = g_now + m_period;
        m_armed = ++g_sequence;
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
    if (m_mode == Single) m_mode = Off;
    if (m_action) m_action();
}

namespace ManualClock {

void Enable(bool on) {
    for (ServiceTimer* t : registry()) t->SetMode(ServiceTimer::Off);
    g_manual = on;
    g_now = 0;
}

bool Enabled() { return g_manual; }

qint64 Now() { return g_now; }

void Advance(qint64 ms) {
    const qint64 target = g_now + ms;
    for (;;) {
        ServiceTimer* next = nullptr;
        for (ServiceTimer* t : registry()) {
            if (!t->IsRunning() || ManualClockAccess::due(t) > target) continue;
            if (!next || ManualClockAccess::due(t) < ManualClockAccess::due(next) ||
                (ManualClockAccess::due(t) == ManualClockAccess::due(next) &&
                 ManualClockAccess::armed(t) < ManualClockAccess::armed(next)))
                next = t;
        }
        if (!next) break;
        g_now = ManualClockAccess::due(next);
        if (next->GetMode() == ServiceTimer::Repeating) {
            ManualClockAccess::due(next) += std::max(1, next->Period());
            ManualClockAccess::armed(next) = ++g_sequence;
        }
        ManualClockAccess::fire(next);
    }
    g_now = target;
}

}  // namespace ManualClock
