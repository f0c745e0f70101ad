// The touch sliders and pad as data: press zones, lamps, pad mapping and
// cross lines, and what a release clears.
#include <gtest/gtest.h>

#include "panels/TouchSliders.h"

namespace {

using namespace TouchSliders;

// The limits themselves lie outside a zone. Strip 1 answers for 16 < x < 52 and 60 < y < 190, so x
// 17 and 51 hit while 16 and 52 miss; the pad takes 18 < x < 106 and 210 < y < 298.
TEST(TouchSliders, PressZonesAreStrict) {
    struct Case {
        qint64 x, y;
        Area area;
    } cases[] = {
        {30, 100, Strip1}, {16, 100, None},  {52, 100, None},  {17, 61, Strip1}, {51, 189, Strip1},
        {30, 60, None},    {30, 190, None},  {60, 100, None},  {90, 100, Strip2}, {72, 100, None},
        {108, 100, None},  {50, 250, Pad},   {18, 250, None},  {106, 250, None}, {50, 210, None},
        {50, 298, None},   {19, 211, Pad},   {105, 297, Pad},  {60, 200, None},  {10, 10, None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(AreaAt(c.x, c.y), c.area);
    }
}

TEST(TouchSliders, LampsLitByValue) {
    struct Case {
        qint64 value;
        int lit;
    } cases[] = {{0, 0}, {1, 1}, {12, 1}, {13, 2}, {33, 3}, {34, 4}, {100, 7}, {101, 8}, {113, 8}, {114, 9}, {127, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const QList<QPoint> lamps = LitLamps(c.value, 36);
        EXPECT_EQ(lamps.size(), c.lit);
        for (const QPoint& p : lamps) EXPECT_EQ(p.x(), 36);
    }
    // The list runs upward from the lamp at y 172, so back() is the one at y 68, the ninth, lit
    // from value 114 on.
    EXPECT_EQ(LitLamps(1, 21), (QList<QPoint>{{21, 172}}));  // only the bottom lamp
    EXPECT_EQ(LitLamps(127, 92).back(), QPoint(92, 68));      // the top lamp
    EXPECT_EQ(PositionColumn(Strip1), 36);
    EXPECT_EQ(PressureColumn(Strip1), 21);
    EXPECT_EQ(PositionColumn(Strip2), 92);
    EXPECT_EQ(PressureColumn(Strip2), 77);
}

// Position counts up from y 187 and pressure rightward from the strip's right edge, x 52 or 108.
// At (30, 60) on strip 1 that gives 187 - 60 = 127 and 30 - 52 = -22. Results may leave 0-127,
// because a drag can go past the strip.
TEST(TouchSliders, DragPointsOfTheStrips) {
    struct Case {
        Area strip;
        qint64 x, y;
        QPoint arguments;  // (position, pressure) before the slider clamps
    } cases[] = {
        {Strip1, 30, 60, {127, -22}}, {Strip1, 30, 187, {0, -22}}, {Strip1, 52, 100, {87, 0}},
        {Strip1, 179, 100, {87, 127}}, {Strip2, 108, 10, {177, 0}}, {Strip2, 80, 250, {-63, -28}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(StripDragArguments(c.strip, c.x, c.y), c.arguments);
    }
}

// Slider 1 follows y upward from 298 and slider 2 follows x rightward from 18, with 88 pixels
// standing for 128 steps. The middle (62, 254) is 44 pixels along both ways: 44 * 128 / 88 = 64.
// PadPoint has to clamp, since a full 88 pixels yields 128.
TEST(TouchSliders, PadMapping) {
    struct Case {
        qint64 x, y;
        PadPositions positions;
    } cases[] = {
        {18, 210, {127, 0}},   // top-left corner: 128 clamped, 0
        {106, 298, {0, 127}},  // bottom-right corner
        {62, 254, {64, 64}},   // the middle
        {18, 298, {0, 0}},
        {0, 400, {0, 0}},      // beyond the pad: clamped
        {200, 100, {127, 127}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        const QPoint a = PadDragArguments(c.x, c.y);
        EXPECT_EQ(PadPoint(a.x(), a.y()), c.positions);
    }
    // Cross lines: none for 0; 127 of slider 1 on the top row, of slider 2 at x 105.
    EXPECT_EQ(PadRow(0), std::nullopt);
    EXPECT_EQ(PadColumn(0), std::nullopt);
    // The way back drops the fraction: 127 * 88 / 128 is 87.3, so the row is 298 - 87.3, cut to
    // 210, and the column 18 + 87.3, cut to 105.
    EXPECT_EQ(PadRow(127), 210);
    EXPECT_EQ(PadColumn(127), 105);
    EXPECT_EQ(PadRow(1), 297);
    EXPECT_EQ(PadColumn(1), 18);
}

// Values holds position and pressure of slider 1, then the same pair of slider 2. A strip release
// zeroes both numbers of its own slider, a pad release just the positions, and a latch protects
// its slider in either case.
TEST(TouchSliders, ReleaseClearsOnlyUnlatchedSliders) {
    const Values held{100, 50, 80, 40};
    struct Case {
        const char* what;
        Area area;
        bool latch1, latch2;
        Values after;
    } cases[] = {
        {"strip 1, latch off", Strip1, false, true, {0, 0, 80, 40}},
        {"strip 1, latch on", Strip1, true, false, held},
        {"strip 2, latch off", Strip2, true, false, {100, 50, 0, 0}},
        {"strip 2, latch on", Strip2, false, true, held},
        {"pad, both off: positions only", Pad, false, false, {0, 50, 0, 40}},
        {"pad, slider 1 latched", Pad, true, false, {100, 50, 0, 40}},
        {"pad, both latched", Pad, true, true, held},
        {"no area", None, false, false, held},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(AfterRelease(c.area, c.latch1, c.latch2, held), c.after);
    }
}

}  // namespace
