/*
 * Keeps the flag, which tests and answers change at once, apart from the shown text, which copies
 * the flag's text only in CountOut() and is emptied by Reset().
 */
#include "core/OnLineStatus.h"

OnLineStatus::OnLineStatus() : m_count(CountMs, [this] { CountOut(); }) {}

void OnLineStatus::set(bool onLine) {
    if (m_onLine == onLine) return;
    m_onLine = onLine;
    emit onLineChanged(onLine);
}

void OnLineStatus::StartTest() {
    set(false);
    m_count.SetMode(ServiceTimer::Single);
}

void OnLineStatus::Answered() { set(true); }

// The flag goes off first, because CountOut() takes the shown text from it.
void OnLineStatus::ShowOffLineNow() {
    set(false);
    m_count.SetMode(ServiceTimer::Off);
    CountOut();
}

QString OnLineStatus::Text() const { return m_onLine ? QStringLiteral("ON-LINE") : QStringLiteral("OFF-LINE"); }

QString OnLineStatus::Shown() const { return m_shown.isEmpty() ? QStringLiteral("OFF-LINE") : m_shown; }

void OnLineStatus::CountOut() {
    m_shown = Text();
    emit shown();
}

void OnLineStatus::Reset() {
    m_count.SetMode(ServiceTimer::Off);
    m_shown.clear();
    set(false);
}
