// The main editor window's bar.
#include "menus/MenuBars.h"

namespace Menus {

namespace {
// Short names for the kinds, to keep the rows below readable. The kind is the fifth column of a
// row, so a row that uses one must fill the shortcut column too, with an empty string if it has no
// key.
constexpr MenuKind AppMenu = MenuKind::ApplicationMenu;
constexpr MenuKind QuitItem = MenuKind::Quit;
}  // namespace

// The order of the calls matters beyond the look of the bar: AddGeneratorsMenu has to stay ahead
// of AddOptionsMenu, because each adds a row with Cmd+Shift+P and the one built first gets the
// key. Swapping them would move the key from Patch Maker to X-Y Pad.
void EditorMenuBar::Constructor() {
    AddFileMenu();
    AddEditMenu();
    AddMidiMenu();
    AddParametersMenu();
    AddSnapShotMenu();
    AddGeneratorsMenu();
    AddOptionsMenu();
    AddHelpMenu();
}

// Rows read parent, name, caption, shortcut, kind. The load and save submenus show the same four
// captions, so the row names carry the action: "Program Bank U1" is LoadProgramBankToProgramBankU1
// in one and SaveProgramBankProgramBankU1 in the other. The instrument's name is written out in
// the captions here, whereas the bank manager's bar fills it in afterwards. Quit has the quit
// kind, unlike the plain Quit row of that bar.
void EditorMenuBar::AddFileMenu() {
    Add({
        {"", "FileMenu", "&File"},
        {"FileMenu", "FileLoadAllRodazed12Data", "Load All Rodazed 12 Data"},
        {"FileMenu", "FileSaveAllRodazed12Data", "Save All Rodazed 12 Data"},
        {"FileMenu", "Separator5", "-"},
        {"FileMenu", "FileLoadSysexFile", "Load Sysex File"},
        {"FileMenu", "FileSaveAllDataasSysexfile", "Save All Data as Sysex file"},
        {"FileMenu", "Separator8", "-"},
        {"FileMenu", "ProgramLoadSingleProgram", "Load Single Program", "Cmd+0"},
        {"FileMenu", "ProgramSaveSingleProgram", "Save Single Program", "Cmd+S"},
        {"FileMenu", "FileSaveAppendedBanksasSysExFile", "Save Appended Banks as SysEx File"},
        {"FileMenu", "Separator", "-"},
        {"FileMenu", "FileLoadProgramBankTo", "Load Program Bank To"},
        {"FileMenu/FileLoadProgramBankTo", "LoadProgramBankToProgramBankU1", "Program Bank U1"},
        {"FileMenu/FileLoadProgramBankTo", "LoadProgramBankToProgramBankU2", "Program Bank U2"},
        {"FileMenu/FileLoadProgramBankTo", "LoadProgramBankToProgramBankU3", "Program Bank U3"},
        {"FileMenu/FileLoadProgramBankTo", "LoadProgramBankToProgramBankU4", "Program Bank U4"},
        {"FileMenu", "FileSaveProgramBank", "Save Program Bank"},
        {"FileMenu/FileSaveProgramBank", "SaveProgramBankProgramBankU1", "Program Bank U1"},
        {"FileMenu/FileSaveProgramBank", "SaveProgramBankProgramBankU2", "Program Bank U2"},
        {"FileMenu/FileSaveProgramBank", "SaveProgramBankProgramBankU3", "Program Bank U3"},
        {"FileMenu/FileSaveProgramBank", "SaveProgramBankProgramBankU4", "Program Bank U4"},
        {"FileMenu", "Separator3", "-"},
        {"FileMenu", "FileProgramBanks", "Program Banks", "Cmd+B"},
        {"FileMenu", "FileKelvaneBankManagerLibrarian", "Rodazed 12 Bank Manager/Librarian", "Cmd+L"},
        {"FileMenu", "FilePhantomBanks", "Phantom Program Banks", "Cmd+Shift+Option+L"},
        {"FileMenu", "MenuSeparator18", "-"},
        {"FileMenu", "FilePreferences", "Preferences", "Cmd+'", AppMenu},
        {"FileMenu", "Separator4", "-"},
        {"FileMenu", "FileQuit", "Quit", "Cmd+Q", QuitItem},
    });
}

// "Layer A" and "Layer B" each appear four times, under copy and paste for both a layer and an
// arp, and only the parent path and the row name tell them apart. A new submenu entry needs a name
// of its own, even where its caption repeats. Swap Layers needs no submenu, as it takes both
// layers. Cmd+W is used for Write Program, so it is not free for closing a window from this bar.
void EditorMenuBar::AddEditMenu() {
    Add({
        {"", "EditMenu", "&Edit"},
        {"EditMenu", "EditPasteProgram", "Paste Program", "Cmd+V"},
        {"EditMenu", "EditCopyProgram", "Copy Program", "Cmd+C"},
        {"EditMenu", "EditWriteProgram", "Write Program", "Cmd+W"},
        {"EditMenu", "Separator6", "-"},
        {"EditMenu", "EditCopyLayer", "Copy Layer"},
        {"EditMenu/EditCopyLayer", "CopyLayerLayerA", "Layer A"},
        {"EditMenu/EditCopyLayer", "CopyLayerLayerB", "Layer B"},
        {"EditMenu", "EditPasteLayer", "Paste Layer to"},
        {"EditMenu/EditPasteLayer", "PasteLayerLayerA", "Layer A"},
        {"EditMenu/EditPasteLayer", "PasteLayerLayerB", "Layer B"},
        {"EditMenu", "EditSwapLayers", "Swap Layers A and B"},
        {"EditMenu", "MenuSeparator17", "-"},
        {"EditMenu", "EditCopyArp", "Copy Arp"},
        {"EditMenu/EditCopyArp", "CopyArpLayerA", "Layer A"},
        {"EditMenu/EditCopyArp", "CopyArpLayerB", "Layer B"},
        {"EditMenu", "EditPasteArp", "Paste Arp to"},
        {"EditMenu/EditPasteArp", "PasteArpLayerA", "Layer A"},
        {"EditMenu/EditPasteArp", "PasteArpLayerB", "Layer B"},
        {"EditMenu", "Separator7", "-"},
        {"EditMenu", "EditRenameProgram", "Rename Program", "Cmd+N"},
        {"EditMenu", "EditInitializeProgram", "Initialize Program", "Cmd+I"},
    });
}

// The two submenus are not mirror images: receiving offers the user banks U1 to U4 and the factory
// banks F1 to F4, transmitting the user banks alone. "All User Banks" stands above the factory
// rows and does not count them in. Names such as "MIDImnu", "meuMIDISet" and "mueMainSet" are
// keys, not text for the user; renaming the menu means changing the parent column of each row
// below it, submenu paths included.
void EditorMenuBar::AddMidiMenu() {
    Add({
        {"", "MIDImnu", "MIDI"},
        {"MIDImnu", "meuMIDISet", "MIDI Setup", "Cmd+M"},
        {"MIDImnu", "mueMainSet", "Global Settings", "Cmd+G"},
        {"MIDImnu", "MenuSeparator14", "-"},
        {"MIDImnu", "MIDIReceiveCurrentProgram", "Receive Current Program", "Cmd+R"},
        {"MIDImnu", "MIDITransmitCurrentProgram", "Transmit Current Program", "Cmd+T"},
        {"MIDImnu", "MenuSeparator13", "-"},
        {"MIDImnu", "MIDIReceiveBank", "Receive Bank"},
        {"MIDImnu/MIDIReceiveBank", "ReceiveBankProgramBankU1", "Program Bank U1"},
        {"MIDImnu/MIDIReceiveBank", "ReceiveBankProgramBankU2", "Program Bank U2"},
        {"MIDImnu/MIDIReceiveBank", "ReceiveBankProgramBankU3", "Program Bank U3"},
        {"MIDImnu/MIDIReceiveBank", "ReceiveBankProgramBankU4", "Program Bank U4"},
        {"MIDImnu/MIDIReceiveBank", "Separator0", "-"},
        {"MIDImnu/MIDIReceiveBank", "ReceiveBankAllBanks", "All User Banks"},
        {"MIDImnu/MIDIReceiveBank", "Separator9", "-"},
        {"MIDImnu/MIDIReceiveBank", "ReceiveBankProgramBankF1", "Program Bank F1"},
        {"MIDImnu/MIDIReceiveBank", "ReceiveBankProgramBankF2", "Program Bank F2"},
        {"MIDImnu/MIDIReceiveBank", "ReceiveBankProgramBankF3", "Program Bank F3"},
        {"MIDImnu/MIDIReceiveBank", "ReceiveBankProgramBankF4", "Program Bank F4"},
        {"MIDImnu", "MIDITransmitBank", "Transmit Bank"},
        {"MIDImnu/MIDITransmitBank", "TransmitBankProgramBankU1", "Program Bank U1"},
        {"MIDImnu/MIDITransmitBank", "TransmitBankProgramBankU2", "Program Bank U2"},
        {"MIDImnu/MIDITransmitBank", "TransmitBankProgramBankU3", "Program Bank U3"},
        {"MIDImnu/MIDITransmitBank", "TransmitBankProgramBankU4", "Program Bank U4"},
        {"MIDImnu/MIDITransmitBank", "Separator1", "-"},
        {"MIDImnu/MIDITransmitBank", "TransmitBankAllBanks", "All User Banks"},
    });
}

// The shortcuts here use Control, not Cmd, and the two must stay distinct: Control+C opens
// Character while Cmd+C copies the program, and V, L, M, A and S are doubled in the same way. Qt
// on macOS calls the Command key "Ctrl" and the Control key "Meta", so "Control" in these rows
// must not be read as Qt's "Ctrl".
void EditorMenuBar::AddParametersMenu() {
    Add({
        {"", "ParametersMenu", "Parameters"},
        {"ParametersMenu", "ParametersOscillators", "Oscillators", "Control+O"},
        {"ParametersMenu", "ParametersCharacter", "Character", "Control+C"},
        {"ParametersMenu", "ParametersVCALPFHPF", "VCA / LPF HPF", "Control+V"},
        {"ParametersMenu", "ParametersLFOUnison", "LFO Unison", "Control+L"},
        {"ParametersMenu", "ParametersAuxEnvelopes", "AUX Envelopes", "Control+E"},
        {"ParametersMenu", "ParametersModulation", "Modulation", "Control+M"},
        {"ParametersMenu", "ParametersArpeggiator", "Arpeggiator", "Control+A"},
        // Ours: the instrument's editor has no opener of its templates window.
        {"ParametersMenu", "ParametersArpTemplates", "Arp Templates"},
        {"ParametersMenu", "ParametersTheLasyChanged", "Last Changed", "Control+X"},
        {"ParametersMenu", "Separator10", "-"},
        {"ParametersMenu", "OptionsSliders", "Sliders", "Control+S"},
    });
}

// Cmd+A adds a snapshot in this bar, so it is not available for selecting everything; viewing uses
// the same letter with Shift and Option added.
void EditorMenuBar::AddSnapShotMenu() {
    Add({
        {"", "SnapShotMenu", "Snap Shots"},
        {"SnapShotMenu", "SnapShotAddSnapshot", "Add Snapshot", "Cmd+A"},
        {"SnapShotMenu", "SnapShotViewSnapShots", "View Snap Shots", "Cmd+Shift+Option+A"},
    });
}

// Two rows have names beginning with "Options" yet belong to this menu: the parent column decides
// where a row goes, never the start of its name. OptionsSliders in the Parameters menu is another
// such case.
void EditorMenuBar::AddGeneratorsMenu() {
    Add({
        {"", "SoundGeneratorsMenu", "Sound Generators"},
        {"SoundGeneratorsMenu", "OptionsProgramGenetics", "Program Genetics", "Cmd+Shift+G"},
        {"SoundGeneratorsMenu", "OptionsMorpher", "Morpher", "Cmd+Shift+M"},
        {"SoundGeneratorsMenu", "Separator11", "-"},
        {"SoundGeneratorsMenu", "SoundGeneratorsPatchMaker", "Patch Maker", "Cmd+Shift+P"},
    });
}

// The parent is spelled "OptionMenu", without the "s" its rows' names have. The Esc key is
// mentioned only in the caption of the full-screen row: the row has no shortcut column, so this
// table binds nothing to Esc.
void EditorMenuBar::AddOptionsMenu() {
    Add({
        {"", "OptionMenu", "Options"},
        {"OptionMenu", "DisplayFullScreen", "Full Screen (Esc Key to exit)"},
        {"OptionMenu", "Separator2", "-"},
        {"OptionMenu", "OptionsVPiano", "V-Piano", "Cmd+P"},
        // Shares "Cmd+Shift+P" with Patch Maker, which is built first and keeps the key.
        {"OptionMenu", "OptionsXYPad", "X-Y Pad", "Cmd+Shift+P"},
    });
}

// About has the application-menu kind, as Preferences does in the File menu, and leaves its
// shortcut empty to reach that column.
void EditorMenuBar::AddHelpMenu() {
    Add({
        {"", "HelpMenu", "Help"},
        {"HelpMenu", "AppleAbout", "About", "", AppMenu},
        {"HelpMenu", "HelpHelpOnLine", "Help On Line"},
    });
}

}  // namespace Menus
