// The "Program Bank Manager" window's bar and its retitling.
#include "menus/MenuBars.h"

#include "core/R12Sysex.h"

namespace Menus {

// Builds the bar menu by menu, in the order of the calls. It has to run before ShowInstrumentName
// and ShowBank: both look rows up with Item and use the result at once, so the rows they name must
// exist by then.
void BankManagerMenuBar::Constructor() {
    AddFileMenu();
    AddBankMenu();
    AddLibrarianMenu();
    AddMidiMenu();
    AddGeneratorsMenu();
    AddViewMenu();
    AddOptionsMenu();
    AddHelpMenu();
}

// A row gives the parent, the row's own name, the caption and, where needed, a shortcut and a
// kind. An empty parent makes a menu of the bar, and a path such as
// "ManagerFileMenu/File_LoadFactoryPresets" puts the row in a submenu. Parents stand before their
// children; keep that order. The captions of File_LoadAll and File_SaveAll hold only until
// ShowInstrumentName replaces them.
void BankManagerMenuBar::AddFileMenu() {
    Add({
        {"", "ManagerFileMenu", "&File"},
        {"ManagerFileMenu", "File_LoadAll", "Load All Data", "Cmd+O"},
        {"ManagerFileMenu", "File_SaveAll", "Save All Data", "Cmd+S"},
        {"ManagerFileMenu", "Separator", "-"},
        {"ManagerFileMenu", "File_LoadSysexFile", "Load Sysex File"},
        {"ManagerFileMenu", "File_SaveAllBanksasSysexFile", "Save All Banks as Sysex File"},
        {"ManagerFileMenu", "Separator3", "-"},
        {"ManagerFileMenu", "File_LoadFactoryPresets", "Load Factory Presets "},
        {"ManagerFileMenu/File_LoadFactoryPresets", "LoadFactoryPresetsRodazed121stRelease",
         "Rodazed 12 - 1st Release"},
        {"ManagerFileMenu/File_LoadFactoryPresets", "LoadFactoryPresetsRodazed12FactorySetCategorized",
         "Rodazed 12 - Factory Set Categorized"},
        {"ManagerFileMenu", "Separator0", "-"},
        {"ManagerFileMenu", "File_ProgramBanks", "Program Banks", "Cmd+B"},
        {"ManagerFileMenu", "File_PhantomProgramBanks", "Phantom Program Banks", "Cmd+Shift+L"},
        {"ManagerFileMenu", "Separator1", "-"},
        // A plain item: this window's quit is its own command, not the application's.
        {"ManagerFileMenu", "File_Quit", "Quit"},
    });
}

// The menu captioned "Bank" is named "FileMenu", while the one captioned "File" is
// "ManagerFileMenu". The parent column goes by name, so a new Bank row needs "FileMenu". ShowBank
// later puts the bank's name into the captions of Bank_LoadUserBank and Bank_SaveUserBank.
void BankManagerMenuBar::AddBankMenu() {
    Add({
        {"", "FileMenu", "&Bank"},
        {"FileMenu", "Bank_Copy", "Copy", "Cmd+C"},
        {"FileMenu", "Bank_Paste", "Paste", "Cmd+V"},
        {"FileMenu", "Bank_Rename", "Rename", "Cmd+N"},
        {"FileMenu", "Bank_Initialize", "Initialize", "Cmd+I"},
        {"FileMenu", "Bank_EditProgramFromBank", "Edit Program From Bank", "Cmd+E"},
        {"FileMenu", "MenuSeparator6", "-"},
        {"FileMenu", "Bank_NewBank", "New Bank"},
        {"FileMenu", "MenuSeparator5", "-"},
        {"FileMenu", "Bank_LoadUserBank", "Load User Bank Data", "Cmd+Shift+O"},
        {"FileMenu", "Bank_SaveUserBank", "Save User Bank Data As", "Cmd+Shift+S"},
        {"FileMenu", "Separator4", "-"},
        {"FileMenu", "Bank_Search", "Search", "Cmd+F"},
    });
}

// Copy, Paste, Edit and Rename use the same letters as in the Bank menu, with Shift and Option
// added: Cmd+C copies there, Cmd+Shift+Option+C here. Dropping the extra modifiers would make the
// two menus compete for one key. Librarian_LoadFile is retitled by ShowInstrumentName,
// Librarian_LoadFromUserBank by ShowBank.
void BankManagerMenuBar::AddLibrarianMenu() {
    Add({
        {"", "LibrarianMenu", "&Librarian"},
        {"LibrarianMenu", "Librarian_Copy", "Copy", "Cmd+Shift+Option+C"},
        {"LibrarianMenu", "Librarian_Paste", "Paste", "Cmd+Shift+Option+V"},
        {"LibrarianMenu", "Librarian_Cut", "Cut", "Cmd+Shift+Option+X"},
        {"LibrarianMenu", "Librarian_Delete", "Delete", "Cmd+Shift+Option+D"},
        {"LibrarianMenu", "Librarian_EditProgramFromLib", "Edit Program From Lib", "Cmd+Shift+Option+E"},
        {"LibrarianMenu", "Librarian_Rename", "Rename Program", "Cmd+Shift+Option+N"},
        {"LibrarianMenu", "MenuSeparator3", "-"},
        {"LibrarianMenu", "Librarian_New", "New Library"},
        {"LibrarianMenu", "MenuSeparator2", "-"},
        {"LibrarianMenu", "Librarian_ClearCategory", "Clear Category"},
        {"LibrarianMenu", "MenuSeparator1", "-"},
        {"LibrarianMenu", "Librarian_LoadFile", "Load File"},
        {"LibrarianMenu", "Librarian_Save", "Save Library As"},
        {"LibrarianMenu", "Librarian_LoadSingleProgram", "Load Single Program"},
        {"LibrarianMenu", "MenuSeparator0", "-"},
        {"LibrarianMenu", "Librarian_LoadFromUserBank", "Load From User Bank Data"},
        {"LibrarianMenu", "Librarian_AddTopOffspring", "Add From Top Offspring"},
    });
}

// Both bank rows carry a general caption until ShowBank names the bank they refer to.
void BankManagerMenuBar::AddMidiMenu() {
    Add({
        {"", "MIDIMenu", "&MIDI"},
        {"MIDIMenu", "MIDI_MidiSetup", "MIDI Setup", "Cmd+M"},
        {"MIDIMenu", "MIDI_GlobalSettings", "Global Settings", "Cmd+G"},
        {"MIDIMenu", "Separator2", "-"},
        {"MIDIMenu", "MIDI_ReceiveUserBank", "Receive User Bank", "Cmd+R"},
        {"MIDIMenu", "MIDI_TransmitUserBank", "Transmit User Bank", "Cmd+T"},
    });
}

void BankManagerMenuBar::AddGeneratorsMenu() {
    Add({
        {"", "SoundGeneratorsMenu", "Sound &Generators"},
        {"SoundGeneratorsMenu", "Generator_Genetics", "Program Genetics", "Cmd+Shift+G"},
        {"SoundGeneratorsMenu", "Generator_Morpher", "Morpher", "Cmd+Shift+M"},
    });
}

void BankManagerMenuBar::AddViewMenu() {
    Add({
        {"", "ViewMenu", "&View"},
        {"ViewMenu", "ViewExpanded", "Expanded"},
        {"ViewMenu", "ViewNameOnly", "Name Only"},
        {"ViewMenu", "ViewNamesandCategory", "Names and Category"},
    });
}

// X-Y Pad is the one row of this bar with Cmd+Shift+P; the editor's bar gives that key to two
// rows.
void BankManagerMenuBar::AddOptionsMenu() {
    Add({
        {"", "Options", "&Options"},
        {"Options", "Options_Piano", "V-Piano", "Cmd+P"},
        {"Options", "Options_XYPad", "X-Y Pad", "Cmd+Shift+P"},
    });
}

// The empty fourth column of About keeps its place as the shortcut, since the kind comes fifth.
void BankManagerMenuBar::AddHelpMenu() {
    Add({
        {"", "HelpMenu", "&Help"},
        {"HelpMenu", "Help_About", "About", "", MenuKind::ApplicationMenu},
        {"HelpMenu", "Help_HelpOnLine", "On-Line  Help"},
        {"HelpMenu", "Help_OSUpdate", "OS Updater"},
    });
}

// Banks count from 0 but are shown from 1, so bank 0 is "User 1". The 3 taken off a factory bank
// is a literal that goes with FirstFactoryBank: with a first factory bank of 4, bank 4 becomes
// "Factory 1". Change one and the other must follow.
QString BankManagerMenuBar::LongBankName(int bank) {
    // Tested first, because the arithmetic below would name a bank -1 "User 0". The empty result
    // is what ShowBank takes as a refusal.
    if (!R12Sysex::ValidBank(bank)) return {};
    return bank < R12Sysex::FirstFactoryBank ? QStringLiteral("User %1").arg(bank + 1)
                    : QStringLiteral("Factory %1").arg(bank - 3);
}

// Builds each caption whole instead of editing the present one, so a repeated call does not add
// the name twice. Item is given a bare name without a menu path, so these names must stay unique
// across the bar.
void BankManagerMenuBar::ShowInstrumentName() {
    const QString name = QString::fromUtf8(InstrumentName);
    Item(QStringLiteral("File_LoadAll"))->SetText("Load All " + name + " Data");
    Item(QStringLiteral("File_SaveAll"))->SetText("Save All " + name + " Data");
    Item(QStringLiteral("Librarian_LoadFile"))->SetText("Load " + name + " File");
}

// For bank 0 the captions become "Load to Bank User 1", "Save Bank User 1" and so on. A factory
// bank is named in the same way; only captions change here.
bool BankManagerMenuBar::ShowBank(int bank) {
    const QString bankName = LongBankName(bank);
    // Leaves before the first SetText, so an invalid bank keeps all five captions on the bank
    // shown before.
    if (bankName.isEmpty()) return false;
    Item(QStringLiteral("Bank_LoadUserBank"))->SetText("Load to Bank " + bankName);
    Item(QStringLiteral("Bank_SaveUserBank"))->SetText("Save Bank " + bankName);
    Item(QStringLiteral("MIDI_TransmitUserBank"))->SetText("Transmit Bank " + bankName);
    Item(QStringLiteral("MIDI_ReceiveUserBank"))->SetText("Receive Bank " + bankName);
    Item(QStringLiteral("Librarian_LoadFromUserBank"))->SetText("Load From " + bankName + " Bank Data");
    return true;
}

}  // namespace Menus
