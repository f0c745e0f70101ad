/*
 * Builds, resets and attaches the state that the facades reach through one file-local pointer,
 * g_state. Without a state Current() throws, Attached() returns nullptr, and the sender getters
 * report an empty seam.
 */
#include "model/ModelState.h"

#include "core/Seams.h"
#include "model/CategoryNames.h"

namespace Model {

namespace {
// The one anchor of the model's facades.
State* g_state = nullptr;
}  // namespace

State::State()
    : m_edit(m_params, m_clips, *this) {
    m_params.Load();
}

void State::Reset() {
    m_store.Clear();
    m_edit.Clear();
    m_clips = Clipboards();
    m_params.Load();
    m_playLists = {};
    m_selection = {};
    m_view = {};
    m_categoryLabels = CategoryNames::DefaultLabels();
    Senders = nullptr;
    Edits = nullptr;
    Sliders = nullptr;
    Globals = nullptr;
    Popups = nullptr;
    Run = Values();
}

State::~State() {
    if (g_state == this) g_state = nullptr;
}

State& Current() {
    if (!g_state) throw NoStateError();
    return *g_state;
}

State* Attached() { return g_state; }

ParameterEdits* Edits() { return Seams::Use(g_state ? g_state->Edits : nullptr, "parameter edits"); }
SliderSender* Sliders() { return Seams::Use(g_state ? g_state->Sliders : nullptr, "touch slider sender"); }
GlobalSender* Globals() { return Seams::Use(g_state ? g_state->Globals : nullptr, "global settings sender"); }

void Attach(State* state) { g_state = state; }

StateScope::StateScope() : m_state(std::make_unique<State>()), m_previous(g_state) { g_state = m_state.get(); }

StateScope::~StateScope() {
    // Restored before m_state is destroyed, so ~State no longer matches g_state and leaves it
    // alone. Nested scopes must end in reverse order, or m_previous may point to a destroyed
    // state.
    g_state = m_previous;
}

}  // namespace Model
