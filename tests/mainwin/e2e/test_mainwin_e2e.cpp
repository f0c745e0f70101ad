// The main window over a running JACK server, the simulated instrument as its
// own process: the window finds the instrument without help, shows "ON-LINE"
// and the instrument's program name once it asked for the edit buffer, a page
// button changes the page, and a drag on a knob reaches the instrument; the
// whole editor's start with the instrument there logs no failure.
#include <gtest/gtest.h>
#include "Patience.h"
#include "model/ModelState.h"

#include <QDir>
#include <QTest>

#include "EditorHarness.h"
#include "EditorSide.h"
#include "LogLines.h"
#include "QStringPrinter.h"
#include "app/R12Services.h"
#include "controls/DrawnControl.h"
#include "mainwin/EditorWindow.h"
#include "mainwin/PanelParts.h"
#include "midi/MidiAccess.h"
#include "midi/MidiClient.h"
#include "midi/OnLineCheck.h"
#include "model/ModelAccess.h"
#include "model/ProgramFields.h"
#include "model/R12Module.h"
#include "core/Preferences.h"
#include "midi/MidiService.h"
#include "model/EditBuffer.h"
#include "model/ParameterEdits.h"
#include "protocol/ProgramSends.h"
#include "SimInstrument.h"
#include "core/Seams.h"
#include "model/GlobalParams.h"

namespace {

constexpr int Patience = Patient(8000);  // ms for anything that crosses the server

class MainWindowEndToEnd : public EditorTest {
protected:
    void SetUp() override {
        Start(EditorHarness::Builder().WithEditBuffer().WithSimulator().WithMainWindow().Patience(Patience));
    }
    // Asks for the edit buffer (as every activation after the first does)
    // until the instrument's program stands in the display and the lamp,
    // 500 ms after the test, shows "ON-LINE".
    bool receiveEditBuffer() {
        for (int attempt = 0; attempt < 2; ++attempt) {
            window->Event_Activate();
            window->Event_Activate();
            const bool shown = QTest::qWaitFor(
                [&] {
                    return window->DSPL->OLED->CurSndT == QLatin1String("SIM EDIT") &&
                           OnLineCheck::StatusShown() == QLatin1String("ON-LINE");
                },
                Patience);
            if (shown) return true;
        }
        return false;
    }
};

TEST_F(MainWindowEndToEnd, FindsTheInstrumentShowsItsProgramAndChangesPages) {
    ASSERT_TRUE(QTest::qWaitFor(EditorSide::ConnectedToSim, Patience))
        << MidiAccess::MIDI_OUT_STRING().toStdString();
    ASSERT_TRUE(receiveEditBuffer()) << window->DSPL->OLED->CurSndT.toStdString() << " "
                                     << OnLineCheck::StatusShown().toStdString();
    EXPECT_EQ(window->DSPL->STAT_OnLine->Text(), "ON-LINE");
    EXPECT_EQ(window->Display_Type(), 2);

    QTest::mouseClick(window->DSPL->ParamBar->BUT(2), Qt::LeftButton);
    EXPECT_EQ(window->EdP->mParGroupIndex, 2);
    EXPECT_TRUE(window->PanelVisible(0, 2));
    QDir().mkpath(QStringLiteral(R12_SHOT_DIR));
    EXPECT_TRUE(window->grab().save(QStringLiteral(R12_SHOT_DIR "/e2e_jack_online.png")));
}

TEST_F(MainWindowEndToEnd, AKnobDragReachesTheInstrument) {
    ASSERT_TRUE(QTest::qWaitFor(EditorSide::ConnectedToSim, Patience));
    ASSERT_TRUE(receiveEditBuffer());
    QWidget* panel = window->EdP->ParGroupA(1)->Widget();

    // The first knob of "OSCILLATORS", dragged upwards.
    const ParameterControl* knob = nullptr;
    for (int pos = 0; pos < R12Module::LayerOffset && !knob; ++pos) {
        const ParameterControl* d = services->State().Params().At(pos);
        if (d && d->Visible && d->Group == 1 && d->CntType == ParameterControl::Knob && d->Max - d->Min > 20) knob = d;
    }
    ASSERT_NE(knob, nullptr);
    Preferences::Pref_Control[Preferences::DragMode] = 1;
    const int before = ModelAccess::EditedProgram()->Byte(knob->xIndex);
    const QPoint centre(int(knob->Left + knob->Width / 2), int(knob->Top + knob->Height / 2));
    QTest::mousePress(panel, Qt::LeftButton, {}, centre);
    for (int dy = 4; dy <= 40; dy += 4) QTest::mouseMove(panel, centre - QPoint(0, dy));
    QTest::mouseRelease(panel, Qt::LeftButton, {}, centre - QPoint(0, 40));
    EXPECT_TRUE(sim->WaitForLineStart("NRPN " + QByteArray::number(knob->NRPN) + ' ')) << sim->Seen().constData();
    const int after = ModelAccess::EditedProgram()->Byte(knob->xIndex);
    EXPECT_NE(after, before);
    // The instrument ends on the value the editor holds: the last change it
    // applied for that parameter carries it.
    const QByteArray prefix = "NRPN " + QByteArray::number(knob->NRPN) + ' ';
    auto lastValue = [&] {
        int value = -1;
        for (const QByteArray& line : sim->Read().split('\n'))
            if (line.startsWith(prefix)) value = line.mid(prefix.size()).split(' ').value(0).toInt();
        return value;
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return lastValue() == after; }, Patience))
        << "instrument " << lastValue() << ", editor " << after;
}

// The instrument's process stopped and started again: a program auditioned
// and a knob turned while it was away reach its edit buffer once it is on
// line again, the status line says so, and the next view switch, which asks
// for the instrument's edit buffer, keeps them on screen.
TEST_F(MainWindowEndToEnd, EditsMadeWhileTheInstrumentWasAwayReachItWhenItIsBack) {
    ASSERT_TRUE(QTest::qWaitFor(EditorSide::ConnectedToSim, Patience));
    ASSERT_TRUE(receiveEditBuffer());
    harness->StopSimulator();
    ASSERT_TRUE(QTest::qWaitFor([] { return OnLineCheck::StatusShown() == QLatin1String("OFF-LINE"); }, Patience));

    EditBuffer& edit = services->State().Edit();
    ProgramSends::Send_Edit_Program(*ProgramImage::From(SimInstrument::makeImage(77, "MORPH STEP 41")), true);
    services->State().Edits->Change(Model::ParameterEdits::Edit{32, 123});  // FM
    const ProgramImage edited = edit.Program();
    ASSERT_TRUE(edit.Unsent());

    ASSERT_TRUE(harness->StartSimulator());
    // Connected again by name and probed; once on line the program on
    // screen goes to the instrument's edit buffer.
    EXPECT_TRUE(sim->WaitFor("EDIT")) << sim->Seen().constData();
    EXPECT_TRUE(QTest::qWaitFor(
        [] { return MidiService::instance().Connection().Status().text == ProgramSends::UnsentEditSentText; }, Patience))
        << MidiService::instance().Connection().Status().text.toStdString();
    EXPECT_FALSE(edit.Unsent());

    window->OrganizeEdit(1);
    window->OrganizeEdit(2);
    ASSERT_TRUE(harness->RoundTrip());
    EXPECT_EQ(edit.Program(), edited);
    EXPECT_EQ(window->DSPL->OLED->CurSndT, QLatin1String("MORPH STEP 41"));
}

// The whole editor started with the instrument there: the instrument's
// global dump answers the start's probe before the global settings panel is
// made. Its values are kept for the panel, so the log tells of no request
// left undone.
TEST(StartWithTheInstrument, TellsOfNoRequestLeftUndone) {
    Seams::ResetForTests();
    const LogLines told("r12.seams");
    auto harness =
        EditorHarness::Builder().WithWholeEditor().WithSimulator().WithMainWindow().OnLine().Patience(Patience).Build();
    ASSERT_TRUE(harness->Started());
    ASSERT_TRUE(harness->RoundTrip());  // the instrument's globals are in
    for (int i = 0; i < SimInstrument::GlobalCount; ++i)
        EXPECT_EQ(GlobalValues::MAIN_PAR[i], (i * 3 + 1) & 0x7F) << "global " << i;
    EXPECT_EQ(told.Lines(), QStringList());
}

}  // namespace
