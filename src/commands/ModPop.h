#pragma once
// The program commands and tool openers that menus, buttons and row menus
// share, so that the same command does the same thing wherever it is chosen:
// ProgramListMenu (copy, paste, save, load, initialize, rename, edit by a
// code), EditorsListMenu (a tool by name), AccessPRO (a tool or view by a
// code) and ProgBankMenu (the row menu of a bank program in the browser).
//
// The library's program clipboard belongs to windows above this layer: it is
// reached through the interface below, installed by its owner into the
// commands' state (commands/CommandsState.h; not owned; nullptr removes). The windows the commands open are the application's tool
// windows (ToolWindows), reached through the protocol's service; names and
// codes map to tools through the one table of protocol/ToolWindows.h. A
// command whose target does not exist is disabled: it does nothing, and the
// row menu shows its item greyed.
#include <QByteArray>
#include <QString>

#include "protocol/ProtocolSeams.h"
#include "protocol/ToolWindows.h"

class QOR_PROGRAM;

namespace ModPop {

// The program library's clipboard.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void CopyOne(const QOR_PROGRAM& program) = 0;  // the clipboard then holds this one
    virtual void CopyEdit() = 0;                           // the instrument's edit buffer, when it arrives
    virtual void PasteToEdit() = 0;
    // False when nothing was queued for the "Send" window.
    virtual bool PasteToBank(qint64 bank, qint64 program) = 0;
    // Empty when the clipboard holds no program; with full a text naming them.
    virtual QString RangeString(bool full) const = 0;
};
// The installed clipboard, or nullptr.
Clipboard* Library();


// Program commands by code (bank 0-7, program 0-98 for the slot commands):
//   1 copy a bank program       2 copy the edit buffer   3 paste into the edit buffer
//   4 paste into a bank         5 save a bank program    6, 15 load a program file
//   7 initialize a bank slot    8 initialize the edit buffer
//   9 rename (user banks only)  11 edit the current bank program
//   12 save the edit buffer     any other: nothing
// A slot command on a slot outside the store or without a whole program does
// nothing; "Initialize" stores and sends only a whole initial program.
// True when the command was carried out (or handed to its window).
bool ProgramListMenu(qint64 code, qint64 bank, qint64 program);
// True when the code's command can act (its target exists); the menus grey
// the items whose command cannot.
bool CommandEnabled(qint64 code);

// A tool by name ("Receive", "Send", "Snap", "Write", "Layer A", "Controls",
// "Global", "Piano", "Pad", "MIDI", "Save All", "Load All", "Morpher",
// "Genetics", "Banks"); any other name does nothing.
void EditorsListMenu(const QString& name);
// True when the name's entry can act (a tool it opens exists).
bool EditorsEnabled(const QString& name);
// 501 bank manager, 503 genetics, 505 morpher, 506 snapshots, 508 phantom
// banks, 800 a snapshot of the edit buffer; any other code nothing.
void AccessPRO(qint64 code, qint64 unused1 = 0, qint64 unused2 = 0);
bool AccessEnabled(qint64 code);

// The row menu of a bank program: "Copy <name>", "Paste <clipboard>" (only
// with programs in the clipboard), "Rename <name>", "-", "Save <name>",
// "Load Program", "-", "Initialize "; the name trimmed of blanks. The chosen
// item runs ProgramListMenu with code 1, 4, 9, 5, 6 or 7 on (bank, program).
void ProgBankMenu(const QString& name, qint64 bank, qint64 program);

}  // namespace ModPop
