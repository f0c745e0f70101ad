#include "protocol/ProtocolService.h"

#include <QMetaMethod>
#include <utility>

#include "core/Seams.h"
#include "protocol/VOD_MIDI_Module.h"

namespace {
ProtocolService* g_currentService = nullptr;
}  // namespace

ProtocolService::ProtocolService() : TimerED(VOD_MIDI_Module::WatchdogMs, [] { VOD_MIDI_Module::TimerED_Action(); }) {
    g_currentService = this;
}

ProtocolService::~ProtocolService() {
    TimerED.SetMode(ServiceTimer::Off);
    if (g_currentService == this) g_currentService = nullptr;
}

ProtocolService* ProtocolService::Current() { return g_currentService; }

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
