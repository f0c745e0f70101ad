#pragma once
// The parameter table: one descriptor for each of the 1024 byte positions of
// the program image, the map from NRPN numbers back to byte positions, the
// group names, the layer-sync switches and the four playlists.
#include <QString>
#include <array>
#include <optional>

#include "model/PlayList.h"
#include "model/QorVirCont.h"

namespace R12Module {

constexpr int ParCount = 1024;       // byte positions 0-1023
constexpr int LayerOffset = 512;     // layer B = layer A + 512 (position and NRPN)
constexpr int LayerParameters = 249; // parameters of one layer
constexpr int GroupCount = 131;      // GrpName indexes 0-130
constexpr int ShortGroupCount = 31;  // GrpNameS indexes 0-30

// Entry i describes byte position i. A position that is no parameter keeps a
// plain descriptor: Visible false, Group 0, NRPN 0, empty caption, range 0-0
// (the layer-A name bytes 402-421 carry the range 32-120).
extern std::array<QorVirCont, ParCount> ParV;
// NRPN number (0-1024) to byte position. A number that no descriptor carries
// holds 0 here, like NRPN 0 itself; use PositionOfNRPN to tell them apart.
extern std::array<int, ParCount + 1> PAMP;
// Group number (0-130) to group name; unnamed groups are empty.
extern std::array<QString, GroupCount> GrpName;
// Group number (0-30) to short group name ("OSC", "LPF" ...).
extern std::array<QString, ShortGroupCount> GrpNameS;

// The layer-sync switches: while either is true an edit of positions 0-299
// or 512-811 is applied to both layers. Never both true.
extern bool PAR_SYNC;
extern bool PadLayer_SYNC;

// The instrument's four playlists.
extern std::array<PlayListClass, 4> PLAY_LIST;

// Builds the whole table (both layers, the NRPN map, the group names) and
// sets the NRPN receiver to "no number received". Called once at start-up,
// before any panel installs a descriptor's OnValueChanged hook: a second call
// rebuilds the same table from blank descriptors, hooks and values cleared.
void Load_R12_Parameters();
// Fills the group names and the layer-A descriptors (part of the build).
void ConstructPar();

// True once the table has been built.
bool IsLoaded();

// The descriptor of a byte position, or nullptr outside 0-1023.
QorVirCont* Descriptor(int pos);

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
