#include "commands/CommandsState.h"

namespace Commands {

namespace {
// The one anchor of the commands' facades.
State* g_state = nullptr;
}  // namespace

State& Current() { return Core::AttachedOrThrow<NoStateError>(g_state); }

State* Attached() { return g_state; }

void Attach(State* state) { g_state = state; }

}  // namespace Commands
