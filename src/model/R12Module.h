#pragma once
// The parameter table: one descriptor for each of the 1024 byte positions of
// the program image, the map from NRPN numbers back to byte positions, the
// group names, the layer-sync switches and the four playlists.
#include <QList>
#include <QString>
#include <array>
#include <optional>

#include "model/PlayList.h"
#include "model/ParameterControl.h"

namespace R12Module {

constexpr int ParCount = 1024;       // byte positions 0-1023
constexpr int LayerOffset = 512;     // layer B = layer A + 512 (position and NRPN)
constexpr int LayerParameters = 249; // parameters of one layer
constexpr int GroupCount = 131;      // GrpName indexes 0-130
constexpr int ShortGroupCount = 31;  // GrpNameS indexes 0-30

// The parameter table of a run: entry i of Descriptors describes byte
// position i. A position that is no parameter keeps a plain descriptor:
// Visible false, Group 0, NRPN 0, empty caption, range 0-0 (the layer-A name
// bytes 402-421 carry the range 32-120). The descriptors also hold what their
// controls show, so each run (each root) has a table of its own.
class ParamTable {
public:
    std::array<ParameterControl, ParCount> Descriptors;
    // NRPN number (0-1024) to byte position; 0 for a number no descriptor
    // carries, like NRPN 0 itself (PositionOfNRPN tells them apart).
    std::array<int, ParCount + 1> Pamp{};
    // Numbers a descriptor carries.
    std::array<bool, ParCount> NrpnUsed{};
    bool Loaded = false;
    // The descriptor of a byte position; nullptr outside the table.
    ParameterControl* At(qint64 pos) { return pos >= 0 && pos < ParCount ? &Descriptors[size_t(pos)] : nullptr; }
    const ParameterControl* At(qint64 pos) const { return pos >= 0 && pos < ParCount ? &Descriptors[size_t(pos)] : nullptr; }

    // Builds the whole table: both layers, the NRPN map. A second call
    // rebuilds the same table from blank descriptors, hooks and values
    // cleared.
    void Load();
};

// The descriptors of the running editor's table (Model::Current().Params()):
// ParV[i] is the descriptor of byte position i.
struct DescriptorsFacade {
    ParameterControl& operator[](qsizetype pos) const;
    ParameterControl* begin() const;
    ParameterControl* end() const;
    static constexpr qsizetype size() { return ParCount; }
};
inline constexpr DescriptorsFacade ParV{};
// NRPN number (0-1024) to byte position, read only.
struct NrpnMapFacade {
    int operator[](qsizetype nrpn) const;
};
inline constexpr NrpnMapFacade PAMP{};
// Group number (0-130) to group name; unnamed groups are empty.
inline constexpr std::array<QLatin1StringView, GroupCount> GrpName = [] {
    std::array<QLatin1StringView, GroupCount> n{};
    n[1] = QLatin1StringView("OSCILLATORS");
    n[2] = QLatin1StringView("CHARACTER");
    n[3] = QLatin1StringView("LOW PASS FILTER");
    n[4] = QLatin1StringView("HIGH PASS FILTER");
    n[5] = QLatin1StringView("VOLTAGE CONTROLLED AMPLIFIER");
    n[6] = QLatin1StringView("FEEDBACK");
    n[7] = QLatin1StringView("DELAY");
    n[8] = QLatin1StringView("LOW FREQUENCY OSCILLATORS");
    n[9] = QLatin1StringView("ENVELOPE 3");
    n[10] = QLatin1StringView("ENVELOPE 4");
    n[11] = QLatin1StringView("MODULATION");
    n[12] = QLatin1StringView("DISTORTION");
    n[13] = QLatin1StringView("UNISON");
    n[14] = QLatin1StringView("ARPEGGIATOR");
    n[15] = QLatin1StringView("SLIDERS");
    n[16] = QLatin1StringView("AB MODE");
    n[41] = QLatin1StringView("CLOCK");
    n[51] = QLatin1StringView("OSCILLATOR 1");
    n[52] = QLatin1StringView("OSCILLATOR 2");
    n[53] = QLatin1StringView("OSCILLATOR 3");
    n[54] = QLatin1StringView("OSCILLATOR 4");
    n[55] = QLatin1StringView("MIXER");
    n[56] = QLatin1StringView("GLIDE");
    n[81] = QLatin1StringView("LFO 1");
    n[82] = QLatin1StringView("LFO 2");
    n[83] = QLatin1StringView("LFO 3");
    n[84] = QLatin1StringView("LFO 4");
    return n;
}();
// Group number (0-30) to short group name ("OSC", "LPF" ...).
inline constexpr std::array<QLatin1StringView, ShortGroupCount> GrpNameS = [] {
    std::array<QLatin1StringView, ShortGroupCount> n{};
    n[1] = QLatin1StringView("OSC");
    n[2] = QLatin1StringView("CHAR");
    n[3] = QLatin1StringView("LPF");
    n[4] = QLatin1StringView("HPF");
    n[5] = QLatin1StringView("VCA");
    n[6] = QLatin1StringView("FBCK");
    n[7] = QLatin1StringView("DLY");
    n[8] = QLatin1StringView("LFO");
    n[9] = QLatin1StringView("ENV3");
    n[10] = QLatin1StringView("ENV4");
    n[11] = QLatin1StringView("MOD");
    n[12] = QLatin1StringView("DIST");
    n[13] = QLatin1StringView("UNIS");
    n[14] = QLatin1StringView("ARP");
    n[16] = QLatin1StringView("ABM");
    return n;
}();

// The layer-sync switches of the running editor: while either is true an
// edit of positions 0-299 or 512-811 is applied to both layers. Never both
// true (set them with set_PAR_SYNC and set_PAD_SYNC).
bool& PAR_SYNC();
bool& PadLayer_SYNC();

// The instrument's four playlists.
struct PlayListsFacade {
    Playlist& operator[](qsizetype n) const;
    Playlist* begin() const;
    Playlist* end() const;
    static constexpr qsizetype size() { return 4; }
};
inline constexpr PlayListsFacade PLAY_LIST{};

// The byte positions of a group in one layer (0 A, 1 B), ascending, from the
// running table; empty before the table is built.
QList<int> GroupPositions(int layer, int group);

// Builds the running editor's table (ParamTable::Load). Called once at
// start-up, before any panel installs a descriptor's OnValueChanged hook.
void Load_R12_Parameters();
// Fills the layer-A descriptors of a table (part of the build).
void ConstructPar(ParamTable& table);

// True once the table has been built.
bool IsLoaded();

// True when the byte position is a parameter of the table.
bool IsParameter(int pos);

// The byte position an NRPN number names, or nothing when no descriptor
// carries the number (a number outside 0-1023 included). NRPN 511 names 423
// and 1023 names 935, the second of the two "Latch" rows of each layer.
std::optional<int> PositionOfNRPN(int nrpn);

// A value clamped to the range of the descriptor at a byte position (lowered
// to Max, then raised to Min). A position outside 0-1023 gives 0.
qint64 ClampToRange(int pos, qint64 value);

}  // namespace R12Module
