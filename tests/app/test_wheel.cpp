// The wheel over the whole editor, in windows shorter than their bodies (the
// body scrolls, as on a laptop's screen), each notch brought to the widget
// under the pointer as the window system brings it: a control under the
// pointer takes the wheel, at the end of its range too, and the page stays
// where it is under the hand; where no control takes it, the page scrolls.
#include <QLabel>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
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
    }
    // The window's body, once its bar shows.
    static QScrollBar* page(QWidget* window) {
        auto* area = qobject_cast<QScrollArea*>(qobject_cast<QMainWindow*>(window)->centralWidget());
        if (!area) return nullptr;
        QScrollBar* bar = area->verticalScrollBar();
        return QTest::qWaitFor([bar] { return bar->isVisible() && bar->maximum() > 0; }, WaitMs) ? bar : nullptr;
    }
    // Every window that scrolls back at its top.
    static void pagesToTop() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* window = qobject_cast<QMainWindow*>(w))
                if (auto* area = qobject_cast<QScrollArea*>(window->centralWidget())) area->verticalScrollBar()->setValue(0);
    }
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

}  // namespace
