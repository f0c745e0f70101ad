/*
 * Holds the menu bar's commands as a constant table and decides what Copy, Paste and Rename
 * Program work on. Table gives the rows out for binding and Find looks one up by item name; both
 * hand out views into the same static array, which stays valid for the whole run.
 * ChooseProgramTarget keeps no state: it turns the command, the view shown and the current slot
 * into a target and a program command number, and leaves running it to the caller.
 */
#include "commands/MenuCommands.h"

namespace MenuCommands {

namespace {
using K = Kind;
using T = Tool;
using W = WindowAct;
// For the rows whose handler returns false to the menu; a row that leaves the field out returns
// true. The command is carried out either way. As the field comes after b and text, such a row has
// to spell those out too.
constexpr bool NotHandled = false;

// Bank arguments count differently by kind: LoadBank and SaveBank start at 0, ReceiveBank and
// TransmitBank at 1. User bank U3 is therefore 2 to load or save but 3 to receive or transmit,
// while F1 is 5 to receive. Layers are 0 for A and 1 for B. The item names are lookup keys, so
// their spelling, odd or not, must stay the same as in the menu.
constexpr MenuCommand table[] = {
    // File
    {"FileLoadAllRodazed12Data", K::FilesLoad, 6, 0},
    {"FileSaveAllRodazed12Data", K::FilesSave, 6, 0},
    {"FileLoadSysexFile", K::FilesLoad, 15, 98},
    {"FileSaveAllDataasSysexfile", K::FilesSave, 15, 98},
    {"ProgramLoadSingleProgram", K::ProgramCommand, 15, 0, "", NotHandled},
    {"ProgramSaveSingleProgram", K::ProgramCommand, 12, 0, "", NotHandled},
    Open("FileSaveAppendedBanksasSysExFile", T::SysexSaver),
    {"LoadProgramBankToProgramBankU1", K::LoadBank, 0},
    {"LoadProgramBankToProgramBankU2", K::LoadBank, 1},
    {"LoadProgramBankToProgramBankU3", K::LoadBank, 2},
    {"LoadProgramBankToProgramBankU4", K::LoadBank, 3},
    {"SaveProgramBankProgramBankU1", K::SaveBank, 0, 0, "Rodazed 12 Bank U1"},
    {"SaveProgramBankProgramBankU2", K::SaveBank, 1, 0, "Rodazed 12 Bank U2"},
    {"SaveProgramBankProgramBankU3", K::SaveBank, 2, 0, "Rodazed 12 Bank U3"},
    {"SaveProgramBankProgramBankU4", K::SaveBank, 3, 0, "Rodazed 12 Bank U4"},
    Open("FileProgramBanks", T::BanksView, NotHandled),
    Open("FileKelvaneBankManagerLibrarian", T::BankManager),
    Open("FilePhantomBanks", T::PhantomBanks),
    Open("FilePreferences", T::Preferences),
    {"FileQuit", K::WindowAction, int(W::Quit), 0, "", NotHandled},
    // Edit
    {"EditPasteProgram", K::PasteProgram, 0, 0, "", NotHandled},
    {"EditCopyProgram", K::CopyProgram},
    Open("EditWriteProgram", T::WriteProgram),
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
    {"EditInitializeProgram", K::ProgramCommand, 8},
    // MIDI
    Open("meuMIDISet", T::MidiSetup, NotHandled),
    Open("mueMainSet", T::GlobalView, NotHandled),
    {"MIDIReceiveCurrentProgram", K::RequestEditBuffer, 0, 0, "", NotHandled},
    {"MIDITransmitCurrentProgram", K::SendEditBuffer, 0, 0, "", NotHandled},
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
    Open("ParametersArpTemplates", T::ArpTemplates),
    {"ParametersTheLasyChanged", K::LastChanged},
    {"OptionsSliders", K::Page, 0},
    // Snap Shots
    {"SnapShotAddSnapshot", K::AddSnapshot, 0, 0, "", NotHandled},
    Open("SnapShotViewSnapShots", T::Snapshots, NotHandled),
    // Sound Generators
    Open("OptionsProgramGenetics", T::GeneticsView, NotHandled),
    Open("OptionsMorpher", T::MorpherView, NotHandled),
    Open("SoundGeneratorsPatchMaker", T::PatchMaker),
    // Options
    {"DisplayFullScreen", K::WindowAction, int(W::FullScreen)},
    Open("OptionsVPiano", T::PianoWindow, NotHandled),
    Open("OptionsXYPad", T::XYPad),
    // Help
    Open("AppleAbout", T::About),
    {"HelpHelpOnLine", K::WindowAction, int(W::HelpOnLine), 0, "", NotHandled},
};
}  // namespace

std::span<const MenuCommand> Table() { return table; }

const MenuCommand* Find(const QString& item) {
    // The comparison is exact and case-sensitive, and the first match wins, so a second row with
    // the same name would not be found.
    for (const MenuCommand& e : table)
        if (item == QLatin1String(e.item)) return &e;
    return nullptr;
}

ProgramTarget ChooseProgramTarget(Kind command, bool browserShown, qint64 currentBank, qint64 currentProgram) {
    ProgramTarget t;
    // Other kinds get the untouched default, Nothing with command 0, which the caller takes as no
    // work.
    if (command != Kind::CopyProgram && command != Kind::PasteProgram && command != Kind::RenameProgram) return t;
    if (!browserShown) {
        t.kind = ProgramTarget::EditBuffer;
        // Rename gets 0 because no program command renames the edit buffer; the caller has to
        // handle that case itself. Bank and program stay 0 here and carry no meaning.
        t.command = command == Kind::CopyProgram ? 2 : command == Kind::PasteProgram ? 3 : 0;
        return t;
    }
    // Tested on the wide values, before they are narrowed to int below. Program 98 is the last one
    // accepted: bank 7, program 98 passes, while program 99 leaves the target at Nothing.
    if (currentBank < 0 || currentBank > 7 || currentProgram < 0 || currentProgram > 98) return t;
    t.kind = ProgramTarget::BankProgram;
    t.command = command == Kind::CopyProgram ? 1 : command == Kind::PasteProgram ? 4 : 9;
    t.bank = int(currentBank);
    t.program = int(currentProgram);
    return t;
}

}  // namespace MenuCommands
