/*
 * Pure functions without state that turn steps into byte positions, pixels into steps, notes and
 * velocities and back, and one set of 32 step values into another. The canvases draw and hit-test
 * through the same column and row sizes, so a change to one formula has to be matched in its
 * counterpart. The chord, rotate, transpose and velocity functions read one array and return a new
 * one, so calling them again with another adjuster position on the same snapshot adds up no error.
 * Note values above 127 mean a step without a note, and the chord and transpose functions pass
 * them through unchanged.
 */
#include "arp/ArpMath.h"

#include <algorithm>
#include <cmath>

#include "model/CaptionModule.h"
#include "model/R12Module.h"

namespace ArpMath {

namespace {
qint64 layerShift(qint64 layer) { return layer != 0 ? LayerOffset : 0; }

// The chord patterns: one cycle of semitone offsets each, laid from step 0
// while its start is at most the bound.
struct Chord {
    // Shorter patterns leave the tail at zero; length tells how many entries count.
    std::array<int, 6> cycle;
    int length;
    // The bound limits where a cycle may start, not where it ends. Major starts at 0, 3, up to 18
    // and fills steps 0 to 20, so steps 21 to 31 get offset 0 and sound the base note.
    int bound;
};
constexpr std::array<Chord, 9> kChords{{
    {{0, 4}, 2, 40},               // Basic
    {{0, 4, 7}, 3, 20},            // Major
    {{0, 3, 7}, 3, 20},            // Minor
    {{0, 7, 12, 16, 19}, 5, 20},   // Major(2)
    {{0, 7, 12, 15, 19}, 5, 20},   // Minor(2)
    {{0, 4, 7, 10}, 4, 20},        // Major 7
    {{0, 3, 7, 10}, 4, 20},        // Minor 7
    {{0, 7, 10, 12, 16, 19}, 6, 20},  // Major 7 (2)
    {{0, 7, 10, 12, 15, 19}, 6, 20},  // Minor 7 (2)
}};
// Must exceed the highest index a pattern writes, which can lie past the 32 steps: Basic starts
// its last cycle at 40 and writes index 41.
constexpr int OffsetTableSize = 101;
constexpr int HighestStepByte = 255;
constexpr int HighestNote = 127;
constexpr int FoldAbove = 126;
constexpr int Octave = 12;
}  // namespace

int NotePosition(qint64 layer, int step) { return int(NoteBase + step + layerShift(layer)); }
int VelocityPosition(qint64 layer, int step) { return int(VelocityBase + step + layerShift(layer)); }

float ColumnWidth(int width, int cols) { return cols > 0 ? float(width) / float(cols) : 0.0f; }

// Truncates the product instead of adding up whole widths, so rounding does not build up across
// the row: 500 pixels over 32 columns give 15.625 each, and step 3 starts at 46.
int ColumnLeft(int step, int width, int cols) {
    return int(std::trunc(double(step) * double(ColumnWidth(width, cols))));
}

int ColumnPictureWidth(int width, int cols) {
    return std::max(0, int(std::trunc(ColumnWidth(width, cols) - 1.0f)));
}

int ColumnAt(qint64 x, int width, int cols) {
    if (cols <= 0) return 0;
    const float c = ColumnWidth(width, cols);
    const double k = c > 0 ? std::trunc(double(x) / double(c)) : 0.0;
    // A pointer left or right of the canvas gives the edge column, so a drag that leaves sideways
    // goes on editing the first or last step.
    return int(std::clamp(k, 0.0, double(cols - 1)));
}

float RowHeight(int height, int rows) { return rows > 0 ? float(height) / float(rows) : 0.0f; }

int RowAt(qint64 y, int height, int rows) {
    if (y > height || y < 0) return -1;
    const double h = RowHeight(height, rows);
    // Walks the row boundaries from the top. With 24 rows on 240 pixels the boundaries are -2, 8,
    // 18 and so on: y = 7 gives row 23, y = 8 gives row 22, and y = 238 to 240 pass every boundary
    // and fall out of the loop as row 0.
    for (int i = 0; i <= rows; ++i) {
        const double boundary = std::trunc(double(i) * h - 2.0);
        if (double(y) < boundary) return std::clamp(rows - i, 0, HighestNote);
    }
    return 0;
}

int VelocityAt(qint64 y, int height) {
    if (y > height) return 0;
    if (y < 0) return HighestNote;
    // The floor matters on canvases higher than 127 pixels, where y = 130 would otherwise give -3.
    return int(std::max<qint64>(0, HighestNote - y));
}

int BarHeight(qint64 velocity, int height) {
    const float s = float(double(height) / 127.0);
    return int(std::trunc(static_cast<double>(velocity) * s));
}

std::optional<NoteCell> CellOf(qint64 note, int offset, int rows, int height) {
    // r counts from the top while notes count from the bottom: with offset 36 and 24 rows, note 36
    // lands in r = 23 and note 59 in r = 0.
    const qint64 r = rows - (note - offset) - 1;
    if (r < 0 || r >= rows) return std::nullopt;
    const double h = RowHeight(height, rows);
    // The two pixels keep the row's upper line visible above the cell. At 10 pixels a row, r = 23
    // fills 232 to 239 under the line at 230.
    const int top = int(std::trunc(double(r) * h + 2.0));
    const int bottom = int(std::trunc(double(r + 1) * h));
    if (bottom <= top) return std::nullopt;
    return NoteCell{top, bottom - top};
}

Caption CaptionOf(qint64 value, bool showNotes) {
    Caption c;
    if (!showNotes) {
        c.first = QString::number(value);
        return c;
    }
    if (value > HighestNote) {
        c.first = QStringLiteral("*");
        c.firstBaseline = 16;
        c.keepsSecond = true;
        return c;
    }
    c.first = CaptionModule::KeyListColNote(value);
    c.second = CaptionModule::KeyListColNum(value);
    return c;
}

QList<KeyLabel> KeyLabels(int height, int rows, int offset) {
    QList<KeyLabel> labels;
    const float rowHeight = float(double(height) / double(std::max(rows, 1)));
    for (int j = 0; j <= rows; ++j) {
        const qint64 note = qint64(rows) + offset - j;
        labels.append({note, CaptionModule::KeyListCol(note), float(j) * rowHeight - 2.0f});
    }
    return labels;
}

float StepNumberLeft(int n, int width, int cols) {
    const float w = ColumnWidth(width, cols);
    return float(n - 1) * w + (n <= 10 ? 8.0f : 3.0f);
}

QStringList ChordNames() {
    return {QStringLiteral("Basic"),    QStringLiteral("Major"),   QStringLiteral("Minor"),
            QStringLiteral("Major(2)"), QStringLiteral("Minor(2)"), QStringLiteral("Major 7"),
            QStringLiteral("Minor 7"),  QStringLiteral("Major 7 (2)"), QStringLiteral("Minor 7 (2)")};
}

StepValues ChordNotes(int pattern, const StepValues& notes) {
    std::array<int, OffsetTableSize> offsets{};
    if (pattern >= 0 && pattern < int(kChords.size())) {
        const Chord& chord = kChords[size_t(pattern)];
        // Index 0 of each cycle is skipped because it is 0 in every pattern and the table starts
        // zeroed.
        for (int k = 0; k <= chord.bound; k += chord.length)
            for (int m = 1; m < chord.length; ++m) offsets[size_t(k + m)] = chord.cycle[size_t(m)];
    }
    const qint64 base = notes[0];
    StepValues out{};
    for (int j = 0; j < Steps; ++j) {
        const qint64 current = notes[size_t(j)];
        if (current > HighestNote) {
            out[size_t(j)] = current;
            continue;
        }
        qint64 n = base + offsets[size_t(j)];
        // The fold starts at 127 itself, so a base of 127 becomes 115 even at offset 0. It is done
        // once: 120 + 19 = 139 gives 127.
        if (n > FoldAbove) n -= Octave;
        // Beyond a byte: no note rather than a value cut to its low bits.
        out[size_t(j)] = n > HighestStepByte ? NoNote : n;
    }
    return out;
}

StepValues Rotated(const StepValues& snapshot, qint64 v) {
    StepValues out{};
    for (int k = 0; k < Steps; ++k) {
        // The second modulo keeps the index in range for a negative v, where % yields a negative
        // remainder: k = 0 and v = -1 give 31. v = 32 returns the snapshot, like v = 0.
        const qint64 s = ((k + v) % Steps + Steps) % Steps;
        out[size_t(k)] = snapshot[size_t(s)];
    }
    return out;
}

StepValues Transposed(const StepValues& snapshot, qint64 v) {
    StepValues out{};
    for (int i = 0; i < Steps; ++i) {
        const qint64 note = snapshot[size_t(i)];
        if (note > HighestNote) {
            out[size_t(i)] = note;
            continue;
        }
        // With v = 62 the shift is 12 semitones up: 60 becomes 72, while 120 would be 132 and
        // turns into no note.
        const qint64 d = note + v - TransposeNeutral;
        out[size_t(i)] = d < 0 || d > HighestNote ? NoNote : d;
    }
    return out;
}

StepValues VelocityShifted(const StepValues& snapshot, qint64 v) {
    StepValues out{};
    for (int i = 0; i < Steps; ++i)
        out[size_t(i)] = std::clamp<qint64>(snapshot[size_t(i)] + VelocityNeutral - v, 0, HighestNote);
    return out;
}

QList<qint64> ArpControls(const R12Module::ParamTable& table, qint64 layer) {
    QList<qint64> controls;
    // Only layer A's descriptors are searched; layer B's positions are the same ones plus 512,
    // which relies on both halves of the table having the same layout.
    for (int i = 0; i < LayerOffset; ++i)
        if (table.Descriptors[size_t(i)].Group == ArpGroup) controls.append(i + layerShift(layer));
    return controls;
}

qint64 FindControl(const R12Module::ParamTable& table, const QList<qint64>& controls, qint64 x, qint64 y) {
    for (qint64 index : controls) {
        if (index < 0 || index >= R12Module::ParCount) continue;
        const ParameterControl& d = table.Descriptors[size_t(index)];
        if (d.Left < x && x < d.Left + d.Width && d.Top < y && y < d.Top + d.Height) return index;
    }
    return -1;
}

bool Follows(const R12Module::ParamTable& table, qint64 index, qint64 layer) {
    if (index < 0 || index >= R12Module::ParCount) return false;
    if (table.Descriptors[size_t(index)].Group != ArpGroup) return false;
    // The position alone decides the layer: 806 is at or above 512, so it matches any nonzero
    // layer and never layer 0.
    return (index >= LayerOffset) == (layer != 0);
}

int OffsetForNotes(const StepValues& notes, int max) {
    // Starting at 127 makes a layer without any note fall through to max, as long as max is not
    // above 127.
    qint64 low = HighestNote;
    for (qint64 note : notes)
        if (note < low && note <= HighestNote) low = note;
    return low < max ? int(low) : max;
}

}  // namespace ArpMath
