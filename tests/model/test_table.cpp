/*
 * Checks the synthesizer's parameter table against figures written out by hand. The rows of layer
 * A are tested as they stand; the other tests first load them into ParV, where layer B repeats
 * layer A 512 positions higher. From there the checks cover groups, control kinds and captions,
 * then the way back from an NRPN to a position and the clamping of values. A change to one row can
 * therefore fail several tests, and the expected figures have to move with it.
 */
#include <gtest/gtest.h>

#include <QSet>
#include <map>
#include <set>

#include "model/R12Module.h"
#include "model/R12ModuleTable.h"
#include "model/ModelState.h"

using namespace R12Module;

namespace {

// Loads the table before each test, since ParV, PAMP and the group names are shared. The
// ParameterRows tests read the source rows directly and do without it.
class ParameterTable : public ::testing::Test {
protected:
    void SetUp() override { Load_R12_Parameters(); }
};

// Both ends are included: range(85, 88) gives four positions.
std::set<int> range(int from, int to) {
    std::set<int> s;
    for (int i = from; i <= to; ++i)
        s.insert(i);
    return s;
}

// Layer-A byte positions of every group, as the instrument's panels hold them.
std::map<int, std::set<int>> expectedGroups() {
    std::map<int, std::set<int>> g;
    // Adds to a group instead of replacing it, so a group can be put together from several calls.
    auto add = [&g](int group, const std::set<int>& s) { g[group].insert(s.begin(), s.end()); };
    add(1, range(0, 23));
    add(1, range(28, 40));
    add(1, range(44, 64));
    add(1, range(72, 75));
    add(2, range(76, 80));
    add(3, range(85, 88));
    // From 168 on the groups interleave: 168 belongs to group 3, 169 to 5, 170 to 9 and 171 to 10,
    // and so on in steps of four up to 195. Positions 196 and 197 go to groups 9 and 10 alone,
    // then 198-201 follow the pattern once more.
    add(3, {168, 172, 176, 180, 184, 188, 192, 198});
    add(4, range(89, 91));
    add(5, range(92, 93));
    add(5, {169, 173, 177, 181, 185, 189, 193, 199});
    add(6, range(94, 95));
    add(7, range(96, 127));
    add(7, range(164, 167));
    add(8, range(128, 163));
    add(9, {170, 174, 178, 182, 186, 190, 194, 196, 200});
    add(10, {171, 175, 179, 183, 187, 191, 195, 197, 201});
    add(11, range(206, 253));
    add(12, {254});
    add(13, range(257, 260));
    add(14, {256});
    add(14, range(294, 300));
    add(15, {422, 423});
    add(16, {424, 425});
    return g;
}

}  // namespace

TEST(ParameterRows, PositionsAreUniqueAscendingAndInLayerA) {
    const auto rows = Table::LayerA();
    // The count is a fatal check, as the loop below says little about a table of the wrong length.
    ASSERT_EQ(rows.size(), std::size_t(LayerParameters));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_GE(rows[i].byte, 0);
        EXPECT_LT(rows[i].byte, 431);  // layer B copies every row below 431
        if (i > 0) {
            // Strictly ascending order also rules out duplicates, so no separate test for them is
            // needed.
            EXPECT_LT(rows[i - 1].byte, rows[i].byte) << "row " << i;
        }
    }
}

TEST(ParameterRows, RangesAreSound) {
    for (const auto& r : Table::LayerA()) {
        EXPECT_LE(r.min, r.max) << r.byte;
        EXPECT_GE(r.min, 0) << r.byte;
        EXPECT_LE(r.max, 255) << r.byte;  // one byte of the image
        EXPECT_GT(r.width, 0) << r.byte;
        EXPECT_GT(r.height, 0) << r.byte;
        // Compares the characters; comparing the two pointers would say nothing about an empty
        // caption.
        EXPECT_STRNE(r.caption, "") << r.byte;
    }
}

TEST_F(ParameterTable, ControlKindCounts) {
    std::map<qint64, int> countA, countB;
    for (int i = 0; i < 512; ++i) {
        // Positions without a parameter are skipped, or their blank descriptors would be counted
        // as a control kind too.
        if (ParV[i].Visible)
            ++countA[ParV[i].CntType];
        if (ParV[i + 512].Visible)
            ++countB[ParV[i + 512].CntType];
    }
    // The counts add up to 249 per layer, the same number of positions that expectedGroups lists.
    // A row added to the table changes both.
    const std::map<qint64, int> expected{{0, 76}, {1, 29}, {3, 135}, {11, 1}, {12, 1}, {101, 7}};
    EXPECT_EQ(countA, expected);
    EXPECT_EQ(countB, expected);
}

// Two positions with one NRPN would make an incoming number ambiguous. The latch pair is the
// exception: 422 and 423 share 511, and their layer B twins 934 and 935 share 1023.
TEST_F(ParameterTable, NrpnNumbersAreUniqueButForTheLatches) {
    std::map<qint64, std::vector<int>> byNrpn;
    for (int i = 0; i < ParCount; ++i)
        if (ParV[i].Visible)
            byNrpn[ParV[i].NRPN].push_back(i);
    // The positions were collected in ascending order, so each list can be compared as a plain
    // sequence.
    for (const auto& [nrpn, positions] : byNrpn) {
        if (nrpn == 511)
            EXPECT_EQ(positions, (std::vector<int>{422, 423}));
        else if (nrpn == 1023)
            EXPECT_EQ(positions, (std::vector<int>{934, 935}));
        else
            EXPECT_EQ(positions.size(), 1u) << "NRPN " << nrpn;
    }
    // Layer A uses 0-432 and 511; layer B the same + 512.
    for (int i = 0; i < 512; ++i) {
        if (!ParV[i].Visible)
            continue;
        EXPECT_TRUE(ParV[i].NRPN <= 432 || ParV[i].NRPN == 511) << i;
    }
}

// Of the fields compared, just xIndex and NRPN differ between the layers, each by 512. Places on
// the panel are equal as well, so both layers can be drawn with one layout.
TEST_F(ParameterTable, LayerBRepeatsLayerA) {
    int rows = 0;
    for (int i = 0; i < 512; ++i) {
        const ParameterControl& a = ParV[i];
        const ParameterControl& b = ParV[i + 512];
        ASSERT_EQ(a.Visible, b.Visible) << i;
        if (!a.Visible)
            continue;
        // Counts the pairs really compared; without it a table with nothing visible would pass the
        // loop.
        ++rows;
        EXPECT_EQ(a.xIndex, i);
        EXPECT_EQ(b.xIndex, i + 512);
        EXPECT_EQ(b.NRPN, a.NRPN + 512) << i;
        EXPECT_EQ(b.Group, a.Group) << i;
        EXPECT_EQ(b.Caption, a.Caption) << i;
        EXPECT_EQ(b.Min, a.Min) << i;
        EXPECT_EQ(b.Max, a.Max) << i;
        EXPECT_EQ(b.CntType, a.CntType) << i;
        EXPECT_EQ(b.Param, a.Param) << i;
        EXPECT_EQ(b.Left, a.Left) << i;
        EXPECT_EQ(b.Top, a.Top) << i;
        EXPECT_EQ(b.Width, a.Width) << i;
        EXPECT_EQ(b.Height, a.Height) << i;
    }
    EXPECT_EQ(rows, LayerParameters);
}

TEST_F(ParameterTable, GroupsHoldTheirPositions) {
    const auto expected = expectedGroups();
    std::map<int, std::set<int>> actual;
    for (int i = 0; i < 512; ++i)
        if (ParV[i].Visible)
            actual[int(ParV[i].Group)].insert(i);
    // Comparing whole maps catches a missing position, a surplus one and one that sits in the
    // wrong group.
    EXPECT_EQ(actual, expected);
}

TEST_F(ParameterTable, PositionsThatAreNoParameter) {
    // Gaps in layer A (24, 255, 426) and in layer B: 536 and 938 are 24 and 426 plus 512, and 1023
    // is the last position.
    for (int pos : {24, 255, 426, 536, 938, 1023}) {
        const ParameterControl& d = ParV[pos];
        EXPECT_FALSE(d.Visible) << pos;
        EXPECT_FALSE(IsParameter(pos)) << pos;
        EXPECT_EQ(d.Group, 0) << pos;
        EXPECT_EQ(d.NRPN, 0) << pos;
        EXPECT_TRUE(d.Caption.isEmpty()) << pos;
        EXPECT_EQ(d.Min, 0) << pos;
        EXPECT_EQ(d.Max, 0) << pos;
    }
    // The 20 name bytes of layer A carry a range of 32-120 without being parameters. A range
    // therefore doesn't prove that a position is a parameter; Visible or IsParameter has to be
    // asked.
    for (int pos = 402; pos <= 421; ++pos) {
        EXPECT_FALSE(ParV[pos].Visible);
        EXPECT_EQ(ParV[pos].Min, 32);
        EXPECT_EQ(ParV[pos].Max, 120);
        EXPECT_EQ(ParV[pos].Group, 0);
        EXPECT_EQ(ParV[pos + 512].Max, 0);  // layer-B name: no range
    }
    const ParamTable& table = Model::Current().Params();
    EXPECT_EQ(table.At(-1), nullptr);
    EXPECT_EQ(table.At(1024), nullptr);
    // At hands out the address of the ParV element itself, not a copy, and null for positions
    // outside 0-1023.
    EXPECT_EQ(table.At(5), &ParV[5]);
}

TEST_F(ParameterTable, DescriptorFieldsAsInitialised) {
    const ParameterControl& pitch = ParV[0];
    EXPECT_EQ(pitch.Caption, "Pitch");
    // The table gives 40 and initialising takes 16 off, so Top and mTop both hold 24.
    EXPECT_EQ(pitch.Top, 40 - 16);
    EXPECT_EQ(pitch.Range, 120);  // knob: Max - Min
    EXPECT_EQ(pitch.LedType, 1);
    EXPECT_EQ(pitch.xValue, 0);
    EXPECT_EQ(pitch.LedRdImageON, "IledR1.png");
    EXPECT_EQ(pitch.LedRdImageOFF, "IledR0.png");
    EXPECT_EQ(pitch.LedRdImageDN, "IledR2.png");
    EXPECT_FLOAT_EQ(pitch.mTop, 24.0f);
    EXPECT_FLOAT_EQ(pitch.mWidth, 65.0f);

    // "FM Mode" is placed below "Glide Mode": left 852, top 123 + 62 - 16.
    for (int pos : {64, 576}) {
        EXPECT_EQ(ParV[pos].Caption, "FM Mode");
        EXPECT_EQ(ParV[pos].Left, 852);
        EXPECT_EQ(ParV[pos].Top, 169);
    }

    EXPECT_EQ(ParV[934].Caption, "Latch");
    EXPECT_EQ(ParV[935].NRPN, 1023);
    EXPECT_EQ(ParV[936].Caption, "Split Point");
    // Layer B numbers are layer A's plus 512: Split Point has 287 at position 424, hence 799 at
    // 936.
    EXPECT_EQ(ParV[936].NRPN, 799);
    EXPECT_EQ(ParV[937].Caption, "A B Mode");
    EXPECT_EQ(ParV[937].NRPN, 800);
}

TEST_F(ParameterTable, NrpnMap) {
    // An unused number maps to 0, which is also the position of Pitch, so PAMP alone can't tell
    // the two apart. For the shared latch number the second position wins: 511 gives 423.
    const std::vector<std::pair<int, int>> cases{{0, 0},     {2, 8},     {18, 1},   {287, 424},
                                                 {429, 164}, {514, 520}, {511, 423}, {1023, 935},
                                                 {14, 0},    {301, 0},   {433, 0},  {1024, 0}};
    for (const auto& [nrpn, pos] : cases)
        EXPECT_EQ(PAMP[nrpn], pos) << "NRPN " << nrpn;
}

TEST_F(ParameterTable, PositionOfNrpnTellsUnusedNumbersFromZero) {
    EXPECT_EQ(PositionOfNRPN(0), 0);
    EXPECT_EQ(PositionOfNRPN(2), 8);
    EXPECT_EQ(PositionOfNRPN(511), 423);
    EXPECT_EQ(PositionOfNRPN(1023), 935);
    EXPECT_EQ(PositionOfNRPN(512), 512);
    // Numbers inside 0-432 can be unused too, as 14, 301 and 364 show; a range check can't replace
    // the lookup.
    for (int unused : {14, 301, 364, 433, 510, 945, -1, 1024, 32895})
        EXPECT_EQ(PositionOfNRPN(unused), std::nullopt) << unused;
    // Every descriptor's number leads back to it (the latches to the second).
    for (int i = 0; i < ParCount; ++i) {
        // Leaves out the first latch of each layer, whose number leads to the second one, 423 or
        // 935.
        if (!ParV[i].Visible || i == 422 || i == 934)
            continue;
        EXPECT_EQ(PositionOfNRPN(int(ParV[i].NRPN)), i) << i;
    }
}

TEST_F(ParameterTable, GroupNames) {
    EXPECT_EQ(GrpName[1], "OSCILLATORS");
    EXPECT_EQ(GrpName[5], "VOLTAGE CONTROLLED AMPLIFIER");
    EXPECT_EQ(GrpName[16], "AB MODE");
    EXPECT_EQ(GrpName[41], "CLOCK");
    EXPECT_EQ(GrpName[56], "GLIDE");
    EXPECT_EQ(GrpName[84], "LFO 4");
    for (int g : {0, 17, 40, 50, 57, 80, 85, 130})
        EXPECT_TRUE(GrpName[g].isEmpty()) << g;
    // Counts the names over the whole array, which catches a stray one at an index that isn't
    // listed above.
    int named = 0;
    for (QLatin1StringView n : GrpName)
        named += n.isEmpty() ? 0 : 1;
    EXPECT_EQ(named, 27);

    EXPECT_EQ(GrpNameS[1], "OSC");
    EXPECT_EQ(GrpNameS[6], "FBCK");
    EXPECT_EQ(GrpNameS[14], "ARP");
    EXPECT_EQ(GrpNameS[16], "ABM");
    // Index 15 has no short name although group 15 holds the two latches, so code that shows short
    // names must cope with an empty one.
    for (int g : {0, 15, 17, 30})
        EXPECT_TRUE(GrpNameS[g].isEmpty()) << g;
}

TEST_F(ParameterTable, ClampToRange) {
    EXPECT_EQ(ClampToRange(256, 10), 30);    // BPM 30-250
    EXPECT_EQ(ClampToRange(256, 300), 250);
    EXPECT_EQ(ClampToRange(257 + 512, 5), 1);
    // The stored value counts from zero, hence 11 for 12 voices.
    EXPECT_EQ(ClampToRange(259, 100), 11);   // unison mode: 12 voices at most
    EXPECT_EQ(ClampToRange(24, 9), 0);       // no parameter: range 0-0
    // Positions outside the table are treated like those without a parameter and give 0, so the
    // caller needs no check of its own.
    EXPECT_EQ(ClampToRange(-1, 9), 0);
    EXPECT_EQ(ClampToRange(1024, 9), 0);
}
