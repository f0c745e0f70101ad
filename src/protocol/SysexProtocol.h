#pragma once
// The program model's senders over the protocol: the program senders. The
// composition root owns one and installs it (ModuleNew::SetSenders); the
// parameter-change path is ModuleNew::ParameterPath.
#include "model/ModuleNew.h"

namespace SysexProtocol {

class Senders : public ModuleNew::ProgramSenders {
public:
    bool EditProgram(const ProgramImage& program, bool show) override;
    bool WriteProgram(const ProgramImage& program, int bank, int slot, bool update) override;
};

}  // namespace SysexProtocol
