// Knob frames, the circular drag's angle, drag steps and the scroll bars'
// geometry and hit zones, as tables of cases.
#include <gtest/gtest.h>

#include "controls/ControlMath.h"

using namespace ControlMath;

TEST(KnobMath, FrameOfAValue) {
    struct Case { qint64 value, min, max, frame; };
    const Case cases[] = {{0, 0, 127, 0},   {127, 0, 127, 58}, {64, 0, 127, 29}, {0, 0, 1, 0},
                          {1, 0, 1, 58},    {200, 0, 127, 58}, {-5, 0, 127, 0},  {30, 30, 250, 0},
                          {250, 30, 250, 58}, {5, 5, 5, 0} /* empty range: frame 0, no division */};
    for (const Case& c : cases)
        EXPECT_EQ(GetKnobValue(c.value, c.min, c.max), c.frame) << c.value << " of " << c.min << ".." << c.max;
}

TEST(KnobMath, PictureRectangle) {
    const QRectF r = KnobRect(100, 40, 65, 0.95f);
    EXPECT_NEAR(r.left(), 112.9, 1e-4);
    EXPECT_EQ(r.top(), 40);
    EXPECT_NEAR(r.width(), 62.7, 1e-4);
    EXPECT_NEAR(KnobRect(0, 0, 63, 0.95f).left(), 11.9, 1e-4);
    EXPECT_NEAR(KnobRect(0, 0, 68, 0.95f).left(), 14.9, 1e-4);
}

TEST(KnobMath, CircularDragAngle) {
    struct Case { qint64 x, y; std::optional<qint64> value; };
    // A knob 65 wide, centre (32, 32), range 0..127.
    const Case cases[] = {
        {32, 0, 63},     // straight above: 180 degrees
        {31, 60, 0},     // just left of straight below: under the travel's start
        {33, 60, 127},   // just right of straight below: past its end
        {0, 32, 24},     // left: 90 - 35 = 55 degrees
        {64, 32, 102},   // right: 270 - 35 = 235 degrees
        {32, 32, std::nullopt},  // on the centre: no angle, nothing changes
    };
    for (const Case& c : cases) EXPECT_EQ(KnobImg_Turn(c.x, c.y, 32, 0, 127), c.value) << c.x << "," << c.y;
    EXPECT_EQ(KnobImg_Turn(32, 0, 32, 5, 5), 0);  // empty range stays at its value
}

TEST(KnobMath, LinearDragSteps) {
    struct Case { qint64 mode, press, max, dx, dy; std::optional<qint64> value; };
    const Case cases[] = {
        {1, 60, 127, 0, -10, 70}, {1, 60, 127, 0, 10, 50}, {1, 60, 127, 0, 0, 60},
        {1, 5, 14, 0, -14, 5},    {1, 5, 14, 0, -15, 6},   {1, 5, 14, 0, 31, 3},   // 15 pixels a step below Max 15
        {1, 100, 250, 0, -7, 107},                                                 // one a pixel from Max 15 on
        {2, 60, 127, 5, -5, 70},  {2, 60, 127, -3, 0, 57},                         // up and right raise
        {0, 60, 127, 0, -10, std::nullopt}, {7, 60, 127, 0, -10, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LinearDragValue(c.mode, c.press, c.max, c.dx, c.dy), c.value)
            << "mode " << c.mode << " dx " << c.dx << " dy " << c.dy;
}

TEST(ScrollMath, ThumbPlaceAndDrag) {
    const ScrollGeometry morph{280, 16, 42, 100};  // the morpher's horizontal bar
    EXPECT_FLOAT_EQ(morph.scale(), 2.06f);
    EXPECT_EQ(morph.thumbOffset(50), 102);
    EXPECT_EQ(morph.thumbOffset(100), 205);
    EXPECT_EQ(morph.thumbStart(50), 118);
    EXPECT_EQ(morph.dragPosition(140), 50);
    EXPECT_EQ(morph.dragPosition(260), 108);  // SetPosition clamps it
    EXPECT_LE(morph.dragPosition(37), 0);

    const ScrollGeometry page{209, 15, 60, 12};  // the page bar's bar
    EXPECT_FLOAT_EQ(page.scale(), 9.75f);
    EXPECT_EQ(page.thumbOffset(5), 48);
    EXPECT_EQ(page.thumbStart(5), 64);
}

TEST(ScrollMath, HitZones) {
    using Z = ScrollGeometry::Zone;
    const ScrollGeometry bar{280, 16, 42, 100};
    const qint64 t = bar.thumbStart(50);  // 118
    struct Case { qint64 p; Z zone; };
    const Case cases[] = {{0, Z::FirstArrow}, {15, Z::FirstArrow}, {16, Z::BeforeThumb}, {t - 1, Z::BeforeThumb},
                          {t, Z::Thumb},      {t + 42, Z::Thumb},  {t + 43, Z::AfterThumb}, {264, Z::AfterThumb},
                          {265, Z::SecondArrow}};
    for (const Case& c : cases) EXPECT_EQ(bar.hit(c.p, 50), c.zone) << c.p;
}

// With Max 0 or below there is no thumb: nothing to grab, nothing drawn, and
// positions stay at 0.
TEST(ScrollMath, EmptyAndNegativeMax) {
    for (qint64 max : {0, -1, -9}) {
        const ScrollGeometry bar{280, 16, 42, max};
        EXPECT_FALSE(bar.hasThumb()) << max;
        EXPECT_EQ(bar.thumbOffset(0), 0);
        for (qint64 p : {16, 100, 200}) EXPECT_NE(bar.hit(p, 0), ScrollGeometry::Zone::Thumb) << max << " at " << p;
        EXPECT_EQ(ClampPosition(bar.dragPosition(150), max), 0) << max;
        for (qint64 p : {-5, 0, 3, 50}) EXPECT_EQ(ClampPosition(p, max), 0) << max << " " << p;
    }
    EXPECT_EQ(ClampPosition(-5, 100), 0);
    EXPECT_EQ(ClampPosition(107, 100), 100);
    EXPECT_EQ(ClampPosition(42, 100), 42);
}
