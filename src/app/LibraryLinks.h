#pragma once
// What joins the program library's model objects to the rest of the editor:
// the drag broker's effects (programs written to the instrument over the one
// program sender, questions and messages through the message boxes) and the
// program commands' clipboard (ProgramCommands::Clipboard: copy a bank program or the
// edit buffer, paste into the edit buffer or a bank) and the state's queue of
// program writes into a bank (shown in the "Send" window, whose job builds
// the messages). Owned by the composition root for the whole run.
#include <memory>

#include "commands/ProgramCommands.h"

class QOR_PROGRAM;
namespace Model {
class State;
}
namespace Transfer {
class Transfers;
}

class LibraryLinks {
public:
    LibraryLinks(Model::State& state, Transfer::Transfers& transfers);
    ~LibraryLinks();
    LibraryLinks(const LibraryLinks&) = delete;
    LibraryLinks& operator=(const LibraryLinks&) = delete;

    // Installs the broker's effects and the bank write queue (again after a
    // reset of the state and the seams).
    void Install();
    // The program commands' clipboard over the library.
    ProgramCommands::Clipboard& Programs();
    // The instrument answered a copy request of its edit buffer: the
    // clipboard then holds that program only.
    void TakeEditBuffer(const QOR_PROGRAM& program);

private:
    class Effects;
    class Clipboard;
    class BankWrites;
    Model::State& m_state;
    std::unique_ptr<Effects> m_effects;
    std::unique_ptr<Clipboard> m_clipboard;
    std::unique_ptr<BankWrites> m_bankWrites;
};
