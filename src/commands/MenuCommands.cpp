#include "commands/MenuCommands.h"


namespace MenuCommands {

namespace {
using K = Kind;
constexpr bool NotHandled = false;

constexpr MenuCommand table[] = {
    // File
    {"FileLoadAllRodazed12Data", K::FilesLoad, 6, 0},
    {"FileSaveAllRodazed12Data", K::FilesSave, 6, 0},
    {"FileLoadSysexFile", K::FilesLoad, 15, 98},
    {"FileSaveAllDataasSysexfile", K::FilesSave, 15, 98},
    {"ProgramLoadSingleProgram", K::ProgramList, 15, 0, "", NotHandled},
    {"ProgramSaveSingleProgram", K::ProgramList, 12, 0, "", NotHandled},
    {"FileSaveAppendedBanksasSysExFile", K::SaveAppendedBanks},
    {"LoadProgramBankToProgramBankU1", K::LoadBank, 0},
    {"LoadProgramBankToProgramBankU2", K::LoadBank, 1},
    {"LoadProgramBankToProgramBankU3", K::LoadBank, 2},
    {"LoadProgramBankToProgramBankU4", K::LoadBank, 3},
    {"SaveProgramBankProgramBankU1", K::SaveBank, 0, 0, "Rodazed 12 Bank U1"},
    {"SaveProgramBankProgramBankU2", K::SaveBank, 1, 0, "Rodazed 12 Bank U2"},
    {"SaveProgramBankProgramBankU3", K::SaveBank, 2, 0, "Rodazed 12 Bank U3"},
    {"SaveProgramBankProgramBankU4", K::SaveBank, 3, 0, "Rodazed 12 Bank U4"},
    {"FileProgramBanks", K::ShowView, 1, 0, "", NotHandled},
    {"FileKelvaneBankManagerLibrarian", K::AccessTool, 501},
    {"FilePhantomBanks", K::AccessTool, 508},
    {"FilePreferences", K::Preferences},
    {"FileQuit", K::Quit, 0, 0, "", NotHandled},
    // Edit
    {"EditPasteProgram", K::PasteProgram, 0, 0, "", NotHandled},
    {"EditCopyProgram", K::CopyProgram},
    {"EditWriteProgram", K::WriteProgram},
    {"CopyLayerLayerA", K::CopyLayer, 0},
    {"CopyLayerLayerB", K::CopyLayer, 1},
    {"PasteLayerLayerA", K::PasteLayer, 0},
    {"PasteLayerLayerB", K::PasteLayer, 1},
    {"EditSwapLayers", K::SwapLayers},
    {"CopyArpLayerA", K::CopyArp, 0},
    {"CopyArpLayerB", K::CopyArp, 1},
    {"PasteArpLayerA", K::PasteArp, 0},
    {"PasteArpLayerB", K::PasteArp, 1},
    {"EditRenameProgram", K::RenameProgram},
    {"EditInitializeProgram", K::ProgramList, 8},
    // MIDI
    {"meuMIDISet", K::MidiSetup, 0, 0, "", NotHandled},
    {"mueMainSet", K::ShowView, 5, 0, "", NotHandled},
    {"MIDIReceiveCurrentProgram", K::EditorsMenu, 0, 0, "Receive", NotHandled},
    {"MIDITransmitCurrentProgram", K::EditorsMenu, 0, 0, "Send", NotHandled},
    {"ReceiveBankProgramBankU1", K::ReceiveBank, 1},
    {"ReceiveBankProgramBankU2", K::ReceiveBank, 2},
    {"ReceiveBankProgramBankU3", K::ReceiveBank, 3},
    {"ReceiveBankProgramBankU4", K::ReceiveBank, 4},
    {"ReceiveBankAllBanks", K::ReceiveBank, 10, 0, "", NotHandled},
    {"ReceiveBankProgramBankF1", K::ReceiveBank, 5},
    {"ReceiveBankProgramBankF2", K::ReceiveBank, 6},
    {"ReceiveBankProgramBankF3", K::ReceiveBank, 7},
    {"ReceiveBankProgramBankF4", K::ReceiveBank, 8},
    {"TransmitBankProgramBankU1", K::TransmitBank, 1},
    {"TransmitBankProgramBankU2", K::TransmitBank, 2},
    {"TransmitBankProgramBankU3", K::TransmitBank, 3},
    {"TransmitBankProgramBankU4", K::TransmitBank, 4},
    {"TransmitBankAllBanks", K::TransmitAllBanks, 0, 0, "", NotHandled},
    // Parameters
    {"ParametersOscillators", K::PageAgain, 1},
    {"ParametersCharacter", K::Page, 2},
    {"ParametersVCALPFHPF", K::Page, 3},
    {"ParametersLFOUnison", K::Page, 7},
    {"ParametersAuxEnvelopes", K::Page, 9},
    {"ParametersModulation", K::Page, 10},
    {"ParametersArpeggiator", K::Page, 11},
    {"ParametersArpTemplates", K::ArpTemplates},
    {"ParametersTheLasyChanged", K::LastChanged},
    {"OptionsSliders", K::Command, 1000},
    // Snap Shots
    {"SnapShotAddSnapshot", K::AccessTool, 800, 0, "", NotHandled},
    {"SnapShotViewSnapShots", K::AccessTool, 506, 0, "", NotHandled},
    // Sound Generators
    {"OptionsProgramGenetics", K::AccessTool, 503, 0, "", NotHandled},
    {"OptionsMorpher", K::AccessTool, 505, 0, "", NotHandled},
    {"SoundGeneratorsPatchMaker", K::PatchMaker},
    // Options
    {"DisplayFullScreen", K::FullScreen},
    {"OptionsVPiano", K::EditorsMenu, 0, 0, "Piano", NotHandled},
    {"OptionsXYPad", K::EditorsMenu, 0, 0, "Pad"},
    // Help
    {"AppleAbout", K::About},
    {"HelpHelpOnLine", K::HelpOnLine, 0, 0, "", NotHandled},
};
}  // namespace

std::span<const MenuCommand> Table() { return table; }

const MenuCommand* Find(const QString& item) {
    for (const MenuCommand& e : table)
        if (item == QLatin1String(e.item)) return &e;
    return nullptr;
}

ProgramTarget ChooseProgramTarget(Kind command, bool browserShown, qint64 currentBank, qint64 currentProgram) {
    ProgramTarget t;
    if (command != Kind::CopyProgram && command != Kind::PasteProgram && command != Kind::RenameProgram) return t;
    if (!browserShown) {
        t.kind = ProgramTarget::EditBuffer;
        t.command = command == Kind::CopyProgram ? 2 : command == Kind::PasteProgram ? 3 : 0;
        return t;
    }
    if (currentBank < 0 || currentBank > 7 || currentProgram < 0 || currentProgram > 98) return t;
    t.kind = ProgramTarget::BankProgram;
    t.command = command == Kind::CopyProgram ? 1 : command == Kind::PasteProgram ? 4 : 9;
    t.bank = int(currentBank);
    t.program = int(currentProgram);
    return t;
}

}  // namespace MenuCommands
