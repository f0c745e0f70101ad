// The floating windows of the editor ("V-Piano", "X-Y Pad", "Arp Templates",
// "Add To Librarian:" and the computer keyboard's status window), on an X
// display of their own under a window manager (tests/common/run_under_wm.sh),
// stay above every document window of the editor whichever of them the user
// brings up: the document window opened, a click on its title bar, a click on
// a control inside it, the editor raising it (as a menu raises a window
// already open); the main window maximised, as a user keeps it. A question
// that waits for its answer and a notice stand above the floating window,
// also once the user clicked the floating window. The window manager's
// stacking tells.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>

#include "ControlsInReach.h"
#include "Patience.h"
#include "QStringPrinter.h"
#include "WindowActivation.h"
#include "WindowDriving.h"
#include "XScreen.h"
#include "dialogs/NoticeBox.h"
#include "piano/KeyStatusWindow.h"
#include "protocol/ProtocolService.h"
#include "setupwin/MidiSetupWindow.h"

namespace {

// Those of the windows given that the window manager does not stack under
// the upper one (not stacked at all, or over it).
QStringList notUnder(const QWidget& upper, const QList<QWidget*>& lower, const QList<WId>& order) {
    QStringList wrong;
    const qsizetype at = order.indexOf(upper.winId());
    for (const QWidget* w : lower)
        if (const qsizetype i = order.indexOf(w->winId()); i < 0 || at < 0 || i > at) wrong << nameOf(*w);
    return wrong;
}

// The frames of the editor's windows the window manager stacks over the
// window.
QList<QRect> coveringFrames(const QWidget& window) {
    const QList<WId> order = stacking(false);
    QList<QRect> frames;
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w != &window && w->isVisible() && order.indexOf(w->winId()) > order.indexOf(window.winId()))
            frames << w->frameGeometry();
    return frames;
}

// A control of the window in sight, clear of the windows given, that does
// nothing more with a click than take it (no button or menu, which would
// open or send something): a knob or another drawn parameter where the
// window has one, else a list, a field or a slider. Its centre on the
// screen, and what it is; a null point when none is in sight.
std::pair<QPoint, QString> controlSpot(QWidget& window, const QList<QRect>& covered) {
    std::pair<QPoint, QString> other;
    for (const Reachable& c : controlsOf(window)) {
        const bool drawn =
            c.host && (c.host->inherits("ParameterGroupPanel") || c.host->inherits("GlobalSettingsPanel"));
        const bool quiet = qobject_cast<QAbstractItemView*>(c.host) || qobject_cast<QLineEdit*>(c.host) ||
                           qobject_cast<QAbstractSlider*>(c.host);
        if (!drawn && !quiet) continue;
        const QPoint spot = c.host->mapToGlobal(c.rect.center());
        if (!available().contains(spot) ||
            std::any_of(covered.cbegin(), covered.cend(), [&](const QRect& r) { return r.contains(spot); }) ||
            QApplication::widgetAt(spot) != (qobject_cast<QAbstractItemView*>(c.host)
                                                 ? static_cast<QAbstractItemView*>(c.host.data())->viewport()
                                                 : c.host.data()))
            continue;
        if (drawn) return {spot, c.name};
        if (other.first.isNull()) other = {spot, c.name};
    }
    return other;
}

// The floating windows, and how each opens.
enum class Floating { Piano, Pad, ArpTemplates, AddToLibrarian, KeyStatus };

std::string PrintToString(Floating f) {
    switch (f) {
    case Floating::Piano: return "VPiano";
    case Floating::Pad: return "XYPad";
    case Floating::ArpTemplates: return "ArpTemplates";
    case Floating::AddToLibrarian: return "AddToLibrarian";
    case Floating::KeyStatus: return "KeyStatus";
    }
    return {};
}

// The document windows beside the main window.
constexpr Tool Documents[] = {Tool::BankManager, Tool::Snapshots,  Tool::PhantomBanks, Tool::BankLoader,
                              Tool::SysexSaver,  Tool::ArpEditorA, Tool::PatchMaker,   Tool::MidiSetup,
                              Tool::Preferences};

class FloatingWindows : public WindowRoads, public ::testing::WithParamInterface<Floating> {
protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb")) << "run by tests/common/run_under_wm.sh";
        WindowRoads::SetUp();
        main->showMaximized();
        ASSERT_TRUE(QTest::qWaitFor([&] { return main->isMaximized(); }, WaitMs));
        ASSERT_TRUE(Activate(main, WaitMs));
    }

    // The floating window opened, on the screen.
    QWidget* openFloating() {
        QWidget* window = nullptr;
        switch (GetParam()) {
        case Floating::Piano: registry->Open(Tool::PianoWindow); window = registry->Window(Tool::PianoWindow); break;
        case Floating::Pad: registry->Open(Tool::XYPad); window = registry->Window(Tool::XYPad); break;
        case Floating::ArpTemplates:
            registry->Open(Tool::ArpTemplates);
            window = registry->Window(Tool::ArpTemplates);
            break;
        case Floating::AddToLibrarian:
            registry->OpenFor(Tool::AddToLibrarian, requestFor(Tool::AddToLibrarian));
            window = registry->Window(Tool::AddToLibrarian);
            break;
        case Floating::KeyStatus: {
            // Velocity up, typed in the main window; kept open past its
            // second for the test.
            xdotool({QStringLiteral("key"), QStringLiteral("i")});
            if (!QTest::qWaitFor([&] { return (window = keyStatus()) != nullptr; }, WaitMs)) return nullptr;
            if (auto* status = qobject_cast<KeyStatusWindow*>(window)) status->Timer1.stop();
            break;
        }
        }
        if (!window || !QTest::qWaitForWindowExposed(window)) return nullptr;
        // Moved aside, into the screen's lower right corner, as the user
        // moves it off the title bars of the windows that open.
        const QRect frame = window->frameGeometry();
        window->move(available().bottomRight() - QPoint(frame.width(), frame.height()) + QPoint(1, 1));
        return QTest::qWaitFor([&] { return available().contains(window->frameGeometry()) &&
                                            window->frameGeometry().bottomRight() == available().bottomRight(); },
                               WaitMs)
                   ? window
                   : nullptr;
    }
    static QWidget* keyStatus() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<KeyStatusWindow*>(w) && w->isVisible()) return w;
        return nullptr;
    }

    QWidget* openDocument(Tool tool) {
        registry->OpenFor(tool, requestFor(tool));
        QWidget* window =
            tool == Tool::MidiSetup ? MidiSetupWindow::Existing(MidiService::instance()) : registry->Window(tool);
        return window && QTest::qWaitForWindowExposed(window) ? window : nullptr;
    }

    // After what the user did, once the window manager has done all it
    // brought and the editor all it asked in answer: the upper window stands
    // over the lower ones.
    static void expectOver(const char* after, const QWidget& upper, const QList<QWidget*>& lower) {
        ASSERT_TRUE(WindowManagerCaughtUp(WaitMs) && WindowManagerCaughtUp(WaitMs)) << "the window manager is stuck";
        const QList<WId> order = stacking(false);
        EXPECT_EQ(notUnder(upper, lower, order), QStringList())
            << "after " << after << " these stand over " << nameOf(upper).toStdString()
            << "; the stacking, bottom first: " << named(order).toStdString();
    }

    // The user brings the main window and the document window up in turn,
    // each way, the one clicked in sight: the floating window stands over
    // both after each.
    void bringUp(QWidget& floating, QWidget& document, Tool tool) {
        enum How { Title, Control, Raised };
        struct Step {
            bool main;
            How how;
        };
        const Step steps[] = {{true, Title},  {false, Raised}, {false, Title},  {true, Control},
                              {false, Raised}, {false, Control}, {true, Raised}};
        const QList<QWidget*> documents{main, &document};
        for (const Step& s : steps) {
            QWidget& window = s.main ? *main : document;
            std::string what = s.main ? std::string("the main window") : nameOf(document).toStdString();
            const QList<QRect> covered = coveringFrames(window);
            switch (s.how) {
            case Title: {
                const QPoint spot = titleSpot(window, covered);
                ASSERT_FALSE(spot.isNull()) << "no spot of " << what << "'s title bar in sight";
                ASSERT_NO_FATAL_FAILURE(clickAt(spot));
                what = "a click on " + what + "'s title bar";
                break;
            }
            case Control: {
                const auto [spot, control] = controlSpot(window, covered);
                if (spot.isNull()) continue;  // nothing in sight that only takes the click
                ASSERT_NO_FATAL_FAILURE(clickAt(spot));
                what = "a click on " + what + "'s " + control.toStdString();
                break;
            }
            case Raised:
                registry->Raise(s.main ? Tool::MainWindow : tool);
                what += " raised by the editor";
                break;
            }
            ASSERT_TRUE(ActivationArrived(&window, WaitMs)) << what << " made no window active";
            expectOver(what.c_str(), floating, documents);
        }
    }
};

TEST_P(FloatingWindows, StayAboveEveryDocumentWindowTheUserBringsUp) {
    const QPointer<QWidget> floating = openFloating();
    ASSERT_TRUE(floating) << "it did not open";
    expectOver("it opened", *floating, {main});

    for (const Tool tool : Documents) {
        ASSERT_TRUE(Activate(main, WaitMs));
        const QPointer<QWidget> document = openDocument(tool);
        ASSERT_TRUE(document) << "the document window did not open";
        SCOPED_TRACE(nameOf(*document).toStdString());
        ASSERT_TRUE(ActivationArrived(document, WaitMs)) << "it opened inactive";
        expectOver((nameOf(*document).toStdString() + " opened").c_str(), *floating, {main, document});
        ASSERT_NO_FATAL_FAILURE(bringUp(*floating, *document, tool));
        ASSERT_TRUE(floating && floating->isVisible()) << "the floating window closed";
        closeAsWindowManager(document);
        settle();
    }

    // Minimised with the window manager while the main window is up, and
    // given back by it (a task list, a pager): it comes back over the main
    // window.
    ASSERT_TRUE(Activate(main, WaitMs));
    ASSERT_NO_FATAL_FAILURE(xdotool({QStringLiteral("windowminimize"), QString::number(floating->winId())}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return floating->isMinimized(); }, WaitMs)) << "it was not minimised";
    ASSERT_NO_FATAL_FAILURE(xdotool({QStringLiteral("windowactivate"), QString::number(floating->winId())}));
    ASSERT_TRUE(ActivationArrived(floating, WaitMs)) << "it was not given back";
    EXPECT_FALSE(floating->isMinimized());
    expectOver("it was minimised and given back", *floating, {main});
}

// The boxes in front (a question over the main window, a notice after it)
// stand above the floating window, the later box over the earlier: as they
// come, after a click on the floating window, after a click on the main
// window they block, and with the floating window opened again meanwhile.
TEST_P(FloatingWindows, StayUnderTheBoxesInFront) {
    const QPointer<QWidget> floating = openFloating();
    ASSERT_TRUE(floating) << "it did not open";
    ASSERT_TRUE(DeliverPlaylistsOverAnEdit(*memory));
    const QPointer<MessageDialog> question = boxShowing(ProtocolService::PlayListQuestionText());
    ASSERT_TRUE(question && QTest::qWaitForWindowExposed(question)) << "no playlists' question";
    ASSERT_TRUE(ActivationArrived(question, WaitMs));
    // An edit buffer dump cut short arrives while the question stands: a
    // notice, over the main window too.
    memory->Deliver(MidiInput::Instrument, QByteArray::fromHex("F0012A0300F7"));
    const QPointer<MessageDialog> notice = App::Notices()->Box();
    ASSERT_TRUE(notice && QTest::qWaitForWindowExposed(notice)) << "no notice";
    const auto expectBoxesOver = [&](const char* after, QWidget* window) {
        expectOver(after, *notice, {question, window, main});
        expectOver(after, *question, {window, main});
        expectOver(after, *window, {main});
    };
    expectBoxesOver("the boxes came", floating);

    const QPoint title = titleSpot(*floating, coveringFrames(*floating));
    ASSERT_FALSE(title.isNull()) << "no spot of the floating window's title bar in sight";
    ASSERT_NO_FATAL_FAILURE(clickAt(title));
    ASSERT_TRUE(ActivationArrived(floating, WaitMs)) << "the click on the floating window went nowhere";
    expectBoxesOver("a click on the floating window", floating);

    const QPoint mainTitle = titleSpot(*main, coveringFrames(*main));
    ASSERT_FALSE(mainTitle.isNull()) << "no spot of the main window's title bar in sight";
    ASSERT_NO_FATAL_FAILURE(clickAt(mainTitle));
    ASSERT_TRUE(ActivationArrived(notice, WaitMs)) << "the notice did not take the main window's activation";
    expectBoxesOver("a click on the main window", floating);

    // Closed, and opened again while the boxes stand, as a window they do
    // not block opens it. (The status window opens for keys typed in a
    // window that plays them, which the boxes keep.)
    if (GetParam() != Floating::KeyStatus) {
        floating->close();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !floating || !floating->isVisible(); }, WaitMs));
        const QPointer<QWidget> again = openFloating();
        ASSERT_TRUE(again) << "it did not open again";
        ASSERT_TRUE(ActivationArrived(again, WaitMs)) << "it opened inactive";
        expectBoxesOver("it opened again", again);
    }

    // Answered (each goes at the next turn of the event loop once hidden).
    for (const QPointer<MessageDialog>& box : {notice, question}) {
        ASSERT_TRUE(box && box->isVisible());
        click(box->cmdOK[box == question ? 2 : 1]);  // the question's NO, the notice's OK
        EXPECT_TRUE(QTest::qWaitFor([&] { return !box || !box->isVisible(); }, WaitMs));
    }
}

INSTANTIATE_TEST_SUITE_P(, FloatingWindows,
                         ::testing::Values(Floating::Piano, Floating::Pad, Floating::ArpTemplates,
                                           Floating::AddToLibrarian, Floating::KeyStatus),
                         [](const ::testing::TestParamInfo<Floating>& info) { return PrintToString(info.param); });

}  // namespace
