#pragma once
// What a window that chooses the MIDI ports asks of the MIDI layer, as one
// object made over the MIDI service: the service's state (port tables,
// chosen numbers, switches), the enumeration of the endpoints, connecting or
// letting go one of the three ports as the chosen numbers say, the probe of
// the instrument and the editor's MIDI channel. The layer's operations act
// on the service the composition root attached, which is the one given.
#include <QtGlobal>

#include "midi/MidiState.h"

class MidiService;

class MidiPorts {
public:
    explicit MidiPorts(MidiService& service) : m_service(service) {}

    enum class Port { Out, In, Keyboard };

    MidiService& Service() const { return m_service; }
    MidiState& State() const;

    // Fills the port tables anew (MidiClient::ListDevices).
    void Enumerate() const;
    // Connects the port the chosen number names, or lets it go.
    void Connect(Port port) const;
    void Release(Port port) const;
    // The connected endpoint of a port (none while unconnected).
    const MidiEndpoint& Current(Port port) const;
    // Probes the instrument (MidiAccess::Poll).
    void Poll() const;
    // The instrument's global channel and the editor's (MidiAccess::SetMidiChannel).
    bool SetChannel(qint64 channel) const;

private:
    MidiService& m_service;
};
