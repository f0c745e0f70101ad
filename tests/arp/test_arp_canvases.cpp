// The note grid, the velocity bars and the caption rows on their own,
// offscreen over the root's parameter path: what a step change stores,
// sends (byte and NRPN of its layer) and reports, in which order, and what
// the mouse does.
#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include "ArpFixture.h"
#include "TestSeams.h"
#include "arp/StepCaptionRow.h"
#include "arp/ArpNoteGrid.h"
#include "arp/ArpVelocityBars.h"

namespace {

// Delivers the event synchronously, so its effects can be checked on the next line. A move carries
// no button of its own, since Qt reports the held ones in `buttons`. Callers pass Qt::NoButton
// there for a release and for a move with nothing held.
void mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons buttons = Qt::LeftButton) {
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)),
                  type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Both canvases are 736 pixels wide with 32 columns, so a step covers 23 pixels. With 36 rows
// above an offset of 36, the grid shows notes 36 to 71. A test that sets no layer works on layer
// 0, whose notes start at byte 306 and velocities at 338.
class ArpCanvases : public ArpTest {
protected:
    void SetUp() override {
        // Must run first: state() goes through the services pointer that the base sets.
        ArpTest::SetUp();
        grid = std::make_unique<ArpNoteGrid>(state().Edits);
        grid->resize(736, 400);
        grid->Cols = 32;
        grid->Rows = 36;
        grid->Offset = 36;
        grid->InitializeMe();
        bars = std::make_unique<ArpVelocityBars>(state().Edits);
        bars->resize(736, 127);
        bars->Cols = 32;
        bars->InitializeMe();
    }
    void TearDown() override {
        // The canvases were built over the harness's edits, so they go before the base destroys
        // the harness.
        grid.reset();
        bars.reset();
        ArpTest::TearDown();
    }
    std::unique_ptr<ArpNoteGrid> grid;
    std::unique_ptr<ArpVelocityBars> bars;
};

TEST_F(ArpCanvases, GridStepOfEitherLayerTakesItsOwnByteAndNumber) {
    const struct {
        qint64 layer;
        int step;
        qint64 note;
        // The position is 306 + 512 * layer + step and the NRPN number is 5 less: layer 1, step 5
        // gives 823 and 818. Each note differs from the byte the fixture loaded there. Note 128
        // doesn't fit one 7-bit data byte and travels as 1 and 0, which nrpns() joins again.
        int position, nrpn;
    } cases[] = {{0, 0, 60, 306, 301}, {0, 31, 128, 337, 332}, {1, 5, 60, 823, 818}, {1, 31, 40, 849, 844}};
    for (const auto& c : cases) {
        wire.clear();
        grid->SetLayerType(c.layer);
        grid->SetValue(c.step, c.note, true);
        EXPECT_EQ(byte(c.position), c.note) << c.position;
        EXPECT_EQ(nrpns(), (QList<std::pair<int, int>>{{c.nrpn, int(c.note)}})) << c.position;
    }
    // A step reaches its own layer only, layer sync or not.
    state().Run.ParSync = true;
    wire.clear();
    grid->SetLayerType(0);
    grid->SetValue(2, 70, true);
    EXPECT_EQ(nrpns().size(), 1);
    // Layer B's step 2 still holds the 62 loaded by the fixture (60 + 2 % 4).
    EXPECT_EQ(byte(818 + 2), 62);
}

TEST_F(ArpCanvases, UnchangedValuesAndTheirEvents) {
    QSignalSpy gridChanged(grid.get(), &ArpNoteGrid::ValueChanged);
    QSignalSpy barsChanged(bars.get(), &ArpVelocityBars::ValueChanged);
    // Brings both canvases to known values first; the log and the spies are then emptied, so that
    // only the repeats below count.
    grid->SetValue(3, 61, true);
    bars->SetValue(3, 90, true);
    wire.clear();
    gridChanged.clear();
    barsChanged.clear();

    // Sent unchanged: nothing at all.
    grid->SetValue(3, 61, true);
    bars->SetValue(3, 90, true);
    EXPECT_TRUE(nrpns().isEmpty());
    EXPECT_EQ(gridChanged.count(), 0);
    EXPECT_EQ(barsChanged.count(), 0);
    // Not sent: reported, not sent.
    grid->SetValue(3, 61, false);
    bars->SetValue(3, 90, false);
    EXPECT_TRUE(nrpns().isEmpty());
    ASSERT_EQ(gridChanged.count(), 1);
    EXPECT_EQ(gridChanged[0][0].toLongLong(), 61);  // note first
    EXPECT_EQ(gridChanged[0][1].toLongLong(), 3);
    ASSERT_EQ(barsChanged.count(), 1);
    EXPECT_EQ(barsChanged[0][0].toLongLong(), 3);  // step first
    EXPECT_EQ(barsChanged[0][1].toLongLong(), 90);
    // SetValueS sends the unchanged value again.
    grid->SetValueS(3, 61);
    bars->SetValueS(3, 90);
    // Step 3 is byte 309 for the note and 341 for the velocity, hence numbers 304 and 336.
    EXPECT_EQ(nrpns(), (QList<std::pair<int, int>>{{304, 61}, {336, 90}}));
    // Values the canvases do not take.
    wire.clear();
    grid->SetValue(4, -1, true);
    grid->SetValueS(4, -1);
    // 128 is refused here although the grid takes it as a note: velocities end at 127.
    for (qint64 v : {-1, 128, 200}) {
        bars->SetValue(4, v, true);
        bars->SetValueS(4, v);
    }
    EXPECT_TRUE(nrpns().isEmpty());
    // Byte 342 is the velocity of step 4 (338 + 4), still as loaded.
    EXPECT_EQ(byte(342), 100);
}

TEST_F(ArpCanvases, TheGridSendsBeforeItReportsTheBarsReportFirst) {
    ScriptedEdits recorded;
    QStringList order;
    // Logs into the same list as the two signal handlers, so one comparison shows how sends and
    // reports interleave.
    recorded.edit = [&](const Model::ParameterEdits::Edit& e) { order << QStringLiteral("send %1").arg(e.position); };
    grid = std::make_unique<ArpNoteGrid>(&recorded);
    bars = std::make_unique<ArpVelocityBars>(&recorded);
    QObject::connect(grid.get(), &ArpNoteGrid::ValueChanged,
                     [&](qint64 note, qint64) { order << QStringLiteral("grid %1").arg(note); });
    QObject::connect(bars.get(), &ArpVelocityBars::ValueChanged,
                     [&](qint64, qint64 v) { order << QStringLiteral("bars %1").arg(v); });
    // Layer 1 puts the bars' first step at byte 850 (338 + 512).
    bars->SetLayerType(1);
    grid->SetValue(0, 50, true);
    bars->SetValue(0, 64, true);
    EXPECT_EQ(order, (QStringList{"send 306", "grid 50", "bars 64", "send 850"}));
}

TEST_F(ArpCanvases, GridPressesAndDrags) {
    // x 30 lies in step 1 (30 / 23), and the top row is note 36 + 35 = 71.
    mouse(grid.get(), QEvent::MouseButtonPress, QPoint(30, 0));
    EXPECT_EQ(grid->Value()[1], 71);  // the top band
    mouse(grid.get(), QEvent::MouseMove, QPoint(30, 399));
    EXPECT_EQ(grid->Value()[1], 36);  // the lowest pixels
    // Called directly, with coordinates outside the widget: x is clamped to the nearest step,
    // while a y outside the grid drops the drag.
    grid->Event_MouseDrag(-20, 100);  // left of the grid: the first step
    EXPECT_EQ(grid->Value()[0], grid->getRow(100) + 36);
    grid->Event_MouseDrag(900, 100);  // right of it: the last
    EXPECT_EQ(grid->Value()[31], grid->getRow(100) + 36);
    wire.clear();
    grid->Event_MouseDrag(100, 401);  // below: nothing
    grid->Event_MouseDrag(100, -1);   // above: nothing
    EXPECT_TRUE(nrpns().isEmpty());
    mouse(grid.get(), QEvent::MouseButtonRelease, QPoint(30, 399), Qt::NoButton);
    EXPECT_EQ(byte(307), 36);
    // Once released, a move edits nothing.
    mouse(grid.get(), QEvent::MouseMove, QPoint(30, 0), Qt::NoButton);
    EXPECT_EQ(grid->Value()[1], 36);
}

TEST_F(ArpCanvases, BarPressesFromTheirHeight) {
    const struct {
        // The velocity is 127 - y, held within 0 to 127: y 27 gives 100, -5 gives 127 and 200
        // gives 0. Neighbouring cases differ, so each one has to store a new value.
        qint64 y, velocity;
    } cases[] = {{0, 127}, {127, 0}, {27, 100}, {-5, 127}, {200, 0}};
    for (const auto& c : cases) {
        bars->Event_MouseDrag(10, c.y);
        EXPECT_EQ(bars->Value()[0], c.velocity) << c.y;
        EXPECT_EQ(byte(338), c.velocity) << c.y;
    }
}

TEST_F(ArpCanvases, APressOnTheMainEditorsCanvasesAsksForTheEditor) {
    // With EditOn set, a press returns false and emits toggleRequested with the canvas's layer
    // instead of editing a step. The bars were given no layer and report 0.
    grid->EditOn = true;
    grid->SetLayerType(1);
    bars->EditOn = true;
    QSignalSpy gridAsks(grid.get(), &ArpNoteGrid::toggleRequested);
    QSignalSpy barsAsks(bars.get(), &ArpVelocityBars::toggleRequested);
    EXPECT_FALSE(grid->Event_MouseDown(30, 10));
    EXPECT_FALSE(bars->Event_MouseDown(30, 10));
    EXPECT_EQ(gridAsks.count(), 1);
    EXPECT_EQ(gridAsks[0][0].toLongLong(), 1);
    EXPECT_EQ(barsAsks[0][0].toLongLong(), 0);
    EXPECT_TRUE(nrpns().isEmpty());
}

TEST_F(ArpCanvases, CaptionsOfNotesAndRests) {
    StepCaptionRow row;
    row.resize(736, 27);
    row.Cols = 32;
    row.ShowNotes = true;
    row.Prepare();
    row.setCaption(4, 60, true);
    EXPECT_EQ(row.Cap[4], "C");
    // The number is the note divided by 12, so 60 gives 5.
    EXPECT_EQ(row.CapNu[4], "5");
    row.setCaption(4, 128, true);
    EXPECT_EQ(row.Cap[4], "*");
    EXPECT_EQ(row.CapNu[4], "5");  // kept, not drawn
    row.setCaption(4, 61, true);
    EXPECT_EQ(row.Cap[4], "C#");
    // A press reports the step under the pointer only when someone listens.
    QSignalSpy pressed(&row, &StepCaptionRow::ValueChanged);
    // The spy's connection is the listener. The row's last pixel, 735, still falls in step 31 (735
    // / 23).
    mouse(&row, QEvent::MouseButtonPress, QPoint(735, 5));
    ASSERT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed[0][0].toLongLong(), 31);
}

}  // namespace
