#include "protocol/ParameterPath.h"

#include <algorithm>
#include <optional>

#include "core/MidiOut.h"
#include "core/OnLineStatus.h"
#include "model/EditBuffer.h"
#include "model/ParamMenus.h"
#include "model/ProgramFields.h"
#include "model/R12Module.h"

namespace ParameterPaths {

namespace {
constexpr int LayerOffset = 512;
constexpr int LastSyncedA = 299;


bool syncable(qint64 index) {
    return (index >= 0 && index <= LastSyncedA) || (index >= LayerOffset && index <= LayerOffset + LastSyncedA);
}

// The arpeggiator's step notes and velocities (306-369 of a layer) have no
// descriptor; the instrument takes them with the number of their position
// less 5.
constexpr int FirstArpStep = 306;
constexpr int LastArpStep = 369;
constexpr int ArpStepNrpnShift = 5;
}  // namespace

std::optional<int> NrpnOfPosition(const R12Module::ParamTable& table, qint64 index) {
    if (index < 0 || index >= ProgramFields::Size) return std::nullopt;
    const ParameterControl& d = table.Descriptors[size_t(index)];
    if (d.Visible) return int(d.NRPN);
    const qint64 local = index % LayerOffset;
    if (local >= FirstArpStep && local <= LastArpStep) return int(index - ArpStepNrpnShift);
    return std::nullopt;
}

qint64 ClampForPosition(const R12Module::ParamTable& table, qint64 index, qint64 value) {
    if (index >= 0 && index < ProgramFields::Size && table.Descriptors[size_t(index)].Visible)
        return table.Descriptors[size_t(index)].Clamp(value);
    return std::clamp<qint64>(value, 0, 255);
}

void ParameterPath::Change(const MenuEdit& edit) {
    const qint64 index = edit.position;
    if (index < 0 || index >= ProgramFields::Size) return;
    // Values outside the parameter's range are offered disabled.
    const ParameterControl& d = m_table.Descriptors[size_t(index)];
    const qint64 chosen = d.Visible ? R12Module::Menu_ParameterInRange(m_popups, d.Param, d.Min, d.Max, 0)
                                    : R12Module::Menu_Parameter(m_popups, d.Param, 0, 0);
    if (chosen < 0) return;
    Change(Edit{index, chosen});
}

void ParameterPath::Change(const Edit& edit) {
    const qint64 index = edit.position;
    if (index < 0 || index >= ProgramFields::Size) return;
    const qint64 value = ClampForPosition(m_table, index, edit.value);
    const bool sync = m_sync.On() && syncable(index);
    const qint64 partner = index < LayerOffset ? index + LayerOffset : index - LayerOffset;
    const qint64 partnerValue = ClampForPosition(m_table, partner, value);

    m_edit.Apply(int(index), int(value));
    if (sync) m_edit.Apply(int(partner), int(partnerValue));
    if (m_loading.On) return;
    // The number is the position's own: a caller can't send one parameter's
    // value under another's number. A position without one (names, category,
    // the bytes between the settings and the steps) is stored, not sent.
    const std::optional<int> nrpn = NrpnOfPosition(m_table, index);
    const quint64 mark = m_out.Taken();
    bool sent = nrpn && m_out.SendNRPN(*nrpn, int(value));
    if (nrpn && sync)
        sent = m_out.SendNRPN(index < LayerOffset ? *nrpn + LayerOffset : *nrpn - LayerOffset, int(partnerValue)) && sent;
    if (!sent || !m_onLine.Reachable())
        m_edit.MarkUnsent();
    else
        // Given up: the edit buffer is unsent, without a word of each.
        m_out.WhenOut(mark, [&edit = m_edit](const SendOutcome& outcome) {
            if (!outcome.Left()) edit.MarkUnsent();
            return QString();
        });
}

}  // namespace ParameterPaths
