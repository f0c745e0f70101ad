#pragma once
// The program model's senders over the protocol: the program senders. The
// composition root owns one and installs it (ModelSenders::SetSenders); the
// parameter-change path is ParameterPaths::ParameterPath.
#include "model/ModelSenders.h"

namespace SysexProtocol {

class Senders : public ModelSenders::ProgramSenders {
public:
    bool EditProgram(const ProgramImage& program, bool show) override;
    bool WriteProgram(const ProgramImage& program, int bank, int slot, bool update) override;
};

}  // namespace SysexProtocol
