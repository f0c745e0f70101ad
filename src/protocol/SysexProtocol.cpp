#include "protocol/SysexProtocol.h"

#include "model/QOR_PROGRAM.h"
#include "protocol/ZZZZZ_Dumps.h"

namespace SysexProtocol {

bool Senders::EditProgram(QOR_PROGRAM& program, bool show) { return ZZZZZ::Send_Edit_Program(program, show); }

bool Senders::WriteProgram(QOR_PROGRAM& program, int bank, int slot, bool update) {
    return ZZZZZ::Send_Write_Program(program, bank, slot, update);
}

}  // namespace SysexProtocol
