/*
 * Keeps the one pointer through which the facades reach the attached protocol state, without
 * owning it.
 */
#include "protocol/ProtocolState.h"

namespace Protocol {

namespace {
// The one anchor of the protocol's facades.
State* g_state = nullptr;
}  // namespace

void State::Reset() {
    // Saved first, because the assignment below overwrites the whole object, these two pointers
    // included.
    ProtocolService* service = Service;
    BankReception* reception = Reception;
    *this = State();
    Service = service;
    Reception = reception;
}

State& Current() { return Core::AttachedOrThrow<NoStateError>(g_state); }

State* Attached() { return g_state; }

void Attach(State* state) { g_state = state; }

StateScope::StateScope() : Core::AnchorScope<State>(g_state) {}

}  // namespace Protocol
