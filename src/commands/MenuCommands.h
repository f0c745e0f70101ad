#pragma once
// The commands of the main window's menu bar as data: each of its command
// items with what it does and its arguments, and whether its handler tells
// the menu it handled the command. The window binds the items by name and
// carries the commands out (EditX::RunCommand).
#include <QString>

#include <optional>
#include <span>

namespace MenuCommands {

enum class Kind {
    FilesLoad,           // Files_Module::F_LOAD(a, "", b)
    FilesSave,           // Files_Module::F_SAVE(a, "", b)
    ProgramList,         // the program commands of the editors' menu, command a
    SaveAppendedBanks,   // the "Save As SysEx File" window
    LoadBank,            // File_Manager::Load_Single_Bank_As(a)
    SaveBank,            // File_Manager::Save_Single_Bank_As(a, text)
    ShowView,            // the view switch, view a
    AccessTool,          // a tool by code a
    Preferences,
    Quit,
    PasteProgram,        // browser-pane choice
    CopyProgram,         // browser-pane choice
    RenameProgram,       // browser-pane choice
    WriteProgram,
    CopyLayer,           // layer a
    PasteLayer,          // layer a
    SwapLayers,
    CopyArp,             // layer a
    PasteArp,            // layer a
    MidiSetup,
    EditorsMenu,         // the editors' menu entry `text`
    ReceiveBank,         // receive type a
    TransmitBank,        // receive type a, bank a - 1
    TransmitAllBanks,
    Page,                // page a of the edit surface
    PageAgain,           // page a, laid out again even when it is the page shown
    LastChanged,
    ArpTemplates,        // the "Arp Templates" window
    Command,             // the command dispatcher with code a
    PatchMaker,
    FullScreen,
    About,
    HelpOnLine,
};

struct MenuCommand {
    const char* item;   // the item's name in the bar
    Kind kind;
    int a = 0;
    int b = 0;
    const char* text = "";
    bool handled = true;  // what the handler returns to the menu
};

// The commands in the bar's order.
std::span<const MenuCommand> Table();
// The command of an item name; none for a name that is not a command item.
const MenuCommand* Find(const QString& item);

// The address of the web page "Help On Line" opens.
inline constexpr const char* HelpAddress = "https://github.com/rodazed12-editor/rodazed12-editor#readme";

// Copy, Paste and Rename Program work on the current bank program while the
// browser pane is shown and on the edit buffer otherwise.
struct ProgramTarget {
    enum Kind { BankProgram, EditBuffer, Nothing } kind = Nothing;
    int command = 0;   // the program command (for Rename of the edit buffer: none)
    int bank = 0, program = 0;
};
// The current bank and program come from the instrument: outside banks 0-7 or
// programs 0-98 the banks-view command does nothing.
ProgramTarget ChooseProgramTarget(Kind command, bool browserShown, qint64 currentBank, qint64 currentProgram);

}  // namespace MenuCommands
