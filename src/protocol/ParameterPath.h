#pragma once
// The one path of every parameter change into the edit buffer and out as
// NRPN (the command dispatcher of the buttons is commands/CommandService).
#include <QtGlobal>
#include <optional>

#include "core/CoreState.h"
#include "model/LayerSync.h"
#include "model/ParameterEdits.h"

namespace Popup {
class PopupMenu;
}

class EditBuffer;
class MidiOut;
class OnLineStatus;
namespace R12Module {
class ParamTable;
}

namespace ParameterPaths {

// The parameter path of a run: the composition root owns one, makes it over
// the run's edit buffer, parameter table, layer sync, loading flag
// (Declarations::LoadingNow) and MIDI output, and hands it to whatever changes
// parameters (and to the state, Model::State::Edits).
//
// An edit's value is clamped to the range of the descriptor at its position
// (a byte for a position without one), stored in the edit buffer
// (EditBuffer::Apply) and, unless LoadingNow is set, sent as NRPN under the number
// of the position (NrpnOfPosition; a position without one is stored and not
// sent). With layer sync on (PAR_SYNC() or PadLayer_SYNC()) and the position
// in 0-299 or 512-811, the other layer's position (512 apart) is stored too,
// both before any message, and its NRPN (512 apart, side chosen by the
// position) follows the touched one. A position outside 0-1023 does nothing.
// A menu edit asks the value menu of the position's descriptor first
// (R12Module::Menu_ParameterInRange with the parameter's range, or
// Menu_Parameter for a position without one) with the pop-up menus as
// installed then; no choice, or a choice outside the range, changes
// nothing. The source of an edit does not change what happens.
//
// A change that is to go out and does not reach the instrument (a message
// not sent, or given up before it left, a position without a number, or the
// instrument off line as the on-line status tells) marks the edit buffer: it
// holds changes the instrument has not received (EditBuffer::Unsent).
class ParameterPath final : public Model::ParameterEdits {
public:
    ParameterPath(EditBuffer& edit, const R12Module::ParamTable& table, const Model::LayerSync& sync,
                  const Core::State::Loading& loading, MidiOut& out, const OnLineStatus& onLine,
                  Popup::PopupMenu* const& popups)
        : m_edit(edit), m_table(table), m_sync(sync), m_loading(loading), m_out(out), m_onLine(onLine),
          m_popups(popups) {}
    void Change(const Edit& edit) override;
    void Change(const MenuEdit& edit) override;

private:
    EditBuffer& m_edit;
    const R12Module::ParamTable& m_table;
    const Model::LayerSync& m_sync;
    const Core::State::Loading& m_loading;
    MidiOut& m_out;
    const OnLineStatus& m_onLine;
    Popup::PopupMenu* const& m_popups;
};

// The NRPN number of a byte position: the descriptor's for a parameter of
// the table, the position less 5 for an arpeggiator step note or velocity
// (306-369 and 818-881), none for any other position.
std::optional<int> NrpnOfPosition(const R12Module::ParamTable& table, qint64 index);

// The value as the position takes it: the descriptor's range for a parameter
// of the table, a byte (0-255) for any other position (arpeggiator steps).
qint64 ClampForPosition(const R12Module::ParamTable& table, qint64 index, qint64 value);

}  // namespace ParameterPaths
