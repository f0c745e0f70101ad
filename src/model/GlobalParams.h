#pragma once
// The instrument's global parameters, which belong to no program: the table
// of the 23 globals the global settings panel shows (caption, place on the
// panel, range, control kind, NRPN number) and the store of their last known
// values. One index links both: global i is row i of the table, MAIN_PAR[i]
// in the store and byte 4 + i of the global-parameter dump.
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>
#include <array>
#include <optional>
#include <span>

namespace GlobalTable {

// Control kinds of the global controls.
enum GlobalKind : qint64 {
    ValueBox = 0,    // value in a box; a click on its top strip opens the value menu
    Knob = 3,
    OnOff = 1111,    // an on/off switch drawn with the LED pictures
};

// The group number that marks a global control in use.
constexpr qint64 GlobalGroup = 77;
// Slots of the control table (0-40); the rows below use 23 of them.
constexpr int Slots = 41;

struct GlobalRow {
    int index;           // slot in the control table and in MAIN_PAR
    const char* caption;
    int left, top, width, height;  // in the panel's coordinates
    int max;             // every global starts at 0
    qint64 kind;         // GlobalKind
    int nrpn;
    bool dontChange;     // the panel shows it but lets nobody change it
};

// The 23 globals in ascending index order (0-17, 20-24).
std::span<const GlobalRow> Rows();
// The row of a slot; nullptr for a slot no global uses.
const GlobalRow* RowOfIndex(qint64 index);
// The slot of a global's NRPN number; none for a number no global carries
// (1034, 1036, 1038, 1045 among them).
std::optional<int> IndexOfNrpn(qint64 nrpn);

// The NRPN number of the MIDI channel global (slot 2): 0 all channels, 1-16.
constexpr int MidiChannelNrpn = 1026;
constexpr int MidiChannelIndex = 2;

}  // namespace GlobalTable

namespace GlobalValues {

constexpr int Size = 51;
// The last known value of each global in the running editor, 0 until the
// instrument tells (Model::State::Globals).
struct GlobalsFacade {
    qint64& operator[](qsizetype index) const;
    static constexpr qsizetype size() { return Size; }
};
inline constexpr GlobalsFacade MAIN_PAR{};

// Stores the values of a global dump in order from index 0 (at most 42 are
// looked at); entries not carried keep their values.
void Store(QByteArrayView values);

}  // namespace GlobalValues
