/*
 * Forwards parameter changes and programs to one installed sender, kept in a file-local pointer
 * rather than in a model state. Each Call function fetches it through senders(), which reports the
 * empty seam, and does nothing more when it is null.
 */
#include "model/ModuleNew.h"

#include "core/Seams.h"

namespace ModuleNew {

int CurParNo = 0;

namespace {
ProgramSenders* g_senders = nullptr;

ProgramSenders* senders() { return Seams::Use(g_senders, "program senders"); }
}  // namespace

// The sender must be removed with nullptr before it is destroyed, since the pointer would
// otherwise dangle.
void SetSenders(ProgramSenders* s) { g_senders = s; }
ProgramSenders* Senders() { return g_senders; }

void CallParamSender(int kind, int index, int menuKind, int nrpn, int value, bool flag) {
    if (ProgramSenders* s = senders()) s->ParamChange(kind, index, menuKind, nrpn, value, flag);
}

void CallEditProgramSender(QOR_PROGRAM& program, bool show) {
    if (ProgramSenders* s = senders()) s->EditProgram(program, show);
}

void CallWriteProgramSender(QOR_PROGRAM& program, int bank, int slot, bool update) {
    if (ProgramSenders* s = senders()) s->WriteProgram(program, bank, slot, update);
}

void ResetForTests() {
    CurParNo = 0;
    g_senders = nullptr;
}

}  // namespace ModuleNew
