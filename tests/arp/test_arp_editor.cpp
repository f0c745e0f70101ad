// The arpeggiator editor window offscreen over the root's parameter path:
// opening for a layer, the offset it opens on, following the edit buffer,
// chords, the step reset, the three adjusters, the knobs' presses, the
// main editor's canvases that open and close it, and its screenshot.
#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QPointer>
#include <QTest>

#include <functional>

#include "ArpFixture.h"
#include "app/PianoServices.h"
#include "app/ToolsArp.h"
#include "app/ToolsPiano.h"
#include "app/ToolRegistry.h"
#include "arp/StepCaptionRow.h"
#include "arp/ArpEditorWindow.h"
#include "arp/ArpEditParts.h"
#include "arp/NoteKeyColumn.h"
#include "arp/ArpNoteGrid.h"
#include "arp/ArpVelocityBars.h"
#include "arp/ArpTools.h"
#include "controls/ScrollBars.h"
#include "mainwin/PanelParts.h"
#include "model/CaptionModule.h"
#include "model/ValueTexts.h"

namespace {

void editorMouse(QWidget* w, QEvent::Type type, QPoint at) {
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

class ArpEditor : public ArpTest {
protected:
    void SetUp() override {
        ArpTest::SetUp();
        window = new ArpEditorWindow(state().Params(), edit(), *state().Edits, Core::Current().Prefs);
    }
    void TearDown() override {
        delete window.data();
        ArpTest::TearDown();
    }
    void setNotes(int layer, const std::function<int(int)>& note) {
        for (int k = 0; k < 32; ++k) edit().Program().SetByte(306 + 512 * layer + k, note(k));
    }
    QPointer<ArpEditorWindow> window;
};

TEST_F(ArpEditor, OpensForEitherLayer) {
    window->ShowMe(1);
    EXPECT_EQ(window->windowTitle(), "ARPEGGIATOR B");
    EXPECT_EQ(window->CntNo, (QList<qint64>{768, 806, 807, 808, 809, 810, 811, 812}));
    EXPECT_EQ(window->ParEnd, 7);
    EXPECT_EQ(window->Arp_Surf->LayerType(), 1);
    EXPECT_EQ(window->Arp_Vel->LayerType(), 1);
    for (int k = 0; k < 32; ++k) {
        EXPECT_EQ(window->Arp_Surf->Value()[k], byte(818 + k));
        EXPECT_EQ(window->Arp_Vel->Value()[k], byte(850 + k));
    }
    EXPECT_EQ(window->Arp_NoteNum->Cap[1], "C#");
    EXPECT_EQ(window->Arp_Cap->Cap[3], "12");
    // Loading sends nothing.
    EXPECT_TRUE(nrpns().isEmpty());
    window->ShowMe(0);
    EXPECT_EQ(window->windowTitle(), "ARPEGGIATOR A");
    EXPECT_EQ(window->Arp_Surf->Value()[0], 48);
    EXPECT_EQ(window->size(), QSize(978, 686));
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
}

TEST_F(ArpEditor, OpensOnTheLowestStepNote) {
    const struct {
        const char* what;
        std::function<int(int)> note;
        qint64 offset;
        const char* bottomLabel;
    } cases[] = {
        {"lowest 40", [](int k) { return k == 9 ? 40 : 70; }, 40, "E3"},
        {"lowest 100", [](int) { return 100; }, 92, "G#7"},
        {"all without a note", [](int) { return 128; }, 92, "G#7"},
    };
    for (const auto& c : cases) {
        setNotes(0, c.note);
        window->ShowMe(0);
        EXPECT_EQ(window->Offset, c.offset) << c.what;
        EXPECT_EQ(window->Arp_Surf->Offset, c.offset) << c.what;
        EXPECT_EQ(window->Arp_Note->Offset, c.offset) << c.what;
        EXPECT_EQ(window->Scroller->Value, 92 - c.offset) << c.what;
        EXPECT_EQ(CaptionModule::KeyListCol(window->Arp_Note->Offset), c.bottomLabel) << c.what;
    }
    // The scroll bar moves the grid and the key column, not the window's
    // offset.
    window->Scroller->SetPosition(0);
    EXPECT_EQ(window->Arp_Surf->Offset, 92);
    EXPECT_EQ(window->Arp_Note->Offset, 92);
    EXPECT_EQ(window->Offset, 92);
    window->Scroller->SetPosition(92);
    EXPECT_EQ(window->Arp_Surf->Offset, 0);
    EXPECT_EQ(window->Offset, 92);
}

TEST_F(ArpEditor, FollowsTheEditBuffer) {
    window->ShowMe(0);
    // A whole program shown: the steps again.
    setNotes(0, [](int k) { return 50 + k; });
    edit().Show();
    EXPECT_EQ(window->Arp_Surf->Value()[5], 55);
    // A step byte applied from elsewhere does not reach it.
    state().Edits->Change(Model::ParameterEdits::Edit{306, 90});
    EXPECT_EQ(window->Arp_Surf->Value()[0], 50);
}

TEST_F(ArpEditor, ChordsSendEveryStep) {
    setNotes(0, [](int) { return 60; });
    window->ShowMe(0);
    wire.clear();
    window->List1->CellClick(1);  // "Major"
    const auto sent = nrpns();
    ASSERT_EQ(sent.size(), 32);
    const int cycle[3] = {60, 64, 67};
    for (int k = 0; k < 32; ++k) {
        const int expected = k <= 20 ? cycle[k % 3] : 60;
        EXPECT_EQ(sent[k], std::make_pair(301 + k, expected)) << k;
        EXPECT_EQ(byte(306 + k), expected) << k;
    }
    EXPECT_EQ(window->Arp_NoteNum->Cap[1], "E");
    // A press below the last row applies nothing.
    wire.clear();
    editorMouse(window->List1, QEvent::MouseButtonPress, QPoint(50, 127));
    EXPECT_TRUE(nrpns().isEmpty());
    editorMouse(window->List1, QEvent::MouseButtonPress, QPoint(50, 1 + 14 * 3 + 5));  // "Major(2)"
    EXPECT_EQ(nrpns().size(), 32);
    EXPECT_EQ(window->List1->Selected(), 3);
}

TEST_F(ArpEditor, APressOnTheNoteRowResetsAStep) {
    window->ShowMe(0);
    editorMouse(window->Arp_NoteNum, QEvent::MouseButtonPress, QPoint(23 * 4 + 5, 10));
    EXPECT_EQ(nrpns(), (QList<std::pair<int, int>>{{305, 128}}));
    EXPECT_EQ(byte(310), 128);
    EXPECT_EQ(window->Arp_NoteNum->Cap[4], "*");
    wire.clear();
    editorMouse(window->Arp_NoteNum, QEvent::MouseButtonPress, QPoint(23 * 4 + 5, 10));
    EXPECT_TRUE(nrpns().isEmpty());
}

TEST_F(ArpEditor, RotationPreviewsThenSendsOnRelease) {
    window->ShowMe(0);
    for (qint64 v : {qint64(0), qint64(1), qint64(31), qint64(32)}) {
        SCOPED_TRACE(v);
        window->ShowMe(0);  // the steps as stored
        wire.clear();
        window->Adj_pos_MouseEnter();
        window->Adj_pos->SetPosition(v);
        EXPECT_TRUE(nrpns().isEmpty());  // a preview only
        const qint64 shown = window->Arp_Surf->Value()[0];
        EXPECT_EQ(shown, 48 + (v % 32));
        window->Adj_pos_MouseUp();
        // A release sends every step once, notes then velocities, even
        // without movement.
        EXPECT_EQ(nrpns().size(), 64);
        EXPECT_EQ(byte(306), shown);
        EXPECT_EQ(window->Adj_pos->Value, 0);
        // The edit buffer back as it was for the next case.
        for (int k = 0; k < 32; ++k) edit().Program().SetByte(306 + k, 48 + k);
    }
}

TEST_F(ArpEditor, TranspositionOutOfRangeComesBack) {
    setNotes(0, [](int k) { return k == 1 ? 128 : (k == 2 ? 120 : 60); });
    window->ShowMe(0);
    window->Adj_note_MouseEnter();
    window->Adj_note->SetPosition(60);  // +10
    EXPECT_EQ(window->Arp_Surf->Value()[0], 70);
    EXPECT_EQ(window->Arp_Surf->Value()[2], 128);  // out of range: no note while out
    EXPECT_EQ(window->Arp_NoteNum->Cap[2], "*");
    window->Adj_note->SetPosition(50);
    EXPECT_EQ(window->Arp_Surf->Value()[2], 120);  // back
    EXPECT_EQ(window->Arp_Surf->Value()[1], 128);  // a rest at entry never moves
    EXPECT_TRUE(nrpns().isEmpty());
    window->Adj_note->SetPosition(40);
    window->Adj_note_MouseUp();
    EXPECT_EQ(nrpns().size(), 32);
    EXPECT_EQ(byte(306), 50);
    EXPECT_EQ(byte(307), 128);
    EXPECT_EQ(byte(308), 110);
    EXPECT_EQ(window->Adj_note->Value, 50);
}

TEST_F(ArpEditor, VelocityShiftStopsAtTheLimits) {
    window->ShowMe(0);
    window->Adj_Vel_MouseEnter();
    window->Adj_Vel->SetPosition(0);  // +100
    EXPECT_EQ(window->Arp_Vel->Value()[0], 127);
    window->Adj_Vel->SetPosition(200);  // -100
    EXPECT_EQ(window->Arp_Vel->Value()[0], 0);
    window->Adj_Vel->SetPosition(90);  // +10, from the snapshot
    EXPECT_EQ(window->Arp_Vel->Value()[0], 110);
    EXPECT_EQ(window->Arp_Cap->Cap[0], "110");
    EXPECT_TRUE(nrpns().isEmpty());
    window->Adj_Vel_MouseUp();
    EXPECT_EQ(nrpns().size(), 32);
    EXPECT_EQ(byte(338), 110);
    EXPECT_EQ(window->Adj_Vel->Value, 100);
    // Activation loads the steps again: an unsent preview is dropped.
    window->Adj_Vel_MouseEnter();
    window->Adj_Vel->SetPosition(80);
    window->Event_Activate();
    EXPECT_EQ(window->Arp_Vel->Value()[0], 110);
}

TEST_F(ArpEditor, OnlyAThumbReleaseSends) {
    window->ShowMe(0);
    window->Adj_note_MouseEnter();
    // A press on the down arrow moves the value by one and is not followed
    // by a release of the adjuster's.
    QSignalSpy released(window->Adj_note, &ArpAdjuster::MouseUp);
    editorMouse(window->Adj_note, QEvent::MouseButtonPress, QPoint(8, 395));
    editorMouse(window->Adj_note, QEvent::MouseButtonRelease, QPoint(8, 395));
    EXPECT_EQ(window->Adj_note->Value, 51);
    EXPECT_EQ(released.count(), 0);
    EXPECT_TRUE(nrpns().isEmpty());
    // A press on the thumb and its release: every note sent, the bar back.
    const int thumb = int(window->Adj_note->CalculateTop()) + 21;
    editorMouse(window->Adj_note, QEvent::MouseButtonPress, QPoint(8, thumb));
    editorMouse(window->Adj_note, QEvent::MouseButtonRelease, QPoint(8, thumb));
    EXPECT_EQ(released.count(), 1);
    EXPECT_EQ(nrpns().size(), 32);
    EXPECT_EQ(byte(306), 49);
    EXPECT_EQ(window->Adj_note->Value, 50);
}

// The knobs draw their value texts, which only a value set on them makes:
// each opening and each program shown sets them from the edit buffer, so
// they never show nothing or the texts of an earlier program.
TEST_F(ArpEditor, TheKnobsShowTheShownProgramsValues) {
    const auto texts = [&] {
        QStringList out;
        for (qint64 i : window->CntNo) out << state().Params().Descriptors[size_t(i)].xCaption;
        return out;
    };
    const auto expected = [&] {
        QStringList out;
        for (qint64 i : window->CntNo)
            out << R12Module::SndValDes(state().Params().Descriptors[size_t(i)].Param, byte(int(i)));
        return out;
    };
    const struct {
        qint64 layer;
        int tempo, mode, clock;
    } cases[] = {{0, 120, 2, 5}, {1, 97, 4, 10}, {0, 250, 0, 0}};
    for (const auto& c : cases) {
        const int o = int(512 * c.layer);
        edit().Program().SetByte(256 + o, c.tempo);
        edit().Program().SetByte(294 + o, c.mode);
        edit().Program().SetByte(298 + o, c.clock);
        window->ShowMe(c.layer);
        EXPECT_EQ(texts(), expected()) << c.layer << " " << c.tempo;
        EXPECT_FALSE(texts().contains(QString())) << c.layer << " " << c.tempo;
        // Another program shown while it is open.
        edit().Program().SetByte(256 + o, c.tempo - 1);
        edit().Show();
        EXPECT_EQ(texts(), expected()) << c.layer << " " << c.tempo - 1;
    }
    EXPECT_TRUE(nrpns().isEmpty());
}

TEST_F(ArpEditor, KnobsOnTheFace) {
    window->ShowMe(0);
    window->CurControl = 5;
    EXPECT_FALSE(window->Event_MouseDown(600, 650));  // no knob there
    EXPECT_EQ(window->CurControl, 5);
    // The "On/Off" switch toggles on a press of its left part.
    EXPECT_FALSE(window->Event_MouseDown(30, 100));
    EXPECT_EQ(window->CurControl, 296);
    EXPECT_EQ(byte(296), 0);
    EXPECT_EQ(nrpns(), (QList<std::pair<int, int>>{{289, 0}}));
    // The wheel acts on the knob under the pointer's last place, and on
    // nothing where no knob lies.
    wire.clear();
    window->Event_MouseMove(500, 500);
    EXPECT_FALSE(window->Event_MouseWheel(1));
    EXPECT_TRUE(nrpns().isEmpty());
    window->Event_MouseMove(50, 50);  // "BPM"
    window->Event_MouseWheel(1);
    EXPECT_EQ(nrpns().size(), 1);
    EXPECT_EQ(nrpns()[0].first, 296);
}

TEST_F(ArpEditor, KeysPlayTheComputerKeyboardAsTheMainWindowsDo) {
    // Registered as the start registers them: the editor the registry makes
    // plays its keys.
    PianoServices piano(services->Midi(), nullptr);
    App::RegisterPianoWindows(services->Tools(), *services, piano);
    App::RegisterArpWindows(services->Tools(), state(), services->ArpTemplates());
    services->Tools().Open(Tool::ArpEditorA);
    QWidget* editor = services->Tools().Window(Tool::ArpEditorA);
    ASSERT_NE(editor, nullptr);
    wire.clear();
    QTest::keyClick(editor, Qt::Key_Z, Qt::NoModifier);
    const QList<QByteArray> sent = wire.sent();
    ASSERT_FALSE(sent.isEmpty());
    EXPECT_EQ(quint8(sent.first()[0]) & 0xF0, 0x90) << "no note-on";
    services->Tools().Close(Tool::ArpEditorA);
}

TEST_F(ArpEditor, TheMainEditorsCanvasesToggleIt) {
    ToolRegistry tools;
    App::RegisterArpWindows(tools, state(), services->ArpTemplates());
    PanelParts parts(&tools);
    QWidget host;
    auto gridB = parts.MakeArp(true, 1, &host);
    auto barsA = parts.MakeArp(false, 0, &host);
    gridB->setBounds(0, 0, 720, 240);
    gridB->InitializeMe();
    barsA->setBounds(0, 250, 720, 42);
    barsA->InitializeMe();

    editorMouse(gridB->Widget(), QEvent::MouseButtonPress, QPoint(100, 100));
    EXPECT_TRUE(tools.IsOpen(Tool::ArpEditorB));
    auto* opened = qobject_cast<ArpEditorWindow*>(tools.Window(Tool::ArpEditorB));
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->windowTitle(), "ARPEGGIATOR B");
    // A press on the other layer's bars closes it.
    editorMouse(barsA->Widget(), QEvent::MouseButtonPress, QPoint(100, 10));
    EXPECT_FALSE(tools.IsOpen(Tool::ArpEditorB));
    EXPECT_FALSE(tools.IsOpen(Tool::ArpEditorA));
    // The next opens it for its own layer, made anew.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    editorMouse(barsA->Widget(), QEvent::MouseButtonPress, QPoint(100, 10));
    EXPECT_TRUE(tools.IsOpen(Tool::ArpEditorA));
    // One editor at a time, whoever opens it.
    tools.Open(Tool::ArpEditorB);
    EXPECT_FALSE(tools.IsOpen(Tool::ArpEditorA));
    EXPECT_TRUE(tools.IsOpen(Tool::ArpEditorB));
}

TEST_F(ArpEditor, Screenshot) {
    // A pattern: a rising chord with a rest and falling velocities.
    for (int k = 0; k < 32; ++k) {
        edit().Program().SetByte(306 + k, k == 7 ? 128 : 48 + (k % 8) * 3);
        edit().Program().SetByte(338 + k, 127 - k * 3);
    }
    window->ShowMe(0);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.data()));
    QDir().mkpath(QStringLiteral(R12_SHOT_DIR));
    EXPECT_TRUE(window->grab().save(QStringLiteral(R12_SHOT_DIR "/arp_editor_a.png")));
}

}  // namespace
