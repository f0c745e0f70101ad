/*
 * Forwards port requests to MidiClient and MidiAccess, which are passed no service, while State
 * and Current read through the reference held here. Connect passes no port number on, so the
 * choice must be in the state before the call.
 */
#include "midi/MidiPorts.h"

#include "midi/MidiAccess.h"
#include "midi/MidiClient.h"
#include "midi/MidiService.h"

MidiState& MidiPorts::State() const { return m_service.State(); }

void MidiPorts::Enumerate() const { MidiClient::ListDevices(); }

void MidiPorts::Connect(Port port) const {
    switch (port) {
        case Port::Out: MidiClient::ConnectOutput(); break;
        case Port::In: MidiClient::ConnectInput(); break;
        case Port::Keyboard: MidiClient::ConnectKeyboard(); break;
    }
}

void MidiPorts::Release(Port port) const {
    switch (port) {
        case Port::Out: MidiClient::DisconnectOutput(); break;
        case Port::In: MidiClient::DisconnectInput(); break;
        case Port::Keyboard: MidiClient::DisconnectKeyboard(); break;
    }
}

const MidiEndpoint& MidiPorts::Current(Port port) const {
    const MidiState& s = State();
    switch (port) {
        case Port::Out: return s.currentDest;
        case Port::In: return s.currentSource;
        case Port::Keyboard: break;
    }
    // The keyboard case breaks out to here, so a value outside the enum also yields the keyboard's
    // endpoint and every path returns a reference.
    return s.currentSourceKBD;
}

void MidiPorts::Poll() const { MidiAccess::Poll(); }

bool MidiPorts::SetChannel(qint64 channel) const { return MidiAccess::SetMidiChannel(channel); }
