#pragma once
// The program model's senders over the protocol: the parameter-change path
// and the program senders. The composition root owns one and installs it
// (ModuleNew::SetSenders).
#include "model/ModuleNew.h"

namespace SysexProtocol {

class Senders : public ModuleNew::ProgramSenders {
public:
    void ParamChange(int kind, int index, int menuKind, int nrpn, int value, bool flag) override;
    void EditProgram(QOR_PROGRAM& program, bool show) override;
    void WriteProgram(QOR_PROGRAM& program, int bank, int slot, bool update) override;
};

}  // namespace SysexProtocol
