#pragma once
// MidiAccess: the senders of every MIDI message the editor makes, the
// playlist dump, the sorter of everything the instrument sends, the queue of
// received parameter changes, the probe of the instrument, and the MIDI state
// the rest of the editor shares. Main thread only.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "midi/MidiState.h"

namespace MidiAccess {

// The MIDI state of the run (the attached MIDI service's; see MidiState for
// what each holds), by the names the rest of the editor has always used.
// New code takes the MidiService, or its MidiState, from its constructor.

// --- port tables (filled by MidiClient) -----------------------------------
QStringList& MIDIPORT_IN_NAME();
QStringList& MIDIPORT_OUT_NAME();
qint64& MIDIPORT_IN_COUNT();
qint64& MIDIPORT_OUT_COUNT();
qint64& MIDI_IN_NUMBER();
qint64& MIDI_OUT_NUMBER();
qint64& MIDI_KBD_NUMBER();
QString& MIDI_IN_STRING();
QString& MIDI_OUT_STRING();
QString& MIDI_KBD_STRING();

// --- options of the set-up window -----------------------------------------------
bool& ClockOn();
bool& RealTmCnt();
bool& VsysexOn();
bool& CCMapActive();

// --- incoming ------------------------------------------------------------------
QByteArray& sMIDIMes();
// Longest system-exclusive message taken; a longer one is dropped.
constexpr int MaxSysexSize = 64 * 1024;
int& PAR_MSB();
int& PAR_LSB();
qint64& VAL_MSB();
qint64& VAL_LSB();
qint64& PAR_ON();
NrpnQueue& PRMC();

// --- shared with other subsystems ------------------------------------------------
QByteArray& SYSEXSTR();
// 1 while the "MIDI Setup" window exists (MidiConnection::SetupWindowOpen).
qint64 Win_MIDI_IO();

// --- senders -------------------------------------------------------------------
// Each returns true when the message left. Nothing is sent, and false is
// returned, when no destination is open, when the platform refuses the send,
// or when the message is malformed (see each). Every message that leaves
// lights the OUT lamp.

// One or more whole F0 ... F7 messages, each sent whole; the OUT lamp lights
// once for every 256 bytes begun. A block that is not a run of whole messages
// (a data byte of 80 hex or above, a missing F7, bytes between messages) is
// refused. The flag changes nothing. With sentBytes: how many bytes of whole
// messages left before one was refused (all of them on success).
bool Send_sysex(bool flag, const QByteArray& message, qsizetype* sentBytes = nullptr);
// A three-byte channel message: status 80-BF or E0-EF, data bytes 0-127.
bool Send_CC(qint64 status, qint64 data1, qint64 data2);
// A two-byte channel message (program change): status C0-DF, program 0-127.
bool Send_PR(qint64 status, qint64 program);
// One parameter change as controllers 99, 98, 6, 38 on the editor's channel:
// number 0-16383, value 0-511 (its high part is the value / 128). Anything
// else is refused whole.
bool Send_NRPN(qint64 parameter, qint64 value);
// The editor's MIDI channel: sends the instrument's global channel parameter
// (NRPN 1026, channel 0 for all or 1-16) on the current channel, then the
// editor follows it (0 stays 0, else channel - 1). Channels outside 0-16 are
// refused.
bool SetMidiChannel(qint64 channel);

// Brings up the "MIDI Setup" window.
void Show_MIDI_Setup();
// Probes the instrument: the set-up window's status line goes to "Not
// Connected", the on-line test starts and the global parameters are asked for.
void Poll();

// --- the sorter ----------------------------------------------------------------
// Sorts one packet from the instrument by its first byte.
void SysexFilter(const QByteArray& packet);
// Reads a packet of several controller / program-change messages.
void SepMess(const QByteArray& packet);

}  // namespace MidiAccess

namespace EditorChannel {
// The editor's own MIDI channel (0-15) without telling the instrument: the
// global settings follow the instrument's channel global with it. A channel
// above 15 (or below 0) gives 0.
void set_MIDI_cH(qint64 channel);
}  // namespace EditorChannel
