#include "protocol/SysexProtocol.h"

#include "model/QOR_PROGRAM.h"
#include "protocol/ZZZZZ_Dumps.h"

namespace SysexProtocol {

void Senders::EditProgram(QOR_PROGRAM& program, bool show) { ZZZZZ::Send_Edit_Program(program, show); }

void Senders::WriteProgram(QOR_PROGRAM& program, int bank, int slot, bool update) {
    ZZZZZ::Send_Write_Program(program, bank, slot, update);
}

}  // namespace SysexProtocol
