/*
 * Builds the table of parameter descriptors and answers lookups on it for the current model.
 * ParamTable::Load blanks the descriptors, fills layer A from the static rows, derives layer B
 * from the finished layer A and then builds the reverse NRPN map from both, so each stage needs
 * the one before it. The facades and lookup functions reach the table through Model::Current() on
 * every call and keep no reference of their own. The Visible flag of a descriptor admits it to the
 * layer copy, the map and IsParameter.
 */
#include "model/R12Module.h"

#include "model/ModelState.h"
#include "model/R12ModuleTable.h"

namespace R12Module {

namespace {

constexpr int kLatchA = 422;
constexpr int kLatchB = 423;
constexpr int kFmMode = 64;
constexpr int kGlideMode = 72;

void initRow(ParamTable& t, const Table::Row& r, int topOverride = -1) {
    t.Descriptors[size_t(r.byte)].InitializeMe(r.byte, r.group, QString::fromLatin1(r.caption), r.left,
                                               topOverride >= 0 ? topOverride : r.top, r.width, r.height,
                                               r.min, r.max, r.kind, r.text, r.nrpn);
}

ParamTable& table() { return Model::Current().Params(); }

}  // namespace


// Does no range check: a negative pos becomes a huge size_t, so callers must stay within 0-1023.
ParameterControl& DescriptorsFacade::operator[](qsizetype pos) const { return table().Descriptors[size_t(pos)]; }
ParameterControl* DescriptorsFacade::begin() const { return table().Descriptors.data(); }
ParameterControl* DescriptorsFacade::end() const { return table().Descriptors.data() + ParCount; }
int NrpnMapFacade::operator[](qsizetype nrpn) const { return table().Pamp[size_t(nrpn)]; }
Playlist& PlayListsFacade::operator[](qsizetype n) const { return Model::Current().PlayLists()[size_t(n)]; }
Playlist* PlayListsFacade::begin() const { return Model::Current().PlayLists().data(); }
Playlist* PlayListsFacade::end() const { return Model::Current().PlayLists().data() + 4; }

bool& PAR_SYNC() { return Model::Current().Run.ParSync; }
bool& PadLayer_SYNC() { return Model::Current().Run.PadSync; }

void ConstructPar(ParamTable& t) {
    // Every row but the two latches, in byte order. "FM Mode" sits below
    // "Glide Mode" on the oscillator panel: same left, 62 pixels lower.
    const auto rows = Table::LayerA();
    // Found in a pass of its own: the rows run in byte order, so row 64 is reached before row 72.
    const Table::Row* glide = nullptr;
    for (const auto& r : rows)
        if (r.byte == kGlideMode) glide = &r;
    for (const auto& r : rows) {
        if (r.byte == kLatchA || r.byte == kLatchB) continue;
        if (r.byte == kFmMode && glide)
            initRow(t, r, int(glide->top - 16 + 62));
        else
            initRow(t, r);
    }

    // The characters of the layer-A name: printable range only.
    for (int i = 402; i <= 421; ++i) {
        // Only the range is set here; Visible is left alone, so this does not turn a name byte
        // into a parameter.
        t.Descriptors[size_t(i)].Min = 32;
        t.Descriptors[size_t(i)].Max = 120;
    }

    for (const auto& r : rows)
        if (r.byte == kLatchA || r.byte == kLatchB) initRow(t, r);
}

void ParamTable::Load() {
    for (auto& d : Descriptors) d = ParameterControl();

    ConstructPar(*this);

    // Layer B: every layer-A parameter again, 512 higher in position and NRPN,
    // on the same rectangle.
    for (int i = 0; i <= 430; ++i) {
        const ParameterControl& a = Descriptors[size_t(i)];
        if (!a.Visible) continue;
        // InitializeMe takes 16 off the top it is given and a.Top is already reduced, hence the +
        // 16: Pitch is passed 40 and keeps 24, and its layer-B twin is passed 40 again.
        Descriptors[size_t(i + LayerOffset)].InitializeMe(i + LayerOffset, a.Group, a.Caption, a.Left, a.Top + 16,
                                                          a.Width, a.Height, a.Min, a.Max, a.CntType, a.Param,
                                                          a.NRPN + LayerOffset);
    }

    // NRPN map. Where two descriptors carry one number (the latches) the
    // higher position wins.
    Pamp.fill(0);
    NrpnUsed.fill(false);
    for (int j = 0; j < ParCount; ++j) {
        const ParameterControl& d = Descriptors[size_t(j)];
        if (!d.Visible) continue;
        if (d.NRPN >= 0 && d.NRPN < ParCount) {
            // j ascends, so a later descriptor simply overwrites an earlier one; the direction of
            // the loop decides which latch is found.
            Pamp[size_t(d.NRPN)] = j;
            NrpnUsed[size_t(d.NRPN)] = true;
        }
    }
    Pamp[0] = 0;
    Loaded = true;
}

void Load_R12_Parameters() { table().Load(); }

bool IsLoaded() { return table().Loaded; }

bool IsParameter(int pos) { return pos >= 0 && pos < ParCount && table().Descriptors[size_t(pos)].Visible; }

std::optional<int> PositionOfNRPN(int nrpn) {
    const ParamTable& t = table();
    if (nrpn < 0 || nrpn >= ParCount || !t.NrpnUsed[size_t(nrpn)]) return std::nullopt;
    return t.Pamp[size_t(nrpn)];
}

qint64 ClampToRange(int pos, qint64 value) {
    if (pos < 0 || pos >= ParCount) return 0;
    return table().Descriptors[size_t(pos)].Clamp(value);
}

QList<int> GroupPositions(int layer, int group) {
    QList<int> list;
    const ParamTable& t = table();
    const int offset = LayerOffset * layer;
    // Membership is read from the layer-A half for either layer: position 0 in group 1 is listed
    // as 0 for layer 0 and as 512 for layer 1.
    for (int i = 0; i < LayerOffset; ++i)
        if (t.Descriptors[size_t(i)].Group == group) list.append(i + offset);
    return list;
}

}  // namespace R12Module
