#pragma once
// MidiClient: the editor's MIDI client, its output port "outport" and its
// two input ports "inport" (instrument, external keyboard), over the MIDI
// layer. It lists the sources and destinations into the port tables of
// MidiAccess, connects the chosen ones, and is the one place every outgoing
// message leaves through.
#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

#include "midi/MidiLayer.h"
#include "midi/MidiState.h"

namespace MidiClient {

// An endpoint as the layer knows it: its display name and, among endpoints
// of the same name, its occurrence. Empty name: none.
using Endpoint = MidiEndpoint;
// The connected destination, instrument source and keyboard source (none
// while unconnected): the attached MIDI service's (MidiState).
Endpoint& currentDest();
Endpoint& currentSource();
Endpoint& currentSourceKBD();

// The layer in use (the attached MIDI service's); nullptr before start-up,
// after shutdown and when no service is attached.
MidiLayer* Layer();

// Start-up over the layer the composition root made (the RtMidi layer with
// the client name "CoreMIDI" in the editor, an in-memory one in tests; none
// when it could not be made): reads the port file, the service takes the
// layer, lists the
// endpoints, connects those whose display names were remembered, obtains the
// set-up window and starts the one-second port search. Without an open layer
// the client is tried again every second (TimerReopen), as after the system
// went away, and the user is told "Couldn't create a MIDI Client..." (once,
// last, in a box that waits for nothing and goes by itself once a client is
// open: MidiConnection::TellNoClient). The port file is read unless the start
// read it already, before the layer was made.
void Start(std::unique_ptr<MidiLayer> midiLayer);
// After the MIDI system went away (or when no client could be opened):
// opens the client again and, once it is open, connects the remembered
// ports by name and looks for the instrument as at start (probing it).
// True when the client is open. The MIDI service's TimerReopen runs it every
// second while the system is away or was never there; Poll runs it too. A
// layer that opens its client aside (JACK) is asked for it and tells when it
// is open (its open notice), which runs this again.
bool Reopen();
// The layer's failure notice: messages it had taken could not leave after
// all. What waits on them hears so (MidiSender::GivenUp), and their senders
// tell the user in their own words; messages the layer only counted (not
// knowing which they were) are told in the layer's words (userMessage).
// Either way the give-up gets one log line.
void MessagesLost(const QString& text, const QList<QByteArray>& lost);
// The layer told that its ports changed: a port whose endpoint has gone is
// let go (unconnected, its remembered name kept); when the instrument's output
// or input went, the lamp shows "OFF-LINE" at once and the status line says so
// (MidiConnection::InstrumentGone). Then the remembered ports that are there
// again are connected (ReconnectRemembered).
void PortsChanged();
// Connects every port that stands unconnected while an endpoint of its
// remembered name is listed (the last of equal names, as at start). True
// when the instrument's output or input was connected; then, with `probe`,
// the instrument is probed (MidiAccess::Poll), which puts the editor on line
// once it answers.
bool ReconnectRemembered(bool probe);
// The port watch (MidiService::TimerWatch, every 500 ms), while a client is
// open: the layer looks at its ports (telling PortsChanged of a change), then
// ReconnectRemembered, then the connection looks at the MIDI system's turns
// (MidiConnection::WatchTurns).
void WatchPorts();
// The port file "qordsiph12.ini" read into the port numbers, the remembered
// names (cleaned, at most 1024 characters) and the switches of the MIDI
// state; and the same values written back (false when the write failed,
// the reason in *why, else in the log).
void ReadPortFile();
bool WritePortFile(QString* why = nullptr);
// Shutdown: stops the service timers, writes the port file, disconnects the
// three ports and closes the client. Never throws; false when the port file
// could not be written (the reason in *why).
bool Stop(QString* why = nullptr);

// One enumeration: destinations, then sources. A connected port's number
// follows its endpoint to wherever it now stands in the new table (-1 when it
// has gone).
void ListDevices();

// Connect the endpoint chosen by MIDI_OUT_NUMBER / MIDI_IN_NUMBER /
// MIDI_KBD_NUMBER (a negative number: none) and remember its display name.
void ConnectOutput();
void ConnectInput();
void ConnectKeyboard();
// Disconnect the port.
void DisconnectOutput();
void DisconnectInput();
void DisconnectKeyboard();

// Sends one whole message to the connected destination; false when none is
// connected or the platform refuses it. Lights no lamp.
bool SendToDestination(const QByteArray& message);

// A packet from the instrument's input (goes to the sorter).
void MIDIInPortIn_Read(const QByteArray& packet);
// A packet from the external keyboard: passed on to the instrument, shown on
// the virtual piano, lamps lit.
void MIDIInPortKbd_Read(const QByteArray& packet);
// Passes one keyboard packet on unchanged; lights OUT when it left.
bool MSBMIDIActionTHRU(const QByteArray& packet);

// True when a keyboard packet may go on to the instrument: one or more whole
// channel messages, or (with the clock option on) one whole system-common or
// real-time message. The keyboard's sysex and loose data bytes never go.
bool ThruAllowed(const QByteArray& packet, bool clockOn);

}  // namespace MidiClient
