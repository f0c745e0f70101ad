// The wheel over the whole editor, in windows shorter than their bodies (the
// body scrolls, as on a laptop's screen), each notch brought to the widget
// under the pointer as the window system brings it: a control under the
// pointer takes the wheel, at the end of its range too, and the page stays
// where it is under the hand; where no control takes it, the page scrolls
// (across too, where the page is wider than the window). The notches of one
// turn go where its first went.
#include <QLabel>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <functional>

#include "HandWheel.h"
#include "WindowDriving.h"
#include "app/R12Services.h"
#include "browser/BrowserPane.h"
#include "controls/CommandButton.h"
#include "controls/DisplayTableView.h"
#include "controls/PictureCanvases.h"
#include "controls/ScrollingBody.h"
#include "controls/ScrollBars.h"
#include "controls/StoreListView.h"
#include "core/Preferences.h"
#include "core/ServiceTimer.h"
#include "generator/MorpherView.h"
#include "generator/PadControl.h"
#include "model/ModelState.h"
#include "model/R12Module.h"
#include "panels/GlobalSettingsPanel.h"
#include "panels/ParameterGroupPanel.h"
#include "transfer/SysexSaverWindow.h"

namespace {

// Where the notch goes: a window and a place in it.
struct Spot {
    QWidget* window = nullptr;
    QPoint at;
};

class Wheel : public WindowRoads {
protected:
    void SetUp() override {
        WindowRoads::SetUp();
        Preferences::Pref_Control[Preferences::WheelStep] = 1;  // "Scroll Down to Increase values"
        // Wide enough for the page bar, as short as a laptop's screen makes it.
        main->resize(1400, 660);
        // The wheel's rests are the test's to step.
        ManualClock::Enable(true);
    }
    void TearDown() override {
        ManualClock::Enable(false);
        WindowRoads::TearDown();
    }
    // The window's body, once its bar shows.
    static QScrollBar* page(QWidget* window) {
        auto* area = qobject_cast<QScrollArea*>(qobject_cast<QMainWindow*>(window)->centralWidget());
        if (!area) return nullptr;
        QScrollBar* bar = area->verticalScrollBar();
        return QTest::qWaitFor([bar] { return bar->isVisible() && bar->maximum() > 0; }, WaitMs) ? bar : nullptr;
    }
    // Every window that scrolls back at its top, the wheel at rest.
    static void pagesToTop() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* window = qobject_cast<QMainWindow*>(w))
                if (auto* area = qobject_cast<QScrollArea*>(window->centralWidget())) area->verticalScrollBar()->setValue(0);
        ManualClock::Advance(ScrollingBody::WheelRestMs);
    }
    static QScrollArea* bodyOf(QWidget* window) {
        return qobject_cast<QScrollArea*>(qobject_cast<QMainWindow*>(window)->centralWidget());
    }
    // How far a notch scrolls the page.
    static int notchOf(const QScrollBar& bar) { return QApplication::wheelScrollLines() * bar.singleStep(); }
    // The place of the widget's point in its window, where the widget shows.
    static Spot on(QWidget* widget, QPoint point) {
        QWidget* window = widget->window();
        const QPoint at = widget->mapTo(window, point);
        for (QWidget* w = window->childAt(at); w; w = w->parentWidget())
            if (w == widget) return {window, at};
        ADD_FAILURE() << widget->metaObject()->className() << " does not show at its point";
        return {window, at};
    }

    // The voice editor's page, and a panel of it by layer A's group.
    ParameterGroupPanel* voicePanel(int page, int group) {
        main->OrganizeEdit(ViewSwitch::Voice);
        main->EdP->ArrangeMe(page);
        return qobject_cast<ParameterGroupPanel*>(main->EdP->ParGroupA(group)->Widget());
    }
    // A control of the panel the test finds.
    const ParameterControl& control(const ParameterGroupPanel& panel, const std::function<bool(const ParameterControl&)>& is) {
        for (qint64 i : panel.CntNo)
            if (is(*params().At(i))) return *params().At(i);
        ADD_FAILURE() << "no such control on group " << panel.GroupType;
        return *params().At(panel.CntNo.value(0));
    }
    // The control, set to the value through the parameter path; its place.
    Spot drawn(ParameterGroupPanel& panel, const ParameterControl& c, qint64 value) {
        RunningServices().State().Edits->Change(Model::ParameterEdits::Edit{c.xIndex, value});
        return on(&panel, QPoint(int(c.Left + c.Width / 2), int(c.Top + c.Height / 2)));
    }
    // A control of layer B's OSCILLATORS panel that a notch of the page
    // brings under a place between the controls, and that place.
    std::pair<const ParameterControl*, Spot> knobANotchBelowTheGap(int notch) {
        voicePanel(1, 1);
        auto* b = qobject_cast<ParameterGroupPanel*>(main->EdP->ParGroupB(1)->Widget());
        for (qint64 i : b->CntNo) {
            const ParameterControl& c = *params().At(i);
            const QPoint centre(int(c.Left + c.Width / 2), int(c.Top + c.Height / 2));
            const QPoint at = b->mapTo(main, centre) - QPoint(0, notch);
            QWidget* under = main->childAt(at);
            auto* panel = qobject_cast<ParameterGroupPanel*>(under);
            const bool onThePage = panel || under == main->EdP;
            if (b->FindControl(centre.x(), centre.y()) != i || !onThePage) continue;
            if (panel && panel->FindControl(panel->mapFrom(main, at).x(), panel->mapFrom(main, at).y()) >= 0) continue;
            return {&c, Spot{main, at}};
        }
        ADD_FAILURE() << "no place between the controls a notch above a knob of layer B";
        return {nullptr, {}};
    }
    qint64 byte(const ParameterControl& c) { return RunningServices().State().Edit().Program().Byte(int(c.xIndex)); }
    R12Module::ParamTable& params() { return RunningServices().State().Params(); }

    template <class View>
    View* view(int which) {
        main->OrganizeEdit(which);
        return main->findChild<View*>();
    }
    // The program list the banks view shows, its rows scrolled to top or end.
    StoreListView* bankList(bool atEnd) {
        view<BrowserPane>(ViewSwitch::Banks);
        for (StoreListView* list : main->findChildren<StoreListView*>()) {
            QScrollBar* rows = list->verticalScrollBar();
            if (!list->isVisible() || rows->maximum() == 0) continue;
            rows->setValue(atEnd ? rows->maximum() : 0);
            return list;
        }
        ADD_FAILURE() << "no program list that scrolls";
        return nullptr;
    }
    // "Save As SysEx File" shorter than its body, as a short screen makes it
    // (WindowsOnScreen lets its body be smaller), bank U1 listed, the list at
    // its end.
    SysexSaverWindow* saver() {
        registry->Open(Tool::SysexSaver);
        auto* w = shown<SysexSaverWindow>(Tool::SysexSaver);
        if (!w) return nullptr;
        if (w->height() > 400) {
            static_cast<ScrollingBody*>(w->centralWidget())->AllowLessBy(QSize(0, w->height() - 400));
            w->layout()->activate();
            w->resize(w->width(), 400);
        }
        if (!w->PushL[0]->isChecked()) w->PushL[0]->click();
        w->LDbank->scrollToBottom();
        return w;
    }
};

TEST_F(Wheel, AControlUnderThePointerTakesItAndThePageScrollsElsewhere) {
    const auto fine = [](const ParameterControl& c) { return c.Caption == QLatin1String("Fine"); };
    const auto valueBox = [](const ParameterControl& c) {
        return c.CntType == ParameterControl::ValueBox || c.CntType == ParameterControl::SmallValueBox;
    };
    const auto lamp = [](const ParameterControl& c) {
        return c.CntType == ParameterControl::LedSwitch || c.CntType == ParameterControl::LedButton;
    };
    struct Case {
        const char* what;
        std::function<Spot()> place;    // shows it; where the notch goes
        std::function<qint64()> value;  // of the control there; none: no control takes it
        bool changes;                   // the value
    };
    ParameterGroupPanel* oscillators = nullptr;
    const ParameterControl* target = nullptr;
    const auto onPanel = [&](const std::function<bool(const ParameterControl&)>& is, bool atMax) {
        return [&, is, atMax] {
            oscillators = voicePanel(1, 1);
            target = &control(*oscillators, is);
            return drawn(*oscillators, *target, atMax ? target->Max : target->Min);
        };
    };
    const auto targetByte = [&] { return byte(*target); };
    GlobalSettingsPanel* global = nullptr;
    StoreListView* list = nullptr;
    PadControl* pad = nullptr;
    SysexSaverWindow* saverWindow = nullptr;
    const auto listRow = [&] { return qint64(list->verticalScrollBar()->value()); };
    const Case cases[] = {
        {"a knob (OSCILLATORS, layer A, Fine)", onPanel(fine, false), targetByte, true},
        {"a knob at the top of its range", onPanel(fine, true), targetByte, false},
        {"a value box", onPanel(valueBox, false), targetByte, true},
        {"a switch", onPanel(lamp, false), targetByte, true},
        {"the page bar",
         [&] {
             voicePanel(1, 1);
             main->DSPL->ParamBar->HorScr->SetPosition(1);
             return on(main->DSPL->ParamBar->HorScr, main->DSPL->ParamBar->HorScr->rect().center());
         },
         [&] { return main->DSPL->ParamBar->HorScr->Value; }, true},
        {"a global setting's knob",
         [&] {
             global = view<GlobalSettingsPanel>(ViewSwitch::GlobalSettings);
             const GlobalParameterControl& knob = global->Controls()[0];
             global->MAIN_Parameter(knob.NRPN, 12);
             return on(global, QPoint(int(knob.Left + knob.Width / 2), int(knob.Top + knob.Height / 2)));
         },
         [&] { return global->Controls()[0].xValue; }, true},
        {"a program list",
         [&] {
             list = bankList(false);
             return on(list->viewport(), QPoint(list->viewport()->width() / 2, 10));
         },
         listRow, true},
        {"a program list at its end",
         [&] {
             list = bankList(true);
             return on(list->viewport(), QPoint(list->viewport()->width() / 2, 10));
         },
         listRow, false},
        {"the morpher pad's X assignment",
         [&] {
             pad = view<MorpherView>(ViewSwitch::Morpher)->PadPanel;
             return on(pad->Pad_X_assign_A, pad->Pad_X_assign_A->rect().center());
         },
         [&] { return pad->Pad_X_assign_A->Tag; }, true},
        {"the SysEx saver's list at its end",
         [&] {
             saverWindow = saver();
             return on(saverWindow->LDbank->viewport(), QPoint(20, 10));
         },
         [&] { return qint64(saverWindow->LDbank->verticalScrollBar()->value()); }, false},
        {"a voice page between the controls",
         [&] {
             oscillators = voicePanel(1, 1);
             EXPECT_LT(oscillators->FindControl(3, 3), 0);
             return on(oscillators, QPoint(3, 3));
         },
         {}, false},
        {"the global settings between the controls",
         [&] {
             global = view<GlobalSettingsPanel>(ViewSwitch::GlobalSettings);
             EXPECT_LT(global->FindControl(3, 3), 0);
             return on(global, QPoint(3, 3));
         },
         {}, false},
        {"the wooden side", [&] { return on(main->WoodL, QPoint(10, 10)); }, {}, false},
        {"the SysEx saver's caption",
         [&] {
             saverWindow = saver();
             for (QLabel* caption : saverWindow->findChildren<QLabel*>())
                 if (caption->text() == QLatin1String("Include in SysEx File:")) return on(caption, QPoint(5, 5));
             ADD_FAILURE() << "no caption";
             return Spot{saverWindow, {}};
         },
         {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pagesToTop();
        const Spot spot = c.place();
        QScrollBar* body = page(spot.window);
        ASSERT_TRUE(body) << "the body does not scroll";
        ASSERT_EQ(body->value(), 0);
        const qint64 before = c.value ? c.value() : 0;
        WheelAt(*spot.window, spot.at);
        if (c.value) {
            EXPECT_EQ(c.value() != before, c.changes) << "from " << before;
            EXPECT_EQ(body->value(), 0) << "the page moved";
        } else {
            EXPECT_GT(body->value(), 0) << "the page did not move";
        }
    }
}

// One turn of the wheel, its notches 0.12 s apart as a hand turns it, goes
// where its first notch went: begun between layer A's last row and layer
// B's header of the OSCILLATORS page, it scrolls the page on, though the page
// brings a knob of layer B under the still pointer, and nothing is sent;
// begun on a knob it turns that knob alone, to the end of its range and no
// further, and the page stays. After the wheel's rest, or once the pointer
// moved, the next notch goes by the pointer's place. The rest is the hand's:
// notches 0.12 s apart by the window system's times stay one turn though the
// editor, busy or stopped, reads each after its own clock passed a rest. In
// the SysEx saver a turn begun on a caption scrolls the body on over the list
// it brings under the pointer.
TEST_F(Wheel, OneTurnKeepsTheTargetOfItsFirstNotch) {
    main->resize(1400, 500);
    QScrollBar* mainPage = page(main);
    ASSERT_TRUE(mainPage);
    const int notch = notchOf(*mainPage);
    ASSERT_GE(mainPage->maximum(), 3 * notch) << "too short a page for three notches";
    const auto [underGap, gap] = knobANotchBelowTheGap(notch);
    ASSERT_TRUE(underGap);
    auto* panelB = qobject_cast<ParameterGroupPanel*>(main->EdP->ParGroupB(1)->Widget());
    const auto fine = [](const ParameterControl& c) { return c.Caption == QLatin1String("Fine"); };
    const ParameterControl* fineA = nullptr;
    // Another control of layer B, in view once the page moved a notch, away
    // from the gap: the pointer moves onto it.
    const QRect view(bodyOf(main)->viewport()->mapTo(main, QPoint(0, 0)), bodyOf(main)->viewport()->size());
    const ParameterControl& other = control(*panelB, [&](const ParameterControl& c) {
        const QPoint at = panelB->mapTo(main, QPoint(int(c.Left + c.Width / 2), int(c.Top + c.Height / 2))) - QPoint(0, notch);
        return &c != underGap && view.contains(at) && (at - gap.at).manhattanLength() > 4 * QApplication::startDragDistance();
    });
    SysexSaverWindow* saverWindow = nullptr;
    const auto turn = [](const Spot& at, int notches) {
        for (int i = 0; i < notches; ++i) {
            if (i > 0) ManualClock::Advance(120);
            WheelAt(*at.window, at.at);
        }
    };
    struct Case {
        const char* what;
        std::function<Spot()> place;    // shows it and sets the control; where the turn begins
        std::function<void(const Spot&)> hand;
        std::function<qint64()> value;  // of the control the case watches
        int pageNotches;                // the page moved by so many
        qint64 valueChange;
        int sent;                       // parameter changes sent to the instrument
    };
    const Case cases[] = {
        {"begun between the controls, a knob under the pointer after a notch",
         [&] {
             drawn(*panelB, *underGap, underGap->Min);
             return gap;
         },
         [&](const Spot& at) { turn(at, 3); }, [&] { return byte(*underGap); }, 3, 0, 0},
        {"begun between the controls, each notch read late by the editor",
         [&] {
             drawn(*panelB, *underGap, underGap->Min);
             return gap;
         },
         [&](const Spot& at) {
             const quint64 first = 200000;  // the window system's time of the first notch
             for (int i = 0; i < 3; ++i) {
                 ManualClock::Advance(ScrollingBody::WheelRestMs + 400);
                 WheelAt(*at.window, at.at, QPoint(0, -120), Qt::NoScrollPhase, first + 120 * quint64(i));
             }
         },
         [&] { return byte(*underGap); }, 3, 0, 0},
        {"begun on a knob, to the end of its range and past it",
         [&] {
             ParameterGroupPanel* a = voicePanel(1, 1);
             fineA = &control(*a, fine);
             return drawn(*a, *fineA, fineA->Max - 1);
         },
         [&](const Spot& at) { turn(at, 3); }, [&] { return byte(*fineA); }, 0, 1, 1},
        {"the wheel rested after the first notch",
         [&] {
             drawn(*panelB, *underGap, underGap->Min);
             return gap;
         },
         [&](const Spot& at) {
             WheelAt(*at.window, at.at);
             ManualClock::Advance(ScrollingBody::WheelRestMs);
             WheelAt(*at.window, at.at);
         },
         [&] { return byte(*underGap); }, 1, 1, 1},
        {"the pointer moved onto another knob after the first notch",
         [&] {
             drawn(*panelB, other, other.Min);
             return gap;
         },
         [&](const Spot& at) {
             WheelAt(*at.window, at.at);
             const Spot moved = on(panelB, QPoint(int(other.Left + other.Width / 2), int(other.Top + other.Height / 2)));
             WheelAt(*moved.window, moved.at);
         },
         [&] { return byte(other); }, 1, 1, 1},
        {"the SysEx saver, begun on a caption, its list under the pointer after a notch",
         [&] {
             saverWindow = saver();
             saverWindow->LDbank->scrollToTop();
             for (QLabel* caption : saverWindow->findChildren<QLabel*>())
                 if (caption->text() == QLatin1String("Contents:")) return on(caption, QPoint(5, 5));
             ADD_FAILURE() << "no caption";
             return Spot{saverWindow, {}};
         },
         [&](const Spot& at) { turn(at, 3); },
         [&] { return qint64(saverWindow->LDbank->verticalScrollBar()->value()); }, 3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pagesToTop();
        const Spot spot = c.place();
        QScrollBar* body = page(spot.window);
        ASSERT_TRUE(body);
        ASSERT_EQ(body->value(), 0);
        const qint64 before = c.value();
        const qsizetype sent = memory->sent.size();
        c.hand(spot);
        EXPECT_EQ(body->value(), c.pageNotches * notchOf(*body)) << "the page";
        EXPECT_EQ(c.value() - before, c.valueChange) << "the control, from " << before;
        // Each change an NRPN: its number's high part (controller 99) first.
        const auto changes = std::count_if(memory->sent.cbegin() + sent, memory->sent.cend(), [](const auto& m) {
            return m.bytes.size() == 3 && (quint8(m.bytes[0]) & 0xF0) == 0xB0 && m.bytes[1] == 99;
        });
        EXPECT_EQ(changes, c.sent) << "parameter changes sent";
    }
}

// On a page wider than the window (SLIDERS before OSCILLATORS in a window
// 1024 wide), a wheel turned across scrolls the page across where no control
// takes it: between the controls and over a knob, which keeps its value.
TEST_F(Wheel, AcrossItScrollsAPageWiderThanTheWindow) {
    main->resize(1024, 660);
    ParameterGroupPanel* oscillators = voicePanel(0, 1);
    QScrollBar* across = bodyOf(main)->horizontalScrollBar();
    ASSERT_TRUE(QTest::qWaitFor([across] { return across->isVisible() && across->maximum() > 0; }, WaitMs))
        << "no bar across";
    const ParameterControl& knob =
        control(*oscillators, [](const ParameterControl& c) { return c.Caption == QLatin1String("Fine"); });
    struct Case {
        const char* what;
        std::function<Spot()> place;
    };
    const Case cases[] = {
        {"between the controls", [&] { return on(oscillators, QPoint(3, 3)); }},
        {"over a knob", [&] { return drawn(*oscillators, knob, knob.Min); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        across->setValue(0);
        ManualClock::Advance(ScrollingBody::WheelRestMs);
        const Spot spot = c.place();
        const qint64 value = byte(knob);
        WheelAt(*spot.window, spot.at, QPoint(-120, 0));
        EXPECT_GT(across->value(), 0) << "the page did not move across";
        EXPECT_EQ(byte(knob), value) << "the knob turned";
    }
}

}  // namespace
