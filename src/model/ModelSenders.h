#pragma once
// The program model's side of the program senders. The dumps are built by
// the protocol, which the composition root installs here (ProgramSenders);
// the model calls through it and never depends on that layer. With none
// installed a call does nothing and the empty seam is reported
// (core/Seams.h). Parameter changes take their own path
// (model/ParameterEdits.h).
class ProgramImage;

namespace ModelSenders {

// The group number (0-16) of the parameter applied last; written only by
// EditBuffer::Apply.
int& CurParNo();

// What the model sends through.
class ProgramSenders {
public:
    virtual ~ProgramSenders() = default;
    // Sends a program to the instrument's edit buffer; with show true it
    // first becomes the edit buffer and is displayed (ProgramSends::Send_Edit_Program).
    // True once the MIDI layer took the dump.
    virtual bool EditProgram(const ProgramImage& program, bool show) = 0;
    // Stores a copy of the program in a store slot and writes it to that
    // slot of the instrument (ProgramSends::Send_Write_Program): true once the MIDI
    // layer took the dump (only then is it stored).
    virtual bool WriteProgram(const ProgramImage& program, int bank, int slot, bool update) = 0;
};
// Installs the senders into the attached state (not owned; nullptr removes
// them).
void SetSenders(ProgramSenders* senders);
ProgramSenders* Senders();

// Hand one program to the installed senders.
void CallEditProgramSender(const ProgramImage& program, bool show);
void CallWriteProgramSender(const ProgramImage& program, int bank, int slot, bool update);

}  // namespace ModelSenders
