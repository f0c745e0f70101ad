#pragma once
// Everything the program model holds for one run of the editor, in one object
// the composition root owns: the program store, the edit buffer, the
// clipboards, the parameter table, the playlists, the current bank program,
// the program lists' view mode and category names, the layer-sync switches,
// the globals' last values and the model's signals. Tests make a fresh one (a
// fresh root) for every case.
//
// The names the rest of the editor has always used for these
// (ModelAccess::EditedProgram, Slot(), R12Module::ParV, PLAY_LIST,
// CurrentProgram::Bank, ...) are thin facades that reach the state
// attached here by the root; new code takes the objects themselves, handed in
// through constructors.
#include <QByteArray>
#include <QString>
#include <array>
#include <memory>
#include <stdexcept>

#include "model/BankNames.h"
#include "model/CategoryNames.h"
#include "model/Clipboards.h"
#include "model/PopupMenus.h"
#include "model/EditBuffer.h"
#include "model/ModelEvents.h"
#include "model/ModelSenders.h"
#include "model/PanelSenders.h"
#include "model/LayerSync.h"
#include "model/ParameterEdits.h"
#include "model/PlayList.h"
#include "model/ProgramStore.h"
#include "model/R12Module.h"
#include "model/Selection.h"

namespace Model {

class State {
public:
    State();
    ~State();
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    ProgramStore& Store() { return m_store; }
    EditBuffer& Edit() { return m_edit; }
    Clipboards& Clips() { return m_clips; }
    R12Module::ParamTable& Params() { return m_params; }
    std::array<Playlist, 4>& PlayLists() { return m_playLists; }
    ModelEvents& Events() { return m_events; }
    Selection& Current() { return m_selection; }
    // The program lists' view mode, as the browser last chose it.
    BankNames::ListView& View() { return m_view; }
    // The category names every list and menu shows: the defaults until the
    // library names them (its root keeps them equal to the library's).
    std::array<QString, 32>& CategoryLabels() { return m_categoryLabels; }

    // The senders of programs (the protocol's, which the root installs; not
    // owned).
    ModelSenders::ProgramSenders* Senders = nullptr;
    // The path of every parameter change (the protocol's), the touch
    // sliders' and the global settings' senders (over MIDI): the root's,
    // installed by it; not owned.
    ParameterEdits* Edits = nullptr;
    SliderSender* Sliders = nullptr;
    GlobalSender* Globals = nullptr;
    // Where pop-up menus are shown (the application's; not owned).
    Popup::PopupMenu* Popups = nullptr;

    // --- plain values of the run ----------------------------------------------
    struct Values : LayerSync {
        int CurParNo = 0;          // the group of the parameter applied last
        std::array<qint64, 51> Globals{};  // the instrument's globals, last known values
    };
    Values Run;

    // Everything back to its start: the store empty, the edit
    // buffer without a program, the clipboards, playlists, selection and
    // values as new, the parameter table built anew (hooks cleared), the
    // senders, the parameter path and pop-up menus removed. The objects stay
    // the same, so whoever holds them keeps valid references.
    void Reset();

private:
    ModelEvents m_events;
    R12Module::ParamTable m_params;
    Clipboards m_clips;
    ProgramStore m_store;
    EditBuffer m_edit;
    std::array<Playlist, 4> m_playLists;
    Selection m_selection;
    BankNames::ListView m_view;
    std::array<QString, 32> m_categoryLabels = CategoryNames::DefaultLabels();
};

// No state attached: a facade was used outside a run of the editor.
class NoStateError : public std::logic_error {
public:
    NoStateError() : std::logic_error("no editor state attached") {}
};

// The state the facades reach; throws NoStateError when none is attached.
State& Current();
// The attached state, or nullptr.
State* Attached();
// The attached state's parameter path and senders; nullptr, with the empty
// seam reported (core/Seams.h), when there is no state or none installed.
ParameterEdits* Edits();
SliderSender* Sliders();
GlobalSender* Globals();
// Attaches a state (not owned; nullptr detaches). The composition root does
// this for its own state; tests of the model alone use a StateScope.
void Attach(State* state);

// A state of its own attached for the scope's lifetime (tests of the model
// without the rest of the editor); the one it replaced comes back after.
class StateScope {
public:
    StateScope();
    ~StateScope();
    StateScope(const StateScope&) = delete;
    StateScope& operator=(const StateScope&) = delete;
    State& state() { return *m_state; }

private:
    std::unique_ptr<State> m_state;
    State* m_previous;
};

}  // namespace Model
