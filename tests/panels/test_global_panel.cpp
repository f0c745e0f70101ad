// The global settings: the panel's controls from the globals' table, its hit
// test, the refused controls and the status line, a change from a knob, the
// wheel or the value menu going out as NRPN and shown at once, the MIDI
// channel followed by the editor and the "MIDI Setup" chooser, the values of
// a dump shown, showing and hiding for the main window's views.
#include <gtest/gtest.h>
#include "model/ModelState.h"

#include <QDir>
#include <QTest>

#include "MidiFixture.h"
#include "TestSeams.h"
#include "controls/KnobFilm.h"
#include "controls/DrawnControl.h"
#include "core/Declarations.h"
#include "midi/KeyPianoState.h"
#include "model/GlobalParams.h"
#include "panels/GlobalSettingsPanel.h"
#include "panels/GlobalControls.h"
#include "protocol/GlobalDumps.h"
#include "protocol/SysexExchange.h"
#include "midi/MidiService.h"
#include "setupwin/MidiSetupWindow.h"
#include "core/Preferences.h"

namespace {

class GlobalPanel : public MidiTest {
protected:
    void SetUp() override {
        MidiTest::SetUp();
        connected();
        // The "MIDI Setup" window joins the service as at start-up.
        MidiSetupWindow::InstallHooks(services->Midi(), Core::Current().LoadFlag);
        KnobFilm::Load_Knob_PH();
        panel = std::make_unique<GlobalSettingsPanel>(parts(*services->State().Globals));
    }
    // What the panel reaches, its changes going to out.
    GlobalSettingsPanel::Parts parts(Model::GlobalSender& out) {
        Model::State& state = services->State();
        return {{out, Core::Current().LoadFlag, state.Run.Globals, Core::Current().Prefs, state.Popups},
                services->Protocol(), services->Midi(), state.Current()};
    }
    void TearDown() override {
        panel.reset();
        MidiSetupWindow::Destroy(services->Midi());
        Preferences::Reset();
        MidiTest::TearDown();
    }
    std::unique_ptr<GlobalSettingsPanel> panel;
    // The panel's own controls.
    GlobalControls::Controls& MprV() { return panel->Controls(); }

    // What went out as NRPN: (channel, number, value) per four controllers.
    std::vector<std::tuple<int, int, int>> nrpns() const {
        std::vector<std::tuple<int, int, int>> out;
        const QList<QByteArray> s = sent();
        for (qsizetype i = 0; i + 3 < s.size(); i += 4)
            out.emplace_back(quint8(s[i][0]) & 0x0F, quint8(s[i][2]) * 128 + quint8(s[i + 1][2]),
                             quint8(s[i + 2][2]) * 128 + quint8(s[i + 3][2]));
        return out;
    }
    // The centre of a control, in panel coordinates.
    QPoint centre(int index) {
        const GlobalParameterControl& c = MprV()[size_t(index)];
        return {int(c.Left + c.Width / 2), int(c.Top + c.Height / 2)};
    }
    static QByteArray dump(const QByteArray& values) { return hex("F0012A0F") + values + hex("F7"); }
};

}  // namespace

TEST_F(GlobalPanel, TheControlsComeFromTheTable) {
    EXPECT_EQ(panel->CntNo, (QList<qint64>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 20, 21, 22, 23, 24}));
    EXPECT_EQ(panel->ParEnd, 22);
    struct Case {
        int index;
        const char* caption;
        qint64 left, top, max, kind, nrpn;
        bool dontChange;
    };
    const Case cases[] = {
        {0, "Transpose", 20, 30, 24, 3, 1025, false},    {1, "Master Tune", 120, 30, 100, 3, 1024, false},
        {2, "MIDI Channel", 220, 30, 17, 0, 1026, false}, {7, "MIDI Control", 720, 30, 1, 1111, 1031, true},
        {9, "MIDI Out", 520, 310, 3, 0, 1033, true},      {13, "Sustain +/-:", 310, 170, 3, 0, 1040, false},
        {14, "Alt. Tunings", 420, 170, 16, 0, 1044, false}, {24, "Vintage On/Off", 420, 310, 1, 1111, 1050, false},
    };
    for (const Case& c : cases) {
        const GlobalParameterControl& v = MprV()[size_t(c.index)];
        EXPECT_EQ(v.Caption, c.caption);
        EXPECT_EQ(v.Left, c.left) << c.caption;
        EXPECT_EQ(v.Top, c.top) << c.caption;
        EXPECT_EQ(v.Max, c.max) << c.caption;
        EXPECT_EQ(v.CntType, c.kind) << c.caption;
        EXPECT_EQ(v.NRPN, c.nrpn) << c.caption;
        EXPECT_EQ(v.DontChange, c.dontChange) << c.caption;
    }
    for (int idle : {18, 19, 25, 40}) EXPECT_EQ(MprV()[size_t(idle)].Group, 0) << idle;
    for (int n : {1034, 1036, 1038, 1045, 1023, 1051}) EXPECT_FALSE(GlobalTable::IndexOfNrpn(n)) << n;
}

TEST_F(GlobalPanel, TheHitTestIsStrictOnEverySide) {
    struct Case {
        const char* what;
        qint64 x, y, hit;
    };
    // "MIDI Channel": 220, 30, 90 x 22.
    const Case cases[] = {
        {"inside", 250, 40, 2},         {"on the left edge", 220, 40, -1}, {"on the right edge", 310, 40, -1},
        {"on the top edge", 250, 30, -1}, {"on the bottom edge", 250, 52, -1}, {"just inside", 221, 31, 2},
        {"between the rows", 250, 120, -1}, {"the second row", 450, 180, 14}, {"a knob", 60, 90, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(panel->FindControl(c.x, c.y), c.hit) << c.what;

    // A table without globals in use leaves the panel without controls.
    for (GlobalParameterControl& c : MprV()) c.Group = 0;
    panel->InitializeMe();
    EXPECT_TRUE(panel->CntNo.isEmpty());
    EXPECT_EQ(panel->ParEnd, -1);
    EXPECT_FALSE(panel->Event_MouseDown(250, 40));
}

TEST_F(GlobalPanel, ControlsTheEditorReliesOnAreRefusedWithAMessage) {
    panel->CurControl = 3;
    for (int index : {6, 7, 8, 9}) {
        const QPoint p = centre(index);
        EXPECT_FALSE(panel->Event_MouseDown(p.x(), p.y())) << index;
        panel->Event_MouseMove(p.x(), p.y());
        EXPECT_TRUE(panel->Event_MouseWheel(120)) << index;  // kept where the message shows
        EXPECT_EQ(panel->CurControl, 3);
        EXPECT_EQ(panel->Stat->text(), GlobalSettingsPanel::RefusedText(MprV()[size_t(index)].Caption));
        EXPECT_FALSE(panel->Stat->isHidden());
    }
    EXPECT_EQ(GlobalSettingsPanel::RefusedText("MIDI Out"),
              "Changing MIDI Out may affect operation of the editor. Change this settting manually.");
    EXPECT_TRUE(nrpns().empty());
    ManualClock::Advance(1499);
    EXPECT_FALSE(panel->Stat->isHidden());
    ManualClock::Advance(1);
    EXPECT_TRUE(panel->Stat->isHidden());
}

TEST_F(GlobalPanel, AChangeGoesOutOnceAndIsShownAtOnce) {
    struct Case {
        const char* what;
        int index;
        qint64 start;
        int wheel;  // one wheel step up (+) or down (-)
        std::vector<std::tuple<int, int, int>> sent;
        qint64 shown;
    };
    const Case cases[] = {
        {"knob up", 0, 12, +120, {{0, 1025, 13}}, 13},
        {"knob down", 1, 50, -120, {{0, 1024, 49}}, 49},
        {"knob at its top: nothing", 0, 24, +120, {}, 24},
        {"value box at its bottom: nothing", 3, 0, -120, {}, 0},
        {"the on/off switch", 24, 0, +120, {{0, 1050, 1}}, 1},
        {"the on/off switch at on", 24, 1, +120, {}, 1},
    };
    for (const Case& c : cases) {
        panel->MAIN_Parameter(MprV()[size_t(c.index)].NRPN, c.start);
        layer->sent.clear();
        const QPoint p = centre(c.index);
        panel->Event_MouseMove(p.x(), p.y());
        EXPECT_TRUE(panel->Event_MouseWheel(c.wheel)) << c.what;  // taken, at the ends too
        EXPECT_EQ(nrpns(), c.sent) << c.what;
        EXPECT_EQ(MprV()[size_t(c.index)].xValue, c.shown) << c.what;
        EXPECT_EQ(GlobalValues::MAIN_PAR[size_t(c.index)], c.shown) << c.what;
    }
}

TEST_F(GlobalPanel, AKnobDragSendsEachNewValueOnce) {
    Preferences::Pref_Control[Preferences::DragMode] = 1;  // vertical
    panel->MAIN_Parameter(1046, 40);
    layer->sent.clear();
    const QPoint p = centre(20);
    ASSERT_TRUE(panel->Event_MouseDown(p.x(), p.y()));
    panel->Event_MouseDrag(p.x(), p.y() - 3);
    panel->Event_MouseDrag(p.x(), p.y() - 3);
    panel->Event_MouseDrag(p.x(), p.y() - 5);
    panel->Event_MouseUp(p.x(), p.y() - 5);
    EXPECT_EQ(nrpns(), (std::vector<std::tuple<int, int, int>>{{0, 1046, 43}, {0, 1046, 45}}));
    EXPECT_EQ(MprV()[20].xValue, 45);
    EXPECT_EQ(MprV()[20].xCaption, "45");

    // Circular: from the top of the range the value never jumps across the
    // dead zone below the knob.
    Preferences::Pref_Control[Preferences::DragMode] = 0;
    panel->MAIN_Parameter(1025, 24);
    layer->sent.clear();
    const GlobalParameterControl& knob = MprV()[0];
    const qint64 c = knob.Width / 2;
    ASSERT_TRUE(panel->Event_MouseDown(knob.Left + c, knob.Top + c));
    panel->Event_MouseDrag(knob.Left + c, knob.Top + c + 20);  // straight below: the bottom, refused
    panel->Event_MouseDrag(knob.Left + 2 * c, knob.Top + c);   // right: 19
    panel->Event_MouseUp(knob.Left + 2 * c, knob.Top + c);
    EXPECT_EQ(nrpns(), (std::vector<std::tuple<int, int, int>>{{0, 1025, 19}}));

    // A press on an on/off switch is not taken: no drag or release follows.
    EXPECT_FALSE(panel->Event_MouseDown(centre(24).x(), centre(24).y()));
}

TEST_F(GlobalPanel, TheValueMenuSendsOnlyValuesInTheGlobalsRange) {
    struct Case {
        const char* what;
        int index;
        std::optional<qint64> chosen;
        std::vector<std::tuple<int, int, int>> sent;
    };
    const Case cases[] = {
        {"a value in range", 3, 2, {{0, 1027, 2}}},
        {"a value above the range", 3, 50, {}},
        {"the menu closed", 3, std::nullopt, {}},
        {"the widest box", 14, 16, {{0, 1044, 16}}},
    };
    for (const Case& c : cases) {
        ScriptedPopup popup([&](const Popup::MenuItem&, const Popup::PopupPlace&) {
            return c.chosen;
        });
        const SeamScope<Popup::PopupMenu> menus(Popup::Popups(), &popup);
        layer->sent.clear();
        const GlobalParameterControl& v = MprV()[size_t(c.index)];
        const qint64 x = v.Left + 10, y = v.Top + 9;
        ASSERT_TRUE(panel->Event_MouseDown(x, y)) << c.what;
        panel->Event_MouseUp(x, y);
        EXPECT_EQ(nrpns(), c.sent) << c.what;
    }
    // Below the value strip a press is not taken and opens nothing.
    const GlobalParameterControl& box = MprV()[3];
    EXPECT_FALSE(panel->Event_MouseDown(box.Left + 10, box.Top + 19));
}

TEST_F(GlobalPanel, TheMidiChannelMovesTheEditorAndTheSetupWindow) {
    struct Case {
        qint64 value;
        qint64 channel;
        const char* chooser;
    };
    // Beyond 16 the editor falls back to channel 1 and the chooser, which
    // lists nothing beyond 16, says so.
    const Case cases[] = {{0, 0, "All Channels"}, {1, 0, "Channel 1"}, {16, 15, "Channel 16"}, {17, 0, "Channel 1"},
                          {300, 0, "Channel 1"}, {5, 4, "Channel 5"}};
    MidiSetupWindow* setup = MidiSetupWindow::Instance(MidiService::instance());
    ASSERT_NE(setup, nullptr);
    for (const Case& c : cases) {
        panel->MAIN_Parameter(1026, c.value);
        EXPECT_EQ(EditorChannel::Channel(), c.channel) << c.value;
        EXPECT_EQ(GlobalValues::MAIN_PAR[2], c.value);
        EXPECT_EQ(MprV()[2].xValue, std::min<qint64>(c.value, 17));  // the box stops at its top
        EXPECT_EQ(setup->MChannel->Cap, c.chooser) << c.value;
    }
    EXPECT_TRUE(nrpns().empty());  // applying a received value sends nothing

    // Changed on the panel: the change goes out on the channel the instrument
    // listens on, and the next message on the new one.
    ScriptedPopup popup([](const Popup::MenuItem&, const Popup::PopupPlace&) {
        return std::optional<qint64>(9);
    });
    const SeamScope<Popup::PopupMenu> menus(Popup::Popups(), &popup);
    const GlobalParameterControl& box = MprV()[2];
    ASSERT_TRUE(panel->Event_MouseDown(box.Left + 5, box.Top + 5));
    panel->Event_MouseUp(box.Left + 5, box.Top + 5);
    panel->Event_MouseMove(centre(0).x(), centre(0).y());
    panel->Event_MouseWheel(120);
    EXPECT_EQ(nrpns(), (std::vector<std::tuple<int, int, int>>{{4, 1026, 9}, {8, 1025, 1}}));
    EXPECT_EQ(setup->MChannel->Cap, "Channel 9");
}

TEST_F(GlobalPanel, AChangeThatDidNotGoOutIsNotShownAndKeepsTheChannel) {
    struct Case {
        const char* what;
        bool held;   // Declarations::LoadingNow holds sending back
        bool fails;  // the output port refuses every message
    };
    const Case cases[] = {{"sending held back", true, false}, {"the port refuses", false, true}};
    ScriptedPopup popup([](const Popup::MenuItem&, const Popup::PopupPlace&) {
        return std::optional<qint64>(9);
    });
    const SeamScope<Popup::PopupMenu> menus(Popup::Popups(), &popup);
    for (const Case& c : cases) {
        panel->MAIN_Parameter(1025, 12);
        panel->MAIN_Parameter(1026, 1);
        Declarations::LoadingNow = c.held;
        layer->failSends = c.fails;
        layer->sent.clear();
        // The wheel on "Transpose", the value menu of "MIDI Channel".
        panel->Event_MouseMove(centre(0).x(), centre(0).y());
        panel->Event_MouseWheel(120);
        const GlobalParameterControl& box = MprV()[2];
        ASSERT_TRUE(panel->Event_MouseDown(box.Left + 5, box.Top + 5)) << c.what;
        panel->Event_MouseUp(box.Left + 5, box.Top + 5);
        Declarations::LoadingNow = false;
        layer->failSends = false;
        EXPECT_TRUE(nrpns().empty()) << c.what;
        EXPECT_EQ(MprV()[0].xValue, 12) << c.what;
        EXPECT_EQ(GlobalValues::MAIN_PAR[0], 12) << c.what;
        EXPECT_EQ(MprV()[2].xValue, 1) << c.what;
        EXPECT_EQ(GlobalValues::MAIN_PAR[2], 1) << c.what;
        EXPECT_EQ(EditorChannel::Channel(), 0) << c.what;  // still where the instrument listens
    }
    // Sent again once the port takes it: now it is applied.
    panel->Event_MouseMove(centre(0).x(), centre(0).y());
    panel->Event_MouseWheel(120);
    EXPECT_EQ(nrpns(), (std::vector<std::tuple<int, int, int>>{{0, 1025, 13}}));
    EXPECT_EQ(MprV()[0].xValue, 13);
}

// The panel sends nothing itself: a change goes to the global settings
// sender the panel is given, and is applied only when that
// sender says it went out; the MIDI channel's follow-up goes there too,
// whether the change was made here or received.
TEST_F(GlobalPanel, ChangesLeaveThroughTheSenderGiven) {
    std::vector<std::pair<qint64, qint64>> sends;
    std::vector<qint64> follows;
    bool goesOut = true;
    ScriptedGlobals globals;
    globals.send = [&](qint64 nrpn, qint64 value) {
        sends.emplace_back(nrpn, value);
        return goesOut;
    };
    globals.follow = [&](qint64 value) { follows.push_back(value); };
    panel = std::make_unique<GlobalSettingsPanel>(parts(globals));
    ScriptedPopup popup([](const Popup::MenuItem&, const Popup::PopupPlace&) {
        return std::optional<qint64>(9);
    });
    const SeamScope<Popup::PopupMenu> menus(Popup::Popups(), &popup);
    panel->MAIN_Parameter(1025, 12);
    panel->MAIN_Parameter(1026, 5);  // received: followed, not sent
    EXPECT_EQ(follows, std::vector<qint64>{5});
    EXPECT_TRUE(sends.empty());

    const GlobalParameterControl& box = MprV()[2];
    for (bool out : {false, true}) {
        SCOPED_TRACE(out ? "went out" : "did not go out");
        goesOut = out;
        sends.clear();
        follows.clear();
        panel->Event_MouseMove(centre(0).x(), centre(0).y());
        panel->Event_MouseWheel(120);
        ASSERT_TRUE(panel->Event_MouseDown(box.Left + 5, box.Top + 5));
        panel->Event_MouseUp(box.Left + 5, box.Top + 5);
        EXPECT_EQ(sends, (std::vector<std::pair<qint64, qint64>>{{1025, 13}, {1026, 9}}));
        EXPECT_EQ(follows, out ? std::vector<qint64>{9} : std::vector<qint64>{});
        EXPECT_EQ(MprV()[0].xValue, out ? 13 : 12);
        EXPECT_EQ(GlobalValues::MAIN_PAR[2], out ? 9 : 5);
    }
    EXPECT_TRUE(nrpns().empty());
    EXPECT_EQ(EditorChannel::Channel(), 0);  // the editor's channel moves only through the sender
}

TEST_F(GlobalPanel, UnknownNumbersChangeNothing) {
    const auto before = Model::Current().Run.Globals;
    for (int n : {1034, 1036, 1038, 1045, 5}) panel->MAIN_Parameter(n, 1);
    EXPECT_EQ(Model::Current().Run.Globals, before);
    EXPECT_EQ(EditorChannel::Channel(), 0);
}

TEST_F(GlobalPanel, TheInstrumentsValuesAreShownWithoutSending) {
    QByteArray values(42, 0);
    values[0] = 30;  // Transpose beyond its range
    values[1] = 50;
    values[2] = 3;
    values[7] = 1;
    values[24] = 1;
    values[41] = 99;
    layer->sent.clear();
    SysexExchange::MIDIExclRec(dump(values));
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_EQ(GlobalValues::MAIN_PAR[0], 30);
    EXPECT_EQ(GlobalValues::MAIN_PAR[41], 99);
    const GlobalParameterControl& transpose = MprV()[0];
    EXPECT_EQ(transpose.xValue, 24);
    EXPECT_EQ(transpose.xCaption, "30");
    EXPECT_EQ(MprV()[1].xCaption, "50");
    EXPECT_EQ(MprV()[7].xValue, 1);
    // Showing the instrument's channel setting does not move the editor's.
    EXPECT_EQ(EditorChannel::Channel(), 0);

    // A global the instrument changes on its own arrives as NRPN.
    layer->Play(0, hex("B06308B06201B00600B02605"));  // 1025 "Transpose" = 5
    ManualClock::Advance(10);
    EXPECT_EQ(transpose.xValue, 5);
    EXPECT_EQ(GlobalValues::MAIN_PAR[0], 5);
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(GlobalPanel, ShownForTheGlobalViewItAsksForTheValues) {
    QWidget window;
    window.resize(1100, 600);
    panel->setParent(&window);
    panel->hideGlobal();
    window.show();
    layer->sent.clear();
    panel->showGlobal(33, 100, 1034, 500);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->geometry(), QRect(33, 100, 1034, 500));
    EXPECT_EQ(sent(), QList<QByteArray>{hex("F0012A0EF7")});
    panel->hideGlobal();
    EXPECT_FALSE(panel->isVisible());
    panel->setParent(nullptr);
}

TEST_F(GlobalPanel, Screenshot) {
    const qint64 values[][2] = {{1025, 12}, {1024, 50}, {1026, 1}, {1027, 2}, {1031, 1}, {1044, 7}, {1046, 95},
                                {1047, 30}, {1050, 1}, {1040, 3}};
    for (const auto& v : values) panel->MAIN_Parameter(v[0], v[1]);
    panel->resize(958, 642);  // the edit area at the main window's first size
    panel->TurnOnStat(GlobalSettingsPanel::RefusedText("MIDI Out"));
    const QImage shot = panel->grab().toImage();
    QDir().mkpath(QStringLiteral(R12_SHOT_DIR));
    EXPECT_TRUE(shot.save(QStringLiteral(R12_SHOT_DIR "/global_settings.png")));
    // The two switches show their state with different pictures.
    const GlobalParameterControl& on = MprV()[7];
    const GlobalParameterControl& off = MprV()[24];
    panel->MAIN_Parameter(1050, 0);
    const QImage after = panel->grab().toImage();
    const QPoint ledOn(int(on.Left + on.Width / 2), int(on.Top + 8));
    const QPoint ledOff(int(off.Left + off.Width / 2), int(off.Top + 8));
    EXPECT_NE(after.pixelColor(ledOn), after.pixelColor(ledOff));
}

// No text of the panel sits on another: the labels over the controls, the
// controls' own captions and their values, from the geometry the drawing uses.
// Every text and every control lies inside the main window's edit area at the
// window's first size (1024 x 742 less the wood panels and the top panel).
TEST_F(GlobalPanel, NoTextSitsOnAnotherAndAllFitTheEditArea) {
    panel->Display_Main();
    const QList<QRectF> boxes = panel->TextBoxes();
    ASSERT_FALSE(boxes.isEmpty());
    for (qsizetype i = 0; i < boxes.size(); ++i)
        for (qsizetype j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(boxes[i].intersects(boxes[j])) << "boxes " << i << " and " << j;
    const QRectF editArea(0, 0, 958, 642);
    for (const QRectF& box : boxes) EXPECT_TRUE(editArea.contains(box)) << box.x() << ", " << box.y();
    for (qint64 i : panel->CntNo) {
        const GlobalParameterControl& c = MprV()[size_t(i)];
        EXPECT_TRUE(editArea.contains(QRectF(c.Left, c.Top, c.Width, c.Height))) << c.Caption.toStdString();
    }
}

TEST_F(GlobalPanel, QtsEventsDriveTheSameRouting) {
    Preferences::Pref_Control[Preferences::DragMode] = 1;
    panel->MAIN_Parameter(1024, 50);
    panel->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    layer->sent.clear();
    const QPoint knob = centre(1);
    QTest::mousePress(panel.get(), Qt::LeftButton, {}, knob);
    QMouseEvent drag(QEvent::MouseMove, QPointF(knob + QPoint(0, -4)), panel->mapToGlobal(QPointF(knob + QPoint(0, -4))),
                     Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(panel.get(), &drag);
    QTest::mouseRelease(panel.get(), Qt::LeftButton, {}, knob + QPoint(0, -4));
    const QPoint box = centre(3);
    // The wheel turned down, towards the user: one up with "Scroll Down to Increase values".
    QWheelEvent wheel(QPointF(box), panel->mapToGlobal(QPointF(box)), {}, QPoint(0, -120), Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(panel.get(), &wheel);
    EXPECT_EQ(nrpns(), (std::vector<std::tuple<int, int, int>>{{0, 1024, 54}, {0, 1027, 1}}));
}
