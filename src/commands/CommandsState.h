#pragma once
// What the command vocabulary holds for one run of the editor, in one object
// the composition root owns: the program library's clipboard that the
// program commands copy to and paste from (not owned; installed by the
// library's owner, nullptr: none). ModPop::Library is a thin facade over it.
#include <stdexcept>

#include "core/StateAnchor.h"

namespace ModPop {
class Clipboard;
}

namespace Commands {

struct State {
    ModPop::Clipboard* Library = nullptr;

    // Everything back to its start.
    void Reset() { *this = State(); }
};

// No state attached: a facade was used outside a run of the editor.
class NoStateError : public std::logic_error {
public:
    NoStateError() : std::logic_error("no command state attached") {}
};

// The state the facades reach; throws NoStateError when none is attached.
State& Current();
// The attached state, or nullptr.
State* Attached();
// Attaches a state (not owned; nullptr detaches); the composition root does
// this for its own state.
void Attach(State* state);

}  // namespace Commands
