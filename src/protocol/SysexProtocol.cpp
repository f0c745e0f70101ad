/*
 * Passes the program model's two send calls on to ProgramSends and returns its results unchanged,
 * keeping no state of its own.
 */
#include "protocol/SysexProtocol.h"

#include "protocol/ProgramSends.h"

namespace SysexProtocol {

bool Senders::EditProgram(const ProgramImage& program, bool show) { return ProgramSends::Send_Edit_Program(program, show); }

bool Senders::WriteProgram(const ProgramImage& program, int bank, int slot, bool update) {
    return ProgramSends::Send_Write_Program(program, bank, slot, update);
}

}  // namespace SysexProtocol
