// The generator views over a running JACK server, the simulated instrument
// as its own process: an offspring chosen with "Auto Audition" becomes the
// instrument's edit buffer; the morpher's first showing leaves step 41
// there, a slider move the step under the slider, and one filter click sends
// one dump. The simulator prints the SHA-1 of every edit buffer it takes in
// ("EDIT <hex>").
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QTableView>
#include <QTest>

#include "EditorHarness.h"
#include "Patience.h"
#include "app/PanelWiring.h"
#include "app/R12Services.h"
#include "app/ToolRegistry.h"
#include "controls/ScrollBars.h"
#include "generator/GeneratorRoot.h"
#include "generator/GeneratorFilterPanel.h"
#include "generator/MorpherView.h"
#include "generator/GeneticsView.h"
#include "mainwin/PanelParts.h"
#include "model/EditBuffer.h"
#include "generator/GenFilterState.h"
#include "model/ModelState.h"
#include "generator/MorphSteps.h"
#include "generator/GeneticsControl.h"
#include "generator/Offspring.h"

namespace {

constexpr int Patience = Patient(8000);
using View = SurfaceParts::View;

ProgramImage program(int seed) {
    ProgramImage p;
    for (int i = 0; i < ProgramImage::Size; ++i) p.SetByte(i, (i * 7 + seed * 13) & 0x7F);
    const QByteArray name = QByteArray("E2E ") + QByteArray::number(seed);
    for (int i = 0; i < 20; ++i) p.SetByte(402 + i, i < name.size() ? name[i] : ' ');
    return p;
}

QByteArray editLine(const ProgramImage& image) {
    return "EDIT " + QCryptographicHash::hash(image.Bytes().toByteArray(), QCryptographicHash::Sha1).toHex();
}

// Bank U-1 and two slots of the first factory bank hold programs of their own.
QByteArray storeProgram(int bank, int slot) {
    const int seed = bank == 0 ? slot : bank == 4 && (slot == 50 || slot == 93) ? 100 + slot : -1;
    return seed < 0 ? QByteArray() : program(seed).Bytes().toByteArray();
}

class GeneratorEndToEnd : public EditorTest {
protected:
    std::unique_ptr<PanelParts> parts;
    std::unique_ptr<QWidget> host;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Start(EditorHarness::Builder()
                                          .WithEditBuffer()
                                          .WithStoreFilled(storeProgram)
                                          .WithSimulator()
                                          .Patience(Patience)));
        parts = std::make_unique<PanelParts>(&services->Tools());
        App::WirePanels(*parts, *services);
        parts->Generators = &services->Generators();
        host = std::make_unique<QWidget>();
        host->resize(1024, 742);
        host->show();
    }
    void TearDown() override {
        host.reset();  // the views go before the state they show
        parts.reset();
        EditorTest::TearDown();
    }
    QWidget* show(View view) {
        QWidget* panel = parts->MakeView(view, host.get());
        parts->ShowView(view, panel, QRect(0, 0, 1024, 742));
        return panel;
    }
    // The edit buffers the instrument took in so far.
    QList<QByteArray> edits() const {
        QList<QByteArray> out;
        for (const QByteArray& line : sim->Seen().split('\n'))
            if (line.startsWith("EDIT ")) out << line;
        return out;
    }
    // Waits until the instrument's last edit buffer is the image.
    bool holds(const ProgramImage& image) {
        return QTest::qWaitFor(
            [&] {
                sim->Read();
                const QList<QByteArray> all = edits();
                return !all.isEmpty() && all.last() == editLine(image);
            },
            Patience);
    }
    const ProgramImage& step(int at) { return *services->Generators().Morphers().Step(at); }
    // The morpher's pacer holds no step back: nothing more is due from it.
    static bool pacerIdle(QObject* morpher) {
        for (QObject* child : morpher->children())
            if (auto* pacer = dynamic_cast<Generators::StepPacer*>(child)) return !pacer->Waiting();
        ADD_FAILURE() << "the morpher has no pacer";
        return true;
    }
};

TEST_F(GeneratorEndToEnd, GeneticsKidChosenWithAutoAuditionIsTheInstrumentsEditBuffer) {
    auto* genetics = qobject_cast<GeneticsView*>(show(View::Genetics));
    ASSERT_NE(genetics, nullptr);
    ASSERT_TRUE(genetics->AutoA->isChecked());
    Generators::GeneticsControl& control = genetics->Control();
    // Rows chosen as a click chooses them: each is heard.
    auto choose = [](ProgramRowList& list, int row) {
        list.Selection().select(list.index(row), QItemSelectionModel::ClearAndSelect);
    };
    choose(control.Mom(), 3);
    choose(control.Dad(), 40);
    ASSERT_TRUE(holds(program(40))) << sim->Seen().constData();
    ASSERT_TRUE(control.Generate(ProgramGenerator::Mix));
    choose(control.KidList(), 17);
    const ProgramImage kid = *services->Generators().Kids().Kid(17);
    EXPECT_TRUE(holds(kid)) << sim->Seen().right(400).constData();
}

TEST_F(GeneratorEndToEnd, MorphStepsReachTheInstrumentOneDumpPerAction) {
    auto* morpher = qobject_cast<MorpherView*>(show(View::Morpher));
    ASSERT_NE(morpher, nullptr);
    // The first showing: steps 0 and 41, 41 last.
    ASSERT_EQ(morpher->SCR->Value, 41);
    EXPECT_TRUE(holds(step(41))) << sim->Seen().right(400).constData();
    EXPECT_TRUE(edits().contains(editLine(step(0))));

    // A slider move: the step under the slider.
    morpher->SCR->Value = 70;
    emit morpher->SCR->Changed();
    ASSERT_TRUE(holds(step(70))) << sim->Seen().right(400).constData();

    // One click on a row's caption in the filter grid: one dump, of the step
    // morphed anew without that row.
    const qsizetype before = edits().size();
    QTableView* grid = morpher->GFT->PPGrid;
    const QRect caption = grid->visualRect(morpher->GFT->State().index(0, GenFilterState::CaptionColumn));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, caption.center());
    ASSERT_TRUE(morpher->GFT->State().Excluded(0));
    EXPECT_TRUE(holds(step(70))) << sim->Seen().right(400).constData();
    // Had the click offered a second step, it waits in the pacer until sent.
    ASSERT_TRUE(QTest::qWaitFor([&] { return pacerIdle(morpher); }, Patience)) << "a step still held back";
    ASSERT_TRUE(harness->RoundTrip());
    EXPECT_EQ(edits().size(), before + 1);

    // A sweep over every step, one each 10 ms: the steps go at the
    // instrument's pace, the newest each time, and once the slider stops the
    // instrument ends on the last one. How soon it holds it after the stop is
    // the pacer's (its test on the hand-stepped clock) and the machine's, so
    // it is printed, not judged: a busy machine runs the event loop late.
    const qsizetype beforeSweep = edits().size();
    QElapsedTimer sweep;
    sweep.start();
    for (int at = 0; at <= 100; ++at) {
        morpher->SCR->Value = at;
        emit morpher->SCR->Changed();
        if (at < 100) QTest::qWait(10);  // the hand's pace
    }
    const qint64 sweptMs = sweep.restart();
    ASSERT_TRUE(holds(step(100))) << sim->Seen().right(400).constData();
    const qint64 settleMs = sweep.elapsed();
    const qint64 oneDumpMs = Generators::StepPacer::DumpMs;
    // Had the pacer kept an older step, it goes before the pacer is idle.
    ASSERT_TRUE(QTest::qWaitFor([&] { return pacerIdle(morpher); }, Patience)) << "a step still held back";
    ASSERT_TRUE(harness->RoundTrip());
    EXPECT_EQ(edits().last(), editLine(step(100)));
    EXPECT_LE(edits().size() - beforeSweep, 2 + sweptMs / Generators::StepPacer::DumpMs);
    RecordProperty("one_dump_ms", int(oneDumpMs));
    RecordProperty("sweep_settle_ms", int(settleMs));
    std::printf("one dump %lld ms, a sweep of %lld ms in %lld dumps, its last step held %lld ms after it stopped\n",
                static_cast<long long>(oneDumpMs), static_cast<long long>(sweptMs),
                static_cast<long long>(edits().size() - beforeSweep), static_cast<long long>(settleMs));
}

}  // namespace
