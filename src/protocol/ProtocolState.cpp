#include "protocol/ProtocolState.h"

namespace Protocol {

namespace {
// The one anchor of the protocol's facades.
State* g_state = nullptr;
}  // namespace

void State::Reset() {
    ProtocolService* service = Service;
    *this = State();
    Service = service;
}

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

}  // namespace Protocol
