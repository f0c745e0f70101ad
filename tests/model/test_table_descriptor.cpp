/*
 * Exercises one parameter descriptor by itself, then the playlists. InitializeMe sets a
 * descriptor's range and place, setValue clamps and derives the caption and the knob or thumb
 * position from it, and OnValueChanged reports the result. The playlist tests read one of four
 * lists out of a 320-byte block in two byte orders and write it back as 80 bytes.
 */
#include <gtest/gtest.h>
#include "core/Seams.h"
#include "app/R12Services.h"
#include "TestSeams.h"

#include <vector>

#include "model/ModelState.h"
#include "model/PlayList.h"
#include "model/ParameterControl.h"

namespace {

using Edit = Model::ParameterEdits::Edit;
using Source = Model::ParameterEdits::Source;

// Installs a recorder as the model's edit sink, so a test can show that nothing was sent. The
// model keeps the address of a member of this fixture, so the shared state is reset in TearDown,
// before that member goes.
class Descriptor : public ::testing::Test {
protected:
    void SetUp() override {
        edits.edit = [this](const Edit& e) { sent.push_back(e); };
        Model::Current().Edits = &edits;
        // Position 93 in group 5, left 208, top 40, 65 by 65, range 0-127; the last argument is
        // the NRPN.
        knob.InitializeMe(93, 5, "Voice Volume", 208, 40, 65, 65, 0, 127, ParameterControl::Knob, 0, 99);
    }
    void TearDown() override { R12Services::ResetForTests(); }

    ScriptedEdits edits;
    ParameterControl knob;
    std::vector<Edit> sent;
};

}  // namespace

TEST_F(Descriptor, NewDescriptorIsBlank) {
    ParameterControl d;
    EXPECT_FALSE(d.Visible);
    EXPECT_EQ(d.Min, 0);
    EXPECT_EQ(d.Max, 0);
    EXPECT_TRUE(d.Caption.isEmpty());
    EXPECT_TRUE(d.LedRdImageON.isEmpty());
}

// A value beyond the range is stored and shown clamped: a 0-127 knob never
// shows 200. A descriptor sends nothing itself.
TEST_F(Descriptor, SetValueStoresAndShowsTheClampedValue) {
    struct Case { qint64 given, stored; const char* text; };
    const Case cases[] = {{200, 127, "127"}, {-3, 0, "0"}, {64, 64, "64"}, {127, 127, "127"}};
    for (const Case& c : cases) {
        int changed = 0;
        // The handler checks xValue itself: the clamped value must already be stored when it is
        // called, so 200 is seen as 127 and not as 200.
        knob.OnValueChanged = [&](ParameterControl& d) {
            ++changed;
            EXPECT_EQ(d.xValue, c.stored) << c.given;
        };
        sent.clear();
        knob.setValue(c.given);
        EXPECT_EQ(knob.xValue, c.stored) << c.given;
        EXPECT_EQ(knob.xCaption, c.text) << c.given;
        EXPECT_EQ(knob.get_Caption(), c.text) << c.given;
        EXPECT_EQ(changed, 1) << c.given;
        EXPECT_TRUE(sent.empty()) << c.given;
    }
}

TEST_F(Descriptor, Clamp) {
    ParameterControl bpm;
    bpm.InitializeMe(256, 14, "BPM", 18, 40, 70, 65, 30, 250, ParameterControl::Knob, 6, 296);
    EXPECT_EQ(bpm.Clamp(0), 30);
    EXPECT_EQ(bpm.Clamp(251), 250);
    EXPECT_EQ(bpm.Clamp(120), 120);
    EXPECT_EQ(bpm.Clamp(-5), 30);
}

TEST_F(Descriptor, KnobFrame) {
    EXPECT_EQ(knob.GetValueK(0), 0);
    // The full range spreads over frames 0 to 54. A value of 64 lands somewhere between, and
    // setValue keeps that frame in KnobIndex.
    EXPECT_EQ(knob.GetValueK(127), 54);
    knob.setValue(64);
    EXPECT_GT(knob.KnobIndex, 0);
    EXPECT_LT(knob.KnobIndex, 54);
    ParameterControl empty;
    // Min equals Max, so there is no span to scale by.
    empty.InitializeMe(0, 1, "x", 0, 40, 65, 65, 5, 5, ParameterControl::Knob, 0, 0);
    EXPECT_EQ(empty.GetValueK(5), 0);  // no range: first frame
}

TEST_F(Descriptor, SliderWithSmallRangeStillPlacesItsThumb) {
    ParameterControl s;
    s.InitializeMe(0, 1, "x", 0, 40, 20, 100, 0, 10, ParameterControl::Slider, 0, 0);
    EXPECT_EQ(s.THUMBSize, 31);
    EXPECT_EQ(s.SliderZone, 100);
    EXPECT_GE(s.Range, 1);
    s.setValue(10);
    // The thumb moves up as the value grows, so small positions belong to large values.
    EXPECT_EQ(s.ThumbPosition, 1);  // the top for Max
}

TEST_F(Descriptor, SecondInitialiseOverwrites) {
    knob.setValue(50);
    knob.InitializeMe(300, 14, "Lock Notes", 22, 312, 100, 20, 0, 1, ParameterControl::LedSwitch, 12, 295);
    // The old value 50 must not survive, as it would lie outside the new range 0-1.
    EXPECT_EQ(knob.xValue, 0);
    EXPECT_EQ(knob.Caption, "Lock Notes");
    EXPECT_EQ(knob.Top, 296);
    EXPECT_EQ(knob.NRPN, 295);
}

// --- playlists -------------------------------------------------------------

TEST(PlayList, InitialiseAndRender) {
    Playlist p;
    EXPECT_EQ(p.RenderMe(), QByteArray(80, '\0'));  // never filled
    // Gives both arrays their 40 bytes, which the indexed writes below rely on.
    p.InitializeMe();
    EXPECT_EQ(p.Bank, QByteArray(40, '\0'));
    EXPECT_EQ(p.Program, QByteArray(40, '\0'));
    p.Bank[3] = 7;
    p.Program[3] = 98;
    const QByteArray r = p.RenderMe();
    ASSERT_EQ(r.size(), 80);
    EXPECT_EQ(r[3], 7);
    // The banks come first and the programs follow at 40, so entry 3 has its program at 40 + 3 =
    // 43.
    EXPECT_EQ(r[43], 98);
}

TEST(PlayList, LoadFromFileAndSysexLayouts) {
    QByteArray block(320, '\0');
    for (int i = 0; i < 320; ++i)
        block[i] = char(i % 8);  // every byte names a bank and a program of the store
    Playlist file, sysex;
    // List 2 starts at 2 * 80 = 160. The file layout holds 40 banks and then 40 programs from 200
    // on; the sysex layout alternates them. Entry 5 is thus read from 165 and 205 in a file, but
    // from 170 and 171 in sysex.
    ASSERT_TRUE(file.LoadMe(2, block));
    ASSERT_TRUE(sysex.LoadFromSysex(2, block));
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(file.BankAt(i), (160 + i) % 8);
        EXPECT_EQ(file.ProgramAt(i), (200 + i) % 8);
        EXPECT_EQ(sysex.BankAt(i), (160 + 2 * i) % 8);
        EXPECT_EQ(sysex.ProgramAt(i), (161 + 2 * i) % 8);
    }
}

TEST(PlayList, WrongBlockChangesNothing) {
    Playlist p;
    p.InitializeMe();
    p.Bank[0] = 5;
    // The block must hold all four lists: 80 bytes, enough for one list, are refused as well.
    for (int size : {0, 80, 319, 321}) {
        EXPECT_FALSE(p.LoadMe(0, QByteArray(size, '\1')));
        EXPECT_FALSE(p.LoadFromSysex(0, QByteArray(size, '\1')));
    }
    EXPECT_FALSE(p.LoadMe(4, QByteArray(320, '\1')));
    EXPECT_FALSE(p.LoadFromSysex(-1, QByteArray(320, '\1')));
    EXPECT_EQ(p.BankAt(0), 5);
    EXPECT_EQ(p.ProgramAt(0), 0);
    // An entry past the last one, 39, reads as 0.
    EXPECT_EQ(p.BankAt(40), 0);
}
