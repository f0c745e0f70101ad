#include "model/ModuleNew.h"

namespace ModuleNew {

int CurParNo = 0;
ParamSenderFn ParamSender;
EditProgramSenderFn EditProgramSender;
WriteProgramSenderFn WriteProgramSender;

void CallParamSender(int kind, int index, int menuKind, int nrpn, int value, bool flag) {
    if (ParamSender) ParamSender(kind, index, menuKind, nrpn, value, flag);
}

void CallEditProgramSender(QOR_PROGRAM& program, bool show) {
    if (EditProgramSender) EditProgramSender(program, show);
}

void CallWriteProgramSender(QOR_PROGRAM& program, int bank, int slot, bool update) {
    if (WriteProgramSender) WriteProgramSender(program, bank, slot, update);
}

void ResetForTests() {
    CurParNo = 0;
    ParamSender = nullptr;
    EditProgramSender = nullptr;
    WriteProgramSender = nullptr;
}

}  // namespace ModuleNew
