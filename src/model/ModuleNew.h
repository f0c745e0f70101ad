#pragma once
// The program model's side of the parameter-change path and of the program
// senders. The path itself and the dumps are built by the sysex layer, which
// installs itself here at start-up; the model calls through these hooks and
// never depends on that layer.
#include <functional>

class QOR_PROGRAM;

namespace ModuleNew {

// The group number (0-16) of the parameter applied last; written only by
// QOR_PROGRAM::SetParamChange.
extern int CurParNo;

// The one path of a parameter change: (kind, index, menu kind, NRPN number,
// value, flag). Kind 1 applies the value to the edit buffer and sends it as
// NRPN; kind 99 asks the parameter menu first. Installed by the sysex layer
// (its ModuleNew::SendParamChange).
using ParamSenderFn = std::function<void(int kind, int index, int menuKind, int nrpn, int value, bool flag)>;
extern ParamSenderFn ParamSender;
// Hands one change to ParamSender; without one installed nothing happens.
void CallParamSender(int kind, int index, int menuKind, int nrpn, int value, bool flag);

// Sends a program to the instrument's edit buffer; with show true it first
// becomes the edit buffer and is displayed (ZZZZZ::Send_Edit_Program).
using EditProgramSenderFn = std::function<void(QOR_PROGRAM& program, bool show)>;
extern EditProgramSenderFn EditProgramSender;
void CallEditProgramSender(QOR_PROGRAM& program, bool show);

// Stores a copy of the program in a store slot and writes it to that slot of
// the instrument (ZZZZZ::Send_Write_Program).
using WriteProgramSenderFn = std::function<void(QOR_PROGRAM& program, int bank, int slot, bool update)>;
extern WriteProgramSenderFn WriteProgramSender;
void CallWriteProgramSender(QOR_PROGRAM& program, int bank, int slot, bool update);

// CurParNo back to 0 and every hook removed.
void ResetForTests();

}  // namespace ModuleNew
