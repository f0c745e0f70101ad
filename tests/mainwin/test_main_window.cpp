// The main window offscreen over the in-memory MIDI wire: opening, views and
// what they ask of the instrument, pages of the edit surface with their
// graphs and canvases, the activity lamps of the top panel.
#include "main_window_fixture.h"

#include <QMenuBar>
#include <QWheelEvent>

#include <functional>

namespace {

TEST_F(MainWindow, OpensOnPageOneWithTheEditBufferShownAndThreeRequests) {
    open(true);
    EXPECT_EQ(window->Content()->size(), QSize(1024, 742));
    EXPECT_EQ(window->Display_Type(), 2);
    EXPECT_EQ(window->DSPL->OLED->CurSndT, "MAIN WINDOW");
    EXPECT_EQ(surface().mParGroupIndex, 1);
    EXPECT_TRUE(panelShown(0, 1));
    EXPECT_TRUE(panelShown(1, 1));
    EXPECT_TRUE(panelShown(0, 2));  // begins at x 954
    EXPECT_FALSE(panelShown(0, 15));
    EXPECT_EQ(surface().ParGroupB(1)->Widget()->pos(), QPoint(0, 320));
    // Hiding banks, genetics and morpher: one edit-buffer request each.
    EXPECT_EQ(requests(), 3);
    // The splash comes, however long the machine took to get here (its
    // ticks are never reset).
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->IntroPanel->isVisible() || window->IntroPanel->g3 > 0; }, Patient(3000)));
    // Placement at the default size.
    EXPECT_EQ(window->DSPL->geometry(), QRect(33, 0, 958, 100));
    EXPECT_EQ(surface().geometry(), QRect(33, 100, 958, 700));
    EXPECT_EQ(window->WoodL->geometry(), QRect(0, 0, 33, 742));
    EXPECT_EQ(window->WoodR->geometry(), QRect(991, 0, 33, 742));
    EXPECT_EQ(window->DSPL->Logo->x(), 770);
    EXPECT_EQ(window->DSPL->ParamBar->HorScr->width(), 209);
}

TEST_F(MainWindow, OnlyActivationsAfterTheFirstAskForTheEditBuffer) {
    window->Event_Activate();
    EXPECT_FALSE(window->Timer1.isActive());
    window->Event_Activate();
    EXPECT_TRUE(window->Timer1.isActive());
    wire.clear();
    emit window->Timer1.timeout({});
    EXPECT_EQ(wire.sent(), QList<QByteArray>{EditRequest});
    // Only while the registry has the split-point window open does
    // activating the main window ask to close it.
    QSignalSpy split(window.get(), &EditorWindow::splitWindowCloseWanted);
    window->Event_Activate();
    EXPECT_EQ(split.size(), 0);
    services->Tools().Register(Tool::SplitPoint, [] { return new QWidget; });
    services->Tools().Open(Tool::SplitPoint);
    window->Event_Activate();
    EXPECT_EQ(split.size(), 1);
    services->Tools().Close(Tool::SplitPoint);
    window->Event_Activate();
    EXPECT_EQ(split.size(), 1);
}

TEST_F(MainWindow, ViewsShareTheEditAreaAndHiddenOnesAreParked) {
    open();
    wire.clear();
    window->OrganizeEdit(1);
    EXPECT_EQ(requests(), 2);
    EXPECT_TRUE(window->EdP->isHidden());
    EXPECT_EQ(window->EdP->y(), -10100);
    EXPECT_FALSE(window->PRBK()->isHidden());
    EXPECT_EQ(window->PRBK()->geometry(), QRect(33, 100, 958, 642));
    EXPECT_EQ(surface().ParGroupA(1)->Widget()->x(), -2000);

    wire.clear();
    window->OrganizeEdit(5);
    EXPECT_EQ(requests(), 3);
    EXPECT_FALSE(window->GlbC()->isHidden());
    EXPECT_EQ(window->GlbC()->geometry(), QRect(33, 100, 958, 642));
    EXPECT_TRUE(window->PRBK()->isHidden());

    wire.clear();
    window->OrganizeEdit(5);  // shown already: nothing
    EXPECT_EQ(requests(), 0);

    window->OrganizeEdit(2);
    EXPECT_TRUE(window->GlbC()->isHidden());
    EXPECT_EQ(window->GlbC()->y(), -10100);
}

TEST_F(MainWindow, BackToThePageLaidOutLastShowsItsPanels) {
    open();
    // Every road back to the voice editor from another view, asking for the
    // page laid out last, shows that page's panels again.
    struct Road {
        const char* name;
        int fromView;
        std::function<void()> back;
    };
    const Road roads[] = {
        {"page button", 1, [&] { surface().ArrangeMe(2); }},
        {"page command code", 5, [&] { services->Commands().Dispatch(1002); }},
        {"menu item", 1, [&] { choose("ParametersCharacter"); }},
        {"scroll bar", 1, [&] { window->DSPL->ParamBar->HorScr->SetPosition(2); }},
        {"scroll bar", 5, [&] { window->DSPL->ParamBar->HorScr->SetPosition(2); }},
        {"last changed", 1, [&] {
             ModelSenders::CurParNo() = 2;
             services->Commands().Dispatch(776);
         }},
    };
    for (const Road& road : roads) {
        window->DSPL->ParamBar->HorScr->SetPosition(0);
        surface().ArrangeMe(2);
        window->OrganizeEdit(road.fromView);
        ASSERT_FALSE(panelShown(0, 2)) << road.name;
        road.back();
        EXPECT_EQ(window->Display_Type(), 2) << road.name;
        EXPECT_FALSE(surface().isHidden()) << road.name;
        EXPECT_TRUE(panelShown(0, 2)) << road.name << " from view " << road.fromView;
        EXPECT_TRUE(panelShown(1, 2)) << road.name << " from view " << road.fromView;
        EXPECT_EQ(surface().ParGroupA(2)->Widget()->pos(), QPoint(0, 0)) << road.name;
    }
    // Asking again while it is shown changes nothing.
    surface().ParGroupA(2)->Widget()->move(5, 5);
    surface().ArrangeMe(2);
    EXPECT_EQ(surface().ParGroupA(2)->Widget()->pos(), QPoint(5, 5));
}

TEST_F(MainWindow, PagesOutsideZeroToTwelveChangeNothing) {
    open();
    for (int code : {1013, 1020}) {
        services->Commands().Dispatch(code);
        EXPECT_EQ(surface().mParGroupIndex, 1) << code;
        EXPECT_TRUE(panelShown(0, 1)) << code;
    }
    // The command dispatcher lays page 1 out again for code 1001.
    surface().ParGroupA(1)->Widget()->move(7, 7);
    services->Commands().Dispatch(1001);
    EXPECT_EQ(surface().ParGroupA(1)->Widget()->pos(), QPoint(0, 0));
}

TEST_F(MainWindow, ResizingLaysThePageOutAgainForTheNewWidth) {
    open();
    surface().ArrangeMe(5);
    EXPECT_TRUE(panelShown(0, 8));  // at x 958 = width: counts as inside
    // The content follows the window's size, below the menu bar.
    const auto resizeContent = [&](int width, int height) {
        window->resize(width, height + window->menuBar()->height());
    };
    resizeContent(1023, 742);  // the surface becomes 957 wide
    EXPECT_EQ(surface().width(), 957);
    EXPECT_EQ(surface().mParGroupIndex, 5);
    EXPECT_FALSE(panelShown(0, 8));
    resizeContent(1725, 1050);
    EXPECT_EQ(window->DSPL->width(), 1659);
    EXPECT_EQ(window->WoodR->x(), 1692);
    EXPECT_EQ(window->DSPL->Logo->x(), 1659 - 230);
    EXPECT_EQ(window->DSPL->ParamBar->HorScr->width(), 1659 - 958);
    EXPECT_EQ(window->Edit_Height(), 950);
    // The content is never shorter than at the start, nor narrower than its
    // page ("DELAY" ends at 954 on page 5): a smaller window scrolls it.
    resizeContent(380, 64);
    EXPECT_EQ(window->Content()->size(), QSize(954 + 2 * MainLayout::WoodWidth, 742));
    EXPECT_EQ(window->Edit_Height(), 642);
}

// A page wider than the window widens the content as the page is asked for,
// and the request lays it out once, at the width the surface then has: as
// one arrangement at that width, the ground over no more of it than a
// sliver, whether the page before was narrower or wider (a narrower content
// is laid out again once the body has taken its new minimum).
TEST_F(MainWindow, APageIsLaidOutOnceAtTheWidthTheWindowGivesIt) {
    open();
    const auto* ground = surface().findChild<QWidget*>(QStringLiteral("SurfaceGround"));
    ASSERT_NE(ground, nullptr);
    const std::pair<int, int> roads[] = {{1, 0}, {1, 4}, {2, 6}, {4, 6}, {6, 4}, {0, 12}, {6, 1}, {8, 0}};
    for (const auto& [from, to] : roads) {
        SCOPED_TRACE(testing::Message() << "page " << to << " from page " << from);
        surface().ArrangeMe(from);
        QCoreApplication::sendPostedEvents();
        QSignalSpy laidOut(&surface(), &VoiceEditSurface::pageArranged);
        surface().ArrangeMe(to);
        EXPECT_EQ(laidOut.size(), 1);
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(surface().width(), std::max(958, *MainLayout::PageWidth(to)));
        const MainLayout::Arrangement a = *MainLayout::Arrange(to, surface().width());
        for (const MainLayout::PanelPlace& place : a.panels) {
            EXPECT_EQ(panelShown(0, place.group), place.shown) << "group " << place.group;
            if (place.shown) {
                EXPECT_EQ(surface().MadeGroup(0, place.group)->Widget()->x(), place.x) << "group " << place.group;
            }
        }
        EXPECT_EQ(ground->isVisible(), a.seenRight < surface().width());
        if (ground->isVisible()) {
            EXPECT_EQ(ground->x(), a.seenRight);
            EXPECT_EQ(ground->width(), surface().width() - a.seenRight);
        }
    }
}

TEST_F(MainWindow, ResizeHidesTheSplash) {
    open();
    if (!window->IntroPanel->ShowIntro(1024, 742)) GTEST_SKIP() << "no splash picture";
    ASSERT_FALSE(window->IntroPanel->isHidden());
    window->Content()->resize(1000, 700);
    EXPECT_TRUE(window->IntroPanel->isHidden());
}

TEST_F(MainWindow, GraphsTakeTheEnvelopesOfTheEditBufferAndSendNothing) {
    image[188] = char(200);  // a filter sustain level out of range
    image[189] = char(100);
    *ModelAccess::EditedProgram() = *ProgramImage::From(image);
    open();
    EXPECT_EQ(env(0, 3).par, (std::array<int, 4>{180, 184, 188, 192}));
    EXPECT_EQ(env(0, 3).nrpn, (std::array<int, 4>{117, 118, 119, 120}));
    EXPECT_EQ(env(1, 10).par, (std::array<int, 4>{695, 699, 703, 707}));
    EXPECT_EQ(env(1, 10).nrpn, (std::array<int, 4>{651, 652, 653, 654}));
    wire.clear();
    surface().ArrangeMe(3);
    auto u = [this](int pos) { return qint64(quint8(image[pos])); };
    EXPECT_EQ(env(0, 3).x[1], u(180));
    EXPECT_EQ(env(0, 3).x[2], u(184));
    EXPECT_EQ(env(0, 3).y.count(2), 0u);  // 200 is no level
    EXPECT_EQ(env(0, 5).y[2], u(189));
    EXPECT_EQ(env(1, 5).x[4], u(705));
    EXPECT_EQ(env(0, 5).Widget()->geometry(), QRect(426, 46, 218, 80));
    EXPECT_EQ(env(0, 3).Widget()->geometry(), QRect(426, 206, 218, 80));
    EXPECT_EQ(env(1, 5).Widget()->geometry(), QRect(426, 366, 218, 80));
    EXPECT_EQ(env(1, 3).Widget()->geometry(), QRect(426, 526, 218, 80));
    EXPECT_TRUE(env(0, 9).Widget()->isHidden());
    EXPECT_EQ(env(0, 9).Widget()->x(), -500);
    EXPECT_EQ(wire.sent().size(), 0);
    EXPECT_EQ(ModelAccess::EditedProgram()->ToByteArray(), image);
}

TEST_F(MainWindow, ChangesForAPanelThatDoesNotExistAreStoredAndSkipped) {
    open();
    surface().ArrangeMe(1);
    // The latches of the touch sliders have a panel in layer A only.
    struct Case {
        int index;
        int value;
    } const cases[] = {{422 + 512, 1}, {423 + 512, 1}, {422, 1}, {422 + 512, 0}};
    for (const Case& c : cases) {
        Model::Current().Edit().Apply(c.index, c.value);
        EXPECT_EQ(ModelAccess::EditedProgram()->Byte(c.index), c.value) << c.index;
    }
    EXPECT_EQ(surface().ParGroupB(15), nullptr);
    EXPECT_EQ(R12Module::ParV[422].xValue, 1);  // the layer-A latch reached its control
    Model::Current().Edit().Show();
    EXPECT_FALSE(window->PanelVisible(1, 15));
}

TEST_F(MainWindow, ArpeggiatorCanvasesShowTheStepsOfTheirLayer) {
    open();
    wire.clear();
    surface().ArrangeMe(11);
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(arp(true, 0).value[i], quint8(image[306 + i])) << i;
        EXPECT_EQ(arp(false, 0).value[i], quint8(image[338 + i])) << i;
        EXPECT_EQ(arp(true, 1).value[i], quint8(image[818 + i])) << i;
        EXPECT_EQ(arp(false, 1).value[i], quint8(image[850 + i])) << i;
    }
    EXPECT_EQ(arp(true, 0).value[32], -1);  // entry 32 is never written
    EXPECT_EQ(arp(true, 0).Widget()->geometry(), QRect(140, 24, 720, 240));
    EXPECT_EQ(arp(false, 0).Widget()->geometry(), QRect(140, 268, 720, 42));
    EXPECT_EQ(arp(true, 1).Widget()->geometry(), QRect(140, 344, 720, 240));
    EXPECT_EQ(arp(false, 1).Widget()->geometry(), QRect(140, 588, 720, 42));
    EXPECT_FALSE(arp(true, 1).Widget()->isHidden());
    EXPECT_EQ(wire.sent().size(), 0);
}

TEST_F(MainWindow, LoadersReadNothingFromAnEditBufferWithoutAWholeImage) {
    open();
    surface().ArrangeMe(3);
    const auto before = env(0, 3).x;
    services->State().Edit().Clear();  // no program
    surface().SetEnvelopesAVL();
    surface().SetArpeggioB();
    EXPECT_EQ(env(0, 3).x, before);
    EXPECT_EQ(arp(true, 1).value[0], -1);
}

TEST_F(MainWindow, LastChangedBringsUpThePageOfAHiddenGroup) {
    open();
    struct Case {
        int group;
        int pageBefore;
        int pageAfter;
    };
    const Case cases[] = {
        {5, 1, 3},    // amplifier hidden on page 1: page 3
        {5, 2, 2},    // shown on page 2: nothing
        {12, 1, 4},   // layer B of "DISTORTION" tests the layer-A panel too
        {15, 1, 1},   // "SLIDERS" has no page
        {0, 1, 1},    // nothing changed yet
    };
    for (const Case& c : cases) {
        surface().ArrangeMe(c.pageBefore);
        ModelSenders::CurParNo() = c.group;
        services->Commands().Dispatch(776);
        EXPECT_EQ(surface().mParGroupIndex, c.pageAfter) << c.group;
    }
}

// The activity lamps as the top panel shows them, each lit by its own
// traffic: from left to right IN, KBD and OUT, 16 pixels apart. IN and KBD
// share a colour, so only the place tells them apart.
TEST_F(MainWindow, EachActivityLampLightsAtItsOwnPlace) {
    open();
    auto* oscillators = qobject_cast<ParameterGroupPanel*>(surface().ParGroupA(1)->Widget());
    ASSERT_NE(oscillators, nullptr);
    const ParameterControl* knob = nullptr;
    for (qint64 i : oscillators->CntNo)
        if (!knob && R12Module::ParV[i].CntType == ParameterControl::Knob) knob = &R12Module::ParV[i];
    ASSERT_NE(knob, nullptr);
    const auto turnKnob = [&] {
        const QPointF at(knob->Left + knob->Width / 2.0, knob->Top + knob->Height / 2.0);
        // Turned away from the user: one value down.
        QWheelEvent wheel(at, oscillators->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(oscillators, &wheel);
        EXPECT_FALSE(wire.sent().isEmpty()) << "the knob sent nothing";
    };
    // An external keyboard on a port of its own.
    wire.layer().sources << QStringLiteral("Keys");
    MidiClient::ListDevices();
    services->Midi().State().MIDI_KBD_NUMBER = 1;
    MidiClient::ConnectKeyboard();

    struct Case {
        const char* traffic;
        std::function<void()> make;
        bool in, kbd, out;
    } const cases[] = {
        {"a knob turned", turnKnob, false, false, true},
        {"a note from the instrument", [&] { wire.receive(QByteArray::fromHex("903C64")); }, true, false, false},
        // The keyboard's note goes on to the instrument: OUT lights with KBD.
        {"a note from the external keyboard", [&] { ASSERT_TRUE(wire.layer().Play(1, QByteArray::fromHex("903C64"))); },
         false, true, true},
    };
    const QPoint lamps(288, 15);  // where the lamps stand in the top panel
    for (const Case& c : cases) {
        SCOPED_TRACE(c.traffic);
        wire.advance(600);  // every lamp out
        wire.clear();
        c.make();
        const QImage top = window->DSPL->grab().toImage();
        const struct {
            const char* lamp;
            int left;
            bool lit;
            unsigned litColor;
        } shown[] = {{"IN", 11, c.in, MIDIIndicator::InKbdColor},
                     {"KBD", 27, c.kbd, MIDIIndicator::InKbdColor},
                     {"OUT", 43, c.out, MIDIIndicator::OutColor}};
        for (const auto& s : shown) {
            const QRgb centre = top.pixel(lamps + QPoint(s.left + 3, 3)) & 0xFFFFFF;
            EXPECT_EQ(centre, s.lit ? s.litColor : MIDIIndicator::OffColor)
                << "the " << s.lamp << " lamp at left " << s.left << " shows " << std::hex << centre;
        }
    }
    EXPECT_EQ(window->DSPL->M_INDI->toolTip().toStdString(), "MIDI IN, KBD and OUT");
}

}  // namespace
