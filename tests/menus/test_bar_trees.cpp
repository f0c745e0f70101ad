// Every bar's tree, item by item, against the menus as the instrument's
// editor shows them: menus, holders, separators and commands with their
// names, texts, shortcut texts, kinds and indices, in order.
#include <gtest/gtest.h>

#include "MenuRows.h"
#include "menus/MenuBars.h"

using namespace Menus;
using MenuRows::Row;

namespace {

// Rows follow the order in which Items() lists the bar, a submenu's items directly after their
// holder, so a new item needs its row at the exact place it is built. The level is the length of
// the parent chain: LoadProgramBankToProgramBankU1 has FileLoadProgramBankTo, FileMenu and one
// more parent above that menu, hence 3. Fields left out of a row take Row's defaults, '-' for the
// kind and -1 for the index, and these are compared too. The Quit row is compared as the string 2
// C FileQuit "Quit" [Cmd+Q] Q -1.
const std::vector<Row> kMenuEdit = {
    {1, 'M', "FileMenu", "&File"},
    {2, 'C', "FileLoadAllRodazed12Data", "Load All Rodazed 12 Data"},
    {2, 'C', "FileSaveAllRodazed12Data", "Save All Rodazed 12 Data"},
    {2, 'S', "Separator5", "-"},
    {2, 'C', "FileLoadSysexFile", "Load Sysex File"},
    {2, 'C', "FileSaveAllDataasSysexfile", "Save All Data as Sysex file"},
    {2, 'S', "Separator8", "-"},
    {2, 'C', "ProgramLoadSingleProgram", "Load Single Program", "Cmd+0"},
    {2, 'C', "ProgramSaveSingleProgram", "Save Single Program", "Cmd+S"},
    {2, 'C', "FileSaveAppendedBanksasSysExFile", "Save Appended Banks as SysEx File"},
    {2, 'S', "Separator", "-"},
    {2, 'H', "FileLoadProgramBankTo", "Load Program Bank To"},
    {3, 'C', "LoadProgramBankToProgramBankU1", "Program Bank U1"},
    {3, 'C', "LoadProgramBankToProgramBankU2", "Program Bank U2"},
    {3, 'C', "LoadProgramBankToProgramBankU3", "Program Bank U3"},
    {3, 'C', "LoadProgramBankToProgramBankU4", "Program Bank U4"},
    {2, 'H', "FileSaveProgramBank", "Save Program Bank"},
    {3, 'C', "SaveProgramBankProgramBankU1", "Program Bank U1"},
    {3, 'C', "SaveProgramBankProgramBankU2", "Program Bank U2"},
    {3, 'C', "SaveProgramBankProgramBankU3", "Program Bank U3"},
    {3, 'C', "SaveProgramBankProgramBankU4", "Program Bank U4"},
    {2, 'S', "Separator3", "-"},
    {2, 'C', "FileProgramBanks", "Program Banks", "Cmd+B"},
    {2, 'C', "FileKelvaneBankManagerLibrarian", "Rodazed 12 Bank Manager/Librarian", "Cmd+L"},
    {2, 'C', "FilePhantomBanks", "Phantom Program Banks", "Cmd+Shift+Option+L"},
    {2, 'S', "MenuSeparator18", "-"},
    {2, 'C', "FilePreferences", "Preferences", "Cmd+'", 'A'},
    {2, 'S', "Separator4", "-"},
    {2, 'C', "FileQuit", "Quit", "Cmd+Q", 'Q'},

    {1, 'M', "EditMenu", "&Edit"},
    {2, 'C', "EditPasteProgram", "Paste Program", "Cmd+V"},
    {2, 'C', "EditCopyProgram", "Copy Program", "Cmd+C"},
    {2, 'C', "EditWriteProgram", "Write Program", "Cmd+W"},
    {2, 'S', "Separator6", "-"},
    {2, 'H', "EditCopyLayer", "Copy Layer"},
    {3, 'C', "CopyLayerLayerA", "Layer A"},
    {3, 'C', "CopyLayerLayerB", "Layer B"},
    {2, 'H', "EditPasteLayer", "Paste Layer to"},
    {3, 'C', "PasteLayerLayerA", "Layer A"},
    {3, 'C', "PasteLayerLayerB", "Layer B"},
    {2, 'C', "EditSwapLayers", "Swap Layers A and B"},
    {2, 'S', "MenuSeparator17", "-"},
    {2, 'H', "EditCopyArp", "Copy Arp"},
    {3, 'C', "CopyArpLayerA", "Layer A"},
    {3, 'C', "CopyArpLayerB", "Layer B"},
    {2, 'H', "EditPasteArp", "Paste Arp to"},
    {3, 'C', "PasteArpLayerA", "Layer A"},
    {3, 'C', "PasteArpLayerB", "Layer B"},
    {2, 'S', "Separator7", "-"},
    {2, 'C', "EditRenameProgram", "Rename Program", "Cmd+N"},
    {2, 'C', "EditInitializeProgram", "Initialize Program", "Cmd+I"},

    {1, 'M', "MIDImnu", "MIDI"},
    {2, 'C', "meuMIDISet", "MIDI Setup", "Cmd+M"},
    {2, 'C', "mueMainSet", "Global Settings", "Cmd+G"},
    {2, 'S', "MenuSeparator14", "-"},
    {2, 'C', "MIDIReceiveCurrentProgram", "Receive Current Program", "Cmd+R"},
    {2, 'C', "MIDITransmitCurrentProgram", "Transmit Current Program", "Cmd+T"},
    {2, 'S', "MenuSeparator13", "-"},
    {2, 'H', "MIDIReceiveBank", "Receive Bank"},
    {3, 'C', "ReceiveBankProgramBankU1", "Program Bank U1"},
    {3, 'C', "ReceiveBankProgramBankU2", "Program Bank U2"},
    {3, 'C', "ReceiveBankProgramBankU3", "Program Bank U3"},
    {3, 'C', "ReceiveBankProgramBankU4", "Program Bank U4"},
    {3, 'S', "Separator0", "-"},
    {3, 'C', "ReceiveBankAllBanks", "All User Banks"},
    {3, 'S', "Separator9", "-"},
    {3, 'C', "ReceiveBankProgramBankF1", "Program Bank F1"},
    {3, 'C', "ReceiveBankProgramBankF2", "Program Bank F2"},
    {3, 'C', "ReceiveBankProgramBankF3", "Program Bank F3"},
    {3, 'C', "ReceiveBankProgramBankF4", "Program Bank F4"},
    {2, 'H', "MIDITransmitBank", "Transmit Bank"},
    {3, 'C', "TransmitBankProgramBankU1", "Program Bank U1"},
    {3, 'C', "TransmitBankProgramBankU2", "Program Bank U2"},
    {3, 'C', "TransmitBankProgramBankU3", "Program Bank U3"},
    {3, 'C', "TransmitBankProgramBankU4", "Program Bank U4"},
    {3, 'S', "Separator1", "-"},
    {3, 'C', "TransmitBankAllBanks", "All User Banks"},

    {1, 'M', "ParametersMenu", "Parameters"},
    {2, 'C', "ParametersOscillators", "Oscillators", "Control+O"},
    {2, 'C', "ParametersCharacter", "Character", "Control+C"},
    {2, 'C', "ParametersVCALPFHPF", "VCA / LPF HPF", "Control+V"},
    {2, 'C', "ParametersLFOUnison", "LFO Unison", "Control+L"},
    {2, 'C', "ParametersAuxEnvelopes", "AUX Envelopes", "Control+E"},
    {2, 'C', "ParametersModulation", "Modulation", "Control+M"},
    {2, 'C', "ParametersArpeggiator", "Arpeggiator", "Control+A"},
    {2, 'C', "ParametersArpTemplates", "Arp Templates"},  // ours: opens "Arp Templates"
    {2, 'C', "ParametersTheLasyChanged", "Last Changed", "Control+X"},
    {2, 'S', "Separator10", "-"},
    {2, 'C', "OptionsSliders", "Sliders", "Control+S"},

    {1, 'M', "SnapShotMenu", "Snap Shots"},
    {2, 'C', "SnapShotAddSnapshot", "Add Snapshot", "Cmd+A"},
    {2, 'C', "SnapShotViewSnapShots", "View Snap Shots", "Cmd+Shift+Option+A"},

    {1, 'M', "SoundGeneratorsMenu", "Sound Generators"},
    {2, 'C', "OptionsProgramGenetics", "Program Genetics", "Cmd+Shift+G"},
    {2, 'C', "OptionsMorpher", "Morpher", "Cmd+Shift+M"},
    {2, 'S', "Separator11", "-"},
    {2, 'C', "SoundGeneratorsPatchMaker", "Patch Maker", "Cmd+Shift+P"},

    {1, 'M', "OptionMenu", "Options"},
    {2, 'C', "DisplayFullScreen", "Full Screen (Esc Key to exit)"},
    {2, 'S', "Separator2", "-"},
    {2, 'C', "OptionsVPiano", "V-Piano", "Cmd+P"},
    {2, 'C', "OptionsXYPad", "X-Y Pad", "Cmd+Shift+P"},

    {1, 'M', "HelpMenu", "Help"},
    {2, 'C', "AppleAbout", "About", "", 'A'},
    {2, 'C', "HelpHelpOnLine", "Help On Line"},
};

// Names and texts are matched character for character, so the trailing space in "Load Factory
// Presets " and the two spaces in "On-Line  Help" have to stay as long as the bar has them.
// File_Quit is expected as a plain item here, while FileQuit in the editor's bar has kind 'Q'.
const std::vector<Row> kMenuBank = {
    {1, 'M', "ManagerFileMenu", "&File"},
    {2, 'C', "File_LoadAll", "Load All Data", "Cmd+O"},
    {2, 'C', "File_SaveAll", "Save All Data", "Cmd+S"},
    {2, 'S', "Separator", "-"},
    {2, 'C', "File_LoadSysexFile", "Load Sysex File"},
    {2, 'C', "File_SaveAllBanksasSysexFile", "Save All Banks as Sysex File"},
    {2, 'S', "Separator3", "-"},
    {2, 'H', "File_LoadFactoryPresets", "Load Factory Presets "},
    {3, 'C', "LoadFactoryPresetsRodazed121stRelease", "Rodazed 12 - 1st Release"},
    {3, 'C', "LoadFactoryPresetsRodazed12FactorySetCategorized", "Rodazed 12 - Factory Set Categorized"},
    {2, 'S', "Separator0", "-"},
    {2, 'C', "File_ProgramBanks", "Program Banks", "Cmd+B"},
    {2, 'C', "File_PhantomProgramBanks", "Phantom Program Banks", "Cmd+Shift+L"},
    {2, 'S', "Separator1", "-"},
    {2, 'C', "File_Quit", "Quit"},

    {1, 'M', "FileMenu", "&Bank"},
    {2, 'C', "Bank_Copy", "Copy", "Cmd+C"},
    {2, 'C', "Bank_Paste", "Paste", "Cmd+V"},
    {2, 'C', "Bank_Rename", "Rename", "Cmd+N"},
    {2, 'C', "Bank_Initialize", "Initialize", "Cmd+I"},
    {2, 'C', "Bank_EditProgramFromBank", "Edit Program From Bank", "Cmd+E"},
    {2, 'S', "MenuSeparator6", "-"},
    {2, 'C', "Bank_NewBank", "New Bank"},
    {2, 'S', "MenuSeparator5", "-"},
    {2, 'C', "Bank_LoadUserBank", "Load User Bank Data", "Cmd+Shift+O"},
    {2, 'C', "Bank_SaveUserBank", "Save User Bank Data As", "Cmd+Shift+S"},
    {2, 'S', "Separator4", "-"},
    {2, 'C', "Bank_Search", "Search", "Cmd+F"},

    {1, 'M', "LibrarianMenu", "&Librarian"},
    {2, 'C', "Librarian_Copy", "Copy", "Cmd+Shift+Option+C"},
    {2, 'C', "Librarian_Paste", "Paste", "Cmd+Shift+Option+V"},
    {2, 'C', "Librarian_Cut", "Cut", "Cmd+Shift+Option+X"},
    {2, 'C', "Librarian_Delete", "Delete", "Cmd+Shift+Option+D"},
    {2, 'C', "Librarian_EditProgramFromLib", "Edit Program From Lib", "Cmd+Shift+Option+E"},
    {2, 'C', "Librarian_Rename", "Rename Program", "Cmd+Shift+Option+N"},
    {2, 'S', "MenuSeparator3", "-"},
    {2, 'C', "Librarian_New", "New Library"},
    {2, 'S', "MenuSeparator2", "-"},
    {2, 'C', "Librarian_ClearCategory", "Clear Category"},
    {2, 'S', "MenuSeparator1", "-"},
    {2, 'C', "Librarian_LoadFile", "Load File"},
    {2, 'C', "Librarian_Save", "Save Library As"},
    {2, 'C', "Librarian_LoadSingleProgram", "Load Single Program"},
    {2, 'S', "MenuSeparator0", "-"},
    {2, 'C', "Librarian_LoadFromUserBank", "Load From User Bank Data"},
    {2, 'C', "Librarian_AddTopOffspring", "Add From Top Offspring"},

    {1, 'M', "MIDIMenu", "&MIDI"},
    {2, 'C', "MIDI_MidiSetup", "MIDI Setup", "Cmd+M"},
    {2, 'C', "MIDI_GlobalSettings", "Global Settings", "Cmd+G"},
    {2, 'S', "Separator2", "-"},
    {2, 'C', "MIDI_ReceiveUserBank", "Receive User Bank", "Cmd+R"},
    {2, 'C', "MIDI_TransmitUserBank", "Transmit User Bank", "Cmd+T"},

    {1, 'M', "SoundGeneratorsMenu", "Sound &Generators"},
    {2, 'C', "Generator_Genetics", "Program Genetics", "Cmd+Shift+G"},
    {2, 'C', "Generator_Morpher", "Morpher", "Cmd+Shift+M"},

    {1, 'M', "ViewMenu", "&View"},
    {2, 'C', "ViewExpanded", "Expanded"},
    {2, 'C', "ViewNameOnly", "Name Only"},
    {2, 'C', "ViewNamesandCategory", "Names and Category"},

    {1, 'M', "Options", "&Options"},
    {2, 'C', "Options_Piano", "V-Piano", "Cmd+P"},
    {2, 'C', "Options_XYPad", "X-Y Pad", "Cmd+Shift+P"},

    {1, 'M', "HelpMenu", "&Help"},
    {2, 'C', "Help_About", "About", "", 'A'},
    {2, 'C', "Help_HelpOnLine", "On-Line  Help"},
    {2, 'C', "Help_OSUpdate", "OS Updater"},
};

// The one table with indexed sets and with level 4 rows. The members of a set share a name and are
// told apart by the last field, which runs on across holders: UserBankBank is 0 to 3 under "User
// Bank" and 4 to 7 under "Factory Bank". Starting again at 0 under the second holder would give
// two items the same name and index, which NameAndIndexFindExactlyOneItem rejects. ExportBankSyx
// and DumptoUserBank are numbered the same way. The kind has to be written out in these rows
// because the index comes after it in Row.
const std::vector<Row> kMenuPhantom = {
    {1, 'M', "FileMenu", "&File"},
    {2, 'C', "EditNewCollection", "New Collection"},
    {2, 'C', "FileLoadBankCollectionFile", "Load Bank Collection File", "Cmd+L"},
    {2, 'C', "FileSaveBankCollectionFile", "Save Bank Collection File As", "Cmd+S"},
    {2, 'S', "sepMenu0", "-"},
    {2, 'H', "FileLoadBankFrom", "Load Banks From"},
    {3, 'C', "LoadBankFromFromFile", "From File..."},
    {3, 'S', "Separator0", "-"},
    {3, 'H', "LoadFromProgramBank", "User Bank"},
    {4, 'C', "UserBankBank", "Bank 0", "", '-', 0},
    {4, 'C', "UserBankBank", "Untitled", "", '-', 1},
    {4, 'C', "UserBankBank", "Untitled", "", '-', 2},
    {4, 'C', "UserBankBank", "Untitled", "", '-', 3},
    {3, 'H', "LoadBanksFromFactoryBank", "Factory Bank"},
    {4, 'C', "UserBankBank", "Untitled", "", '-', 4},
    {4, 'C', "UserBankBank", "Untitled", "", '-', 5},
    {4, 'C', "UserBankBank", "Untitled", "", '-', 6},
    {4, 'C', "UserBankBank", "Untitled", "", '-', 7},
    {3, 'S', "MenuSeparator1", "-"},
    {3, 'C', "LoadFromGeneticsTopOffSpring", "Genetics Top OffSpring", "Cmd+G"},
    {3, 'C', "EmptyEntry", ""},
    {2, 'H', "FileExportBankasSysExFile", "Export Bank as SysEx File "},
    {3, 'H', "ExportBankasSysExFileUserBank", "User Bank"},
    {4, 'C', "ExportBankSyx", "Bank", "", '-', 0},
    {4, 'C', "ExportBankSyx", "Untitled", "", '-', 1},
    {4, 'C', "ExportBankSyx", "Untitled", "", '-', 2},
    {4, 'C', "ExportBankSyx", "Untitled", "", '-', 3},
    {3, 'H', "ExportBankasSysExFileFactoryBank", "Factory Bank"},
    {4, 'C', "ExportBankSyx", "Untitled", "", '-', 4},
    {4, 'C', "ExportBankSyx", "Untitled", "", '-', 5},
    {4, 'C', "ExportBankSyx", "Untitled", "", '-', 6},
    {4, 'C', "ExportBankSyx", "Untitled", "", '-', 7},
    {2, 'S', "Separator", "-"},
    {2, 'C', "FileClose", "Close", "Cmd+W"},

    {1, 'M', "EditMenu", "&Edit"},
    {2, 'C', "EditCopyX", "Copy Program", "Cmd+C"},
    {2, 'C', "EditPaste", "Paste Program", "Cmd+V"},
    {2, 'C', "EditAddCurrentProgram", "Add Current Program", "Cmd+A"},
    {2, 'C', "EditInitialize", "Initialize", "Cmd+I"},
    {2, 'S', "Separator1", "-"},
    {2, 'C', "EditWriteProgram", "Write Program", "Cmd+W"},
    {2, 'S', "sepMenu1", "-"},
    {2, 'C', "EditClearBank", "Remove Bank"},
    {2, 'C', "EditAddIntializedbank", "Add Intialized bank"},

    {1, 'M', "MIDIMenu", "MIDI"},
    {2, 'H', "MIDIDumptoUser", "Dump to User"},
    {3, 'C', "DumptoUserBank", "Bank", "", '-', 0},
    {3, 'C', "DumptoUserBank", "Untitled", "", '-', 1},
    {3, 'C', "DumptoUserBank", "Untitled", "", '-', 2},
    {3, 'C', "DumptoUserBank", "Untitled", "", '-', 3},
    {2, 'H', "MIDIDumptoFactory", "Dump to Factory"},
    {3, 'C', "DumptoUserBank", "Untitled", "", '-', 4},
    {3, 'C', "DumptoUserBank", "Untitled", "", '-', 5},
    {3, 'C', "DumptoUserBank", "Untitled", "", '-', 6},
    {3, 'C', "DumptoUserBank", "Untitled", "", '-', 7},
};

// VoiceMenu is a command in spite of its name: the role letter and the level decide what a row is.
// This bar has no FileMenu, which NamesNotTextsFindMenus relies on.
const std::vector<Row> kMenuBarApp = {
    {1, 'M', "EditMenu", "Edit"},
    {2, 'C', "VoiceMenu", "Voice"},
};

// BankLoaderMenuBar's rows. Its FileMenu shares its name with menus in other bars, which is
// allowed because names need to be unique only within one bar.
const std::vector<Row> kMenuPst = {
    {1, 'M', "FileMenu", "&File"},
    {2, 'C', "FileLoadAllData", "Load All Rodazed 12 Data"},
    {2, 'C', "FileLoadProgramBank", "Load Program Bank"},
    {2, 'C', "FileLoadSysexFile", "Load Sysex File"},
    {2, 'S', "Separator", "-"},
    {2, 'C', "FileClose", "Close"},
};

// FileQuit is also a name in the editor's bar, but there its text is "Quit" without the ampersand.
// NamesNotTextsFindMenus uses the difference to tell which bar a lookup answered from.
const std::vector<Row> kMenuAppSx = {
    {1, 'M', "FileMenu", "&File"},
    {2, 'C', "FileQuit", "&Quit", "Cmd+Q", 'Q'},
};

// Pairs a bar with its expected rows. The test framework copies these cases, which is cheap and
// valid since they hold only pointers to functions and to data that lives as long as the program.
struct BarCase {
    // Becomes the last part of the test's name, so it has to be unique among the cases and made of
    // characters the test framework accepts there, such as letters and digits.
    const char* name;
    // A function instead of a reference, so that listing the cases does not request a bar. The
    // request happens inside the running test, where a build that throws is reported as that
    // test's failure.
    const MenuBar& (*bar)();
    // Points to one of the tables above and is dereferenced without a check, so a case must always
    // name a table.
    const std::vector<Row>* rows;
};

// A new bar is covered by adding its table and one line here; the tests of BarTree then run for it
// as well. The lambdas capture nothing, which lets them convert to plain function pointers. Their
// return type has to be spelled out: without it the reference would be dropped and the lambda
// would return the derived bar by value, which does not match the pointer type in BarCase.
const BarCase kBars[] = {
    {"EditorMenuBar", [] () -> const MenuBar& { return EditorMenuBar::Instance(); }, &kMenuEdit},
    {"BankManagerMenuBar", [] () -> const MenuBar& { return BankManagerMenuBar::Instance(); }, &kMenuBank},
    {"PhantomBanksMenuBar", [] () -> const MenuBar& { return PhantomBanksMenuBar::Instance(); }, &kMenuPhantom},
    {"AppMenuBar", [] () -> const MenuBar& { return AppMenuBar::Instance(); }, &kMenuBarApp},
    {"BankLoaderMenuBar", [] () -> const MenuBar& { return BankLoaderMenuBar::Instance(); }, &kMenuPst},
    {"SysexSaverMenuBar", [] () -> const MenuBar& { return SysexSaverMenuBar::Instance(); }, &kMenuAppSx},
};

// The test framework finds this function by argument-dependent lookup, so it must stay in the same
// namespace as BarCase. Without it, a case would be printed as the raw bytes of its pointers.
void PrintTo(const BarCase& c, std::ostream* os) { *os << c.name; }

// Holds no state of its own. The bars are single instances shared by the tests in the process, so
// a test that changed one would affect those that run after it.
class BarTree : public ::testing::TestWithParam<BarCase> {};

// The strictest check: position, depth, role, name, text, shortcut, kind and index of the items
// all have to agree.
TEST_P(BarTree, ItemsStandInOrderWithTheirTextsAndShortcuts) {
    // ExpectTree compares the sizes first and stops there if they differ, so one missing item
    // gives a single size failure and not a mismatch in each row after it. With equal sizes, the
    // rows that differ are reported with their number, counted from 0.
    MenuRows::ExpectTree(GetParam().bar(), *GetParam().rows);
}

// The bar's menus, holders, separators, commands and shortcuts are those of
// its rows, however many a bar has.
TEST_P(BarTree, CountsOfMenusHoldersSeparatorsCommandsAndShortcuts) {
    // The two overloads of Count tally from different sources, item roles on the left and role
    // letters on the right. For SysexSaverMenuBar both must give 1 menu, 0 holders, 0 separators,
    // 1 command and 1 shortcut. When the tree test stops at unequal sizes, this failure shows
    // which sort of item is short or in excess.
    EXPECT_EQ(MenuRows::Count(GetParam().bar()), MenuRows::Count(*GetParam().rows));
}

// The bar may have been built by an earlier test, so this holds only as long as no test in the
// process leaves an item hidden.
TEST_P(BarTree, EveryItemIsVisibleWhenBuilt) {
    // EXPECT rather than ASSERT lets the loop go on, so one run names all the hidden items.
    for (const MenuItem* item : GetParam().bar().Items()) EXPECT_TRUE(item->Visible()) << item->Name().toStdString();
}

// Names are unique within a bar, except the members of an indexed set, which
// share one name and differ by index.
TEST_P(BarTree, NameAndIndexFindExactlyOneItem) {
    // A reference, so that the pointers compared below belong to the one shared instance.
    const MenuBar& bar = GetParam().bar();
    // Compares each item with the whole bar, not just with its siblings, because Item() searches
    // by name and index without being told a parent.
    for (const MenuItem* item : bar.Items()) {
        // The item also meets itself in the inner loop, so 1 means it has no double and 2 means
        // another item has the same name and index. UserBankBank 0 and UserBankBank 4 each count
        // 1, since their indices differ.
        int same = 0;
        for (const MenuItem* other : bar.Items())
            same += other->Name() == item->Name() && other->Index() == item->Index();
        EXPECT_EQ(same, 1) << item->Name().toStdString();
        // Compares pointers, so finding some other item with equal contents would not pass. Plain
        // items are looked up with their own index as well, which shows that an explicit index
        // also works for items outside a set.
        EXPECT_EQ(bar.Item(item->Name(), item->Index()), item);
    }
}

// The lambda makes the last part of the test name the bar's name, as in
// AllBars/BarTree.EveryItemIsVisibleWhenBuilt/AppMenuBar. Without it the cases would be numbered,
// and the numbers would shift when kBars is reordered.
INSTANTIATE_TEST_SUITE_P(AllBars, BarTree, ::testing::ValuesIn(kBars),
                         [](const auto& info) { return std::string(info.param.name); });

// Works whether or not another test has already requested this bar, since it only compares one
// request with the next.
TEST(BarLookup, SecondRequestReturnsTheSameBarAndBuildsNothing) {
    EditorMenuBar& first = EditorMenuBar::Instance();
    // Taken before the next request. If that request ran the build again on the same object, the
    // address would still match and only the grown number of items would show it.
    const size_t items = first.Items().size();
    EXPECT_EQ(&EditorMenuBar::Instance(), &first);
    EXPECT_EQ(EditorMenuBar::Instance().Items().size(), items);
}

// Lookups go by the item's name within a single bar; the text on screen plays no part.
TEST(BarLookup, NamesNotTextsFindMenus) {
    // The bank manager's "&Bank" menu is named FileMenu, its "&File" menu ManagerFileMenu.
    EXPECT_EQ(BankManagerMenuBar::Instance().Child("FileMenu")->Text(), "&Bank");
    EXPECT_EQ(BankManagerMenuBar::Instance().Child("ManagerFileMenu")->Text(), "&File");
    // The name that gives "&Bank" in the bank manager gives "&File" here and in the sysex saver.
    EXPECT_EQ(BankLoaderMenuBar::Instance().Child("FileMenu")->Text(), "&File");
    EXPECT_EQ(SysexSaverMenuBar::Instance().Child("FileMenu")->Text(), "&File");
    // Other bars do have a FileMenu, so a null result shows that the search does not reach beyond
    // the bar it is asked on.
    EXPECT_EQ(AppMenuBar::Instance().Item("FileMenu"), nullptr);
    // One name in two bars names two different items.
    EXPECT_EQ(EditorMenuBar::Instance().Item("FileQuit")->Text(), "Quit");
    EXPECT_EQ(SysexSaverMenuBar::Instance().Item("FileQuit")->Text(), "&Quit");
}

// A failed lookup is answered with a null pointer and not with an exception, unlike a missing
// parent during a build.
TEST(BarLookup, MissingNamesAndIndicesFindNothing) {
    EXPECT_EQ(EditorMenuBar::Instance().Item("ToggleControls"), nullptr);
    // A near miss: the editor can receive banks F1 to F4, but its transmit submenu offers only U1
    // to U4 and all user banks.
    EXPECT_EQ(EditorMenuBar::Instance().Item("TransmitBankProgramBankF1"), nullptr);
    // One past the end of the set, whose indices run from 0 to 7.
    EXPECT_EQ(PhantomBanksMenuBar::Instance().Item("UserBankBank", 8), nullptr);
    EXPECT_EQ(PhantomBanksMenuBar::Instance().Item("UserBankBank"), nullptr);  // a member needs its index
    // The last valid index is found, so the null results above come from the index and not from a
    // wrong name.
    EXPECT_NE(PhantomBanksMenuBar::Instance().Item("UserBankBank", 7), nullptr);
}

// A bar whose build names a parent that is not there: the request fails, no
// instance remains, and the next request builds anew.
class BrokenOnceBar final : public MenuBar {
public:
    // Counts the runs of Constructor(). It is static because it has to outlive the instance that
    // fails. Nothing resets it, so the exact numbers in the test below hold only if this bar has
    // not been requested before in the same process.
    static inline int builds = 0;
    // Goes through the same kind of single-instance access as a real bar would, so the test
    // exercises SingleInstance itself and not a copy of its logic.
    static BrokenOnceBar& Instance() { return SingleInstance<BrokenOnceBar>(); }

protected:
    // The build step, run once for each instance that is made, not for each request.
    void Constructor() override {
        // Comes before the calls to Add, so that a build that throws is counted too.
        ++builds;
        // Succeeds in both builds, so the first one fails with an item already added and not on an
        // empty bar.
        Add({"", "FileMenu", "&File"});
        // The first field names the parent. In build 1 no item is called NoSuchMenu and Add
        // throws; in build 2 the parent is the FileMenu added just above, and the bar is
        // completed.
        Add({builds == 1 ? "NoSuchMenu" : "FileMenu", "FileQuit", "Quit"});
    }
};

// The order of the requests matters: the first has to fail, the second has to build, and the third
// has to find the bar ready.
TEST(BarBuild, FailedBuildLeavesNoInstanceAndTheNextRequestBuildsAnew) {
    // Leaves builds at 1. An exception of an unrelated type would fail the test here.
    EXPECT_THROW(BrokenOnceBar::Instance(), MenuBuildError);
    // This request has to start a new build; if the failed instance had been kept, builds would
    // still be 1 on the next line.
    BrokenOnceBar& bar = BrokenOnceBar::Instance();
    EXPECT_EQ(BrokenOnceBar::builds, 2);
    // FileMenu and FileQuit. A FileMenu left over from the failed build would make it 3.
    EXPECT_EQ(bar.Items().size(), 2u);
    EXPECT_EQ(&BrokenOnceBar::Instance(), &bar);
    // Still 2: once a build has succeeded, a further request only returns the instance.
    EXPECT_EQ(BrokenOnceBar::builds, 2);
}

}  // namespace
