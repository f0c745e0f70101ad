// The drawn keyboards and the wheel: which key a point hits, what a press,
// a drag and the release raise, and the wheel's value for a drag.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "controls/PianoKeyboard.h"
#include "controls/PianoWheel.h"
#include "core/ResourcePictures.h"
#include "piano/SplitPointWindow.h"

namespace {

// Checks the drawn keyboards and the wheel without a window around them, by calling their mouse
// methods with fixed points. The zone tests turn a point into a key number, the keyboard tests
// follow a press through drags to the release, and the wheel tests turn a height and a y into a
// value. The points depend on the pictures' sizes, so some of those are checked as well.
TEST(PianoKeyboard, HitZones) {
    struct Case {
        int x, y, key;
    };
    // An octave is 126 pixels, seven white keys of 18: x 809 lies 53 into the seventh octave, on
    // its E, so 6 * 12 + 4 = 76. At x 10 the black key ends at y 62. Zones run on past note 127,
    // to 128 and 129 here, and a point left of the keys gives -1.
    const Case cases[] = {{10, 0, 1},   {10, 62, 1},  {10, 63, 0},  {21, 30, 1},  {22, 30, 2},  {31, 10, 2},
                          {32, 10, 3},  {43, 10, 4},  {0, 90, 0},   {125, 90, 11}, {126, 0, 12}, {809, 40, 76},
                          {1344, 10, 128}, {1350, 80, 129}, {-1, 10, -1}};
    for (const Case& c : cases) EXPECT_EQ(PianoKeyboard::PianoZone(c.x, c.y), c.key) << c.x << "," << c.y;
}

class KeyboardTest : public ::testing::Test {
protected:
    PianoKeyboard piano;
    QList<std::pair<int, bool>> events;
    void SetUp() override {
        // At this size x 809 is the last column inside, and x 810 or y 96 is outside.
        piano.resize(810, 92);
        QObject::connect(&piano, &PianoKeyboard::Key_ON, [this](int k) { events.append({k, true}); });
        QObject::connect(&piano, &PianoKeyboard::Key_OFF, [this](int k) { events.append({k, false}); });
    }
};

TEST_F(KeyboardTest, DragAcrossKeysThenOneRelease) {
    piano.DragMe = true;
    EXPECT_TRUE(piano.MouseDown(5, 80));   // C
    piano.MouseDrag(5, 10);                // same x: nothing
    piano.MouseDrag(25, 80);               // D
    piano.MouseDrag(27, 80);               // still D (LastN)
    piano.MouseDrag(40, 80);               // E
    piano.MouseUp();
    // A drag adds keys without releasing those it leaves. They all end together when the button
    // goes up.
    EXPECT_EQ(events, (QList<std::pair<int, bool>>{{0, true}, {2, true}, {4, true}, {0, false}, {2, false}, {4, false}}));
    EXPECT_FALSE(piano.KeyOn(0));
    EXPECT_EQ(piano.LastN(), -1);
}

TEST_F(KeyboardTest, WithoutDragOnlyThePressAndItsRelease) {
    EXPECT_TRUE(piano.MouseDown(5, 80));
    // DragMe is not set here, so moving on to D starts nothing.
    piano.MouseDrag(25, 80);
    piano.MouseUp();
    EXPECT_EQ(events, (QList<std::pair<int, bool>>{{0, true}, {0, false}}));
}

TEST_F(KeyboardTest, PressesOutsideAreDeclined) {
    for (auto [x, y] : {std::pair{-1, 10}, {810, 10}, {100, 96}}) EXPECT_FALSE(piano.MouseDown(x, y));
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(KeyboardTest, HostLitKeysAreReleasedToo) {
    // 128 and -1 are no keys of this keyboard: they must be ignored and leave no release behind.
    piano.PaintKeyDN(128, true);
    piano.PaintKeyUP(-1, true);
    piano.PaintKeyDN(7, true);
    EXPECT_TRUE(piano.MouseDown(80, 80));  // G, the key drawn last: no Key_ON
    piano.MouseUp();
    // The release ends every lit key, whoever lit it, so key 7 gets a Key_OFF without having had a
    // Key_ON.
    EXPECT_EQ(events, (QList<std::pair<int, bool>>{{7, false}}));
}

TEST(PianoWheel, DragValues) {
    struct Case {
        int height;  // the control's height (the travel is height - thumb)
        int y;
        qint64 value;
    };
    const int thumb = ResourcePictures::ThumbBlue().height();
    ASSERT_EQ(thumb, 12);
    // The cases fit 127 - (y - 10) * 127 / travel, rounded and held within 0 to 127. With a travel
    // of 78, y 74 gives 127 - 104.2, so 23.
    const Case cases[] = {{127 + 12, 10, 127}, {127 + 12, -5, 127}, {127 + 12, 74, 63}, {127 + 12, 137, 0},
                          {127 + 12, 500, 0},  {90, 74, 23},        {90, 88, 0},        {90, 10, 127},
                          {12, 11, 0}};  // not taller than its thumb: a travel of 1
    for (const Case& c : cases) {
        PianoWheel wheel(PianoWheel::Modulation, 0, 127);
        wheel.resize(18, c.height);
        wheel.SetMinMax(0, 127);
        wheel.MouseDrag(c.y);
        EXPECT_EQ(wheel.Value, c.value) << c.height << " " << c.y;
    }
}

TEST(PianoWheel, OpensWithoutSignalAndRepeatsNothing) {
    PianoWheel pitch(PianoWheel::Pitch, 0, 127);
    PianoWheel mod(PianoWheel::Modulation, 0, 127);
    // The spies listen before Prepare, so a signal raised on opening would be counted.
    QSignalSpy p(&pitch, &PianoWheel::ValueChanged), m(&mod, &PianoWheel::ValueChanged);
    pitch.Prepare();
    mod.Prepare();
    EXPECT_EQ(pitch.Value, 64);
    EXPECT_EQ(mod.Value, 0);
    EXPECT_EQ(pitch.size(), QSize(18, 90));  // the redrawn groove
    mod.MouseDrag(74);
    mod.MouseDrag(74);
    EXPECT_EQ(m.count(), 1);
    EXPECT_EQ(p.count(), 0);
}

TEST(SplitKeyboard, HitZones) {
    SplitKeyboard roll;
    struct Case {
        int x, y, key;
    };
    // White keys are 9 pixels wide here. At x 201 the black key 37 lies over the white key 38,
    // which y 30 hits. The last x with a key is 676.
    const Case cases[] = {{190, 40, 36}, {201, 10, 37}, {201, 30, 38}, {198, 30, 36}, {196, 30, 36},
                          {655, 40, 124}, {0, 0, 0},    {676, 40, 129}, {677, 40, -1}, {-1, 40, -1}};
    for (const Case& c : cases) EXPECT_EQ(roll.PianoZone(c.x, c.y), c.key) << c.x << "," << c.y;
}

TEST(SplitKeyboard, PicturesMatchTheOctave) {
    EXPECT_GE(ResourcePictures::OctaveLG127().width(), 656);
    EXPECT_GE(ResourcePictures::OctaveLG127().height(), 48);
    // The width of a white key in the zones above.
    EXPECT_EQ(ResourcePictures::key_Cu().width(), 18);
    // A white key is clear where the black key on its left lies over it.
    EXPECT_EQ(ResourcePictures::key_Eu().pixelColor(0, 10).alpha(), 0);
    EXPECT_EQ(ResourcePictures::key_Eu().pixelColor(10, 10).alpha(), 255);
}

}  // namespace
