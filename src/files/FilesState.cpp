#include "files/FilesState.h"

namespace Files {

namespace {
// The one anchor of the file code's facades.
State* g_state = nullptr;
}  // namespace

State& Current() { return Core::AttachedOrThrow<NoStateError>(g_state); }

State* Attached() { return g_state; }

void Attach(State* state) { g_state = state; }

StateScope::StateScope() : Core::AnchorScope<State>(g_state) {}

}  // namespace Files
