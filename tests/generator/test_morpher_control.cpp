// The morpher without widgets: its slider and sends, their pace, and the
// generator views' settings files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <vector>

#include "ScriptedRandom.h"
#include "TestSeams.h"
#include "core/ServiceTimer.h"
#include "core/WholeFiles.h"
#include "model/ModelAccess.h"
#include "generator_views_fixture.h"

using namespace Generators;
using namespace Generators::Testing;

namespace {

// --- morpher ---------------------------------------------------------------------------

class Morpher : public GeneratorViews {
protected:
    // A member initialiser, so it runs once the base fixture's members exist but before any SetUp
    // body.
    MorpherControl morpher{{state.Store(), generators.Kids(), generators.Morphers(), Core::Current().LoadFlag}, generators.MorpherGenerator(), audition};
    void SetUp() override {
        GeneratorViews::SetUp();
        // Opening the filters here lets a test click a switch at once. OpenMe is left to the
        // tests, since the first showing already sends and some of them count those sends.
        morpher.Filters().Open();
    }
    // The step the last morph holds at n.
    ProgramImage step(int n) const { return *generators.Morphers().Step(n); }
};

TEST_F(Morpher, FirstShowingSendsStepsZeroAndFortyOne) {
    morpher.OpenMe();
    EXPECT_EQ(morpher.Slider(), 41);
    EXPECT_EQ(morpher.SlidTag, 41);
    ASSERT_EQ(sent.size(), 2u);
    // The order counts: the start of the morph goes out first, then the step the slider comes to
    // rest on.
    EXPECT_EQ(sent[0].image, step(0));
    EXPECT_EQ(sent[1].image, step(41));
    EXPECT_EQ(morpher.A().ListIndex(), 50);
    EXPECT_EQ(morpher.B().ListIndex(), 93);
    // The first number counts from one and the second from zero: row 50 shows as "P 51" and "4
    // 50", row 93 as "P 94" and "4 93". The 4 is the bank, as in program(4, row) further down.
    EXPECT_EQ(morpher.LabelT(), QStringLiteral("F1 P 51  P 4 50"));
    EXPECT_EQ(morpher.LabelM(), QStringLiteral(" to -> "));
    EXPECT_EQ(morpher.LabelB(), QStringLiteral("F1 P 94  P 4 93"));
    EXPECT_EQ(MorpherControl::Caption(41), QStringLiteral("41 %"));
    EXPECT_EQ(MorpherControl::Caption(100), QStringLiteral("100 %"));
}

TEST_F(Morpher, SliderSendsEachNewStepOnce) {
    morpher.OpenMe();
    // Drops the two sends of the first showing, so the count below covers the slider alone.
    sent.clear();
    morpher.SetPosition(20);
    morpher.SetPosition(21);
    morpher.SetPosition(21);
    // Four moves give three sends: the second 21 is no new step, and 250 is cut to 100, which is
    // also where the slider stays.
    morpher.SetPosition(250);  // clamped
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].image, step(20));
    EXPECT_EQ(sent[1].image, step(21));
    EXPECT_EQ(sent[2].image, step(100));
    EXPECT_EQ(morpher.Slider(), 100);
}

TEST_F(Morpher, NewProgramsResetTheSliderOrKeepIt) {
    morpher.OpenMe();
    struct Case {
        bool listA, reset;
        int row, from, expected;
    };
    // With a reset, a choice in list A puts the slider at 0 and one in list B puts it at 100, each
    // the end that belongs to the new program. Without one it stays where it was. The rows all
    // differ, so each selection is a real change.
    const Case cases[] = {{true, true, 10, 37, 0},    {false, true, 11, 37, 100},
                          {true, false, 12, 37, 37},  {false, false, 13, 64, 64}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // Both flags always get the same value, so these cases don't show which of them governs
        // which list.
        morpher.ResetM = morpher.ResetD = c.reset;
        morpher.SetPosition(c.from);
        // Cleared after the slider move, because that move can send a step of its own. What
        // remains is the one send caused by the selection.
        sent.clear();
        ProgramRowList& list = c.listA ? morpher.A() : morpher.B();
        list.Selection().select(list.index(c.row), QItemSelectionModel::ClearAndSelect);
        EXPECT_EQ(morpher.Slider(), c.expected);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].image, step(c.expected));
        // Checked for choices in list B as well: those have to leave the program of list A in
        // place.
        EXPECT_EQ(generators.MorpherGenerator().MOM_R12, program(4, morpher.A().ListIndex()));
    }
}

TEST_F(Morpher, FilterChangeResendsTheStepUnderTheSliderOnce) {
    morpher.OpenMe();
    morpher.SetPosition(37);
    sent.clear();
    morpher.Filters().ClickSwitch(0);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].image, step(37));
    EXPECT_EQ(morpher.Slider(), 37);

    // One list without a choice: nothing is morphed or sent.
    morpher.B().FillBank(2);
    // Taken before the two calls that must not morph; comparing it with a fresh step(37)
    // afterwards shows that the morph's steps were left alone.
    const ProgramImage before = step(37);
    morpher.Filters().ClickSwitch(0);
    morpher.SetPrograms(0);
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_EQ(step(37), before);
    // The label goes on naming the program of the last morph, though its list has no choice any
    // more.
    EXPECT_EQ(morpher.LabelB(), QStringLiteral("F1 P 94  P 4 93"));
    // The slider still sends the last morph's steps.
    morpher.SetPosition(38);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].image, step(38));
}

// A sweep on the hand-stepped clock: the pacer's sends, each with its time.
class Pacing : public GeneratorViews {
protected:
    // One send of the pacer: the program and the clock's time at that moment.
    struct Out {
        ProgramImage image;
        qint64 at;
    };
    std::vector<Out> out;
    void SetUp() override {
        GeneratorViews::SetUp();
        ManualClock::Enable(true);
    }
    // The switch is static and would outlast the fixture, so it is turned off for the tests that
    // run later in the same process.
    void TearDown() override { ManualClock::Enable(false); }
};

TEST_F(Pacing, SweepSendsTheNewestStepAtTheDumpsPaceAndEndsOnTheLast) {
    const int dump = StepPacer::DumpMs;
    // A byte takes ten bits on the cable, so 11,760 bits at 31,250 a second need 376.32 ms,
    // rounded up to 377. Rounding down would start a dump before the one ahead of it had left.
    EXPECT_EQ(dump, 377);  // 1176 bytes on a 31,250 baud cable
    StepPacer pacer([this](const ProgramImage& p) { out.push_back({p, ManualClock::Now()}); }, dump);
    const qint64 start = ManualClock::Now();
    // A step every 10 ms for 99 steps, each the newest offered at its time.
    std::vector<qint64> offeredAt;
    for (int i = 0; i < 99; ++i) {
        pacer.Offer(program(1, i));
        // Noted before the clock moves on, so offer i carries the time start + 10 * i, and the
        // last one start + 980.
        offeredAt.push_back(ManualClock::Now());
        ManualClock::Advance(10);
    }
    const qint64 stopped = offeredAt.back();
    // Long enough to come to rest. The clock goes from 990 to 1744 ms after the start; the last
    // send is due by 980 + 377 = 1357 and its own pause ends by 1734.
    ManualClock::Advance(2 * dump);
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.front().image, program(1, 0));
    EXPECT_EQ(out.front().at, start);
    // Begins at the second send, as the first has none before it and was checked above: it leaves
    // at once, at the start time.
    for (size_t k = 1; k < out.size(); ++k) {
        EXPECT_GE(out[k].at - out[k - 1].at, dump) << "send " << k;
        // The newest step offered before it.
        const auto newest = std::lower_bound(offeredAt.begin(), offeredAt.end(), out[k].at) - offeredAt.begin() - 1;
        // Example: for a send 377 ms after the start, the first offer not earlier is number 38 at
        // 380 ms, so the newest before it is 37, offered at 370. Steps overtaken in between are
        // dropped, not queued.
        EXPECT_EQ(out[k].image, program(1, int(newest))) << "send " << k;
    }
    EXPECT_EQ(out.back().image, program(1, 98));
    // The final step may be held back for one dump at most, so the sound settles on it soon after
    // the slider stops.
    EXPECT_LE(out.back().at - stopped, dump);
    EXPECT_FALSE(pacer.Waiting());

    // Idle again: the next step goes at once; one offered right after it waits.
    const size_t before = out.size();
    pacer.Offer(program(2, 1));
    pacer.Offer(program(2, 2));
    ASSERT_EQ(out.size(), before + 1);
    EXPECT_EQ(out.back().image, program(2, 1));
    EXPECT_TRUE(pacer.Waiting());
    ManualClock::Advance(dump);
    ASSERT_EQ(out.size(), before + 2);
    EXPECT_EQ(out.back().image, program(2, 2));
}

// --- settings files --------------------------------------------------------------------

class ViewSettings : public GeneratorViews {
protected:
    void SetUp() override {
        GeneratorViews::SetUp();
        ASSERT_TRUE(settingsDir.isValid());
        // mkpath also succeeds for a folder that is already there. A failed ASSERT in SetUp keeps
        // the test body from running.
        ASSERT_TRUE(QDir().mkpath(settingsFolder));
    }
    // Plain joining: the separator has to come from one of the two parts.
    QString path(qint64 panel) const { return settingsFolder + ProgramGenerator::SettingsFileName(panel); }
    // A file there that can't be read: larger than any file is read whole.
    void makeUnreadable(qint64 panel) const {
        QFile f(path(panel));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // One byte over the limit is enough, and no content is needed. An ASSERT here leaves only
        // this helper, which therefore returns void; the calling test goes on.
        ASSERT_TRUE(f.resize(WholeFiles::MaxFileSize + 1));
    }
};

TEST_F(ViewSettings, HideAndQuitKeepTheExclusions) {
    ProgramGenerator& gen = generators.GeneticsGenerator();
    GenFilterState filters(gen, Core::Current().LoadFlag);
    filters.Open();
    // Not shown yet: nothing is written.
    EXPECT_TRUE(HideSettings(gen, ProgramGenerator::GeneticsPanel));
    EXPECT_FALSE(QFile::exists(path(ProgramGenerator::GeneticsPanel)));
    // The result is false for want of a file, yet from now on the view counts as shown, and the
    // next hide writes.
    EXPECT_FALSE(ShowSettings(gen, ProgramGenerator::GeneticsPanel));  // no file yet
    filters.ClickSwitch(2);
    gen.PadBlock[3] = 77;
    EXPECT_TRUE(HideSettings(gen, ProgramGenerator::GeneticsPanel));
    const QByteArray file = WholeFiles::Read(path(ProgramGenerator::GeneticsPanel));
    ASSERT_EQ(file.size(), 2100);
    // The blocks lie in the file at 0, 1000 and 2000: FilterBlock, ButtonBlock and PadBlock.
    // Switch 2 is therefore byte 1000 + 2, and PadBlock[3] is byte 2000 + 3.
    EXPECT_EQ(file[1002], 1);
    EXPECT_EQ(file[2003], 77);
    // A fresh run reads them back at its showing.
    ProgramGenerator again(generators.Links());
    EXPECT_TRUE(ShowSettings(again, ProgramGenerator::GeneticsPanel));
    EXPECT_EQ(again.FilterBlock, gen.FilterBlock);
    EXPECT_EQ(again.ButtonBlock[2], 1);
}

TEST_F(ViewSettings, MorpherReadsItsFileAtTheFirstShowingOnly) {
    ProgramGenerator& gen = generators.MorpherGenerator();
    QByteArray first(2100, '\0');
    first[9] = 1;
    ASSERT_TRUE(WholeFiles::Write(path(ProgramGenerator::MorpherPanel), first));
    EXPECT_TRUE(ShowSettings(gen, ProgramGenerator::MorpherPanel));
    QByteArray second(2100, '\0');
    // The second file sets byte 10 and clears byte 9, so a second reading would show in both
    // checks below.
    second[10] = 1;
    ASSERT_TRUE(WholeFiles::Write(path(ProgramGenerator::MorpherPanel), second));
    EXPECT_FALSE(ShowSettings(gen, ProgramGenerator::MorpherPanel));
    EXPECT_EQ(gen.FilterBlock[9], 1);
    EXPECT_EQ(gen.FilterBlock[10], 0);
    // The genetics view reads its file at every showing.
    ProgramGenerator& genetics = generators.GeneticsGenerator();
    ASSERT_TRUE(WholeFiles::Write(path(ProgramGenerator::GeneticsPanel), first));
    EXPECT_TRUE(ShowSettings(genetics, ProgramGenerator::GeneticsPanel));
    ASSERT_TRUE(WholeFiles::Write(path(ProgramGenerator::GeneticsPanel), second));
    EXPECT_TRUE(ShowSettings(genetics, ProgramGenerator::GeneticsPanel));
    EXPECT_EQ(genetics.FilterBlock[10], 1);
}

TEST_F(ViewSettings, UnreadableFileIsNeverOverwritten) {
    struct Case {
        qint64 panel;
        bool shownBefore;
    };
    const Case cases[] = {{ProgramGenerator::GeneticsPanel, false}, {ProgramGenerator::GeneticsPanel, true},
                          {ProgramGenerator::MorpherPanel, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.panel << " " << c.shownBefore);
        // A new generator for each case, so that no case inherits Pref_Loaded or filters from the
        // one before.
        ProgramGenerator gen(generators.Links());
        // Removes what the previous case left. The result is ignored, because the file may not
        // exist.
        QFile::remove(path(c.panel));
        if (c.shownBefore) {
            // There is no file yet, so the result is not checked. The call is made to mark the
            // view as shown, which lets the hide after it write a readable file.
            ShowSettings(gen, c.panel);
            ASSERT_TRUE(HideSettings(gen, c.panel));
        }
        makeUnreadable(c.panel);
        // Set before the failing read, to show that the failure leaves the filters in memory
        // alone.
        gen.set_ParFilter(4, true);
        EXPECT_FALSE(ShowSettings(gen, c.panel));
        EXPECT_EQ(gen.FilterBlock[4], 1);
        // A failed read does not count as a showing: the flag stays false on a first try, and
        // stays true if an earlier showing had set it.
        EXPECT_EQ(gen.Pref_Loaded, c.shownBefore);
        EXPECT_TRUE(HideSettings(gen, c.panel));  // hide, then quit
        EXPECT_TRUE(HideSettings(gen, c.panel));
        // Any write would have left a file of 2100 bytes, so the size alone shows that it was not
        // touched. The hides still report success.
        EXPECT_EQ(QFileInfo(path(c.panel)).size(), WholeFiles::MaxFileSize + 1);
    }
}

}  // namespace
