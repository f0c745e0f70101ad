#pragma once
// What the file code holds for one run of the editor, in one object the
// composition root owns: the file chosen in the last dialog and whether it
// could be read, the bytes and default extension of the last file dialog,
// the messages of the last sysex file sorted, and what start-up found of the
// data files (damaged content waiting for its backup, files that could not
// be read, the damaged factory set told). Tests make a fresh one (a fresh
// root) for every case.
//
// The names the rest of the editor has always used
// (ProgramFiles::FILEMAN_FileName, DialogFiles::FILEMANData, DefExt,
// KeptDataFiles::FILEMANFileName, FILEMANDialogTitle, SysexCol) are thin
// facades that reach the state attached here by the root.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <stdexcept>
#include <vector>

#include "core/StateAnchor.h"

namespace Files {

struct State {
    // ProgramFiles: the path chosen in the last dialog of File_Load_As or
    // File_Save_As, and whether the last File_Load_As could not read it
    // (and told the user).
    QString ChosenPath;
    bool ReadFailed = false;

    // DialogFiles: the bytes of the last file opened (or to be saved) and
    // the default extension of its dialog.
    QByteArray Data;
    QString DefaultExtension;

    // KeptDataFiles: the path chosen in the last open or save dialog, the
    // title of the next dialog, the messages of the last SortSysexFile and
    // the bytes they point into.
    QString FileName;
    QString DialogTitle;
    QList<QByteArrayView> SysexMessages;
    QList<bool> SysexDumps;  // per message: a whole program dump
    QByteArray SysexBytes;

    // The user has been told that the factory set of the resources is
    // damaged.
    bool ToldFactorySet = false;

    // Everything back to its start.
    void Reset() { *this = State(); }
};

// No state attached: a facade was used outside a run of the editor.
class NoStateError : public std::logic_error {
public:
    NoStateError() : std::logic_error("no file state attached") {}
};

// The state the facades reach; throws NoStateError when none is attached.
State& Current();
// The attached state, or nullptr.
State* Attached();
// Attaches a state (not owned; nullptr detaches). The composition root does
// this for its own state; tests without a root use a StateScope.
void Attach(State* state);

// A state of its own attached for the scope's lifetime; the one it replaced
// comes back after.
class StateScope : public Core::AnchorScope<State> {
public:
    StateScope();
};

}  // namespace Files
