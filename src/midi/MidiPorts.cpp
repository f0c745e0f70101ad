#include "midi/MidiPorts.h"

#include "midi/MIDI_Module.h"
#include "midi/MIDI_OSX_Module.h"
#include "midi/MidiService.h"

MidiState& MidiPorts::State() const { return m_service.State(); }

void MidiPorts::Enumerate() const { MIDI_OSX_Module::GetDeviceNamesOSX(); }

void MidiPorts::Connect(Port port) const {
    switch (port) {
        case Port::Out: MIDI_OSX_Module::MIDI_OUT_OSX_ACTIVATE(); break;
        case Port::In: MIDI_OSX_Module::MIDI_IN_OSX_ACTIVATE(); break;
        case Port::Keyboard: MIDI_OSX_Module::MIDI_KBD_OSX_ACTIVATE(); break;
    }
}

void MidiPorts::Release(Port port) const {
    switch (port) {
        case Port::Out: MIDI_OSX_Module::MIDI_OUT_OSX_DEACTIVATE(); break;
        case Port::In: MIDI_OSX_Module::MIDI_IN_OSX_DEACTIVATE(); break;
        case Port::Keyboard: MIDI_OSX_Module::MIDI_KBD_OSX_DEACTIVATE(); break;
    }
}

const MidiEndpoint& MidiPorts::Current(Port port) const {
    const MidiState& s = State();
    switch (port) {
        case Port::Out: return s.currentDest;
        case Port::In: return s.currentSource;
        case Port::Keyboard: break;
    }
    return s.currentSourceKBD;
}

void MidiPorts::Poll() const { MIDI_Module::Poll(); }

bool MidiPorts::SetChannel(qint64 channel) const { return MIDI_Module::SetMidiChannel(channel); }
