/*
 * Holds the fixed table that ties each global parameter's control to its index and NRPN number,
 * and gives access to the values themselves. The lookups scan the constant table and change
 * nothing, so the pointers and spans they hand out stay valid for the whole run. The values live
 * apart from it, in the current model's run state, where bytes are stored by position.
 */
#include "model/GlobalParams.h"

#include <algorithm>

#include "core/R12Sysex.h"
#include "model/ModelState.h"

namespace GlobalTable {

namespace {
// Three rows of controls with tops 30, 170 and 310, in columns 100 pixels
// apart. "MIDI Out" closes the third row: at the end of the first it would
// reach 1,000 pixels, past the main window's edit area (958 wide at the
// window's first size).
constexpr std::array<GlobalRow, 23> Table{{
    {0, "Transpose", 20, 30, 80, 65, 24, Knob, 1025, false},
    {1, "Master Tune", 120, 30, 80, 65, 100, Knob, 1024, false},
    {2, "MIDI Channel", 220, 30, 90, 22, 17, ValueBox, 1026, false},
    {3, "MIDI Clock", 320, 30, 80, 22, 3, ValueBox, 1027, false},
    {4, "Clock Port", 420, 30, 80, 22, 1, ValueBox, 1028, false},
    {5, "Param Xmit", 520, 30, 80, 28, 2, ValueBox, 1029, false},
    {6, "Param Recv", 620, 30, 80, 28, 2, ValueBox, 1030, true},
    {7, "MIDI Control", 720, 30, 80, 38, 1, OnOff, 1031, true},
    {8, "MIDI SysEx", 820, 30, 80, 28, 1, ValueBox, 1032, true},
    {9, "MIDI Out", 520, 310, 80, 17, 3, ValueBox, 1033, true},
    {10, "Local Control", 20, 170, 80, 20, 1, ValueBox, 1035, false},
    {11, "Seq Jack", 120, 170, 80, 28, 3, ValueBox, 1039, false},
    {12, "Pot Mode:", 220, 170, 80, 32, 2, ValueBox, 1037, false},
    {13, "Sustain +/-:", 310, 170, 100, 28, 3, ValueBox, 1040, false},
    {14, "Alt. Tunings", 420, 170, 180, 28, 16, ValueBox, 1044, false},
    {15, "Vel Responce", 620, 170, 80, 28, 7, ValueBox, 1041, false},
    {16, "AT Responce", 720, 170, 80, 28, 9, ValueBox, 1042, false},
    {17, "Stereo / Mono", 820, 170, 80, 28, 3, ValueBox, 1043, false},
    {20, "Master PB", 20, 310, 80, 65, 95, Knob, 1046, false},
    {21, "Voice PB", 120, 310, 80, 65, 95, Knob, 1047, false},
    {22, "Y-Axis Dest", 220, 310, 80, 28, 3, ValueBox, 1048, false},
    {23, "Y-Axis Mode", 320, 310, 80, 28, 3, ValueBox, 1049, false},
    {24, "Vintage On/Off", 420, 310, 80, 38, 1, OnOff, 1050, false},
}};
// Checking the last row covers the whole table only while the rows stay in ascending order of
// index.
static_assert(Table.back().index < Slots);
}  // namespace

std::span<const GlobalRow> Rows() { return Table; }

const GlobalRow* RowOfIndex(qint64 index) {
    // Searches by the index field because it is not the array position: 18 and 19 have no row, so
    // index 20 sits at position 18.
    const auto it = std::find_if(Table.begin(), Table.end(), [index](const GlobalRow& r) { return r.index == index; });
    return it == Table.end() ? nullptr : &*it;
}

// The numbers don't follow the indexes, so no subtraction can replace the search: 1025 gives 0,
// 1024 gives 1. A number without a row gives nullopt.
std::optional<int> IndexOfNrpn(qint64 nrpn) {
    const auto it = std::find_if(Table.begin(), Table.end(), [nrpn](const GlobalRow& r) { return r.nrpn == nrpn; });
    if (it == Table.end()) return std::nullopt;
    return it->index;
}

}  // namespace GlobalTable

namespace GlobalValues {

// Asks for the current model on every call, so a write through the returned reference lands in the
// model current at that moment.
qint64& GlobalsFacade::operator[](qsizetype index) const { return Model::Current().Run.Globals[size_t(index)]; }

void Store(QByteArrayView values) {
    // Surplus bytes are ignored; a shorter input leaves the remaining globals as they were.
    const qsizetype n = std::min<qsizetype>(values.size(), R12Sysex::GlobalCount);
    // Without the cast, a byte such as 0xFF would be stored as -1 where char is signed, instead of
    // 255.
    for (qsizetype i = 0; i < n; ++i) MAIN_PAR[size_t(i)] = quint8(values[i]);
}


}  // namespace GlobalValues
