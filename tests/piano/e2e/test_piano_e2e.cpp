// The whole editor over a JACK server, the simulated instrument as its own
// process, played by hand: keys typed in the main window and in the other
// windows, "V-Piano"'s keys and wheels, the "X-Y Pad" on the tempo, a split
// click and a "Patch Maker" row. No note may be left sounding, whatever
// ends it: the key's release, an octave or channel change while it is held,
// the editor losing the focus, the piano window closing or the quit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include "EditorHarness.h"
#include "EditorSide.h"
#include "Patience.h"
#include "app/Startup.h"
#include "controls/PianoKeyboard.h"
#include "generator/PadControl.h"
#include "controls/PianoWheel.h"
#include "library/BankManagerWindow.h"
#include "mainwin/EditorWindow.h"
#include "menus/MenuHandlers.h"
#include "midi/KeyPianoState.h"
#include "generator/ProgramGenerator.h"
#include "generator/PadPresets.h"
#include "model/ProgramFields.h"
#include "panels/ParameterGroupPanel.h"
#include "patchmaker/PatchRowChooser.h"
#include "patchmaker/PatchMaker.h"
#include "phantom/SnapWindow.h"
#include "generator/XYPadWindow.h"
#include "piano/SplitPointWindow.h"
#include "piano/PianoWindow.h"
#include "protocol/FileServices.h"

namespace {

constexpr int Patience = Patient(8000);

using EditorSide::Mouse;

template <class W>
W* topLevel() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<W*>(w)) return found;
    return nullptr;
}

class PianoEndToEnd : public EditorTest {
protected:
    struct Silent : MessageBoxService {
        int ask(const QString& message, bool, bool, bool) override {
            told << message;
            return 1;
        }
        QStringList told;
    } box;

    void SetUp() override {
        Start(EditorHarness::Builder()
                  .WithWholeEditor()
                  .WithMessages(&box)
                  .WithSimulator({QStringLiteral("--watch"), QStringLiteral("424")})
                  .WithMainWindow()
                  .Patience(Patience));
    }

    // The value of the last line that begins with the text, or -1.
    int last(const QByteArray& text) {
        const QList<QByteArray> lines = sim->Lines(text);
        return lines.isEmpty() ? -1 : lines.last().mid(text.size()).trimmed().split(' ').value(0).toInt();
    }
    // Waits until the instrument plays no note.
    bool silent() {
        return QTest::qWaitFor([&] { return last("SOUNDING ") == 0; }, Patience);
    }
    int count(const QByteArray& line) { return int(sim->Read().split('\n').count(line)); }
    void typeIn(QWidget* w, char key) { QTest::keyPress(w, key); }
    void releaseIn(QWidget* w, char key) { QTest::keyRelease(w, key); }
    void run(const char* item) { ASSERT_TRUE(window->Handlers().Run(QString::fromLatin1(item))) << item; }
};

TEST_F(PianoEndToEnd, KeysTypedEndTheirNotesWhateverHappensWhileHeld) {
    // Typed and released in the main window.
    typeIn(window, 'z');
    ASSERT_TRUE(sim->WaitFor("NOTE ON 36 100 0")) << sim->Seen().constData();
    releaseIn(window, 'z');
    EXPECT_TRUE(sim->WaitFor("NOTE OFF 36 0"));
    EXPECT_TRUE(silent());

    // The octave and the channel change while "z" is held: its release ends
    // the note it started.
    typeIn(window, 'z');
    ASSERT_TRUE(QTest::qWaitFor([&] { return count("NOTE ON 36 100 0") == 2; }, Patience));
    typeIn(window, 'o');
    releaseIn(window, 'o');
    EditorChannel::Channel() = 4;
    releaseIn(window, 'z');
    EXPECT_TRUE(QTest::qWaitFor([&] { return count("NOTE OFF 36 0") == 2; }, Patience)) << sim->Seen().constData();
    EXPECT_TRUE(silent());
    EditorChannel::Channel() = 0;

    // The editor loses the focus while "z" (an octave down: note 24) is held.
    typeIn(window, 'z');
    ASSERT_TRUE(sim->WaitFor("NOTE ON 24 100 0")) << sim->Seen().constData();
    QEvent deactivate(QEvent::ApplicationDeactivate);
    QApplication::sendEvent(qApp, &deactivate);
    EXPECT_TRUE(sim->WaitFor("NOTE OFF 24 0"));
    EXPECT_TRUE(silent());
    releaseIn(window, 'z');

    // Typed in the snapshots window: it plays as the main window does.
    run("SnapShotViewSnapShots");
    auto* snaps = topLevel<SnapWindow>();
    ASSERT_NE(snaps, nullptr);
    typeIn(snaps, 'x');
    EXPECT_TRUE(sim->WaitFor("NOTE ON 26 100 0")) << sim->Seen().constData();
    releaseIn(snaps, 'x');
    EXPECT_TRUE(sim->WaitFor("NOTE OFF 26 0"));
    EXPECT_TRUE(silent());

    // Typed in the bank manager, opened through the registry from the menu.
    run("FileKelvaneBankManagerLibrarian");
    auto* banks = topLevel<BankManagerWindow>();
    ASSERT_NE(banks, nullptr);
    const int ons = count("NOTE ON 24 100 0"), offs = count("NOTE OFF 24 0");
    typeIn(banks, 'z');
    ASSERT_TRUE(QTest::qWaitFor([&] { return count("NOTE ON 24 100 0") == ons + 1; }, Patience))
        << sim->Seen().constData();
    releaseIn(banks, 'z');
    EXPECT_TRUE(QTest::qWaitFor([&] { return count("NOTE OFF 24 0") == offs + 1; }, Patience))
        << sim->Seen().constData();
    EXPECT_TRUE(silent());
}

TEST_F(PianoEndToEnd, VPianoKeysAndWheelsLeaveNothingSounding) {
    run("OptionsVPiano");
    auto* piano = topLevel<PianoWindow>();
    ASSERT_NE(piano, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(piano));
    // A drag C -> D -> E and one release.
    QWidget* keys = piano->GrandP;
    Mouse(keys, QEvent::MouseButtonPress, QPoint(5, 80));
    Mouse(keys, QEvent::MouseMove, QPoint(25, 80));
    Mouse(keys, QEvent::MouseMove, QPoint(40, 80));
    ASSERT_TRUE(sim->WaitFor("NOTE ON 40 100 0")) << sim->Seen().constData();
    EXPECT_EQ(last("SOUNDING "), 3);
    Mouse(keys, QEvent::MouseButtonRelease, QPoint(40, 80));
    EXPECT_TRUE(silent());

    // The wheels, dragged beyond their ends, arrive in range; the pitch wheel
    // comes back to the middle.
    piano->ModC11->MouseDrag(-50);
    piano->WheelC11->MouseDrag(500);
    emit piano->WheelC11->released();
    EXPECT_TRUE(sim->WaitFor("CC 1 127 0")) << sim->Seen().constData();
    EXPECT_TRUE(sim->WaitFor("BEND 0 0"));
    EXPECT_TRUE(sim->WaitFor("BEND 8192 0"));

    // Closing the window with a key held ends its note.
    Mouse(keys, QEvent::MouseButtonPress, QPoint(5, 80));
    ASSERT_TRUE(QTest::qWaitFor([&] { return count("NOTE ON 36 100 0") == 2; }, Patience));
    piano->close();
    EXPECT_TRUE(silent());
}

TEST_F(PianoEndToEnd, QuittingWithANoteHeldEndsIt) {
    typeIn(window, 'm');
    ASSERT_TRUE(sim->WaitFor("NOTE ON 47 100 0")) << sim->Seen().constData();
    run("OptionsVPiano");
    auto* piano = topLevel<PianoWindow>();
    ASSERT_NE(piano, nullptr);
    Mouse(piano->GrandP, QEvent::MouseButtonPress, QPoint(5, 80));
    ASSERT_TRUE(sim->WaitFor("NOTE ON 36 100 0"));
    EXPECT_FALSE(App::QuitApp());
    EXPECT_TRUE(silent()) << sim->Seen().constData();
    releaseIn(window, 'm');
}

TEST_F(PianoEndToEnd, PadSplitAndPatchMakerReachTheInstrument) {
    // The pad on the tempo: never below its range.
    run("OptionsXYPad");
    auto* pad = topLevel<XYPadWindow>();
    ASSERT_NE(pad, nullptr);
    const ProgramGenerator& rows = pad->PadPanel->PadPC().GPC();
    qint64 tempo = -1;
    for (int r = 0; r <= ProgramGenerator::GenUsablePar_Count; ++r)
        if (rows.GenPar_Inx(r) == ProgramFields::Tempo) tempo = r;
    ASSERT_GE(tempo, 0);
    pad->PadPanel->Assign(0, tempo);
    pad->PadPanel->Assign(2, -1);
    pad->PadPanel->PadPress();
    pad->PadPanel->PadMove(40, 100);
    pad->PadPanel->PadMove(0, 100);
    pad->PadPanel->PadRelease(0, 100);
    EXPECT_TRUE(sim->WaitFor("NRPN 296 30 0")) << sim->Seen().constData();
    for (const QByteArray& line : sim->Seen().split('\n')) {
        if (line.startsWith("NRPN 296 ") || line.startsWith("NRPN 808 ")) {
            EXPECT_GE(line.split(' ').value(2).toInt(), 30) << line.constData();
        }
    }
    pad->close();

    // A split click silences every channel, then sets the split point.
    QList<ParameterGroupPanel*> groups = window->findChildren<ParameterGroupPanel*>();
    ASSERT_FALSE(groups.isEmpty());
    emit groups.first()->splitPointRequested(424);  // the zone strip's split click
    auto* split = topLevel<SplitPointWindow>();
    ASSERT_NE(split, nullptr);
    const qsizetype before = sim->Seen().size();
    split->Piano_C->MouseDown(190, 40);
    split->Piano_C->MouseUp();
    ASSERT_TRUE(sim->WaitFor("EDIT BYTE 424 36")) << sim->Seen().constData();
    const QList<QByteArray> after = sim->Seen().mid(before).split('\n');
    QList<QByteArray> order;
    for (const QByteArray& line : after)
        if (line.startsWith("CC 123") || line.startsWith("NRPN 287")) order << line;
    ASSERT_EQ(order.size(), 17) << sim->Seen().mid(before).constData();
    for (int ch = 0; ch < 16; ++ch) EXPECT_EQ(order[ch], "CC 123 0 " + QByteArray::number(ch));
    EXPECT_EQ(order[16], "NRPN 287 36 0");

    // Three rows changed in "Patch Maker": one edit-buffer dump.
    run("SoundGeneratorsPatchMaker");
    auto* maker = topLevel<PatchMaker>();
    ASSERT_NE(maker, nullptr);
    const int edits = count("EDIT");
    maker->GroupPrgA[3]->SelectItem(1, 14);
    maker->GroupPrgA[4]->SelectItem(2, 3);
    maker->GroupPrgB[5]->SelectItem(0, 7);
    EXPECT_TRUE(QTest::qWaitFor([&] { return count("EDIT") == edits + 1; }, Patience)) << sim->Seen().constData();
    // No dump is due any more: had a row started the count again, it would be.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !maker->TimerSend.IsRunning(); }, Patience)) << "a dump still due";
    ASSERT_TRUE(harness->RoundTrip());
    EXPECT_EQ(count("EDIT"), edits + 1);
}

}  // namespace
