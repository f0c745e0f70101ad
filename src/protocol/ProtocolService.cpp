/*
 * Ties the protocol to the installed MIDI links, the request watchdog and the signals that windows
 * listen to. RequestDump builds the message first, starts the on-line test for the kinds that need
 * it, then hands the bytes to the output. A playlist dump that has to wait for the user's answer
 * stays here until it is taken out again.
 */
#include "protocol/ProtocolService.h"

#include <QDebug>
#include <QMetaMethod>
#include <utility>

#include "core/MidiOut.h"
#include "core/OnLineStatus.h"
#include "core/Seams.h"
#include "protocol/ProtocolState.h"
#include "protocol/SysexExchange.h"

// The callback captures nothing and finds its timer again through Current(), so this service must
// be installed in the attached state before the watchdog can run out.
ProtocolService::ProtocolService() : Watchdog(SysexExchange::WatchdogMs, [] { SysexExchange::WatchdogRanOut(); }) {}

ProtocolService::~ProtocolService() {
    Watchdog.SetMode(ServiceTimer::Off);
    // Only its own entry is cleared; another service installed in the meantime stays reachable.
    if (Protocol::State* state = Protocol::Attached(); state && state->Service == this) state->Service = nullptr;
}

ProtocolService* ProtocolService::Current() { return Core::MemberOr(Protocol::Attached(), &Protocol::State::Service); }

namespace {
template <class T>
T* present(ProtocolService& service, T* link, const char* what) {
    if (service.TellMidiMissing(link == nullptr)) qWarning() << "no MIDI link for" << what << "- nothing was sent";
    return link;
}
}  // namespace

MidiOut* ProtocolService::OutputFor(const char* what) { return present(*this, m_midiOut, what); }

OnLineStatus* ProtocolService::OnLineFor(const char* what) { return present(*this, m_onLine, what); }

bool ProtocolService::RequestDump(qint64 kind, qint64 bank, qint64 program) {
    const QByteArray m = SysexExchange::BuildRequest(kind, bank, program);
    if (m.isEmpty()) return false;
    // An unbuildable request has returned by now, so it starts no test. A missing status skips the
    // test, but the request still goes out.
    if (kind == SysexExchange::EditBufferRequest || kind == SysexExchange::GlobalRequest)
        if (OnLineStatus* status = OnLineFor("the on-line test")) status->StartTest();
    MidiOut* out = OutputFor("a system-exclusive message");
    return out && out->SendSysex(m);
}

void ProtocolService::GlobalDump(const QByteArray& message) { emit globalDumpReceived(message); }

bool ProtocolService::HoldPlayLists(const QByteArray& dump) {
    if (PlayListsHeld()) {
        m_heldPlayLists = dump;  // the question is open already: the answer takes the latest
        return true;
    }
    if (!isSignalConnected(QMetaMethod::fromSignal(&ProtocolService::playListQuestion))) {
        Seams::Missing("playlist question");
        return false;
    }
    // Stored before the signal, so a slot that answers within the emit already finds the dump.
    m_heldPlayLists = dump;
    emit playListQuestion(PlayListQuestionText());
    return true;
}

QByteArray ProtocolService::TakeHeldPlayLists() { return std::exchange(m_heldPlayLists, QByteArray()); }
