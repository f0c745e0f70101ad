/*
 * Holds the on-line flag and the text last shown; the timer between them belongs to the MIDI
 * service. A test clears the flag and starts the timer, and TimerONLINE_Action copies the flag's
 * text into shown before it signals.
 */
#include "midi/On_line_module.h"

#include "midi/MidiService.h"
#include "core/ServiceTimer.h"

namespace On_line_module {

bool ON_LINE = false;

namespace {
QString shown;
}

ServiceTimer& TimerONLINE() { return MidiService::instance().TimerONLINE; }

void TimerONLINE_Action() {
    shown = StatusText();
    if (MidiService* service = MidiService::Current()) emit service->onLineStatusShown();
}

void OnLine_test() {
    ON_LINE = false;
    TimerONLINE().SetMode(ServiceTimer::Single);
}

void ShowOffLineNow() {
    ON_LINE = false;
    if (MidiService* service = MidiService::Current()) service->TimerONLINE.SetMode(ServiceTimer::Off);
    // Run directly, since the timer is now off and would not bring the change to shown.
    TimerONLINE_Action();
}

QString StatusText() { return ON_LINE ? QStringLiteral("ON-LINE") : QStringLiteral("OFF-LINE"); }

QString StatusShown() { return shown.isEmpty() ? QStringLiteral("OFF-LINE") : shown; }

void ResetForTests() {
    ON_LINE = false;
    shown.clear();
    if (MidiService* service = MidiService::Current()) service->TimerONLINE.SetMode(ServiceTimer::Off);
}

}  // namespace On_line_module
