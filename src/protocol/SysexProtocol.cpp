#include "protocol/SysexProtocol.h"

#include "protocol/MidiLink.h"
#include "model/ModuleNew.h"
#include "protocol/ModuleNew_Path.h"
#include "model/QOR_PROGRAM.h"
#include "protocol/VOD_MIDI_Module.h"
#include "protocol/ZZZZZ_Dumps.h"

namespace SysexProtocol {

void Install() {
    MidiLink::InstallSysexReceiver([](const QByteArray& message) { VOD_MIDI_Module::MIDIExclRec(message); });
    MidiLink::InstallDumpRequest(
        [](qint64 kind, qint64 bank, qint64 program) { VOD_MIDI_Module::Dump_Request(kind, bank, program); });
    ModuleNew::ParamSender = [](int kind, int index, int menuKind, int nrpn, int value, bool flag) {
        ModuleNew::SendParamChange(kind, index, menuKind, nrpn, value, flag);
    };
    ModuleNew::EditProgramSender = [](QOR_PROGRAM& program, bool show) { ZZZZZ::Send_Edit_Program(program, show); };
    ModuleNew::WriteProgramSender = [](QOR_PROGRAM& program, int bank, int slot, bool update) {
        ZZZZZ::Send_Write_Program(program, bank, slot, update);
    };
}

void Uninstall() {
    MidiLink::InstallSysexReceiver(nullptr);
    MidiLink::InstallDumpRequest(nullptr);
    ModuleNew::ParamSender = nullptr;
    ModuleNew::EditProgramSender = nullptr;
    ModuleNew::WriteProgramSender = nullptr;
}

}  // namespace SysexProtocol
