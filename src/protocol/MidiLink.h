#pragma once
// The few things the protocol needs of the MIDI layer, in two parts:
//   MidiOut       what leaves for the instrument: sysex, NRPN, and controller
//                 and program changes on the editor's MIDI channel;
//   OnLineStatus  whether the instrument answers (core/OnLineStatus): the
//                 protocol starts the on-line test with every request the
//                 instrument must answer and reports every answer.
// The protocol does not see the MIDI layer: the composition root hands both
// to the protocol's service (ProtocolService::SetMidi). What the "MIDI
// Setup" window shows of the answers follows the service's signals
// (globalsAnswered, deviceAnswered), which the root connects.
//
// The functions below reach them through the protocol's service. Without an
// output every send fails (false, and one warning in the log for each
// stretch without one); without a status the test and the answers change
// nothing and the instrument counts as off line.
#include <QByteArray>
#include <functional>

#include "core/MidiOut.h"

class OnLineStatus;

namespace MidiLink {

bool SendSysex(const QByteArray& message);
bool SendNRPN(int parameter, int value);
bool SendCC(int controller, int value);
bool SendProgramChange(int program);
// The messages taken so far (MidiOut::Taken; 0 without an output), and
// `then` once those taken after `mark` are out of the editor's hands
// (MidiOut::WhenOut). Without an output it never runs.
quint64 Taken();
void WhenOut(quint64 mark, MidiOut::OutNews then);

// The on-line status (OnLineStatus::StartTest, Answered, IsOnLine,
// Reachable).
void OnLineTest();
void SetOnLine();
bool OnLine();
bool Reachable();

}  // namespace MidiLink
