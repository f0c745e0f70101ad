#include "protocol/SysexProtocol.h"

#include "protocol/ZZZZZ_Dumps.h"

namespace SysexProtocol {

bool Senders::EditProgram(const ProgramImage& program, bool show) { return ZZZZZ::Send_Edit_Program(program, show); }

bool Senders::WriteProgram(const ProgramImage& program, int bank, int slot, bool update) {
    return ZZZZZ::Send_Write_Program(program, bank, slot, update);
}

}  // namespace SysexProtocol
