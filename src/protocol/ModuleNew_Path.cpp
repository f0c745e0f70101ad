#include "protocol/ModuleNew_Path.h"
#include "model/ModelState.h"
#include "core/Seams.h"

#include <QString>
#include <algorithm>
#include <optional>

#include "model/Declaration_Module.h"
#include "core/Declarations.h"
#include "protocol/MidiLink.h"
#include "model/ParamMenus.h"
#include "protocol/ProtocolSeams.h"
#include "model/QOR_PROGRAM.h"
#include "model/R12Module.h"

namespace ModuleNew {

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

std::optional<int> NrpnOfPosition(qint64 index) {
    if (R12Module::IsParameter(int(index))) return int(R12Module::ParV[index].NRPN);
    const qint64 local = index % LayerOffset;
    if (index >= 0 && index < QOR_PROGRAM::Size && local >= FirstArpStep && local <= LastArpStep)
        return int(index - ArpStepNrpnShift);
    return std::nullopt;
}

qint64 ClampForPosition(qint64 index, qint64 value) {
    if (R12Module::IsParameter(int(index))) return R12Module::ClampToRange(int(index), value);
    return std::clamp<qint64>(value, 0, 255);
}

void SendParamChange(qint64 kind, qint64 index, qint64 menu, qint64 /*nrpn*/, qint64 value, bool /*flag*/) {
    if (index < 0 || index >= QOR_PROGRAM::Size) return;
    if (kind == MenuKind) {
        // Values outside the parameter's range are offered disabled.
        const QorVirCont* d = R12Module::IsParameter(int(index)) ? R12Module::Descriptor(int(index)) : nullptr;
        const qint64 chosen = d ? R12Module::Menu_ParameterInRange(menu, d->Min, d->Max, 0)
                                : R12Module::Menu_Parameter(menu, 0, 0);
        if (chosen < 0) return;
        value = chosen;
    }
    Model::State* state = Model::Attached();
    if (!state) return;
    EditBuffer& edit = state->Edit();

    value = ClampForPosition(index, value);
    const bool sync = R12Module::LayerSyncOn() && syncable(index);
    const qint64 partner = index < LayerOffset ? index + LayerOffset : index - LayerOffset;
    const qint64 partnerValue = ClampForPosition(partner, value);

    edit.Apply(int(index), int(value));
    if (sync) edit.Apply(int(partner), int(partnerValue));
    if (Declarations::GONOT) return;
    // The number is the position's own: a caller can't send one parameter's
    // value under another's number. A position without one (names, category,
    // the bytes between the settings and the steps) is stored, not sent.
    const std::optional<int> nrpn = NrpnOfPosition(index);
    if (!nrpn) return;
    MidiLink::SendNRPN(*nrpn, int(value));
    if (sync) MidiLink::SendNRPN(index < LayerOffset ? *nrpn + LayerOffset : *nrpn - LayerOffset, int(partnerValue));
}

}  // namespace ModuleNew
