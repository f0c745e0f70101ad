/*
 * Passes programs from the model to whatever sender the attached state holds. Without one the Call
 * functions only report the empty seam, while CurParNo and SetSenders throw NoStateError when no
 * state is attached.
 */
#include "model/ModelSenders.h"

#include "core/Seams.h"
#include "model/ModelState.h"

namespace ModelSenders {

int& CurParNo() { return Model::Current().Run.CurParNo; }

namespace {
ProgramSenders* senders() {
    Model::State* state = Model::Attached();
    return Seams::Use(state ? state->Senders : nullptr, "program senders");
}
}  // namespace

void SetSenders(ProgramSenders* s) { Model::Current().Senders = s; }
ProgramSenders* Senders() {
    Model::State* state = Model::Attached();
    return state ? state->Senders : nullptr;
}

void CallEditProgramSender(const ProgramImage& program, bool show) {
    // The sender's bool result is dropped, so a caller here cannot tell whether the dump was
    // taken.
    if (ProgramSenders* s = senders()) s->EditProgram(program, show);
}

void CallWriteProgramSender(const ProgramImage& program, int bank, int slot, bool update) {
    if (ProgramSenders* s = senders()) s->WriteProgram(program, bank, slot, update);
}

}  // namespace ModelSenders
