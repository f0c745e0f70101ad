#include "files/FilesState.h"

namespace Files {

namespace {
// The one anchor of the file code's facades.
State* g_state = nullptr;
}  // namespace

State& Current() {
    if (!g_state) throw NoStateError();
    return *g_state;
}

State* Attached() { return g_state; }

void Attach(State* state) { g_state = state; }

StateScope::StateScope() : m_state(std::make_unique<State>()), m_previous(g_state) { g_state = m_state.get(); }

StateScope::~StateScope() {
    if (g_state == m_state.get()) g_state = m_previous;
}

}  // namespace Files
