#pragma once
// The program model's side of the parameter-change path and of the program
// senders. The path itself and the dumps are built by the protocol, which the
// composition root installs here (ProgramSenders); the model calls through it
// and never depends on that layer. With none installed a call does nothing
// and the empty seam is reported (core/Seams.h).
class QOR_PROGRAM;

namespace ModuleNew {

// The group number (0-16) of the parameter applied last; written only by
// EditBuffer::Apply.
int& CurParNo();

// What the model sends through.
class ProgramSenders {
public:
    virtual ~ProgramSenders() = default;
    // The one path of a parameter change: (kind, index, menu kind, NRPN
    // number, value, flag). Kind 1 applies the value to the edit buffer and
    // sends it as NRPN; kind 99 asks the parameter menu first
    // (ModuleNew::SendParamChange of the protocol).
    virtual void ParamChange(int kind, int index, int menuKind, int nrpn, int value, bool flag) = 0;
    // Sends a program to the instrument's edit buffer; with show true it
    // first becomes the edit buffer and is displayed (ZZZZZ::Send_Edit_Program).
    virtual void EditProgram(QOR_PROGRAM& program, bool show) = 0;
    // Stores a copy of the program in a store slot and writes it to that
    // slot of the instrument (ZZZZZ::Send_Write_Program).
    virtual void WriteProgram(QOR_PROGRAM& program, int bank, int slot, bool update) = 0;
};
// Installs the senders into the attached state (not owned; nullptr removes
// them).
void SetSenders(ProgramSenders* senders);
ProgramSenders* Senders();

// Hand one change or program to the installed senders.
void CallParamSender(int kind, int index, int menuKind, int nrpn, int value, bool flag);
void CallEditProgramSender(QOR_PROGRAM& program, bool show);
void CallWriteProgramSender(QOR_PROGRAM& program, int bank, int slot, bool update);

}  // namespace ModuleNew
