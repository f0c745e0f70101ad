#pragma once
// The controls of the global settings panel, one per slot of the globals'
// table (GlobalTable::Rows), and what a change of a global does: it goes
// to the instrument as NRPN, into the globals' store and onto its control,
// and a change of the MIDI channel also moves the editor's own channel and
// the "MIDI Setup" window's chooser. Both go through the sender of the
// global settings the panel is given.
#include <array>

#include "core/CoreState.h"
#include "model/GlobalParams.h"
#include "model/PanelSenders.h"
#include "panels/GlobalParameterControl.h"

namespace Popup {
class PopupMenu;
}

namespace GlobalControls {

using GlobalTable::Slots;

// What a change of a global reaches (not owned; all outlive the panel): the
// sender of global changes, the loading flag (nothing is sent while it is
// set), the globals' last known values (one per slot of the table) and the
// preferences the knobs drag and wheel by.
struct Parts {
    Model::GlobalSender& out;
    const Core::State::Loading& loading;
    std::array<qint64, 51>& values;
    const Core::State::Preferences& prefs;
    // The value boxes' menus (the application's, installed at the start;
    // none: dismissed).
    Popup::PopupMenu* const& popups;
};

// The 41 controls (slots 0-40) of one global settings panel, owned by it.
using Controls = std::array<GlobalParameterControl, Slots>;
// Builds them from the table: the 23 of the table are initialised, the
// others stay idle (group 0, not visible).
void ConstructMain(Controls& controls);

// Sends a control's new value as its global and, once it went out, applies
// it (to the store, the channel and the control). Nothing is applied while
// the loading flag holds the sending back or when the message could not be
// sent (no output port): false.
bool SendGlobal(const Parts& parts, GlobalParameterControl& control, qint64 value);
// Applies a global's value by its NRPN number without sending: the store,
// the control and, for the MIDI channel (1026), the editor's channel
// (0 for all channels, else value - 1; 0 above 16) and the open "MIDI
// Setup" window's chooser (the editor's channel for a value above 16), both
// through GlobalSender::FollowChannel. The slot changed; none for a number
// no global carries.
std::optional<int> ApplyGlobal(const Parts& parts, Controls& controls, qint64 nrpn, qint64 value);

}  // namespace GlobalControls

// The names the editor has always used.