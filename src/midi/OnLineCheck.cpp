/*
 * Forwards the on-line test to the status object of the MIDI service and keeps no state here.
 * Calls that change or time the test go through instance(); the two text readers use Current() and
 * cover a null service themselves.
 */
#include "midi/OnLineCheck.h"

#include "midi/MidiService.h"

namespace OnLineCheck {

namespace {
OnLineStatus& status() { return MidiService::instance().OnLine(); }
}  // namespace

bool ON_LINE() { return status().IsOnLine(); }

void SetOnLine() { status().Answered(); }

void OnLine_test() { status().StartTest(); }

ServiceTimer& TimerONLINE() { return status().Count(); }

void TimerONLINE_Action() { status().CountOut(); }

void ShowOffLineNow() { status().ShowOffLineNow(); }

// The status canvas may paint without a service: it shows "OFF-LINE".
QString StatusText() {
    MidiService* service = MidiService::Current();
    return service ? service->OnLine().Text() : QStringLiteral("OFF-LINE");
}

QString StatusShown() {
    MidiService* service = MidiService::Current();
    return service ? service->OnLine().Shown() : QStringLiteral("OFF-LINE");
}

}  // namespace OnLineCheck
