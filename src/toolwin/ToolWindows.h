#pragma once
// The editor's tool windows and the main window's views: the Tool of each and
// the small interface through which the commands and the windows open them
// (the table from every name and code to a Tool is commands/ToolTable). The application's registry of tool windows implements
// the interface; a tool it has no window for does not exist, and the commands
// and menu items that would open it are disabled.
#include <QString>
#include <QtGlobal>

#include <optional>
#include <span>

#include "model/ProgramImage.h"

enum class Tool {
    // The main window and its views.
    MainWindow,      // the main window itself ("Layer A")
    VoiceEditor,     // the voice editor with its pages
    BanksView,       // the program banks view ("Banks", 99)
    GlobalView,      // the global settings view ("Global", 106)
    GeneticsView,    // the "Program Genetics" view ("Genetics", 503)
    MorpherView,     // the "Morpher" view ("Morpher", 505)
    // The tool windows.
    BankManager,     // "Program Bank Manager" (501)
    Snapshots,       // "Snapshots" (506)
    PhantomBanks,    // "Phantom Banks" (508)
    WriteProgram,    // "Write Program to Rodazed 12" ("Write", 104)
    Rename,          // "Rename": a store program or the edit buffer
    SendWindow,      // "Send": the confirmed queue of program writes
    ReceiveWindow,   // "Receive": banks from the instrument
    Transmit,        // "Transmit": staging banks written into the instrument
    TransmitQueue,   // "Transmit": the queue of program dumps of user banks
    BankLoader,      // "Bank Loader"
    SysexSaver,      // "Save As SysEx File"
    LibrarySearch,   // "Search"
    ArpEditorA,      // "ARPEGGIATOR A"
    ArpEditorB,      // "ARPEGGIATOR B"
    ArpTemplates,    // "Arp Templates"
    PatchMaker,      // "Patch Maker"
    PianoWindow,          // "V-Piano" ("Piano", 200)
    SplitPoint,      // "Split Point"
    XYPad,           // "X-Y Pad" ("Pad")
    MidiSetup,       // "MIDI Setup" ("MIDI")
    Preferences,     // "Preferences"
    About,           // the About window
    OsUpdate,        // "Rodazed 12 OS Update"
    AddToLibrarian,  // "Add To Librarian:": a program into a chosen category
};
inline constexpr int ToolCount = int(Tool::AddToLibrarian) + 1;

// What a tool is opened for, handed to its window before it is shown: a
// store program (bank and program, the rename of a bank program), a program
// (the edit buffer: a snapshot, its rename), the kind of a bank transfer.
struct ToolRequest {
    qint64 bank = -1;
    qint64 program = -1;
    std::optional<ProgramImage> subject;  // a copy: the window keeps no pointer into a store
    qint64 kind = 0;
};

// The kinds of place a rename serves (ToolRequest::kind of Tool::Rename): a
// store program (bank, program), a library entry (category as bank, entry
// as program), a row of the shown phantom bank (program), a snapshot
// (program: its index; subject: its program), the edit buffer.
namespace RenameKind {
enum : qint64 { Bank = 1, Library, Phantom, Snapshot, EditBuffer };
}

// How the About window is shown (ToolRequest::kind of Tool::About): beside
// the other windows, or blocking them until its "OK" (the bank manager's).
namespace AboutKind {
enum : qint64 { Beside = 0, Blocking = 1 };
}

class ToolWindows {
public:
    virtual ~ToolWindows();
    // True when the tool has a window (or view) in this editor.
    virtual bool Exists(Tool tool) const = 0;
    // True while its window is made and shown.
    virtual bool IsOpen(Tool tool) const = 0;
    // Makes the window when there is none, shows it and brings it to the
    // front; a tool that does not exist: nothing.
    virtual void Open(Tool tool) = 0;
    // The same, the window first given what it is opened for.
    virtual void OpenFor(Tool tool, const ToolRequest& request) = 0;
    // The rename window for the edit buffer (a click on a program display).
    void RenameEditBuffer() {
        ToolRequest request;
        request.kind = RenameKind::EditBuffer;
        OpenFor(Tool::Rename, request);
    }
    // Brings an open window to the front; nothing when it is not open.
    virtual void Raise(Tool tool) = 0;
    virtual void Close(Tool tool) = 0;
};

