#include "protocol/ProtocolService.h"

#include <QMetaMethod>
#include <utility>

#include "core/Seams.h"
#include "protocol/ProtocolState.h"
#include "protocol/VOD_MIDI_Module.h"

ProtocolService::ProtocolService() : TimerED(VOD_MIDI_Module::WatchdogMs, [] { VOD_MIDI_Module::TimerED_Action(); }) {}

ProtocolService::~ProtocolService() {
    TimerED.SetMode(ServiceTimer::Off);
    if (Protocol::State* state = Protocol::Attached(); state && state->Service == this) state->Service = nullptr;
}

ProtocolService* ProtocolService::Current() { return Core::MemberOr(Protocol::Attached(), &Protocol::State::Service); }

bool ProtocolService::GlobalDump(const QByteArray& message) {
    if (!isSignalConnected(QMetaMethod::fromSignal(&ProtocolService::globalDumpReceived))) {
        Seams::Missing("global settings panel");
        return false;
    }
    emit globalDumpReceived(message);
    return true;
}

bool ProtocolService::HoldPlayLists(const QByteArray& dump) {
    if (PlayListsHeld()) {
        m_heldPlayLists = dump;  // the question is open already: the answer takes the latest
        return true;
    }
    if (!isSignalConnected(QMetaMethod::fromSignal(&ProtocolService::playListQuestion))) {
        Seams::Missing("playlist question");
        return false;
    }
    m_heldPlayLists = dump;
    emit playListQuestion(PlayListQuestionText());
    return true;
}

QByteArray ProtocolService::TakeHeldPlayLists() { return std::exchange(m_heldPlayLists, QByteArray()); }
