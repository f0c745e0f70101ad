#pragma once
// The one path of every parameter change into the edit buffer and out as
// NRPN (the command dispatcher of the buttons is commands/CommandDispatch).
#include <QtGlobal>
#include <optional>

namespace ModuleNew {

constexpr int MenuKind = 99;  // kind: ask the value from the parameter's menu

// kind 99 asks R12Module::Menu_Parameter(menu, 0, 0) for the value (no
// choice: nothing happens); any other kind takes value. The value is clamped
// to the range of the descriptor at index, stored in the edit buffer through
// QOR_PROGRAM::SetParamChange and, unless GONOT is set, sent as NRPN under
// the number of the position (NrpnOfPosition; a position without one is
// stored and not sent). With layer sync on (PAR_SYNC() or PadLayer_SYNC()) and
// index in 0-299 or 512-811, the other layer's position (512 apart) is
// stored too, both before any message, and its NRPN (512 apart, side chosen
// by index) follows the touched one. An index outside 0-1023 does nothing.
// nrpn and flag are not used: callers keep passing them.
void SendParamChange(qint64 kind, qint64 index, qint64 menu, qint64 nrpn, qint64 value, bool flag);

// The NRPN number of a byte position: the descriptor's for a parameter of
// the table (R12Module::ParV), the position less 5 for an arpeggiator step
// note or velocity (306-369 and 818-881), none for any other position.
std::optional<int> NrpnOfPosition(qint64 index);

// The value as the position takes it: the descriptor's range for a parameter
// of the table, a byte (0-255) for any other position (arpeggiator steps).
qint64 ClampForPosition(qint64 index, qint64 value);

}  // namespace ModuleNew
