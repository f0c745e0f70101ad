#include "panels/GlobalControls.h"

#include "core/Declarations.h"
#include "midi/KeyPianoState.h"
#include "midi/MIDI_Module.h"
#include "setupwin/MIDI_IO.h"

namespace Global_Module_06 {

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
    if (!MIDI_Module::Send_NRPN(nrpn, value)) return false;
    ApplyGlobal(nrpn, value);
    return true;
}

std::optional<int> ApplyGlobal(qint64 nrpn, qint64 value) {
    const std::optional<int> index = IndexOfNrpn(nrpn);
    if (!index) return std::nullopt;
    if (nrpn == MidiChannelNrpn) {
        set_MIDI_cH(value == 0 ? 0 : value - 1);
        // The chooser lists "All Channels" and channels 1-16; for a value
        // beyond them it shows the channel the editor now sends on.
        MIDI_IO::ShowGlobalChannel(value >= 0 && value <= 16 ? value : Key_Piano_Module::MIDI_CH + 1);
    }
    PGlobals_Module::MAIN_PAR[size_t(*index)] = value;
    MprV()[size_t(*index)].setValue(value, false);
    return index;
}

}  // namespace Global_Module_06
