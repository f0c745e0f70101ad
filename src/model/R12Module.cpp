#include "model/R12Module.h"

#include "model/R12ModuleTable.h"

namespace R12Module {

std::array<QorVirCont, ParCount> ParV;
std::array<int, ParCount + 1> PAMP{};
std::array<QString, GroupCount> GrpName;
std::array<QString, ShortGroupCount> GrpNameS;
bool PAR_SYNC = false;
bool PadLayer_SYNC = false;
std::array<PlayListClass, 4> PLAY_LIST;

namespace {
bool g_loaded = false;

// Positions whose NRPN is carried by a descriptor; PAMP alone cannot say,
// since it holds 0 both for NRPN 0 and for unused numbers.
std::array<bool, ParCount> g_nrpnUsed{};

constexpr int kLatchA = 422;
constexpr int kLatchB = 423;
constexpr int kFmMode = 64;
constexpr int kGlideMode = 72;

void initRow(const Table::Row& r, int topOverride = -1) {
    ParV[r.byte].InitializeMe(r.byte, r.group, QString::fromLatin1(r.caption), r.left,
                              topOverride >= 0 ? topOverride : r.top, r.width, r.height,
                              r.min, r.max, r.kind, r.text, r.nrpn);
}
}  // namespace

void ConstructPar() {

    GrpName.fill(QString());
    GrpName[1] = QStringLiteral("OSCILLATORS");
    GrpName[2] = QStringLiteral("CHARACTER");
    GrpName[3] = QStringLiteral("LOW PASS FILTER");
    GrpName[4] = QStringLiteral("HIGH PASS FILTER");
    GrpName[5] = QStringLiteral("VOLTAGE CONTROLLED AMPLIFIER");
    GrpName[6] = QStringLiteral("FEEDBACK");
    GrpName[7] = QStringLiteral("DELAY");
    GrpName[8] = QStringLiteral("LOW FREQUENCY OSCILLATORS");
    GrpName[9] = QStringLiteral("ENVELOPE 3");
    GrpName[10] = QStringLiteral("ENVELOPE 4");
    GrpName[11] = QStringLiteral("MODULATION");
    GrpName[12] = QStringLiteral("DISTORTION");
    GrpName[13] = QStringLiteral("UNISON");
    GrpName[14] = QStringLiteral("ARPEGGIATOR");
    GrpName[15] = QStringLiteral("SLIDERS");
    GrpName[16] = QStringLiteral("AB MODE");
    GrpName[41] = QStringLiteral("CLOCK");
    GrpName[51] = QStringLiteral("OSCILLATOR 1");
    GrpName[52] = QStringLiteral("OSCILLATOR 2");
    GrpName[53] = QStringLiteral("OSCILLATOR 3");
    GrpName[54] = QStringLiteral("OSCILLATOR 4");
    GrpName[55] = QStringLiteral("MIXER");
    GrpName[56] = QStringLiteral("GLIDE");
    GrpName[81] = QStringLiteral("LFO 1");
    GrpName[82] = QStringLiteral("LFO 2");
    GrpName[83] = QStringLiteral("LFO 3");
    GrpName[84] = QStringLiteral("LFO 4");

    GrpNameS.fill(QString());
    GrpNameS[1] = QStringLiteral("OSC");
    GrpNameS[2] = QStringLiteral("CHAR");
    GrpNameS[3] = QStringLiteral("LPF");
    GrpNameS[4] = QStringLiteral("HPF");
    GrpNameS[5] = QStringLiteral("VCA");
    GrpNameS[6] = QStringLiteral("FBCK");
    GrpNameS[7] = QStringLiteral("DLY");
    GrpNameS[8] = QStringLiteral("LFO");
    GrpNameS[9] = QStringLiteral("ENV3");
    GrpNameS[10] = QStringLiteral("ENV4");
    GrpNameS[11] = QStringLiteral("MOD");
    GrpNameS[12] = QStringLiteral("DIST");
    GrpNameS[13] = QStringLiteral("UNIS");
    GrpNameS[14] = QStringLiteral("ARP");
    GrpNameS[16] = QStringLiteral("ABM");

    // Every row but the two latches, in byte order. "FM Mode" sits below
    // "Glide Mode" on the oscillator panel: same left, 62 pixels lower.
    const auto rows = Table::LayerA();
    const Table::Row* glide = nullptr;
    for (const auto& r : rows)
        if (r.byte == kGlideMode)
            glide = &r;
    for (const auto& r : rows) {
        if (r.byte == kLatchA || r.byte == kLatchB)
            continue;
        if (r.byte == kFmMode && glide)
            initRow(r, int(glide->top - 16 + 62));
        else
            initRow(r);
    }

    // The characters of the layer-A name: printable range only.
    for (int i = 402; i <= 421; ++i) {
        ParV[i].Min = 32;
        ParV[i].Max = 120;
    }

    for (const auto& r : rows)
        if (r.byte == kLatchA || r.byte == kLatchB)
            initRow(r);
}

void Load_R12_Parameters() {
    for (auto& d : ParV)
        d = QorVirCont();

    ConstructPar();

    // Layer B: every layer-A parameter again, 512 higher in position and NRPN,
    // on the same rectangle.
    for (int i = 0; i <= 430; ++i) {
        const QorVirCont& a = ParV[i];
        if (!a.Visible)
            continue;
        ParV[i + LayerOffset].InitializeMe(i + LayerOffset, a.Group, a.Caption, a.Left, a.Top + 16,
                                           a.Width, a.Height, a.Min, a.Max, a.CntType, a.Param,
                                           a.NRPN + LayerOffset);
    }

    // NRPN map. Where two descriptors carry one number (the latches) the
    // higher position wins.
    PAMP.fill(0);
    g_nrpnUsed.fill(false);
    for (int j = 0; j < ParCount; ++j) {
        const QorVirCont& d = ParV[j];
        if (!d.Visible)
            continue;
        if (d.NRPN >= 0 && d.NRPN < ParCount) {
            PAMP[d.NRPN] = j;
            g_nrpnUsed[d.NRPN] = true;
        }
    }
    PAMP[0] = 0;
    g_loaded = true;
}

bool IsLoaded() { return g_loaded; }

QorVirCont* Descriptor(int pos) {
    if (pos < 0 || pos >= ParCount)
        return nullptr;
    return &ParV[pos];
}

bool IsParameter(int pos) {
    return pos >= 0 && pos < ParCount && ParV[pos].Visible;
}

std::optional<int> PositionOfNRPN(int nrpn) {
    if (nrpn < 0 || nrpn >= ParCount || !g_nrpnUsed[nrpn])
        return std::nullopt;
    return PAMP[nrpn];
}

qint64 ClampToRange(int pos, qint64 value) {
    if (pos < 0 || pos >= ParCount)
        return 0;
    return ParV[pos].Clamp(value);
}

}  // namespace R12Module
