#include "panels/GlobalControls.h"

#include "core/Declarations.h"
#include "model/ModelState.h"
#include "model/PanelSenders.h"

namespace GlobalControls {

using namespace Global_Module_06;

namespace {
std::array<VirMainCont, Slots> g_controls;
bool g_built = false;
}  // namespace

std::array<VirMainCont, Slots>& MprV() {
    if (!g_built) ConstructMain();
    return g_controls;
}

void ConstructMain() {
    g_controls = {};
    g_built = true;
    for (const GlobalRow& r : Rows()) {
        VirMainCont& c = g_controls[size_t(r.index)];
        c.InitializeMe(r.index, GlobalGroup, QString::fromLatin1(r.caption), r.left, r.top, r.width, r.height, 0, r.max,
                       r.kind, r.nrpn);
        c.DontChange = r.dontChange;
    }
}

bool SendGlobal(qint64 nrpn, qint64 value) {
    // A change that did not go out is not the instrument's: the panel keeps
    // showing the value it has, and the editor keeps the channel the
    // instrument listens on.
    if (Declarations::GONOT) return false;
    // The channel global goes out on the channel the instrument listens on
    // now; the editor follows it afterwards.
    Model::GlobalSender* out = Model::Globals();
    if (!out || !out->Send(nrpn, value)) return false;
    ApplyGlobal(nrpn, value);
    return true;
}

std::optional<int> ApplyGlobal(qint64 nrpn, qint64 value) {
    const std::optional<int> index = IndexOfNrpn(nrpn);
    if (!index) return std::nullopt;
    if (nrpn == MidiChannelNrpn) {
        if (Model::GlobalSender* out = Model::Globals()) out->FollowChannel(value);
    }
    PGlobals_Module::MAIN_PAR[size_t(*index)] = value;
    MprV()[size_t(*index)].setValue(value, false);
    return index;
}

}  // namespace GlobalControls
