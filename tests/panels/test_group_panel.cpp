// The panel widget driven like the mouse does, over the real parameter path
// and MIDI: one drag step is one stored value and one NRPN (two with layer
// sync), the wheel, showing and loading, the group menu's copy and paste,
// the touch sliders and pad, and the AB-mode panel's zone strip.
#include <QApplication>
#include "model/ModelState.h"
#include <QMouseEvent>
#include <QSignalSpy>
#include <QWheelEvent>
#include <tuple>

#include "PanelFixture.h"
#include "core/Seams.h"
#include "panels/GroupLayout.h"
#include "core/Preferences.h"
#include "core/ResourcePictures.h"

namespace {

// The first knob of a panel.
const ParameterControl& firstKnob(const ParameterGroupPanel& p) {
    for (qint64 i : p.CntNo)
        if (R12Module::ParV[i].CntType == ParameterControl::Knob) return R12Module::ParV[i];
    static ParameterControl none;
    ADD_FAILURE() << "no knob in group " << p.GroupType;
    return none;
}

QPoint centre(const ParameterControl& d) { return QPoint(int(d.Left + d.Width / 2), int(d.Top + d.Height / 2)); }

TEST_F(PanelTest, OpeningSizesAndCollects) {
    ParameterGroupPanel& lfo = panel(8);
    EXPECT_EQ(lfo.size(), QSize(700, 322));
    EXPECT_EQ(lfo.mWidth, 700);
    EXPECT_EQ(lfo.mHeight, 322);
    ParameterGroupPanel& charB = panel(2, 1);
    EXPECT_EQ(charB.CntNo, (QList<qint64>{588, 589, 590, 591, 592}));
    EXPECT_EQ(charB.ParEnd, 4);
    ParameterGroupPanel& empty = panel(20);
    EXPECT_EQ(empty.ParEnd, -1);
    EXPECT_EQ(empty.FindControl(50, 50), -1);
    EXPECT_EQ(empty.Zones, nullptr);
    ParameterGroupPanel ab(16, 0, parts());
    ab.resize(438, 67);
    ab.Prepare();
    EXPECT_EQ(ab.size(), QSize(438, 67));  // keeps its creator's size
    ASSERT_NE(ab.Zones, nullptr);
    EXPECT_EQ(ab.Zones->Width, 269);
    EXPECT_EQ(ab.Zones->Height, 18);
}

TEST_F(PanelTest, OneDragStepIsOneStoredValueAndOneNrpn) {
    Preferences::Pref_Control[Preferences::DragMode] = 1;  // vertical
    for (bool sync : {false, true}) {
        SCOPED_TRACE(sync ? "layer sync" : "single layer");
        R12Module::PAR_SYNC() = sync;
        Model::Current().Edit().Load(ProgramImage());
        Model::Current().Edit().Show();
        ParameterGroupPanel& a = panel(2, 0);
        ParameterGroupPanel& b = panel(2, 1);
        const ParameterControl& knob = firstKnob(a);
        const int index = int(knob.xIndex), other = index + 512;
        const QPoint c = centre(knob);
        wire.clear();
        ASSERT_TRUE(a.Event_MouseDown(c.x(), c.y()));
        EXPECT_EQ(a.CurControl, index);
        a.Event_MouseDrag(c.x(), c.y() - 30);
        a.Event_MouseUp(c.x(), c.y() - 30);
        const int v = byte(index);
        EXPECT_GT(v, 0);
        EXPECT_EQ(knob.xValue, v);
        QList<QByteArray> expected = nrpnMessages(int(knob.NRPN), v);
        if (sync) {
            expected += nrpnMessages(int(knob.NRPN) + 512, v);
            EXPECT_EQ(byte(other), v);
            EXPECT_EQ(R12Module::ParV[other].xValue, v);
        } else {
            EXPECT_EQ(byte(other), 0);
        }
        EXPECT_EQ(wire.sent(), expected);
        (void)b;
        panels.clear();
    }
}

// The widget's own events drive the same routing: a press claims the
// mouse for the drag, a move without buttons places the wheel.
TEST_F(PanelTest, QtEventsReachTheRouting) {
    Preferences::Pref_Control[Preferences::DragMode] = 1;
    ParameterGroupPanel& p = panel(2);
    p.ShowMe();
    const ParameterControl& knob = firstKnob(p);
    const QPointF c = centre(knob), up = c - QPointF(0, 20);
    auto mouse = [&](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, at, p.mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(&p, &e);
    };
    mouse(QEvent::MouseButtonPress, c, Qt::LeftButton);
    mouse(QEvent::MouseMove, up, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, up, Qt::NoButton);
    const int v = byte(int(knob.xIndex));
    EXPECT_GT(v, 0);
    EXPECT_EQ(wire.sent(), nrpnMessages(int(knob.NRPN), v));
    // A move after the release only places the wheel.
    wire.clear();
    mouse(QEvent::MouseMove, c + QPointF(1, 1), Qt::NoButton);
    EXPECT_TRUE(wire.sent().isEmpty());
    EXPECT_EQ(QPoint(int(p.msX), int(p.msY)), (c + QPointF(1, 1)).toPoint());
    // The wheel turned down, towards the user: one value up ("Scroll Down to Increase values").
    QWheelEvent wheel(c, p.mapToGlobal(c), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&p, &wheel);
    EXPECT_EQ(byte(int(knob.xIndex)), v + 1);
    EXPECT_EQ(wire.sent(), nrpnMessages(int(knob.NRPN), v + 1));
}

// Clicks on the switch kinds and the value box reach their control with
// control-relative coordinates and take the one path: one NRPN each.
TEST_F(PanelTest, SwitchesAndValueBoxesByClick) {
    struct Case {
        const char* what;
        int group, index;
        qint64 dx, dy;    // the press, relative to the control's corner
        int menuChoice;   // the value menu's answer (-1: no menu expected)
        int value;        // the value stored and sent
    } cases[] = {
        {"LED button (4 Pole) at its centre", 3, 88, 32, 8, -1, 1},
        {"LED button beside its lamp: nothing", 3, 88, 2, 8, -1, 0},
        {"A|B lamp of the AB mode", 16, 425, 70, 5, -1, 1},
        {"value box (Shape) from its menu", 1, 12, 20, 5, 3, 3},
        {"value box below its menu band: nothing", 1, 12, 20, 25, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Model::Current().Edit().Load(ProgramImage());
        Model::Current().Edit().Show();
        ParameterGroupPanel& p = panel(c.group);
        const ParameterControl& d = R12Module::ParV[c.index];
        int menus = 0;
        popup.fn = [&](const Popup::MenuItem&, const Popup::PopupPlace&) {
            ++menus;
            return std::optional<qint64>(c.menuChoice);
        };
        wire.clear();
        const qint64 x = d.Left + c.dx, y = d.Top + c.dy;
        if (p.Event_MouseDown(x, y)) p.Event_MouseUp(x, y);
        EXPECT_EQ(menus, c.menuChoice >= 0 ? 1 : 0);
        EXPECT_EQ(byte(c.index), c.value);
        EXPECT_EQ(d.xValue, c.value);
        EXPECT_EQ(wire.sent(), c.value ? nrpnMessages(int(d.NRPN), c.value) : QList<QByteArray>{});
        panels.clear();
    }
}

TEST_F(PanelTest, WheelActsWhereThePointerRests) {
    ParameterGroupPanel& p = panel(2);
    const ParameterControl& knob = firstKnob(p);
    const QPoint c = centre(knob);
    // Before any move the wheel looks at (0, 0): nothing there.
    EXPECT_FALSE(p.Event_MouseWheel(120));
    EXPECT_TRUE(wire.sent().isEmpty());
    p.Event_MouseMove(c.x(), c.y());
    EXPECT_TRUE(p.Event_MouseWheel(120));
    EXPECT_EQ(byte(int(knob.xIndex)), 1);
    EXPECT_EQ(wire.sent(), nrpnMessages(int(knob.NRPN), 1));
    wire.clear();
    p.Event_MouseWheel(-120);
    p.Event_MouseWheel(-120);  // already at the bottom: nothing more
    EXPECT_EQ(byte(int(knob.xIndex)), 0);
    EXPECT_EQ(wire.sent(), nrpnMessages(int(knob.NRPN), 0));
    // The wheel's own event acts where it turns, also with no move there
    // before (the page scrolled under a pointer that stood still), and is
    // used up there.
    p.Event_MouseMove(0, 0);
    QWheelEvent wheel(c, p.mapToGlobal(QPointF(c)), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&p, &wheel);
    EXPECT_EQ(byte(int(knob.xIndex)), 1);
    EXPECT_TRUE(wheel.isAccepted());
}

TEST_F(PanelTest, ShowLoadsTheEditBufferAndPlacementIsKept) {
    ParameterGroupPanel& p = panel(13);
    ModelAccess::EditedProgram()->SetByte(258, 77);
    EXPECT_FALSE(p.isVisible());
    p.ShowMe();
    EXPECT_TRUE(p.isVisible());
    EXPECT_TRUE(view.PanelVisible(0, 13));
    EXPECT_EQ(R12Module::ParV[258].xValue, std::min<qint64>(77, R12Module::ParV[258].Max));
    p.setPosition(120, 340);
    EXPECT_EQ(p.pos(), QPoint(120, 340));
    EXPECT_EQ(p.mLeft, 120);
    EXPECT_EQ(p.mTop, 340);
    p.setVisible(false);  // hidden by the framework: the layout's mark stays
    EXPECT_TRUE(p.isVisible());
    p.HideMe();
    EXPECT_FALSE(p.isVisible());
    EXPECT_TRUE(wire.sent().isEmpty());
}

TEST_F(PanelTest, ChangesFromTheModelReachOnlyExistingPanels) {
    ParameterGroupPanel& sliders = panel(15);
    sliders.ShowMe();
    // Layer B has no sliders panel: its latches are stored, no panel is asked.
    Model::Current().Edit().Apply(422 + 512, 1);
    EXPECT_EQ(byte(934), 1);
    EXPECT_EQ(view.Panel(1, 15), nullptr);
    view.Panel_Par_SetValue(1, 15, 934, 1);
    view.Panel_ParamS_SetValueS(1, 15);
    view.Panel_Par_SetValue(0, 0, 0, 1);
    view.Panel_Par_SetValue(0, 99, 0, 1);
    EXPECT_FALSE(view.PanelVisible(1, 15));
    // The layer-A latch reaches the panel's descriptor.
    Model::Current().Edit().Apply(422, 1);
    EXPECT_EQ(R12Module::ParV[422].xValue, 1);
    // A panel deleted is forgotten.
    panels.clear();
    EXPECT_EQ(view.Panel(0, 15), nullptr);
    EXPECT_FALSE(view.Visible());
}

// --- group menu ---------------------------------------------------------------------------

TEST_F(PanelTest, GroupMenuCopiesOneLayerIntoTheOther) {
    ParameterGroupPanel& a = panel(3, 0);
    ParameterGroupPanel& b = panel(3, 1);
    const QList<qint64> positions = a.CntNo;
    for (int k = 0; k < positions.size(); ++k) ModelAccess::EditedProgram()->SetByte(int(positions[k]), 10 + k);
    QStringList shown;
    qint64 choice = GroupLayout::CopyTag;
    popup.fn = [&](const Popup::MenuItem& root, const Popup::PopupPlace&) {
        shown.clear();
        for (const auto& item : root.Children) shown << item.Text;
        return std::optional<qint64>(choice);
    };
    EXPECT_FALSE(a.Event_MouseDown(39, 24));
    EXPECT_EQ(shown, (QStringList{"Copy LOW PASS FILTER", "Paste LOW PASS FILTER"}));
    EXPECT_TRUE(wire.sent().isEmpty());  // a copy sends nothing
    choice = GroupLayout::PasteTag;
    EXPECT_FALSE(b.Event_MouseDown(5, 5));
    for (int k = 0; k < positions.size(); ++k) EXPECT_EQ(byte(int(positions[k]) + 512), 10 + k);
    ASSERT_FALSE(wire.sent().isEmpty());
    EXPECT_EQ(uchar(wire.sent().front().at(0)), 0xF0);  // the edit buffer goes out
}

TEST_F(PanelTest, GroupMenuPastesOnlyWhatWasCopied) {
    struct Case {
        int group;
        const char* name;
    } cases[] = {{4, "HIGH PASS FILTER"}, {12, "DISTORTION"}, {6, "FEEDBACK"}, {10, "ENVELOPE 4"}, {14, "ARPEGGIATOR"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Model::Current().Clips() = Clipboards();
        Model::Current().Edit().Load(ProgramImage());
        ParameterGroupPanel& a = panel(c.group, 0);
        ParameterGroupPanel& b = panel(c.group, 1);
        qint64 choice = GroupLayout::PasteTag;
        QString pasteText;
        popup.fn = [&](const Popup::MenuItem& root, const Popup::PopupPlace&) {
            pasteText = root.Children.value(1).Text;
            return std::optional<qint64>(choice);
        };
        for (qint64 i : a.CntNo) ModelAccess::EditedProgram()->SetByte(int(i), 1);
        // Paste before any copy: nothing changes, nothing is sent.
        wire.clear();
        b.PopParMenu(5, 5);
        EXPECT_EQ(pasteText, QString("Paste ") + c.name);
        for (qint64 i : b.CntNo) EXPECT_EQ(byte(int(i)), 0) << i;
        EXPECT_TRUE(wire.sent().isEmpty());
        // Copy A, paste into B: every value arrives and the edit buffer goes out.
        choice = GroupLayout::CopyTag;
        a.PopParMenu(5, 5);
        choice = GroupLayout::PasteTag;
        b.PopParMenu(5, 5);
        for (qint64 i : b.CntNo) EXPECT_EQ(byte(int(i)), 1) << i;
        EXPECT_FALSE(wire.sent().isEmpty());
        // Dismissed: nothing.
        wire.clear();
        popup.fn = [](const auto&, const auto&) { return std::optional<qint64>(); };
        b.PopParMenu(5, 5);
        EXPECT_TRUE(wire.sent().isEmpty());
        panels.clear();
    }
}

TEST_F(PanelTest, GroupMenuCopiesNothingFromAnEditBufferWithoutAProgram) {
    ParameterGroupPanel& a = panel(3, 0);
    popup.fn = [](const auto&, const auto&) { return std::optional<qint64>(GroupLayout::CopyTag); };
    Model::Current().Edit().Clear();
    wire.clear();
    a.PopParMenu(5, 5);
    EXPECT_FALSE(Model::Current().Clips().OfGroup(3)->Filled);
    EXPECT_TRUE(wire.sent().isEmpty());
}

TEST_F(PanelTest, GroupMenuOfAPanelWithoutClipboardDoesNothing) {
    for (int group : {16, 20}) {
        SCOPED_TRACE(group);
        ParameterGroupPanel& p = panel(group);
        int menus = 0;
        for (qint64 tag : {GroupLayout::CopyTag, GroupLayout::PasteTag}) {
            popup.fn = [&](const auto&, const auto&) {
                ++menus;
                return std::optional<qint64>(tag);
            };
            wire.clear();
            EXPECT_FALSE(p.Event_MouseDown(39, 24));
            EXPECT_TRUE(wire.sent().isEmpty());
        }
        EXPECT_EQ(menus, 2);  // the menu still opens from the title box
        panels.clear();
    }
}

// --- touch sliders -------------------------------------------------------------------------

TEST_F(PanelTest, SliderDragSendsChangedHalvesAndReleaseFollowsTheLatch) {
    MidiState& sliders = services->Midi().State();
    // The sliders as at start: every value and pressure 0.
    auto resetSliders = [&sliders] {
        for (qint64* v : {&sliders.Slider_1_Value, &sliders.Slider_1_Pressure, &sliders.Slider_2_Value,
                          &sliders.Slider_2_Pressure, &sliders.mSlider_1_Value, &sliders.mSlider_1_Pressure,
                          &sliders.mSlider_2_Value, &sliders.mSlider_2_Pressure})
            *v = 0;
    };
    ParameterGroupPanel& p = panel(15);
    p.ShowMe();
    // The title box of the sliders panel opens no menu.
    bool menuOpened = false;
    popup.fn = [&](const auto&, const auto&) {
        menuOpened = true;
        return std::optional<qint64>();
    };
    EXPECT_FALSE(p.Event_MouseDown(10, 10));
    EXPECT_FALSE(menuOpened);

    for (bool latched : {false, true}) {
        SCOPED_TRACE(latched ? "latched" : "not latched");
        R12Module::ParV[422].setValue(latched ? 1 : 0);
        resetSliders();
        wire.clear();
        ASSERT_TRUE(p.Event_MouseDown(30, 100));
        EXPECT_EQ(p.SliderINX, 1);
        p.Event_MouseDrag(30, 20);   // above the strip: 127, pressure 0 (unchanged)
        p.Event_MouseDrag(60, 20);   // 8 pixels right of the strip: pressure 8
        p.Event_MouseDrag(60, 20);   // the same pair: nothing
        EXPECT_EQ(wire.sent(), (QList<QByteArray>{ccMessage(14, 127), ccMessage(16, 8)}));
        p.Event_MouseUp(60, 20);
        EXPECT_EQ(sliders.Slider_1_Value, latched ? 127 : 0);
        EXPECT_EQ(sliders.Slider_1_Pressure, latched ? 8 : 0);
        EXPECT_EQ(wire.sent().size(), 2);  // nothing at release
        // The next drag sends what differs from the stored pair.
        wire.clear();
        p.Event_MouseDown(30, 100);
        p.Event_MouseDrag(60, 20);
        const QList<QByteArray> again = latched ? QList<QByteArray>{} : QList<QByteArray>{ccMessage(14, 127), ccMessage(16, 8)};
        EXPECT_EQ(wire.sent(), again);
        p.Event_MouseUp(60, 20);
    }
    // Slider 2, dragged below the strip: position 0 stays 0, pressure 0: nothing.
    resetSliders();
    wire.clear();
    p.Event_MouseDown(90, 100);
    EXPECT_EQ(p.SliderINX, 2);
    p.Event_MouseDrag(90, 300);
    EXPECT_TRUE(wire.sent().isEmpty());
    p.Event_MouseDrag(80, 120);
    EXPECT_EQ(wire.sent(), (QList<QByteArray>{ccMessage(15, 67)}));
}

TEST_F(PanelTest, PadPlaysBothPositionsAndKeepsPressures) {
    MidiState& sliders = services->Midi().State();
    ParameterGroupPanel& p = panel(15);
    p.ShowMe();
    R12Module::ParV[422].setValue(0);
    R12Module::ParV[423].setValue(1);
    sliders.Slider_1_Pressure = 30;
    sliders.Slider_2_Pressure = 40;
    ASSERT_TRUE(p.Event_MouseDown(50, 250));
    EXPECT_EQ(p.SliderINX, 3);
    p.Event_MouseDrag(62, 254);
    EXPECT_EQ(wire.sent(), (QList<QByteArray>{ccMessage(14, 64), ccMessage(15, 64)}));
    p.Event_MouseUp(62, 254);
    EXPECT_EQ(sliders.Slider_1_Value, 0);   // not latched
    EXPECT_EQ(sliders.Slider_2_Value, 64);  // latched
    EXPECT_EQ(sliders.Slider_1_Pressure, 30);
    EXPECT_EQ(sliders.Slider_2_Pressure, 40);
    // A press beside the pad starts no slider drag.
    EXPECT_FALSE(p.Event_MouseDown(110, 250));
    EXPECT_EQ(p.SliderINX, 0);
}

TEST_F(PanelTest, HiddenSlidersPanelStoresNothing) {
    ParameterGroupPanel& p = panel(15);
    p.HideMe();
    p.SliderINX = 1;
    p.Slider_MouseDrag(100, 0);
    EXPECT_EQ(wire.sent(), (QList<QByteArray>{ccMessage(14, 100)}));
    EXPECT_EQ(services->Midi().State().Slider_1_Value, 0);
}

// The panel sends nothing itself: every strip and pad drag goes to the touch
// slider sender the root hands to the model state.
TEST_F(PanelTest, SlidersLeaveThroughTheSenderGiven) {
    using Slide = std::tuple<int, qint64, qint64>;
    std::vector<Slide> slides;
    ScriptedSliders sliders;
    sliders.slide = [&](int slider, qint64 position, qint64 pressure) { slides.emplace_back(slider, position, pressure); };
    Model::State& state = services->State();
    ParameterGroupPanel p(15, 0, {*state.Edits, Core::Current().Prefs, state.Params(), state.Edit(), state.Clips(),
                          services->Midi(), sliders, state.Popups});
    p.ShowMe();
    p.Event_MouseDown(30, 100);
    p.Event_MouseDrag(60, 20);   // strip 1: 127, pressure 8
    p.Event_MouseUp(60, 20);
    p.Event_MouseDown(90, 100);
    p.Event_MouseDrag(80, 300);  // strip 2 below its end: 0, pressure 0
    p.Event_MouseUp(80, 300);
    services->Midi().State().Slider_1_Pressure = 30;
    services->Midi().State().Slider_2_Pressure = 40;
    p.Event_MouseDown(50, 250);
    p.Event_MouseDrag(62, 254);  // the pad: both positions, the pressures kept
    p.Event_MouseUp(62, 254);
    EXPECT_EQ(slides, (std::vector<Slide>{{1, 127, 8}, {2, 0, 0}, {1, 64, 30}, {2, 64, 40}}));
    EXPECT_TRUE(wire.sent().isEmpty());
}

// --- AB-mode panel --------------------------------------------------------------------------

TEST_F(PanelTest, ZoneStripOpensTheSplitPointWindowStrictlyInside) {
    ParameterGroupPanel& ab = panel(16);
    QSignalSpy opened(&ab, &ParameterGroupPanel::splitPointRequested);
    struct Case {
        qint64 x, y;
        bool opens;
    } cases[] = {{106, 20, false}, {110, 18, false}, {107, 19, true}, {374, 35, true},
                 {375, 30, false}, {200, 36, false}, {250, 25, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        opened.clear();
        const bool claimed = ab.Event_MouseDown(c.x, c.y);
        ASSERT_EQ(opened.size(), c.opens ? 1 : 0);
        if (c.opens) {
            EXPECT_FALSE(claimed);
        }
        if (c.opens) {
            EXPECT_EQ(opened.front().front().toLongLong(), 424);
        }
    }
    // The wheel over the strip opens it too.
    opened.clear();
    ab.Event_MouseMove(200, 25);
    EXPECT_TRUE(ab.Event_MouseWheel(120));
    EXPECT_EQ(opened.size(), 1);
    EXPECT_TRUE(wire.sent().isEmpty());
}

TEST_F(PanelTest, SplitPointChangeMovesTheZone) {
    ParameterGroupPanel& ab = panel(16);
    changeParameter(424, 60);
    EXPECT_EQ(ab.Zones->KeyL, 0);
    EXPECT_EQ(ab.Zones->KeyR, 60);
    EXPECT_EQ(R12Module::ParV[424].xValue, 60);
    EXPECT_EQ(wire.sent(), nrpnMessages(287, 60));
    ModelAccess::EditedProgram()->SetByte(424, 24);
    Model::Current().Edit().Show();
    EXPECT_EQ(ab.Zones->KeyR, 24);
    // A panel without a strip ignores the call.
    ParameterGroupPanel& osc = panel(1);
    osc.ZoneS_SetValue(0, 10);
    EXPECT_EQ(osc.Zones, nullptr);
}

// The strip as the panel draws it: the zone's keys lit from the bright
// keyboard picture, each key ending where the picture's key ends (the keys
// are not all as wide), the rest from the dark one; a reversed zone lights
// nothing, and a split byte past the keyboard (a damaged program) lights the
// strip to its end.
TEST_F(PanelTest, ZoneStripLightsTheColumnsOfItsKeys) {
    const QImage dark = ResourcePictures::uOct127drk(), light = ResourcePictures::uOct127();
    ASSERT_FALSE(dark.isNull() || light.isNull()) << "the keyboard pictures are missing from the resources";
    ParameterGroupPanel& ab = panel(16);
    ab.resize(438, 67);
    ab.ShowMe();
    const QPoint strip(int(ab.Zones->Left), int(ab.Zones->Top));
    const int row = 12;  // below the black keys
    struct Case {
        const char* zone;
        qint64 low, high;
        int first, end;  // the lit columns, [first, end)
    } cases[] = {{"split at C5", 0, 60, 0, 125},     {"split at E5", 0, 64, 0, 135},
                 {"split at D#2", 0, 27, 0, 59},     {"split at 0", 0, 0, 0, 0},
                 {"0 to C#0", 0, 1, 0, 4},           {"every key", 0, 127, 0, 266},
                 {"reversed", 5, 3, 0, 0},           {"C#1 alone", 13, 13, 28, 29},
                 {"split byte 255", 0, 255, 0, 269}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        ab.ZoneS_SetValue(c.low, c.high);
        const QImage shown = ab.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QStringList wrong;
        for (int x = 0; x < KeyZoneStrip::StripWidth; ++x) {
            const bool lit = x >= c.first && x < c.end;
            const QRgb want = (lit ? light : dark).pixel(x, row);
            if (shown.pixel(strip + QPoint(x, row)) != want) wrong << QStringLiteral("%1 %2").arg(x).arg(lit ? "dark" : "lit");
        }
        EXPECT_TRUE(wrong.isEmpty()) << "columns shown wrong: " << wrong.join(u',').toStdString();
    }
}

}  // namespace
