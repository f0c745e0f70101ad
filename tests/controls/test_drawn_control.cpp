// The parameter control's mouse, drag and wheel over a descriptor, and its
// painting. Every change must leave through the one parameter path; the
// fixture's path stores the value back into the descriptor the way the edit
// buffer's update does.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <vector>

#include "controls/KnobFilm.h"
#include "controls/DrawnControl.h"
#include "TestSeams.h"
#include "model/ModelState.h"
#include "model/ValueTexts.h"
#include "core/ResourcePictures.h"
#include "core/Preferences.h"

namespace {

class DrawnControlTest : public ::testing::Test {
protected:
    ScriptedEdits edits;
    void SetUp() override {
        KnobFilm::Load_Knob_PH();
        Preferences::Reset();
        edits.edit = [this](const Model::ParameterEdits::Edit& e) {
            EXPECT_EQ(e.source, Model::ParameterEdits::Source::Control);
            sent.push_back(e.value);
            if (echo) echo->setValue(e.value);
        };
        edits.menu = [this](const Model::ParameterEdits::MenuEdit& e) { menus.push_back(e.position); };
    }
    void TearDown() override { Preferences::Reset(); }
    // The fixture's path with the preferences as they stand.
    DrawnControl::Host host() { return DrawnControl::HostOf(edits, Core::Current().Prefs); }
    ParameterControl make(qint64 kind, qint64 min, qint64 max, qint64 width = 65) {
        ParameterControl c;
        c.InitializeMe(93, 5, "Voice Volume", 10, 20, width, 65, min, max, kind, 0, 99);
        return c;
    }
    // The values edited, in order.
    const std::vector<qint64>& values() const { return sent; }
    std::vector<qint64> sent;
    std::vector<qint64> menus;  // the positions whose value menu was asked for
    ParameterControl* echo = nullptr;
};

using V = std::vector<qint64>;

}  // namespace

TEST_F(DrawnControlTest, VerticalDragFollowsThePointerAndComesBack) {
    Preferences::Pref_Control[Preferences::DragMode] = 1;
    ParameterControl knob = make(ParameterControl::Knob, 0, 127);
    echo = &knob;
    knob.setValue(60);
    EXPECT_TRUE(DrawnControl::MouseDown(knob, 30, 30, host()));
    DrawnControl::MouseDrag(knob, 30, 20, host());
    DrawnControl::MouseDrag(knob, 30, 40, host());
    DrawnControl::MouseDrag(knob, 30, 30, host());
    DrawnControl::MouseUp(knob, 30, 30, host());
    EXPECT_EQ(values(), (V{70, 50, 60}));
    EXPECT_FALSE(knob.DragOn);
    DrawnControl::MouseDrag(knob, 30, 0, host());  // no press: nothing
    EXPECT_EQ(values().size(), 3u);
}

TEST_F(DrawnControlTest, DragPastTheEndStopsThereWithoutRepeats) {
    Preferences::Pref_Control[Preferences::DragMode] = 1;
    ParameterControl knob = make(ParameterControl::Knob, 0, 127);
    echo = &knob;
    knob.setValue(120);
    DrawnControl::MouseDown(knob, 30, 100, host());
    for (int y : {90, 80, 70}) DrawnControl::MouseDrag(knob, 30, y, host());
    EXPECT_EQ(values(), (V{127}));
}

TEST_F(DrawnControlTest, CircularDragGuardsTheGapAtTheBottom) {
    ParameterControl knob = make(ParameterControl::Knob, 0, 127);
    echo = &knob;
    knob.setValue(127);
    knob.chValue = 127;
    DrawnControl::MouseDown(knob, 32, 32, host());
    DrawnControl::MouseDrag(knob, 31, 60, host());  // gives 0, below the middle: ignored at the top end
    DrawnControl::MouseDrag(knob, 0, 32, host());   // 24: ignored too
    EXPECT_TRUE(values().empty());
    DrawnControl::MouseDrag(knob, 60, 20, host());  // the upper right: above the middle, sent at once
    ASSERT_EQ(values().size(), 1u);
    EXPECT_GE(values()[0], 64);
    DrawnControl::MouseDrag(knob, 32, 32, host());  // on the centre: no angle, nothing
    EXPECT_EQ(values().size(), 1u);
}

TEST_F(DrawnControlTest, WheelStepsOneValueInThePreferredDirection) {
    struct Case { qint64 pref, start, delta; V sent; };
    const Case cases[] = {{1, 127, 120, {}},   {1, 127, -120, {126}}, {1, 60, 3, {61}},  {1, 60, -999, {59}},
                          {-1, 60, 120, {59}}, {-1, 0, 120, {}},      {1, 60, 0, {}}};
    for (const Case& c : cases) {
        sent.clear();
        Preferences::Pref_Control[Preferences::WheelStep] = c.pref;
        ParameterControl knob = make(ParameterControl::Knob, 0, 127);
        knob.setValue(c.start);
        // Taken, at the end of the range too; a movement without a vertical part is not.
        EXPECT_EQ(DrawnControl::MouseWheel(knob, c.delta, host()), c.delta != 0);
        EXPECT_EQ(values(), c.sent) << "pref " << c.pref << " at " << c.start << " delta " << c.delta;
    }
    sent.clear();
    ParameterControl led = make(ParameterControl::LedSwitch, 0, 1);
    DrawnControl::MouseWheel(led, 1, host());
    EXPECT_EQ(values(), (V{1}));
}

TEST_F(DrawnControlTest, PressesOfSwitchesAndSelectors) {
    struct Case { qint64 kind, value, x, y; V sent; };
    const Case cases[] = {
        {ParameterControl::LedSwitch, 0, 24, 5, {1}},   {ParameterControl::LedSwitch, 1, 0, 5, {0}},
        {ParameterControl::LedSwitch, 0, 25, 5, {}},    {ParameterControl::ClickToggle, 0, 50, 50, {1}},
        {ParameterControl::ABModeLeds, 2, 70, 5, {1}},  {ParameterControl::ABModeLeds, 2, 30, 5, {0}},
        {ParameterControl::ABModeLeds, 2, 50, 5, {}},   {ParameterControl::ABModeLeds, 0, 30, 5, {2}},
        {ParameterControl::ABModeLeds, 0, 70, 15, {}},  {ParameterControl::LedButton, 0, 30, 5, {1}},  // (65-20)/2 = 22.5 < x < 42.5
        {ParameterControl::LedButton, 0, 22, 5, {}},    {ParameterControl::LedButton, 0, 43, 5, {}},
    };
    for (const Case& c : cases) {
        sent.clear();
        ParameterControl control = make(c.kind, 0, c.kind == ParameterControl::ABModeLeds ? 2 : 1);
        control.setValue(c.value);
        EXPECT_FALSE(DrawnControl::MouseDown(control, c.x, c.y, host()));
        EXPECT_EQ(values(), c.sent) << "kind " << c.kind << " value " << c.value << " at " << c.x << "," << c.y;
    }
}

TEST_F(DrawnControlTest, ValueFieldAsksForItsMenuOnlyWithinTheTopBand) {
    struct Case { qint64 down, up; bool asks; };
    const Case cases[] = {{17, 17, true}, {0, 5, true}, {18, 17, false}, {18, 18, false}, {5, 30, false}};
    for (const Case& c : cases) {
        sent.clear();
        menus.clear();
        ParameterControl field = make(ParameterControl::ValueBox, 0, 11, 90);
        EXPECT_EQ(DrawnControl::MouseDown(field, 10, c.down, host()), c.down < 18);
        DrawnControl::MouseUp(field, 10, c.up, host());
        EXPECT_EQ(menus, c.asks ? V{93} : V{}) << c.down << "/" << c.up;
        EXPECT_TRUE(values().empty());
        EXPECT_EQ(field.CallType, c.asks ? 99 : 0);
        EXPECT_FALSE(field.DownOn);
    }
}

TEST_F(DrawnControlTest, SliderConvertsPointerToValue) {
    ParameterControl slider;
    slider.InitializeMe(1, 1, "S", 0, 16, 20, 100, 0, 127, ParameterControl::Slider, 0, 1);
    EXPECT_EQ(slider.Range, 2);
    slider.setValue(100);
    EXPECT_FALSE(DrawnControl::MouseDown(slider, 5, 5, host()));  // arms, but wants no drag
    EXPECT_TRUE(slider.DragOn);
    struct Case { qint64 y, value; };
    for (const Case c : {Case{15, 127}, Case{16, 127}, Case{40, 79}, Case{100, -41}})
        EXPECT_EQ(DrawnControl::GetValueV(slider, c.y), c.value) << c.y;
    DrawnControl::MouseDrag(slider, 5, 100, host());
    EXPECT_EQ(values(), (V{0}));  // clamped before sending

    ParameterControl narrow;  // a range under 61 still moves (at least one a pixel)
    narrow.InitializeMe(1, 1, "S", 0, 16, 20, 100, 0, 10, ParameterControl::Slider, 0, 1);
    EXPECT_EQ(DrawnControl::GetValueV(narrow, 20), 6);
}

namespace {
QImage render(const ParameterControl& c, int w = 120, int h = 100) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::magenta);
    QPainter g(&image);
    DrawnControl::GetImage(c, g);
    return image;
}
int differing(const QImage& a, const QImage& b, const QRect& area) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}
}  // namespace

TEST_F(DrawnControlTest, KnobPointerMovesWithTheValue) {
    ASSERT_FALSE(KnobFilm::KnobFilmImage_sm().isNull());
    ParameterControl knob = make(ParameterControl::Knob, 0, 127);
    knob.setValue(0);
    const QImage low = render(knob);
    knob.setValue(127);
    const QImage high = render(knob);
    // The pointer and the lit ring differ between the two ends.
    EXPECT_GT(differing(low, high, QRect(23, 4, 62, 58)), 80);
    // The background of the panel, not the test's magenta, lies around it.
    EXPECT_EQ(low.pixel(11, 5), ResourcePictures::ParGBack().pixel(11, 5));
}

// Every knob draws the frame of its value from the one strip, whatever its
// value text: one whose middle reads 0 ("Fine", "Shape Mod", the amounts:
// kinds 21 to 23) lights its ring from the lowest position like any other,
// half of it at its middle.
TEST_F(DrawnControlTest, EveryKnobDrawsItsValuesFrameOfTheOneStrip) {
    const QImage& strip = KnobFilm::KnobFilmImage_sm();
    ASSERT_FALSE(strip.isNull());
    // A frame of the strip drawn in the knob's place, on the panel's ground.
    const auto frameDrawn = [](const ParameterControl& c, qint64 frame) {
        QImage image(120, 100, QImage::Format_ARGB32);
        image.fill(Qt::magenta);
        QPainter g(&image);
        const QRect place(int(c.Left), int(c.Top), int(c.Width), int(c.Height));
        g.drawImage(place.topLeft(), ResourcePictures::ParGBack(), place);
        KnobFilm::Draw_Rudidor_Knob(g, c.Left, c.Top, c.Width, frame, 0.95f);
        return image;
    };
    // Lit ring pixels left of the knob's centre (near x 43).
    const auto litLeft = [](const QImage& image) {
        int n = 0;
        for (int y = 4; y < 44; ++y)
            for (int x = 23; x < 41; ++x) {
                const QColor c = image.pixelColor(x, y);
                n += c.green() > 150 && c.blue() > 150 && c.red() < 130;
            }
        return n;
    };
    struct Case {
        qint64 kind, min, max;
    };
    const Case cases[] = {
        {R12Module::TextNumber, 0, 127},     {R12Module::TextNote, 0, 120},       {R12Module::TextBpm, 30, 250},
        {R12Module::TextPitchBend, 0, 24},   {R12Module::TextOnOff, 0, 1},        {R12Module::TextDestination, 0, 104},
        {R12Module::TextBipolar127, 0, 254}, {R12Module::TextBipolar50, 0, 100}, {R12Module::TextBipolar64, 0, 127},
        {R12Module::TextFMMode, 0, 4},
    };
    for (const Case& c : cases) {
        ParameterControl knob = make(ParameterControl::Knob, c.min, c.max);
        knob.Param = c.kind;
        knob.Caption.clear();  // the knob alone, without its texts
        const qint64 middle = (c.min + c.max + 1) / 2;
        for (const qint64 value : {c.min, c.min + (c.max - c.min) / 4, middle, c.max}) {
            SCOPED_TRACE(testing::Message() << "kind " << c.kind << " value " << value);
            knob.setValue(value);
            knob.xCaption.clear();
            const QImage shown = render(knob);
            const qint64 frame = KnobFilm::GetKnobValue(value, c.min, c.max) + 1;
            EXPECT_EQ(shown, frameDrawn(knob, frame));
            if (value == middle && c.max - c.min >= 100) {
                EXPECT_GT(litLeft(shown), 40);
            }
        }
    }
}

TEST_F(DrawnControlTest, LedChangesColourAndAHiddenDescriptorOnlyRestoresTheBackground) {
    ParameterControl led = make(ParameterControl::LedSwitch, 0, 1);
    led.setValue(0);
    const QImage off = render(led);
    led.setValue(1);
    const QImage on = render(led);
    const QRgb lit = on.pixel(20, 10), dark = off.pixel(20, 10);
    EXPECT_GT(qRed(lit), qRed(dark) + 80);

    ParameterControl hidden = make(ParameterControl::Knob, 0, 127);
    hidden.Visible = false;
    const QImage back = render(hidden);
    const QImage panel = ResourcePictures::ParGBack();
    EXPECT_EQ(back.pixel(40, 30), panel.pixel(40, 30));
    EXPECT_EQ(back.pixel(5, 90), QColor(Qt::magenta).rgb());  // outside the control: untouched
}
