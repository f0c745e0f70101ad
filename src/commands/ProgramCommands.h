#pragma once
// The program commands that menus, buttons and row menus share, so that the
// same command does the same thing wherever it is chosen: copy, paste, save,
// load, initialize, rename and edit a program by a code, and the row menu of
// a bank program in the browser.
//
// The library's program clipboard belongs to windows above this layer: it is
// reached through the interface below, installed by its owner (not owned;
// nullptr removes). The windows the commands open are the application's
// tool windows, handed in. A command whose target does not exist is
// disabled: it does nothing, and the row menu shows its item greyed.
#include <QString>

#include "toolwin/ToolWindows.h"

class EditBuffer;
class ProgramStore;
class ProtocolService;
namespace Popup {
class PopupMenu;
}
namespace Model {
struct Selection;
}

class ProgramCommands {
public:
    // The program library's clipboard.
    class Clipboard {
    public:
        virtual ~Clipboard() = default;
        virtual void CopyOne(const ProgramImage& program) = 0;  // the clipboard then holds this one
        virtual void CopyEdit() = 0;                           // the instrument's edit buffer, when it arrives
        virtual void PasteToEdit() = 0;
        // False when nothing was queued for the "Send" window.
        virtual bool PasteToBank(qint64 bank, qint64 program) = 0;
        // Empty when the clipboard holds no program; with full a text naming them.
        virtual QString RangeString(bool full) const = 0;
    };

    struct Parts {
        ToolWindows& tools;
        const ProgramStore& store;           // the bank programs
        const EditBuffer& edit;              // saved by code 12
        Model::Selection& selection;         // the current bank program (code 11)
        ProtocolService* protocol = nullptr;  // its bank changes renew an open row menu
        // Where the row menu shows: the application's pop-up menus as
        // installed then (none, or none installed: dismissed).
        Popup::PopupMenu* const* popups = nullptr;
    };
    explicit ProgramCommands(Parts parts) : m_parts(parts) {}

    void SetLibrary(Clipboard* library) { m_library = library; }
    Clipboard* Library() const { return m_library; }

    // Program commands by code (bank 0-7, program 0-98 for the slot commands):
    //   1 copy a bank program       2 copy the edit buffer   3 paste into the edit buffer
    //   4 paste into a bank         5 save a bank program    6, 15 load a program file
    //   7 initialize a bank slot    8 initialize the edit buffer
    //   9 rename (user banks only)  11 edit the current bank program
    //   12 save the edit buffer     any other: nothing
    // A slot command on a slot outside the store or without a whole program
    // does nothing; "Initialize" stores and sends only a whole initial
    // program. True when the command was carried out (or handed to its
    // window).
    bool Run(qint64 code, qint64 bank, qint64 program);
    // True when the code's command can act (its target exists); the menus
    // grey the items whose command cannot.
    bool Enabled(qint64 code) const;

    // The row menu of a bank program: "Copy <name>", "Paste <clipboard>"
    // (only with programs in the clipboard), "Rename <name>", "-", "Save
    // <name>", "Load Program", "-", "Initialize "; the name trimmed of
    // blanks. The chosen item runs the command with code 1, 4, 9, 5, 6 or 7
    // on (bank, program).
    void RowMenu(const QString& name, qint64 bank, qint64 program);

private:
    Parts m_parts;
    Clipboard* m_library = nullptr;
};
