// The whole editor on an X display of its own under a window manager, on a
// screen of the size the run gives (tests/common/run_under_wm.sh --screen):
// every window the editor opens lies wholly on the screen, at its own size
// where the screen holds it; a question that waits for its answer stays in
// front of the editor's other windows whatever the window manager raises: a
// click on the main window, a window opened and closed with the window
// manager's key; and a notice shows in front of the window the user works
// in without bringing another window up over it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QWindow>

#include "QStringPrinter.h"
#include "WindowActivation.h"
#include "WindowDriving.h"
#include "dialogs/NoticeBox.h"
#include "midi/MemoryMidiLayer.h"
#include "mainwin/MainLayout.h"
#include "midi/MidiService.h"
#include "setupwin/MidiSetupWindow.h"
#include "shellwin/About.h"
#include "transfer/BankTransfer.h"
#include "transfer/ReceiveWindow.h"

// Readable failures.
inline void PrintTo(const QSize& s, std::ostream* out) { *out << s.width() << "x" << s.height(); }

namespace {

QRect available() { return QGuiApplication::primaryScreen()->availableGeometry(); }

std::string text(const QRect& r) {
    return QStringLiteral("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y()).toStdString();
}

// The editor's windows on the screen now, popups and tooltips aside.
QList<QWidget*> windowsShown() {
    QList<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = w->windowType();
        if (w->isVisible() && type != Qt::Popup && type != Qt::ToolTip) shown << w;
    }
    return shown;
}

// Runs an X tool to its end (a round trip to the X server: what it did is
// done).
void x(const QString& tool, const QStringList& arguments) {
    QProcess p;
    p.start(tool, arguments);
    ASSERT_TRUE(p.waitForFinished(20000)) << tool.toStdString() << " did not end";
    ASSERT_EQ(p.exitCode(), 0) << tool.toStdString() << ": " << p.readAllStandardError().toStdString();
}

// The windows the window manager stacks, bottom first.
QList<WId> stacking() {
    QProcess p;
    p.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    p.waitForFinished(20000);
    QList<WId> order;
    static const QRegularExpression id(QStringLiteral("0x[0-9a-fA-F]+"));
    for (const QRegularExpressionMatch& m : id.globalMatch(QString::fromLatin1(p.readAllStandardOutput())))
        order << WId(m.captured().toULongLong(nullptr, 16));
    return order;
}

// The windows of the editor the window manager stacks over the box.
QStringList over(const QWidget& box) {
    const QList<WId> order = stacking();
    const qsizetype at = order.indexOf(box.winId());
    QStringList above;
    for (QWidget* w : windowsShown())
        if (w != &box && order.indexOf(w->winId()) > at) above << w->windowTitle();
    return above;
}

// How many windows of the screen the window manager stacks under the window
// (-1: not stacked).
qsizetype stackedAt(const QWidget& window) { return stacking().indexOf(window.winId()); }

class OnScreen : public WindowRoads {
protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb")) << "run by tests/common/run_under_wm.sh";
        WindowRoads::SetUp();
    }
    // The window lies wholly on the screen once the window manager has
    // placed it; else where it is.
    static QString offTheScreen(const QWidget& window) {
        if (QTest::qWaitFor([&] { return available().contains(window.frameGeometry()); }, WaitMs)) return {};
        return window.windowTitle() + QLatin1Char(' ') + QString::fromStdString(text(window.frameGeometry()));
    }
    // The whole screen as it shows now, into the build's screenshots.
    static void screenShot(const QString& name) {
        QDir().mkpath(QStringLiteral(R12_SHOT_DIR));
        const QSize screen = QGuiApplication::primaryScreen()->size();
        const QString file =
            QStringLiteral(R12_SHOT_DIR "/%1x%2_%3.png").arg(screen.width()).arg(screen.height()).arg(name);
        EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(file)) << file.toStdString();
    }
    // Closes the tool's window as the window manager does (the About window
    // through its OK).
    void close(Tool tool, QWidget* window) {
        if (auto* about = qobject_cast<About*>(window))
            click(about->QorBut1);
        else
            closeAsWindowManager(window);
        settle();
        EXPECT_FALSE(registry->IsOpen(tool));
    }
};

// Every window the editor opens, one at a time beside the main window: once
// the window manager has placed it, it lies wholly on the screen; where the
// screen holds it at its own size it keeps that size, else it is as large as
// the screen allows.
TEST_F(OnScreen, EveryWindowOpensWhollyOnTheScreen) {
    SCOPED_TRACE("the screen's available area " + text(available()));
    const QSize mainSize(MainLayout::DefaultWidth, MainLayout::DefaultHeight + main->menuBar()->height());
    EXPECT_EQ(offTheScreen(*main), QString());
    const QRect outside = main->frameGeometry(), inside = main->geometry();
    const QMargins frame(inside.left() - outside.left(), inside.top() - outside.top(), outside.right() - inside.right(),
                         outside.bottom() - inside.bottom());
    const QSize room = available().size().shrunkBy(frame);
    EXPECT_EQ(main->size(), mainSize.boundedTo(room)) << "the main window";
    screenShot(QStringLiteral("00_main"));
    for (int t = 0; t < ToolCount; ++t) {
        const Tool tool = Tool(t);
        if (partOfTheMainWindow(tool) || !registry->Exists(tool)) continue;
        SCOPED_TRACE(t);
        // Opened from the main window, once its activation has arrived as
        // the window manager reports it and the editor took it in: an
        // activation still on its way (the focus of the window closed a
        // moment before, say) would reach the main window after the tool
        // opened, and the main window's activation closes "Split Point".
        ASSERT_TRUE(Activate(main, WaitMs));
        QWidget* made = registry->Prepare(tool);
        const QSize own = made ? made->size() : QSize();
        registry->OpenFor(tool, requestFor(tool));
        const QPointer<QWidget> window =
            tool == Tool::MidiSetup ? MidiSetupWindow::Existing(MidiService::instance()) : registry->Window(tool);
        ASSERT_TRUE(window);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window || window->windowHandle()->isExposed(); }, WaitMs));
        ASSERT_TRUE(window) << "it closed itself";
        SCOPED_TRACE(window->windowTitle().toStdString());
        EXPECT_EQ(offTheScreen(*window), QString());
        if (own.isValid()) {
            EXPECT_EQ(window->size(), own.boundedTo(room).expandedTo(window->minimumSize()));
        }
        const QString title = window->windowTitle().simplified().replace(QLatin1Char(' '), QLatin1Char('_'));
        screenShot(QStringLiteral("%1_%2").arg(t, 2, 10, QLatin1Char('0')).arg(title));
        close(tool, window);
    }
}

// The Receive's time-out question waits over the "Receive" window. The user
// clicks the main window (the window manager raises it), opens the bank
// manager with its key and closes it with the window manager's Alt+F4 (the
// main window comes back): the question stands in front of every window of
// the editor after each, and so after a second click on the main window,
// which is active already.
TEST_F(OnScreen, AQuestionStaysInFrontOfTheWindowsTheWindowManagerRaises) {
    auto* receive = shownReceive(1);
    ASSERT_NE(receive, nullptr);
    click(receive->StartCom);
    ASSERT_TRUE(QTest::qWaitFor([&] { return boxShowing(BankTransfer::TimeoutQuestion) != nullptr; }, WaitMs))
        << "no time-out question";
    const QPointer<MessageDialog> question = boxShowing(BankTransfer::TimeoutQuestion);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(question));
    ASSERT_TRUE(QTest::qWaitFor([&] { return over(*question).isEmpty(); }, WaitMs)) << "the question opened hidden";

    // A spot of the main window clear of the "Receive" window and its
    // question, on the screen.
    const QRect covered = receive->frameGeometry().united(question->frameGeometry());
    QPoint spot = main->mapToGlobal(QPoint(main->width() / 2, main->height() - 30));
    if (covered.contains(spot)) spot = main->mapToGlobal(QPoint(30, main->height() - 30));
    ASSERT_FALSE(covered.contains(spot));
    const auto clickMain = [&] {
        // The X server takes the move before the click (no --sync: it would
        // wait for a move that does not come when the pointer is there).
        x(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(spot.x()), QString::number(spot.y()),
                                      QStringLiteral("click"), QStringLiteral("1")});
    };
    const auto inFront = [&](const char* after) {
        QStringList above;
        const bool front = QTest::qWaitFor(
            [&] {
                above = over(*question);
                return above.isEmpty();
            },
            WaitMs);
        EXPECT_TRUE(front) << "after " << after << " the question is behind: "
                           << above.join(QStringLiteral(", ")).toStdString();
        // And still after a round trip through the window manager.
        x(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")});
        QCoreApplication::processEvents();
        EXPECT_EQ(over(*question), QStringList()) << "after " << after;
    };

    ASSERT_NO_FATAL_FAILURE(clickMain());
    ASSERT_TRUE(ActivationArrived(main, WaitMs)) << "the click went nowhere";
    inFront("the click on the main window");

    x(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("ctrl+l")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return registry->IsOpen(Tool::BankManager); }, WaitMs)) << "Ctrl+L went nowhere";
    QWidget* manager = registry->Window(Tool::BankManager);
    ASSERT_TRUE(ActivationArrived(manager, WaitMs));
    inFront("the bank manager opened");

    x(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("alt+F4")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !registry->IsOpen(Tool::BankManager); }, WaitMs)) << "Alt+F4 went nowhere";
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() != nullptr; }, WaitMs));
    inFront("the bank manager closed");
    screenShot(QStringLiteral("question_after_the_bank_manager_closed"));

    ASSERT_NO_FATAL_FAILURE(clickMain());
    inFront("a second click on the main window");

    ASSERT_TRUE(question && question->isVisible()) << "the question went unanswered";
    click(question->cmdOK[0]);  // Cancel
    EXPECT_TRUE(QTest::qWaitFor([&] { return !question || !question->isVisible(); }, WaitMs));
}

// The user works in the "Transmit" window, in front of the main window, when
// a notice comes (here one of received MIDI; the MIDI layer's notices of
// messages not sent take the same road): the notice shows in front, and the
// window manager brings no window up over the "Transmit" window, whose
// lines the user reads beside the notice.
TEST_F(OnScreen, ANoticeShowsOverTheWindowTheUserWorksInAndLeavesItInFront) {
    registry->Open(Tool::Transmit);
    QWidget* transmit = shown<QWidget>(Tool::Transmit);
    ASSERT_NE(transmit, nullptr);
    ASSERT_TRUE(ActivationArrived(transmit, WaitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return stackedAt(*transmit) > stackedAt(*main); }, WaitMs))
        << "the Transmit window opened behind the main window";

    memory->Deliver(MidiInput::Instrument, QByteArray::fromHex("F0012A0300F7"));
    const QPointer<MessageDialog> notice = App::Notices()->Box();
    ASSERT_TRUE(notice && notice->isVisible()) << "no notice";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(notice));
    QStringList above;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            above = over(*notice);
            return above.isEmpty();
        },
        WaitMs))
        << "the notice is behind: " << above.join(QStringLiteral(", ")).toStdString();
    // The window manager has placed the notice; and a round trip later:
    x(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")});
    QCoreApplication::processEvents();
    EXPECT_EQ(over(*notice), QStringList());
    EXPECT_GT(stackedAt(*transmit), stackedAt(*main)) << "the main window came up over the Transmit window";
    screenShot(QStringLiteral("notice_over_transmit"));

    click(notice->cmdOK[1]);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !notice || !notice->isVisible(); }, WaitMs)) << "the notice took no click";
    EXPECT_GT(stackedAt(*transmit), stackedAt(*main));
    closeAsWindowManager(transmit);
    settle();
    EXPECT_FALSE(registry->IsOpen(Tool::Transmit));
}

}  // namespace
