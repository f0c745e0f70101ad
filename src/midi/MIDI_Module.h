#pragma once
// MIDI_Module: the senders of every MIDI message the editor makes, the
// playlist dump, the sorter of everything the instrument sends, the queue of
// received parameter changes, the probe of the instrument, and the MIDI state
// the rest of the editor shares. Main thread only.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <utility>

#include "midi/NrpnReceiverState.h"

// The queue of received (NRPN number, value) pairs, oldest first. It has no
// fixed size: a long burst from the instrument is kept whole.
class ColClass {
public:
    void Add(qint64 a, qint64 b) { m_pairs.emplace_back(a, b); }
    // Drops the oldest pair; nothing when empty.
    void Remove() {
        if (!m_pairs.empty()) m_pairs.pop_front();
    }
    qint64 Count() const { return static_cast<qint64>(m_pairs.size()); }
    // The oldest pair; (0, 0) when empty.
    std::pair<qint64, qint64> First() const { return m_pairs.empty() ? std::pair<qint64, qint64>{} : m_pairs.front(); }
    void Clear() { m_pairs.clear(); }

private:
    std::deque<std::pair<qint64, qint64>> m_pairs;
};

namespace MIDI_Module {

// --- port tables (filled by MIDI_OSX_Module) -----------------------------------
// Display names of the sources and destinations found at the latest
// enumeration: endpoint k at index k + 1 (index 0 unused), up to the count.
extern QStringList MIDIPORT_IN_NAME;
extern QStringList MIDIPORT_OUT_NAME;
extern qint64 MIDIPORT_IN_COUNT;
extern qint64 MIDIPORT_OUT_COUNT;
// The chosen instrument source, destination and keyboard source: 0-based
// indexes into the tables, -1 for none.
extern qint64 MIDI_IN_NUMBER;
extern qint64 MIDI_OUT_NUMBER;
extern qint64 MIDI_KBD_NUMBER;
// Display names of the connected ports, kept in the port file between runs.
extern QString MIDI_IN_STRING;
extern QString MIDI_OUT_STRING;
extern QString MIDI_KBD_STRING;

// --- options of the set-up window -----------------------------------------------
extern bool ClockOn;      // clock and system messages of the keyboard go on to the instrument
extern bool RealTmCnt;    // "Enable editor's controls real time update."
extern bool VsysexOn;     // "Use Sysex parameter messages"
extern bool CCMapActive;  // "Activate CC Mapping" (this run only)

// --- incoming ------------------------------------------------------------------
// The system-exclusive message being assembled (empty when none is open).
extern QByteArray sMIDIMes;
// Longest system-exclusive message taken; a longer one is dropped.
constexpr int MaxSysexSize = 64 * 1024;
// Value halves of the NRPN change being received (controllers 6 and 38);
// the number halves are PAR_MSB / PAR_LSB.
extern qint64 VAL_MSB;
extern qint64 VAL_LSB;
// What the received-parameter timer applies: 0 nothing, 1 the queued pairs,
// 2 the program chosen by bank select / program change.
extern qint64 PAR_ON;
extern ColClass PRMC;

// --- shared with other subsystems ------------------------------------------------
// The bulk transfer in progress (-1 and 0: none).
extern qint64 Receive_TYPE;
// The instrument's operating-system update file as loaded (bytes).
extern QByteArray SYSEXSTR;
// 1 while the "MIDI Setup" window exists.
extern qint64 Win_MIDI_IO;

// --- senders -------------------------------------------------------------------
// Each returns true when the message left. Nothing is sent, and false is
// returned, when no destination is open, when the platform refuses the send,
// or when the message is malformed (see each). Every message that leaves
// lights the OUT lamp.

// One or more whole F0 ... F7 messages, each sent whole; the OUT lamp lights
// once for every 256 bytes begun. A block that is not a run of whole messages
// (a data byte of 80 hex or above, a missing F7, bytes between messages) is
// refused. The flag changes nothing.
bool Send_sysex(bool flag, const QByteArray& message);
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

// Every variable back to its value at load (tests).
void ResetForTests();

}  // namespace MIDI_Module

namespace Global_Module_06 {
// The editor's own MIDI channel (0-15) without telling the instrument: the
// global settings follow the instrument's channel global with it. A channel
// above 15 (or below 0) gives 0.
void set_MIDI_cH(qint64 channel);
}  // namespace Global_Module_06
