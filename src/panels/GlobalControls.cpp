#include "panels/GlobalControls.h"


namespace GlobalControls {

using namespace GlobalTable;

namespace {
// A global's value taken: into the store and onto its control; the MIDI
// channel's also moves the editor's own channel.
void apply(const Parts& parts, GlobalParameterControl& control, int index, qint64 nrpn, qint64 value) {
    if (nrpn == MidiChannelNrpn) parts.out.FollowChannel(value);
    parts.values[size_t(index)] = value;
    control.setValue(value);
}
}  // namespace

void ConstructMain(Controls& controls) {
    controls = {};
    for (const GlobalRow& r : Rows()) {
        GlobalParameterControl& c = controls[size_t(r.index)];
        c.InitializeMe(r.index, GlobalGroup, QString::fromLatin1(r.caption), r.left, r.top, r.width, r.height, 0, r.max,
                       r.kind, r.nrpn);
        c.DontChange = r.dontChange;
    }
}

bool SendGlobal(const Parts& parts, GlobalParameterControl& control, qint64 value) {
    // A change that did not go out is not the instrument's: the panel keeps
    // showing the value it has, and the editor keeps the channel the
    // instrument listens on.
    if (parts.loading.On) return false;
    const qint64 nrpn = control.NRPN;
    const std::optional<int> index = IndexOfNrpn(nrpn);
    // The channel global goes out on the channel the instrument listens on
    // now; the editor follows it afterwards.
    if (!parts.out.Send(nrpn, value)) return false;
    if (index) apply(parts, control, *index, nrpn, value);
    return true;
}

std::optional<int> ApplyGlobal(const Parts& parts, Controls& controls, qint64 nrpn, qint64 value) {
    const std::optional<int> index = IndexOfNrpn(nrpn);
    if (!index) return std::nullopt;
    apply(parts, controls[size_t(*index)], *index, nrpn, value);
    return index;
}

}  // namespace GlobalControls
