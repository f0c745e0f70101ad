// The bank manager's menu bar: each command item bound by its name to what it
// runs. Items whose window or link this editor lacks stay unbound (disabled).
#include <QMenuBar>

#include "commands/CommandService.h"
#include "library/BankGrid.h"
#include "library/LibraryCommands.h"
#include "library/LibraryGrid.h"
#include "library/BankManagerWindow.h"
#include "menus/QtMenuBar.h"
#include "library/ProgramLibrary.h"
#include "model/ProgramStore.h"
#include "model/EditBuffer.h"
#include "model/Selection.h"
#include "protocol/BankSelection.h"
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
    MenuCommands::Open("Help_About", Tool::About),
    MenuCommands::Open("Help_OSUpdate", Tool::OsUpdate),
};
}  // namespace

void BankManagerWindow::addItem(const char* name, std::function<void()> run) {
    m_handlers.Add(QString::fromLatin1(name), [run = std::move(run)] {
        run();
        return true;
    });
}

void BankManagerWindow::bindMenu() {
    bindFileAndBank();
    bindLibrarian();
    bindTheRest();
    setMenuBar(Menus::MakeQMenuBar(*m_bar, m_handlers, this));
}

void BankManagerWindow::bindFileAndBank() {
    auto bank = [this] { return m_parts.current.Bank; };
    if (m_links.commands) Commands::Bind(m_handlers, m_links.commands->get(), Items);
    addItem("File_Quit", [this] { hide(); });
    addItem("Bank_Copy", [this] { EXE_CopyFromBank(); });
    if (m_tools.Exists(Tool::Rename)) addItem("Bank_Rename", [this] { EXE_RenameProgram(); });
    addItem("Bank_EditProgramFromBank", [this, bank] {
        if (const ProgramImage* p = m_parts.store.Image(bank(), m_parts.current.Program)) {
            m_parts.edit.Load(*p);
            m_parts.edit.Send();
        }
    });
    addItem("Bank_NewBank", [this] { NewBank(); });
    addItem("Bank_Initialize", [this] { Bank_Initialize(); });
    addItem("LoadFactoryPresetsRodazed121stRelease", [this] { ProgLib_Load_Factory_Presets(0); });
    addItem("LoadFactoryPresetsRodazed12FactorySetCategorized", [this] { ProgLib_Load_Factory_Presets(1); });
    if (m_links.sendQueue) addItem("Bank_Paste", [this] { Bank_Paste(); });
    if (m_links.loadBank) addItem("Bank_LoadUserBank", [this, bank] { m_links.loadBank(bank()); });
    addItem("Bank_SaveUserBank", [this, bank] { ProgLib_Save_Bank(bank()); });
}

void BankManagerWindow::bindLibrarian() {
    addItem("Librarian_Copy", [this] { m_lib->fun_CopyProgramsFromLib(); });
    addItem("Librarian_Paste", [this] { m_lib->fun_Add_FromCopyToLib(m_library.CurrentCat()); });
    addItem("Librarian_Cut", [this] {
        m_lib->fun_CopyProgramsFromLib();
        m_lib->fun_DeleteSelected();
    });
    addItem("Librarian_Delete", [this] { m_lib->fun_DeleteSelected(); });
    addItem("Librarian_EditProgramFromLib", [this] { EditProgramFromLib(); });
    addItem("Librarian_New", [this] { m_files.fun_New_Library(); });
    addItem("Librarian_ClearCategory", [this] { m_library.ClearCat(m_library.CurrentCat()); });
    addItem("Librarian_LoadFile", [this] { m_files.Load_LibraryPrg_Import_As(); });
    addItem("Librarian_Save", [this] { m_files.file_Save_Library_As(); });
    addItem("Librarian_AddTopOffspring", [this] { CopyFromTopToLib(); });
    addItem("Librarian_LoadFromUserBank", [this] { fun_Add_BankToLib(); });
    if (m_tools.Exists(Tool::Rename)) addItem("Librarian_Rename", [this] { m_lib->RenameItem(); });
}

void BankManagerWindow::bindTheRest() {
    auto bank = [this] { return m_parts.current.Bank; };
    if (m_tools.Exists(Tool::ReceiveWindow))
        addItem("MIDI_ReceiveUserBank", [this, bank] {
            ToolRequest request;
            request.kind = bank() + 1;
            m_tools.OpenFor(Tool::ReceiveWindow, request);
        });
    if (m_links.transmitBank) addItem("MIDI_TransmitUserBank", [this, bank] { m_links.transmitBank(bank()); });
    // Every program list follows, this window's grids among them.
    const std::pair<const char*, qint64> views[] = {{"ViewExpanded", 0}, {"ViewNameOnly", 1}, {"ViewNamesandCategory", 2}};
    if (m_links.viewMode)
        for (const auto& [name, mode] : views) addItem(name, [this, mode] { m_links.viewMode(mode); });
    if (m_links.helpOnLine) addItem("Help_HelpOnLine", m_links.helpOnLine);
}
