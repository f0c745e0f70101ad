#pragma once
// The program model's senders over the protocol: the program senders. The
// composition root owns one and installs it (ModuleNew::SetSenders); the
// parameter-change path is ModuleNew::ParameterPath.
#include "model/ModuleNew.h"

namespace SysexProtocol {

class Senders : public ModuleNew::ProgramSenders {
public:
    bool EditProgram(QOR_PROGRAM& program, bool show) override;
    bool WriteProgram(QOR_PROGRAM& program, int bank, int slot, bool update) override;
};

}  // namespace SysexProtocol
