// The arpeggiator editor's arithmetic without a display: the canvases' hit
// tests and scales, captions and key labels, the knobs' hit test, the chord
// golden table, the adjusters and the offset the window opens on.
#include <gtest/gtest.h>

#include "arp/ArpMath.h"
#include "model/R12Module.h"

namespace {

using ArpMath::StepValues;

StepValues filled(qint64 v) {
    StepValues s{};
    s.fill(v);
    return s;
}

TEST(ArpGeometry, RowUnderThePointerOfTheEditorsGrid) {
    // 36 rows over 400 pixels with the bottom row at note 36.
    const struct {
        qint64 y;
        int row;
    } cases[] = {
        {0, 35},    // the top band: note 71
        {8, 35},
        {9, 34},    // two pixels above the second row's line
        {398, 0},   // the lowest two pixels: note 36
        {399, 0},
        {400, 0},   // y = H is inside
        {401, -1},  // below: nothing
        {-1, -1},   // above: nothing
    };
    for (const auto& c : cases) EXPECT_EQ(ArpMath::RowAt(c.y, 400, 36), c.row) << c.y;
    EXPECT_EQ(ArpMath::RowAt(0, 400, 36) + 36, 71);
}

TEST(ArpGeometry, ColumnUnderThePointerHeldToTheSteps) {
    const struct {
        qint64 x;
        int width, col;
    } cases[] = {
        {-5, 736, 0}, {0, 736, 0}, {22, 736, 0}, {23, 736, 1}, {735, 736, 31}, {900, 736, 31},
        {22, 720, 0}, {23, 720, 1}, {45, 720, 2},  // 22.5-pixel columns on the main editor
    };
    for (const auto& c : cases) EXPECT_EQ(ArpMath::ColumnAt(c.x, c.width, 32), c.col) << c.x << " " << c.width;
    EXPECT_EQ(ArpMath::ColumnLeft(3, 720, 32), 67);
    EXPECT_EQ(ArpMath::ColumnPictureWidth(736, 32), 22);
    EXPECT_EQ(ArpMath::ColumnPictureWidth(720, 32), 21);
}

TEST(ArpGeometry, VelocityFromHeightAndBarFromVelocity) {
    const struct {
        qint64 y;
        int velocity;
    } values[] = {{0, 127}, {127, 0}, {27, 100}, {-5, 127}, {200, 0}, {128, 0}};
    for (const auto& c : values) EXPECT_EQ(ArpMath::VelocityAt(c.y, 127), c.velocity) << c.y;
    // The single-precision scale: 127 at 42 pixels is a 41-pixel bar.
    EXPECT_EQ(ArpMath::BarHeight(127, 42), 41);
    EXPECT_EQ(ArpMath::BarHeight(64, 42), 21);
    EXPECT_EQ(ArpMath::BarHeight(100, 127), 100);
    EXPECT_EQ(ArpMath::BarHeight(0, 127), 0);
}

TEST(ArpGeometry, NoteCellOnlyInsideTheRowsShown) {
    // Bottom row: the note equal to the offset; top row offset + rows - 1.
    const auto bottom = ArpMath::CellOf(36, 36, 36, 400);
    ASSERT_TRUE(bottom);
    EXPECT_EQ(bottom->top, 390);
    const auto top = ArpMath::CellOf(71, 36, 36, 400);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->top, 2);
    for (qint64 note : {35, 72, 128, 200}) EXPECT_FALSE(ArpMath::CellOf(note, 36, 36, 400)) << note;
}

TEST(ArpCaptions, NoteAndNumberModes) {
    const struct {
        qint64 value;
        bool notes;
        const char* first;
        int firstBaseline;
        const char* second;
        bool keeps;
    } cases[] = {
        {60, true, "C", 13, "5", false},   {61, true, "C#", 13, "5", false}, {127, true, "G", 13, "10", false},
        {0, true, "C", 13, "0", false},    {128, true, "*", 16, "", true},   {200, true, "*", 16, "", true},
        {100, false, "100", 13, "", false}, {60, false, "60", 13, "", false},
    };
    for (const auto& c : cases) {
        const ArpMath::Caption caption = ArpMath::CaptionOf(c.value, c.notes);
        EXPECT_EQ(caption.first, c.first) << c.value;
        EXPECT_EQ(caption.firstBaseline, c.firstBaseline) << c.value;
        EXPECT_EQ(caption.second, c.second) << c.value;
        EXPECT_EQ(caption.keepsSecond, c.keeps) << c.value;
    }
}

TEST(ArpCaptions, KeyColumnLabels) {
    const struct {
        int offset;
        const char* top;
        const char* bottom;
    } cases[] = {{0, "B2", "C0"}, {36, "B5", "C3"}, {92, "G10", "G#7"}};
    for (const auto& c : cases) {
        const QList<ArpMath::KeyLabel> labels = ArpMath::KeyLabels(400, 36, c.offset);
        ASSERT_EQ(labels.size(), 37);
        // Label j sits at the foot of row j - 1; label 0 falls above.
        EXPECT_EQ(labels[1].text, c.top) << c.offset;
        EXPECT_EQ(labels[36].text, c.bottom) << c.offset;
        EXPECT_FLOAT_EQ(labels[1].baseline, 400.0f / 36.0f - 2.0f);
    }
}

TEST(ArpCaptions, StepNumbersTwoDigitsFurtherLeft) {
    EXPECT_FLOAT_EQ(ArpMath::StepNumberLeft(1, 736, 32), 8.0f);
    EXPECT_FLOAT_EQ(ArpMath::StepNumberLeft(10, 736, 32), 9 * 23 + 8.0f);
    EXPECT_FLOAT_EQ(ArpMath::StepNumberLeft(11, 736, 32), 10 * 23 + 3.0f);
}

class ArpKnobs : public ::testing::Test {
protected:
    void SetUp() override { table.Load(); }
    R12Module::ParamTable table;
};

TEST_F(ArpKnobs, ControlsOfEachLayer) {
    EXPECT_EQ(ArpMath::ArpControls(table, 0), (QList<qint64>{256, 294, 295, 296, 297, 298, 299, 300}));
    EXPECT_EQ(ArpMath::ArpControls(table, 1), (QList<qint64>{768, 806, 807, 808, 809, 810, 811, 812}));
}

TEST_F(ArpKnobs, FindControlIsStrictOnEveryEdge) {
    const QList<qint64> a = ArpMath::ArpControls(table, 0);
    // "BPM" at 18, 24, 70 x 65; "On/Off" at 22, 92, 90 x 20.
    const struct {
        qint64 x, y, index;
    } cases[] = {
        {19, 25, 256}, {87, 88, 256},  // just inside
        {18, 50, -1},  {88, 50, -1},   {50, 24, -1}, {50, 89, -1},  // on the edges
        {30, 100, 296}, {5, 5, -1},    {500, 300, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(ArpMath::FindControl(table, a, c.x, c.y), c.index) << c.x << "," << c.y;
    EXPECT_EQ(ArpMath::FindControl(table, ArpMath::ArpControls(table, 1), 19, 25), 768);
    EXPECT_EQ(ArpMath::FindControl(table, {}, 19, 25), -1);
}

TEST_F(ArpKnobs, TheEditorFollowsTheSettingsOfItsLayer) {
    const struct {
        qint64 index, layer;
        bool follows;
    } cases[] = {
        {296, 0, true},  {256, 0, true},  {300, 0, true}, {808, 0, false}, {808, 1, true}, {768, 1, true},
        {296, 1, false}, {306, 0, false}, {850, 1, false}, {8, 0, false},  {-1, 0, false}, {1024, 1, false},
    };
    for (const auto& c : cases) EXPECT_EQ(ArpMath::Follows(table, c.index, c.layer), c.follows) << c.index;
}

// The chord patterns over a first note of 60: each pattern's cycle, laid
// from step 0 up to its last covered step; the later steps take 60.
TEST(ArpChords, GoldenTableFromSixty) {
    const struct {
        int pattern;
        std::vector<int> cycle;
        int lastCovered;
    } golden[] = {
        {0, {0, 4}, 31},           {1, {0, 4, 7}, 20},          {2, {0, 3, 7}, 20},
        {3, {0, 7, 12, 16, 19}, 24}, {4, {0, 7, 12, 15, 19}, 24}, {5, {0, 4, 7, 10}, 23},
        {6, {0, 3, 7, 10}, 23},    {7, {0, 7, 10, 12, 16, 19}, 23}, {8, {0, 7, 10, 12, 15, 19}, 23},
    };
    ASSERT_EQ(ArpMath::ChordNames().size(), 9);
    for (const auto& g : golden) {
        const StepValues notes = ArpMath::ChordNotes(g.pattern, filled(60));
        for (int j = 0; j < 32; ++j) {
            const int expected = 60 + (j <= g.lastCovered ? g.cycle[size_t(j) % g.cycle.size()] : 0);
            EXPECT_EQ(notes[size_t(j)], expected) << ArpMath::ChordNames()[g.pattern].toStdString() << " step " << j;
        }
    }
}

TEST(ArpChords, FoldsRestsAndTheEdges) {
    using Cycle = std::vector<qint64>;
    const auto first = [](int pattern, qint64 base, size_t n) {
        const StepValues notes = ArpMath::ChordNotes(pattern, filled(base));
        return Cycle(notes.begin(), notes.begin() + qsizetype(n));
    };
    EXPECT_EQ(first(3, 120, 5), (Cycle{120, 115, 120, 124, 127}));
    EXPECT_EQ(first(0, 127, 2), (Cycle{115, 119}));
    // Kept as the instrument's editor does: results 128-255 are steps
    // without a note.
    EXPECT_EQ(first(3, 125, 5), (Cycle{125, 120, 125, 129, 132}));

    // Steps without a note keep their value; the first step's value is the
    // base even without a note, and a result beyond a byte is no note.
    StepValues notes = filled(60);
    notes[2] = 128;
    notes[5] = 200;
    StepValues chord = ArpMath::ChordNotes(1, notes);
    EXPECT_EQ(chord[2], 128);
    EXPECT_EQ(chord[5], 200);
    notes[0] = 250;
    chord = ArpMath::ChordNotes(3, notes);
    EXPECT_EQ(chord[0], 250);
    EXPECT_EQ(chord[1], 245);
    EXPECT_EQ(chord[3], 254);
    EXPECT_EQ(chord[4], 128);  // 257
    // An unknown pattern: every step the base.
    EXPECT_EQ(ArpMath::ChordNotes(9, filled(60)), filled(60));
}

StepValues counting() {
    StepValues s{};
    for (int k = 0; k < 32; ++k) s[size_t(k)] = 40 + k;
    return s;
}

TEST(ArpAdjusters, RotateBringsLaterStepsForward) {
    const StepValues s = counting();
    EXPECT_EQ(ArpMath::Rotated(s, 0), s);
    EXPECT_EQ(ArpMath::Rotated(s, 32), s);
    const StepValues one = ArpMath::Rotated(s, 1);
    EXPECT_EQ(one[0], 41);
    EXPECT_EQ(one[31], 40);
    const StepValues last = ArpMath::Rotated(s, 31);
    EXPECT_EQ(last[0], 71);
    EXPECT_EQ(last[1], 40);
}

TEST(ArpAdjusters, TransposeOutOfRangeAndBack) {
    StepValues s = filled(60);
    s[1] = 128;  // a rest at entry
    s[2] = 0;
    s[3] = 127;
    const StepValues up = ArpMath::Transposed(s, 60);  // +10
    EXPECT_EQ(up[0], 70);
    EXPECT_EQ(up[1], 128);
    EXPECT_EQ(up[2], 10);
    EXPECT_EQ(up[3], 128);  // 137: no note while out
    const StepValues down = ArpMath::Transposed(s, 40);  // -10
    EXPECT_EQ(down[2], 128);
    EXPECT_EQ(down[3], 117);
    // Back at the neutral position every note is the snapshot's again.
    EXPECT_EQ(ArpMath::Transposed(s, 50), s);
}

TEST(ArpAdjusters, VelocityClampedAndBack) {
    StepValues s = filled(64);
    s[0] = 0;
    s[1] = 127;
    const StepValues up = ArpMath::VelocityShifted(s, 0);  // +100
    EXPECT_EQ(up[0], 100);
    EXPECT_EQ(up[1], 127);
    EXPECT_EQ(up[2], 127);
    const StepValues down = ArpMath::VelocityShifted(s, 200);  // -100
    EXPECT_EQ(down[0], 0);
    EXPECT_EQ(down[1], 27);
    EXPECT_EQ(ArpMath::VelocityShifted(s, 100), s);
}

TEST(ArpOffset, LowestNoteBelowTheScrollersMaximum) {
    StepValues s = filled(128);
    EXPECT_EQ(ArpMath::OffsetForNotes(s, 92), 92);
    s[7] = 40;
    s[8] = 200;
    EXPECT_EQ(ArpMath::OffsetForNotes(s, 92), 40);
    EXPECT_EQ(ArpMath::OffsetForNotes(filled(100), 92), 92);
}

}  // namespace
