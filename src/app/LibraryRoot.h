#pragma once
// The program library's objects of a run, owned by the composition root
// (R12Services): the library itself (with its clipboard, which the program
// lists, the phantom banks and the snapshots share), the one broker of
// program drags between the editor's lists, and the bank manager's queue of
// program writes into a bank (shown in the "Send" window, whose job builds
// the messages). It joins them to the rest of the editor: the broker's
// effects (programs written to the instrument over the one program sender,
// questions and messages through the message boxes), the program commands'
// clipboard (ProgramCommands::Clipboard: copy a bank program or the edit
// buffer, paste into the edit buffer or a bank) and the category names every
// list and menu shows (the library's).
#include <QString>
#include <array>
#include <memory>

#include "commands/ProgramCommands.h"
#include "library/DragBroker.h"
#include "library/ProgramLibrary.h"
#include "library/LibraryTransfers.h"

class ProgramStore;
class ProgramImage;
namespace Transfer {
class Transfers;
}

class LibraryRoot {
public:
    // labels: the category names the model's lists and menus read, kept
    // equal to the library's.
    LibraryRoot(ProgramStore& store, std::array<QString, 32>& labels, Transfer::Transfers& transfers);
    ~LibraryRoot();
    LibraryRoot(const LibraryRoot&) = delete;
    LibraryRoot& operator=(const LibraryRoot&) = delete;

    ProgramLibrary& Library() { return m_library; }
    // The one broker of program drags between the program lists.
    DragBroker& Drags() { return m_drags; }
    // The confirmed queue of program writes into a bank.
    BankWriteQueue& BankWrites();
    // The program commands' clipboard over the library.
    ProgramCommands::Clipboard& Programs();
    // The instrument answered a copy request of its edit buffer: the
    // clipboard then holds that program only.
    void TakeEditBuffer(const ProgramImage& program);

    // Back to the start: the library empty with the default names, no drag
    // held and no phantom banks' target, the broker's effects its own again
    // (the offspring are the installer's to give again).
    void Reset();

private:
    class Effects;
    class Clipboard;
    class WriteQueue;
    std::array<QString, 32>& m_labels;
    ProgramLibrary m_library;
    DragBroker m_drags;
    std::unique_ptr<Effects> m_effects;
    std::unique_ptr<WriteQueue> m_bankWrites;
    std::unique_ptr<Clipboard> m_clipboard;
};
