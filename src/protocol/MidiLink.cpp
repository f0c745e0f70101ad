/*
 * Passes sends and on-line questions to the MIDI output and status of the current protocol
 * service. The service is looked up on every call and not kept, so a change of service takes
 * effect with the next one. Sends and status changes go through output and status, which name the
 * purpose for the log; Taken, OnLine and Reachable ask without a warning.
 */
#include "protocol/MidiLink.h"

#include <QDebug>

#include "core/OnLineStatus.h"
#include "protocol/ProtocolService.h"

namespace MidiLink {

namespace {

// The service's MIDI side, or nullptr with one warning for each stretch
// without it (every time when there is no service at all).
void noService(const char* what) { qWarning() << "no MIDI link for" << what << "- nothing was sent"; }

// The result can be null even with a service, so each caller tests it.
MidiOut* output(const char* what) {
    ProtocolService* service = ProtocolService::Current();
    if (!service) noService(what);
    return service ? service->OutputFor(what) : nullptr;
}

OnLineStatus* status(const char* what) {
    ProtocolService* service = ProtocolService::Current();
    if (!service) noService(what);
    return service ? service->OnLineFor(what) : nullptr;
}

}  // namespace

bool SendSysex(const QByteArray& message) {
    MidiOut* p = output("a system-exclusive message");
    return p && p->SendSysex(message);
}

bool SendNRPN(int parameter, int value) {
    MidiOut* p = output("a parameter change");
    return p && p->SendNRPN(parameter, value);
}

bool SendCC(int controller, int value) {
    MidiOut* p = output("a controller change");
    return p && p->SendCC(controller, value);
}

bool SendProgramChange(int program) {
    MidiOut* p = output("a program change");
    return p && p->SendProgramChange(program);
}

// Read this before sending: the message then counts as taken after the mark, and WhenOut covers
// it, as in Send_PlayLists.
quint64 Taken() {
    ProtocolService* service = ProtocolService::Current();
    MidiOut* p = service ? service->Output() : nullptr;
    return p ? p->Taken() : 0;
}

void WhenOut(quint64 mark, MidiOut::OutNews then) {
    if (MidiOut* p = output("what was sent to leave")) p->WhenOut(mark, std::move(then));
}

void OnLineTest() {
    if (OnLineStatus* s = status("the on-line test")) s->StartTest();
}

void SetOnLine() {
    if (OnLineStatus* s = status("the on-line flag")) s->Answered();
}

bool OnLine() {
    ProtocolService* service = ProtocolService::Current();
    // A service may have no status yet, hence the second test.
    return service && service->OnLine() && service->OnLine()->IsOnLine();
}

bool Reachable() {
    ProtocolService* service = ProtocolService::Current();
    return service && service->OnLine() && service->OnLine()->Reachable();
}

}  // namespace MidiLink
