#pragma once
// What joins the program library's model objects to the rest of the editor:
// the drag broker's effects (programs written to the instrument over the one
// program sender, questions and messages through the message boxes) and the
// program commands' clipboard (ModPop::Library: copy a bank program or the
// edit buffer, paste into the edit buffer or a bank). Owned by the
// composition root for the whole run.
#include <memory>

class QOR_PROGRAM;
namespace Model {
class State;
}

class LibraryLinks {
public:
    explicit LibraryLinks(Model::State& state);
    ~LibraryLinks();
    LibraryLinks(const LibraryLinks&) = delete;
    LibraryLinks& operator=(const LibraryLinks&) = delete;

    // Installs the broker's effects and the commands' clipboard (again after
    // a reset of the state and the seams).
    void Install();
    // The instrument answered a copy request of its edit buffer: the
    // clipboard then holds that program only.
    void TakeEditBuffer(const QOR_PROGRAM& program);

private:
    class Effects;
    class Clipboard;
    Model::State& m_state;
    std::unique_ptr<Effects> m_effects;
    std::unique_ptr<Clipboard> m_clipboard;
};
