// A panel's make-up from the parameter table: size, controls, caption
// marks, the strict hit test with overlaps, the title box.
#include <gtest/gtest.h>

#include "model/ModelState.h"
#include "model/R12Module.h"
#include "panels/GroupLayout.h"

namespace {

// Checks the pure layout lookups of a panel: a group number, and for controls a layer, goes in,
// and a size, position list, caption mark or hit result comes out, with no widget created. Most
// tests walk a table of cases, with a trace naming the failing row. Control lists and hit tests
// read the loaded parameter table, which is shared static state, so a test that moves a control
// must put it back before it ends.
class GroupLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The loaded table outlives each fixture object, so only the first test to run in a
        // process pays for loading it.
        if (!R12Module::IsLoaded()) R12Module::Load_R12_Parameters();
    }
    // The table the editor loaded.
    static const R12Module::ParamTable& table() { return Model::Current().Params(); }
};

TEST_F(GroupLayoutTest, SizeOfEachGroup) {
    struct Case {
        int group;
        // An empty optional means the group has no fixed size, which differs from a size of zero.
        // Group 16 is a real group without one, while 20, 0 and -1 check that numbers without a
        // layout get the same answer.
        std::optional<QSize> size;
    } cases[] = {
        {1, QSize(950, 319)},  {2, QSize(246, 319)},  {3, QSize(700, 160)},  {4, QSize(246, 160)},
        {5, QSize(700, 160)},  {6, QSize(120, 319)},  {7, QSize(830, 319)},  {8, QSize(700, 322)},
        {9, QSize(950, 160)},  {10, QSize(950, 160)}, {11, QSize(950, 319)}, {12, QSize(246, 160)},
        {13, QSize(246, 319)}, {14, QSize(950, 319)}, {15, QSize(128, 740)}, {16, std::nullopt},
        {20, std::nullopt},    {0, std::nullopt},     {-1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        EXPECT_EQ(GroupLayout::SizeOf(c.group), c.size);
    }
}

TEST_F(GroupLayoutTest, ControlsComeFromTheTableByGroup) {
    // Both ends are included: range(76, 80) gives the five positions 76 to 80.
    auto range = [](qint64 first, qint64 last) {
        QList<qint64> l;
        for (qint64 i = first; i <= last; ++i) l << i;
        return l;
    };
    // Layer 1 positions lie 512 above those of layer 0, so group 2 goes from 76..80 to 588..592.
    // Groups without controls give an empty list.
    struct Case {
        int group, layer;
        QList<qint64> controls;
    } cases[] = {
        {2, 0, range(76, 80)},
        {2, 1, range(588, 592)},
        {4, 0, {89, 90, 91}},
        {6, 1, {606, 607}},
        {12, 0, {254}},
        {13, 0, range(257, 260)},
        {15, 0, {422, 423}},
        {16, 0, {424, 425}},
        {20, 0, {}},
        {0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "group " << c.group << " layer " << c.layer);
        EXPECT_EQ(GroupLayout::ControlList(table(), c.group, c.layer), c.controls);
    }
    // The bigger groups: first and last control and the count.
    const QList<qint64> osc = GroupLayout::ControlList(table(), 1, 0);
    // The 62 controls cannot fill all 76 positions from 0 to 75, so the count catches a stray
    // position that the two end checks would miss.
    EXPECT_EQ(osc.size(), 24 + 13 + 21 + 4);
    EXPECT_EQ(osc.front(), 0);
    EXPECT_EQ(osc.back(), 75);
    const QList<qint64> lpfB = GroupLayout::ControlList(table(), 3, 1);
    // A group's positions need not be contiguous: this one jumps from 600 to 680 and then advances
    // in steps.
    EXPECT_EQ(lpfB, (QList<qint64>{597, 598, 599, 600, 680, 684, 688, 692, 696, 700, 704, 710}));
}

TEST_F(GroupLayoutTest, CaptionMarks) {
    struct Case {
        int group;
        const char* caption;
        bool letter, arrow;
        GroupLayout::Section section;
    } cases[] = {
        {1, "OSCILLATORS", true, true, GroupLayout::Section::Standard},
        {3, "LOW PASS FILTER", false, true, GroupLayout::Section::Envelope},
        {4, "HIGH PASS FILTER", false, true, GroupLayout::Section::Standard},
        {5, "VOLTAGE CONTROLLED AMPLIFIER", true, true, GroupLayout::Section::Envelope},
        {7, "DELAY", false, true, GroupLayout::Section::Standard},
        {9, "ENVELOPE 3", true, true, GroupLayout::Section::Envelope},
        {10, "ENVELOPE 4", false, true, GroupLayout::Section::Envelope},
        {14, "ARPEGGIATOR", true, true, GroupLayout::Section::Arpeggiator},
        {15, "SLIDERS", false, false, GroupLayout::Section::Standard},
        {16, "AB MODE", false, true, GroupLayout::Section::ABMode},
        {20, "", false, true, GroupLayout::Section::Standard},
        {0, "", false, false, GroupLayout::Section::Standard},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        EXPECT_EQ(GroupLayout::Caption(c.group), QString::fromLatin1(c.caption));
        EXPECT_EQ(GroupLayout::HasLayerLetter(c.group), c.letter);
        EXPECT_EQ(GroupLayout::HasMenuArrow(c.group), c.arrow);
        EXPECT_EQ(GroupLayout::SectionOf(c.group), c.section);
    }
}

TEST_F(GroupLayoutTest, HitTestIsStrictOnAllFourSides) {
    const QList<qint64> controls = GroupLayout::ControlList(table(), 2, 0);
    const ParameterControl& d = R12Module::ParV[controls.front()];
    // The right and bottom edges are corner plus size, and the edges themselves miss. A control at
    // Left 10 with Width 50 is hit from x 11 to 59.
    const qint64 l = d.Left, t = d.Top, r = d.Left + d.Width, b = d.Top + d.Height;
    const qint64 cx = l + d.Width / 2, cy = t + d.Height / 2;
    struct Case {
        const char* what;
        qint64 x, y;
        bool hit;
    } cases[] = {
        {"centre", cx, cy, true},     {"left border", l, cy, false},  {"right border", r, cy, false},
        {"top border", cx, t, false}, {"bottom border", cx, b, false}, {"just inside left", l + 1, cy, true},
        {"just inside right", r - 1, cy, true}, {"just inside top", cx, t + 1, true},
        {"just inside bottom", cx, b - 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A miss only has to differ from this control, since a neighbour could lie at that point.
        EXPECT_EQ(GroupLayout::FindControl(table(), controls, c.x, c.y) == controls.front(), c.hit);
    }
    EXPECT_EQ(GroupLayout::FindControl(table(), controls, 0, 0), -1);
    EXPECT_EQ(GroupLayout::FindControl(table(), {}, cx, cy), -1);
}

TEST_F(GroupLayoutTest, OverlapGoesToTheLowestPosition) {
    // Two controls of the table moved onto one spot: the lower position wins,
    // whichever is listed first, and the result is a position.
    ParameterControl& a = R12Module::ParV[77];
    ParameterControl& b = R12Module::ParV[79];
    // Both references write into the shared table, so the originals are copied first. The checks
    // below are EXPECT, not ASSERT, so a failure still reaches the restore.
    const ParameterControl savedA = a, savedB = b;
    a.Left = 10, a.Top = 10, a.Width = 50, a.Height = 50;
    b.Left = 30, b.Top = 30, b.Width = 50, b.Height = 50;
    // Point 40,40 lies in both squares, 10 to 60 and 30 to 80, while 70,70 lies only in the
    // second.
    EXPECT_EQ(GroupLayout::FindControl(table(), {77, 79}, 40, 40), 77);
    EXPECT_EQ(GroupLayout::FindControl(table(), {77, 79}, 70, 70), 79);
    a = savedA;
    b = savedB;
}

TEST_F(GroupLayoutTest, TitleBoxAndPreviewDependence) {
    // The last point inside is 39,24. Each miss below steps over one limit only, so a failure
    // shows which axis is wrong.
    EXPECT_TRUE(GroupLayout::InTitleBox(39, 24));
    EXPECT_TRUE(GroupLayout::InTitleBox(0, 0));
    EXPECT_FALSE(GroupLayout::InTitleBox(40, 10));
    EXPECT_FALSE(GroupLayout::InTitleBox(10, 25));
    // The ends of 12..15 and 28..31, then the same ranges 512 higher for the other layer. The next
    // line takes the neighbours just outside.
    for (qint64 i : {12, 15, 28, 31, 524, 527, 540, 543}) EXPECT_TRUE(GroupLayout::ChangesWavePreview(i)) << i;
    for (qint64 i : {11, 16, 27, 32, 523, 528, 539, 544}) EXPECT_FALSE(GroupLayout::ChangesWavePreview(i)) << i;
}

}  // namespace
