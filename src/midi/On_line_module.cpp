#include "midi/On_line_module.h"

#include "midi/MidiHooks.h"
#include "core/ServiceTimer.h"

namespace On_line_module {

bool ON_LINE = false;

namespace {
QString shown;
}

ServiceTimer& TimerONLINE() {
    static ServiceTimer timer(500, [] {
        shown = StatusText();
        if (MidiHooks::OnLineStatus) MidiHooks::OnLineStatus();
    });
    return timer;
}

void OnLine_test() {
    ON_LINE = false;
    TimerONLINE().SetMode(ServiceTimer::Single);
}

QString StatusText() { return ON_LINE ? QStringLiteral("ON-LINE") : QStringLiteral("OFF-LINE"); }

QString StatusShown() { return shown.isEmpty() ? QStringLiteral("OFF-LINE") : shown; }

void ResetForTests() {
    ON_LINE = false;
    shown.clear();
    TimerONLINE().SetMode(ServiceTimer::Off);
}

}  // namespace On_line_module
