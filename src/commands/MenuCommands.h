#pragma once
// The commands of the main window's menu bar as data: each of its command
// items with what it does and its arguments, and whether its handler tells
// the menu it handled the command. The command service (commands/
// CommandService.h) carries them out; an item that opens a window names its
// Tool, so a new item that opens an existing window is a line of the menu
// tree and a row here.
#include <QString>

#include <span>

#include "toolwin/ToolWindows.h"

namespace MenuCommands {

enum class Kind {
    OpenTool,            // opens the tool `tool` (a window or a view)
    ReceiveBank,         // the "Receive" window for receive type a
    TransmitBank,        // user bank a - 1 staged for the "Transmit" queue, transfer type a
    TransmitAllBanks,    // the four user banks staged, transfer type 10
    FilesLoad,           // DialogFiles::F_LOAD(a, "", b)
    FilesSave,           // DialogFiles::F_SAVE(a, "", b)
    LoadBank,            // ProgramFiles::Load_Single_Bank_As(a)
    SaveBank,            // ProgramFiles::Save_Single_Bank_As(a, text)
    ProgramCommand,      // program command a (ProgramCommands::Run)
    CopyProgram,         // the banks view's program or the edit buffer
    PasteProgram,        // the same
    RenameProgram,       // the same
    CopyLayer,           // layer a
    PasteLayer,          // layer a
    SwapLayers,
    CopyArp,             // layer a
    PasteArp,            // layer a
    AddSnapshot,         // the edit buffer into the snapshots, their window shown
    RequestEditBuffer,   // the instrument is asked for its edit buffer
    SendEditBuffer,      // the edit buffer to the instrument's
    Page,                // page a of the edit surface
    PageAgain,           // page a, laid out again even when it is the page shown
    LastChanged,         // the page of the group changed last
    WindowAction,        // the main window's own: action a (WindowAct)
};

// What only the main window does.
enum class WindowAct { FullScreen, Quit, HelpOnLine };

struct MenuCommand {
    const char* item;   // the item's name in the bar
    Kind kind;
    int a = 0;
    int b = 0;
    const char* text = "";
    bool handled = true;  // what the handler returns to the menu
    Tool tool = Tool::MainWindow;  // the tool OpenTool opens
};

// The row of an item that opens a tool.
constexpr MenuCommand Open(const char* item, Tool tool, bool handled = true) {
    return {item, Kind::OpenTool, 0, 0, "", handled, tool};
}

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
