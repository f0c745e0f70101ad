#include "protocol/SysexProtocol.h"

#include "model/ModuleNew.h"
#include "protocol/ModuleNew_Path.h"
#include "model/QOR_PROGRAM.h"
#include "protocol/ZZZZZ_Dumps.h"

namespace SysexProtocol {

void Install() {
    ModuleNew::ParamSender = [](int kind, int index, int menuKind, int nrpn, int value, bool flag) {
        ModuleNew::SendParamChange(kind, index, menuKind, nrpn, value, flag);
    };
    ModuleNew::EditProgramSender = [](QOR_PROGRAM& program, bool show) { ZZZZZ::Send_Edit_Program(program, show); };
    ModuleNew::WriteProgramSender = [](QOR_PROGRAM& program, int bank, int slot, bool update) {
        ZZZZZ::Send_Write_Program(program, bank, slot, update);
    };
}

void Uninstall() {
    ModuleNew::ParamSender = nullptr;
    ModuleNew::EditProgramSender = nullptr;
    ModuleNew::WriteProgramSender = nullptr;
}

}  // namespace SysexProtocol
