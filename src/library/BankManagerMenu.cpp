/*
 * Fills one handler table, at construction, with the functions behind the window's menu items.
 * File commands shared with the main window come from a table bound through the command service;
 * the others are lambdas that call the bank, row and library parts or a link. Which items exist is
 * settled once, by the links and tool windows present at that time, whereas the current bank and
 * category are read anew at each click. The handlers keep references and pointers to the parts, so
 * those must outlive this object.
 */
#include "library/BankManagerMenu.h"

#include "commands/CommandService.h"
#include "commands/ProgramCommands.h"
#include "library/BankManagerBank.h"
#include "library/BankManagerLibrary.h"
#include "library/BankManagerRows.h"
#include "library/LibraryGrid.h"
#include "library/ProgramLibrary.h"
#include "model/Selection.h"
#include "toolwin/ToolWindows.h"

namespace {
using K = MenuCommands::Kind;
// The file commands the main window's bar has too and the items that open a
// window, carried out by the same command service as the main window's.
constexpr MenuCommands::MenuCommand Items[] = {
    {"File_LoadAll", K::FilesLoad, 6, 0},
    {"File_SaveAll", K::FilesSave, 6, 0},
    {"File_LoadSysexFile", K::FilesLoad, 15, 98},
    {"File_SaveAllBanksasSysexFile", K::FilesSave, 15, 98},
    {"LibrarianLoadSysexFile", K::FilesLoad, 15, 99},
    {"Librarian_LoadSingleProgram", K::ProgramCommand, 6},
    MenuCommands::Open("File_ProgramBanks", Tool::BanksView),
    MenuCommands::Open("File_PhantomProgramBanks", Tool::PhantomBanks),
    MenuCommands::Open("Bank_Search", Tool::LibrarySearch),
    MenuCommands::Open("MIDI_MidiSetup", Tool::MidiSetup),
    MenuCommands::Open("MIDI_GlobalSettings", Tool::GlobalView),
    MenuCommands::Open("Generator_Genetics", Tool::GeneticsView),
    MenuCommands::Open("Generator_Morpher", Tool::MorpherView),
    MenuCommands::Open("Options_Piano", Tool::PianoWindow),
    MenuCommands::Open("Options_XYPad", Tool::XYPad),
    MenuCommands::Open("Help_OSUpdate", Tool::OsUpdate),
};
}  // namespace

// The bank and library parts must have built their grids before this runs, because bindLibrarian
// takes the library grid's pointer right here. A link that is set later does not bind its item any
// more.
BankManagerMenu::BankManagerMenu(const Parts& parts, ToolWindows& tools, const Links& links, Targets targets)
    : m_parts(parts), m_tools(tools), m_links(links), m_targets(targets) {
    bindFileAndBank();
    bindLibrarian();
    bindTheRest();
}

// Each handler reports true once its command has run, whatever came of it: a paste with an empty
// clip still counts as handled. The function must not be empty, since calling an empty
// std::function throws, which is why optional links are tested before they are added.
void BankManagerMenu::addItem(const char* name, std::function<void()> run) {
    m_handlers.Add(QString::fromLatin1(name), [run = std::move(run)] {
        run();
        return true;
    });
}

void BankManagerMenu::bindFileAndBank() {
    // Reads the bank when it is called. The handlers below take a copy of this lambda, as the
    // local one ends with the function, and so act on the bank that is current at the click.
    auto bank = [this] { return m_parts.current.Bank; };
    if (m_links.commands) Commands::Bind(m_handlers, m_links.commands->get(), Items);
    // These references name the parts themselves, so handlers that capture them stay valid after
    // this function returns.
    BankManagerBank& banks = m_targets.bank;
    BankManagerRows& rows = m_targets.rows;
    addItem("File_Quit", [&banks] { banks.Grid()->window()->hide(); });
    addItem("Bank_Copy", [&rows] { rows.EXE_CopyFromBank(); });
    // Bank_Rename runs program command 9, so the item is bound only if the service has that
    // command enabled at this point.
    if (m_links.commands && m_links.commands->get().Programs().Enabled(9))
        addItem("Bank_Rename", [&rows] { rows.Bank_Rename(); });
    addItem("Bank_EditProgramFromBank", [&banks] { banks.EditCurrent(); });
    addItem("Bank_NewBank", [&banks] { banks.NewBank(); });
    addItem("Bank_Initialize", [&rows] { rows.Bank_Initialize(); });
    addItem("LoadFactoryPresetsRodazed121stRelease", [&banks] { banks.ProgLib_Load_Factory_Presets(0); });
    addItem("LoadFactoryPresetsRodazed12FactorySetCategorized", [&banks] { banks.ProgLib_Load_Factory_Presets(1); });
    // A paste leaves through the send queue link; without it BankManagerRows::send would refuse
    // every time, so the item stays unbound.
    if (m_links.sendQueue) addItem("Bank_Paste", [&rows] { rows.Bank_Paste(); });
    if (m_links.loadBank) addItem("Bank_LoadUserBank", [this, bank] { m_links.loadBank(bank()); });
    addItem("Bank_SaveUserBank", [&banks, bank] { banks.ProgLib_Save_Bank(bank()); });
}

void BankManagerMenu::bindLibrarian() {
    BankManagerLibrary& side = m_targets.library;
    LibraryGrid* grid = side.Grid();
    ProgramLibrary& library = m_parts.library;
    addItem("Librarian_Copy", [grid] { grid->fun_CopyProgramsFromLib(); });
    // The target category is asked for at the click, not when the item is bound.
    addItem("Librarian_Paste", [grid, &library] { grid->fun_Add_FromCopyToLib(library.CurrentCat()); });
    addItem("Librarian_Cut", [grid] {
        // The copy has to come first: once the selected programs are deleted there is nothing left
        // to put on the clip.
        grid->fun_CopyProgramsFromLib();
        grid->fun_DeleteSelected();
    });
    addItem("Librarian_Delete", [grid] { grid->fun_DeleteSelected(); });
    addItem("Librarian_EditProgramFromLib", [&side] { side.EditProgramFromLib(); });
    addItem("Librarian_New", [&side] { side.Files().fun_New_Library(); });
    addItem("Librarian_ClearCategory", [&library] { library.ClearCat(library.CurrentCat()); });
    addItem("Librarian_LoadFile", [&side] { side.Files().Load_LibraryPrg_Import_As(); });
    addItem("Librarian_Save", [&side] { side.Files().file_Save_Library_As(); });
    addItem("Librarian_AddTopOffspring", [&side] { side.CopyFromTopToLib(); });
    BankManagerBank& banks = m_targets.bank;
    addItem("Librarian_LoadFromUserBank", [&banks] { banks.fun_Add_BankToLib(); });
    // RenameItem is offered only with a rename window to open.
    if (m_tools.Exists(Tool::Rename)) addItem("Librarian_Rename", [grid] { grid->RenameItem(); });
}

void BankManagerMenu::bindTheRest() {
    auto bank = [this] { return m_parts.current.Bank; };
    BankManagerBank& banks = m_targets.bank;
    if (m_tools.Exists(Tool::ReceiveWindow)) addItem("MIDI_ReceiveUserBank", [&banks] { banks.ReceiveBank(); });
    if (m_links.transmitBank) addItem("MIDI_TransmitUserBank", [this, bank] { m_links.transmitBank(bank()); });
    // Every program list follows, this window's grids among them.
    const std::pair<const char*, qint64> views[] = {{"ViewExpanded", 0}, {"ViewNameOnly", 1}, {"ViewNamesandCategory", 2}};
    // The mode is copied into each handler: "ViewNameOnly" passes 1 to the link, for instance.
    if (m_links.viewMode)
        for (const auto& [name, mode] : views) addItem(name, [this, mode] { m_links.viewMode(mode); });
    // Here the link's function itself is copied into the handler, while the other handlers look
    // their link up in m_links at each click.
    if (m_links.helpOnLine) addItem("Help_HelpOnLine", m_links.helpOnLine);
    // Its About blocks the window until "OK" (the main window's does not).
    if (m_tools.Exists(Tool::About))
        addItem("Help_About", [this] {
            ToolRequest request;
            request.kind = AboutKind::Blocking;
            m_tools.OpenFor(Tool::About, request);
        });
}
