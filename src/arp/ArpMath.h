#pragma once
// The arithmetic of the arpeggiator editor, free of widgets: where the 32
// steps of a layer live in the program image and under which NRPN numbers
// they travel, the geometry of the step canvases (columns, note rows,
// velocity bars, in the single precision they are laid out in), the texts of
// the caption rows and of the key column, the chord patterns, the three step
// adjusters, the hit test of the arpeggiator's knobs and the lowest note the
// window opens on.
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <array>
#include <optional>

namespace R12Module {
class ParamTable;
}

namespace ArpMath {

constexpr int Steps = 32;
constexpr int LayerOffset = 512;
constexpr int NoteBase = 306;      // step k's note: byte 306 + k, NRPN 301 + k
constexpr int VelocityBase = 338;  // step k's velocity: byte 338 + k, NRPN 333 + k
constexpr int NrpnShift = 5;
constexpr int NoNote = 128;        // what a reset step holds: no note
constexpr int ArpGroup = 14;

using StepValues = std::array<qint64, Steps>;

// Byte positions and NRPN numbers of step k (0-31) of layer 0 (A) or any
// other layer value (B).
int NotePosition(qint64 layer, int step);
int VelocityPosition(qint64 layer, int step);
inline int NrpnOf(int position) { return position - NrpnShift; }

// --- canvas geometry -------------------------------------------------------------
// Column width of `cols` columns over `width` pixels, in single precision.
float ColumnWidth(int width, int cols);
// Where column `step` starts: the integer part of step x that width.
int ColumnLeft(int step, int width, int cols);
// The width of a column's picture: the integer part of width / cols - 1, so
// a pixel or more of the background shows between columns.
int ColumnPictureWidth(int width, int cols);
// The step under x: the integer part of x / column width, held to 0..cols-1.
int ColumnAt(qint64 x, int width, int cols);
// Row height of `rows` note rows over `height` pixels, in single precision.
float RowHeight(int height, int rows);
// The note row under y counted from the bottom (0 the lowest), or -1 above
// or below the canvas (y = height is inside). Each row takes the band two
// pixels above its lines; the lowest two pixels belong to the bottom row.
int RowAt(qint64 y, int height, int rows);
// The velocity for y on bars `height` pixels high: 127 above, 0 below, one
// velocity a pixel from the top (127 - y).
int VelocityAt(qint64 y, int height);
// The height of the bar of a velocity: value x (height / 127 in single
// precision), taken in double precision and truncated.
int BarHeight(qint64 velocity, int height);
// The top pixel row of a note's cell in a column `rows` rows high with
// `offset` as the bottom note, or nothing when the note lies outside the
// rows shown (128 and above included).
struct NoteCell {
    int top = 0;
    int height = 0;
};
std::optional<NoteCell> CellOf(qint64 note, int offset, int rows, int height);

// --- texts --------------------------------------------------------------------------
// A caption of a step: in note mode the note name over the octave (or "*"
// alone, one line lower, for a step without a note, the octave line then
// kept as it was and not drawn); in number mode the value.
struct Caption {
    QString first;
    int firstBaseline = 13;
    QString second;          // empty: none
    int secondBaseline = 24;
    bool keepsSecond = false;  // "*": the octave line stays as it was, unseen
};
Caption CaptionOf(qint64 value, bool showNotes);

// The labels of the key column: for j = 0..rows, note rows + offset - j
// named at baseline j x row height - 2 (j = 0 falls above the column).
struct KeyLabel {
    qint64 note = 0;
    QString text;
    float baseline = 0;
};
QList<KeyLabel> KeyLabels(int height, int rows, int offset);

// The left edge of step number n (1-based) in the step-number row: two
// digits start 5 pixels further left.
float StepNumberLeft(int n, int width, int cols);

// --- chords ------------------------------------------------------------------------
// The chord list's rows, "Basic" to "Minor 7 (2)".
QStringList ChordNames();
// The 32 notes of a chord pattern laid over the notes: the first step's note
// is the base, each step with a note takes base + the pattern's offset
// (folded down an octave once when above 126), a step without a note (above
// 127) keeps its value. A result above 255 (a base without a note) is
// stored as a step without a note (128): no byte cut. An unknown pattern
// gives every step the base.
StepValues ChordNotes(int pattern, const StepValues& notes);

// --- step adjusters -----------------------------------------------------------------
// The neutral positions and ranges of the three adjusters.
constexpr int RotateNeutral = 0, RotateMax = 32;
constexpr int TransposeNeutral = 50, TransposeMax = 100;
constexpr int VelocityNeutral = 100, VelocityMax = 200;
// Step k takes what step (k + v) mod 32 held in the snapshot.
StepValues Rotated(const StepValues& snapshot, qint64 v);
// Every note of the snapshot moved by v - 50 semitones; a note pushed below
// 0 or above 127 shows no note (128) while it is out, and comes back when
// the thumb does; a step without a note in the snapshot keeps its value.
StepValues Transposed(const StepValues& snapshot, qint64 v);
// Every velocity of the snapshot moved by 100 - v, held to 0..127.
StepValues VelocityShifted(const StepValues& snapshot, qint64 v);

// --- the window's knobs --------------------------------------------------------------
// The byte positions of the arpeggiator group's controls of a layer (0 A, 1
// B), ascending: 256, 294-300 (B 768, 806-812) with the table as built.
QList<qint64> ArpControls(const R12Module::ParamTable& table, qint64 layer);
// The first control (in the list's order) whose rectangle holds (x, y),
// strictly inside on all four sides; -1 for none.
qint64 FindControl(const R12Module::ParamTable& table, const QList<qint64>& controls, qint64 x, qint64 y);
// Whether the editor of a layer (0 A, any other value B) shows the
// parameter applied at a byte position: an arpeggiator setting (group 14)
// of that layer. Step bytes have no such descriptor and are not followed.
bool Follows(const R12Module::ParamTable& table, qint64 index, qint64 layer);
// The note the grid's bottom row shows when the window loads the steps: the
// lowest note below 128 when it is below max, else max.
int OffsetForNotes(const StepValues& notes, int max);

}  // namespace ArpMath
