#pragma once
// The one road of the editor's commands, built by the composition root: the
// menu commands (commands/MenuCommands.h), the tools by the editors list's
// names, by tool code and by the buttons' dispatcher codes (the names and
// numbers stay inside commands/ToolTable), and the program commands. A
// command whose window or service does not exist is not enabled, and its
// item is not bound.
#include <QString>
#include <QtGlobal>

#include <functional>
#include <span>
#include <utility>

#include "commands/MenuCommands.h"
#include "commands/ToolTable.h"
#include "model/ProgramImage.h"
#include "protocol/ProtocolSeams.h"
#include "toolwin/ToolWindows.h"

class Clipboards;
class EditBuffer;
class ProgramCommands;
namespace Menus {
class MenuHandlers;
}
namespace Model {
struct Selection;
}

class CommandService {
public:
    struct Parts {
        EditBuffer& edit;
        Clipboards& clips;                 // layer and arpeggiator copies
        Model::Selection& selection;       // the current bank program
        ToolWindows& tools;
        ProgramCommands& programs;
        // The kind of the bank transfer the "Transmit" queue then runs.
        std::function<void(qint64 type)> transferType;
    };
    explicit CommandService(Parts parts) : m_parts(std::move(parts)) {}

    // What only the main window does, and whether its banks view is shown
    // (Copy, Paste and Rename Program then work on the current bank
    // program); the window sets them while it exists and drops them when it
    // goes (a window made before another went drops nothing of the new one).
    struct Window {
        const void* owner = nullptr;
        std::function<void(MenuCommands::WindowAct)> act;
        std::function<bool()> banksShown;
    };
    void SetWindow(Window window) { m_window = std::move(window); }
    void DropWindow(const void* owner) {
        if (m_window.owner == owner) m_window = {};
    }
    // The main window's edit surface the page commands lay out (not owned;
    // nullptr: none, and a page command is reported missing).
    void SetSurface(ProtocolSeams::EditSurface* surface) { m_surface = surface; }
    // What appends a copy of a program to the snapshots, set by their owner
    // while they exist: Add Snapshot grows the list through it and opens no
    // window. None: Add Snapshot is disabled.
    void SetSnapshots(std::function<void(const ProgramImage& program)> add) { m_addSnapshot = std::move(add); }

    // A menu command: whether it can act, and carrying it out (what its
    // handler tells the menu).
    bool Enabled(const MenuCommands::MenuCommand& command) const;
    bool Run(const MenuCommands::MenuCommand& command);
    void OpenTool(Tool tool);
    bool ToolExists(Tool tool) const { return m_parts.tools.Exists(tool); }

    // A tool by the editors list's name ("Receive", "Send", "Snap",
    // "Write", "Layer A", "Controls", "Global", "Piano", "Pad", "MIDI",
    // "Save All", "Load All", "Morpher", "Genetics", "Banks", "Search"), by
    // tool code (501 bank manager, 503 genetics, 505 morpher, 506
    // snapshots, 508 phantom banks, 800 a snapshot of the edit buffer, the
    // "Snapshots" window left as it is); anything else does nothing.
    void ByName(const QString& name);
    bool NameEnabled(const QString& name) const;
    void ByCode(qint64 code);
    bool CodeEnabled(qint64 code) const;
    // The buttons' codes: 70 "Send", 71 "Receive", 99 "Banks", 104
    // "Write", 106 "Global", 200 "Piano" (editors list); 503, 505, 508, 800
    // (tool codes); 776 the page of the last changed group; 1000-1020
    // voice-editor page code - 1000 (1001 lays page 1 out again). Any other
    // code: nothing.
    void Dispatch(qint64 code);

    ProgramCommands& Programs() { return m_parts.programs; }

private:
    void programCommand(MenuCommands::Kind kind);
    bool toolEnabled(const ToolTable::Entry& entry) const;
    void runTool(const ToolTable::Entry& entry);

    ProtocolSeams::EditSurface* surface() const;
    void page(int number, bool again);

    Parts m_parts;
    Window m_window;
    ProtocolSeams::EditSurface* m_surface = nullptr;
    std::function<void(const ProgramImage&)> m_addSnapshot;
};

namespace Commands {
// Binds every row whose command is enabled to the handlers, by item name.
void Bind(Menus::MenuHandlers& handlers, CommandService& service,
          std::span<const MenuCommands::MenuCommand> rows);
}  // namespace Commands
