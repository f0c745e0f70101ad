// The whole editor on an X display of its own under a window manager, on a
// screen of the size the run gives (tests/common/run_under_wm.sh --screen):
// every window the editor opens lies wholly on the screen, at its own size
// where the screen holds it, and every control of it can be brought into
// view (scrolled there where the window is smaller than it); a question
// that waits for its answer stays in front of the editor's other windows
// whatever the window manager raises: a click on the main window, a window
// opened and closed with the window manager's key; two questions over two
// windows stand still, in sight, each taking the click on its own buttons; a
// question brings its window up over none the user chose; a notice shows
// in front of the window the user works in, clear of its line, without
// bringing another window up over it; a click on a window a notice or a
// question blocks hands that box the keys; while a modal window is open
// a click on the main window does nothing; Ctrl+A in the main window adds a
// snapshot without bringing the "Snapshots" window up over it; and a window
// the user minimised comes back in front when asked for again.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <tuple>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>
#include <algorithm>

#include "ChildProcess.h"
#include "ControlsInReach.h"
#include "Patience.h"
#include "QStringPrinter.h"
#include "ScrollBarThumb.h"
#include "WindowActivation.h"
#include "WindowDriving.h"
#include "XScreen.h"
#include "browser/BankColumns.h"
#include "commands/CommandService.h"
#include "commands/MenuCommands.h"
#include "controls/StoreListView.h"
#include "core/R12Sysex.h"
#include "dialogs/NoticeBox.h"
#include "midi/MemoryMidiLayer.h"
#include "mainwin/MainLayout.h"
#include "mainwin/ViewSwitch.h"
#include "midi/MidiService.h"
#include "model/CurrentProgram.h"
#include "model/R12Module.h"
#include "protocol/ProtocolService.h"
#include "setupwin/MidiSetupWindow.h"
#include "shellwin/About.h"
#include "transfer/BankTransfer.h"
#include "transfer/OsUpdateWindow.h"
#include "transfer/ReceiveWindow.h"
#include "transfer/TransmitWindow.h"
#include "phantom/SnapShots.h"
#include "phantom/SnapWindow.h"

// Readable failures.
inline void PrintTo(const QSize& s, std::ostream* out) { *out << s.width() << "x" << s.height(); }

namespace {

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

// The windows of the editor the window manager stacks over the box.
QStringList over(const QWidget& box) {
    const QList<WId> order = stacking();
    const qsizetype at = order.indexOf(box.winId());
    QStringList above;
    for (QWidget* w : windowsShown())
        if (w != &box && order.indexOf(w->winId()) > at) above << w->windowTitle();
    return above;
}

// Those of them that cover a part of it.
QStringList covering(const QWidget& box) {
    const QList<WId> order = stacking();
    const qsizetype at = order.indexOf(box.winId());
    QStringList above;
    for (QWidget* w : windowsShown())
        if (w != &box && order.indexOf(w->winId()) > at && w->frameGeometry().intersects(box.frameGeometry()))
            above << w->windowTitle() + QStringLiteral(" at ") + QString::fromStdString(text(w->frameGeometry()));
    return above;
}

// Counts the times a window of the editor is shown anew (the window manager
// lifted it over another, or uncovered it); a tooltip where the pointer
// rests is not a window of its own.
class Exposures final : public QObject {
public:
    Exposures() { QCoreApplication::instance()->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Expose || !watched->isWindowType()) return false;
        const auto* window = static_cast<QWindow*>(watched);
        if (window->isExposed() && window->type() != Qt::ToolTip && window->type() != Qt::Popup) ++count;
        return false;
    }
};

// While the user does nothing the windows stand still. First the test waits
// until the window manager stacks them as awaited (`done`, asked of each read)
// and has done all the editor asked of it: the stacking reads the same after
// the window manager caught up twice (WindowManagerCaughtUp), the editor's
// answers to what the first brought done by the second. A busy window
// manager takes its time, and what the editor asks once it hears that a box
// was mapped (to make it active) comes later still: a stacking as awaited
// before that says nothing of what is left to do. Then the stacking keeps
// one order through reads that are each a round trip through the X server
// while the event loop turns, and no window of the editor is shown anew. A
// failure gives every order read, as it changed.
void expectStandingStill(const char* after, const std::function<bool(const QList<WId>&)>& done) {
    QList<WId> last;
    QStringList reads;
    const auto read = [&] {
        const QList<WId> now = stacking();
        if (reads.isEmpty() || now != last) reads << named(now);
        last = now;
        return now;
    };
    const auto said = [&] { return reads.join(QLatin1Char('\n')).toStdString(); };
    const bool awaited = QTest::qWaitFor(
        [&] {
            const QList<WId> now = read();
            return done(now) && WindowManagerCaughtUp(WaitMs) && WindowManagerCaughtUp(WaitMs) && read() == now;
        },
        WaitMs);
    if (!awaited) {
        ADD_FAILURE() << "after " << after << " the window manager never stacked the windows as awaited and kept them "
                      << "so; the stacking read (bottom first):\n" << said();
        return;
    }
    const qsizetype settled = reads.size();
    Exposures exposures;
    for (int again = 0; again < 8; ++again) read();
    EXPECT_EQ(reads.size(), settled) << "after " << after << " the windows went round in turn; the stacking read "
                                     << "(bottom first), the first " << settled << " until it stood as awaited:\n"
                                     << said();
    EXPECT_EQ(exposures.count, 0) << "after " << after << " windows were shown anew while nothing happened";
}

// Whether the window manager has taken in every window of the editor that
// shows and stacks these on top of all the others, in this order (the last
// on top): the whole list as the test then reads it.
std::function<bool(const QList<WId>&)> onTop(const QList<WId>& upper) {
    return [upper](const QList<WId>& order) {
        const QList<WId> top = order.mid(order.size() - upper.size());
        const QList<WId> shown = [] {
            QList<WId> ids;
            for (QWidget* w : windowsShown()) ids << w->internalWinId();
            return ids;
        }();
        return top == upper && std::all_of(shown.cbegin(), shown.cend(), [&](WId w) { return order.contains(w); });
    };
}

// The window manager held back, as a busy machine holds it: stopped
// (SIGSTOP, named by run_under_wm.sh) from its making until it is let go,
// so that what the editor's windows do meanwhile reaches it late. Held when
// Idle, it is stopped once it has done what it was asked (the editor's event
// loop standing still meanwhile); held Now, in the middle of its work. Held
// so, it may hold the X server (openbox grabs it while it takes a window
// in), and every client waits on it, the editor too: so that such a test
// fails rather than hangs, it goes on by itself after the wait for a window
// (as an ordinary build needs it).
class HeldWindowManager {
public:
    enum class When { Idle, Now };
    explicit HeldWindowManager(When when = When::Idle)
        : m_pid(qEnvironmentVariableIntValue("R12_WINDOW_MANAGER_PID")) {
        if (m_pid > 0 && when == When::Idle && !WindowManagerIdle(WaitMs)) m_pid = 0;
        if (m_pid <= 0) return;
        ::kill(m_pid, SIGSTOP);
        m_rescue = std::thread([this, pid = m_pid] {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (!m_letGo.wait_for(lock, std::chrono::milliseconds(WaitMs), [this] { return m_pid <= 0; }))
                ::kill(pid, SIGCONT);
        });
    }
    ~HeldWindowManager() { LetGo(); }
    HeldWindowManager(const HeldWindowManager&) = delete;
    HeldWindowManager& operator=(const HeldWindowManager&) = delete;
    // It has stopped (false: none named, not idle, or not stopped within the
    // wait); the editor's event loop stands still meanwhile.
    bool Stopped() const {
        const QDeadlineTimer deadline(WaitMs);
        while (m_pid > 0 && state() != 'T')
            if (deadline.hasExpired()) return false;
        return m_pid > 0;
    }
    void LetGo() {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            if (m_pid > 0) ::kill(m_pid, SIGCONT);
            m_pid = 0;
        }
        m_letGo.notify_all();
        if (m_rescue.joinable()) m_rescue.join();
    }

private:
    // Its state, as the kernel tells it ('T': stopped).
    char state() const { return ProgressOf(m_pid).state; }
    pid_t m_pid;
    std::mutex m_mutex;
    std::condition_variable m_letGo;
    std::thread m_rescue;
};

// How many windows of the screen the window manager stacks under the window
// (-1: not stacked).
qsizetype stackedAt(const QWidget& window) { return stacking().indexOf(window.winId()); }

// A click on the button whose release the window manager meets held back:
// the press as ever (the window manager hands it on to the button), then the
// window manager stopped, then the release, which goes to the button alone.
void clickHeldBack(const QPushButton& button, std::optional<HeldWindowManager>& held) {
    const QPoint spot = centreOf(button);
    xdotool({QStringLiteral("mousemove"), QString::number(spot.x()), QString::number(spot.y()),
             QStringLiteral("mousedown"), QStringLiteral("1")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return button.isDown(); }, WaitMs)) << "the press went nowhere";
    held.emplace();
    ASSERT_TRUE(held->Stopped()) << "the window manager did not stop (run by tests/common/run_under_wm.sh)";
    xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
}

// The instrument's playlists arrive over one edited here and not sent: the
// question whether to take them, once it shows.
MessageDialog* playlistsAsked(MemoryMidiLayer& memory) {
    if (!DeliverPlaylistsOverAnEdit(memory)) return nullptr;
    MessageDialog* question = boxShowing(ProtocolService::PlayListQuestionText());
    return question && QTest::qWaitForWindowExposed(question) ? question : nullptr;
}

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
    EXPECT_TRUE(QTest::qWaitFor([&] { return barsLaidOut(*main); }, WaitMs));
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
        EXPECT_TRUE(QTest::qWaitFor([&] { return barsLaidOut(*window); }, WaitMs));
        screenShot(QStringLiteral("%1_%2").arg(t, 2, 10, QLatin1Char('0')).arg(title));
        // Every control of it within reach; one the screen holds whole
        // shows no bar. ("MIDI Setup" is made as it opens, at its fixed size.)
        const bool ownSize = window->size() == (own.isValid() ? own : window->minimumSize());
        EXPECT_EQ(outOfReach(*window, ownSize ? Sizing::Own : Sizing::Smaller), QStringList());
        if (ownSize) {
            EXPECT_EQ(barsShown(*window), QStringList());
        }
        close(tool, window);
    }
}

// The playlists' question waits over the main window. The user clicks the
// main window (the window manager raises it, the question takes its
// activation), the bank manager opens, and the user closes it with the
// window manager's Alt+F4 (the main window comes back): the question stands
// in front of every window of the editor after each, and so after a second
// click on the main window.
TEST_F(OnScreen, AQuestionStaysInFrontOfTheWindowsTheWindowManagerRaises) {
    const QPointer<MessageDialog> question = playlistsAsked(*memory);
    ASSERT_TRUE(question) << "no playlists' question";
    ASSERT_TRUE(QTest::qWaitFor([&] { return over(*question).isEmpty(); }, WaitMs)) << "the question opened hidden";

    // A spot of the main window clear of the question, on the screen.
    const QRect covered = question->frameGeometry();
    QPoint spot = main->mapToGlobal(QPoint(main->width() / 2, main->height() - 30));
    if (covered.contains(spot)) spot = main->mapToGlobal(QPoint(30, main->height() - 30));
    ASSERT_FALSE(covered.contains(spot));
    const auto clickMain = [&] { clickAt(spot); };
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
        xdotool({QStringLiteral("getactivewindow")});
        QCoreApplication::processEvents();
        EXPECT_EQ(over(*question), QStringList()) << "after " << after;
    };

    // The click reaches the editor as the main window's activation, which
    // the question takes.
    QObject watching;
    bool reached = false;
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, &watching,
                     [&](QWindow* now) { reached = reached || (now && now != question->windowHandle()); });
    ASSERT_NO_FATAL_FAILURE(clickMain());
    ASSERT_TRUE(QTest::qWaitFor([&] { return reached; }, WaitMs)) << "the click went nowhere";
    ASSERT_TRUE(ActivationArrived(question, WaitMs));
    inFront("the click on the main window");

    registry->Open(Tool::BankManager);
    QWidget* manager = registry->Window(Tool::BankManager);
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(ActivationArrived(manager, WaitMs));
    inFront("the bank manager opened");

    xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("alt+F4")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !registry->IsOpen(Tool::BankManager); }, WaitMs)) << "Alt+F4 went nowhere";
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() != nullptr; }, WaitMs));
    inFront("the bank manager closed");
    screenShot(QStringLiteral("question_after_the_bank_manager_closed"));

    ASSERT_NO_FATAL_FAILURE(clickMain());
    inFront("a second click on the main window");

    ASSERT_TRUE(question && question->isVisible()) << "the question went unanswered";
    click(question->cmdOK[2]);  // NO
    EXPECT_TRUE(QTest::qWaitFor([&] { return !question || !question->isVisible(); }, WaitMs));
    EXPECT_EQ(R12Module::PLAY_LIST[0].BankAt(0), 3) << "the playlists edited here were replaced";
}

// The instrument's playlists arrive over playlists edited here: "Replace the
// playlists ...?" stands over the main window; a Receive's request goes
// unanswered: "... request again?" stands over the "Receive" window. Asked in
// either order, both stand in sight, under no window of the editor and off
// each other, the windows stand still while nothing happens, and a click on
// a button of each box answers that box alone, in either order. Both
// questions are asked, and the first click's release comes, while the window
// manager is held back, as a busy machine holds it: what the editor asked of
// it for the boxes reaches it late (each box made active, raised over the
// other in turn), and the box answered is still listed for a while; once it
// has done all that, the windows stand still.
TEST_F(OnScreen, TwoQuestionsStandStillInSightAndEachTakesItsOwnClick) {
    const QString playlistsText = ProtocolService::PlayListQuestionText();
    const QString againText = BankTransfer::TimeoutQuestion;
    struct Case {
        const char* what;
        bool receiveAskedFirst;
        bool receiveAnsweredFirst;
    };
    const Case cases[] = {
        {"the Receive's asked first and answered first", true, true},
        {"the Receive's asked first, the playlists' answered first", true, false},
        {"the playlists' asked first, the Receive's answered first", false, true},
        {"the playlists' asked first and answered first", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReceiveWindow* receive = shownReceive(2);
        ASSERT_NE(receive, nullptr);
        // Both questions are asked while the window manager is held back.
        std::optional<HeldWindowManager> held;
        held.emplace();
        ASSERT_TRUE(held->Stopped()) << "the window manager did not stop (run by tests/common/run_under_wm.sh)";
        const auto askPlaylists = [&] {
            ASSERT_TRUE(DeliverPlaylistsOverAnEdit(*memory));
            ASSERT_NE(boxShowing(playlistsText), nullptr) << "no playlists' question";
        };
        const auto askReceive = [&] {
            click(receive->StartCom);
            ASSERT_TRUE(QTest::qWaitFor([&] { return boxShowing(againText) != nullptr; }, WaitMs)) << "no time-out";
        };
        for (const bool receiveNow : {c.receiveAskedFirst, !c.receiveAskedFirst})
            ASSERT_NO_FATAL_FAILURE(receiveNow ? askReceive() : askPlaylists());
        const QPointer<MessageDialog> playlists = boxShowing(playlistsText), again = boxShowing(againText);
        ASSERT_TRUE(playlists && again);
        // It takes the two boxes in while the editor's event loop stands
        // still, and is held again before the editor asks it to make each box
        // active (Qt asks once it hears that the box's window was mapped):
        // those requests reach it late, once the stacking reads as awaited.
        held->LetGo();
        const QDeadlineTimer mapped(WaitMs);
        for (QList<WId> order; !order.contains(playlists->winId()) || !order.contains(again->winId());
             order = stacking(false))
            ASSERT_FALSE(mapped.hasExpired()) << "the window manager did not take the boxes in";
        held.emplace(HeldWindowManager::When::Now);
        ASSERT_TRUE(held->Stopped()) << "the window manager did not stop";

        // The window manager stacks both boxes over the editor's windows, the
        // one asked last over the other, once it has taken it in (it lists it
        // a moment before, under the other).
        const MessageDialog* askedLast = c.receiveAskedFirst ? playlists.data() : again.data();
        const MessageDialog* askedFirst = c.receiveAskedFirst ? again.data() : playlists.data();
        // It is let go once the stacking reads as awaited, or at the second
        // read.
        expectStandingStill("both questions asked",
                            [&, awaited = onTop({askedFirst->winId(), askedLast->winId()}), reads = 0](
                                const QList<WId>& order) mutable {
                                const bool as = awaited(order);
                                if (as || ++reads == 2) held.reset();
                                return as;
                            });
        held.reset();
        for (MessageDialog* box : {playlists.data(), again.data()}) ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
        for (const MessageDialog* box : {playlists.data(), again.data()})
            EXPECT_TRUE(available().contains(box->frameGeometry())) << text(box->frameGeometry());
        EXPECT_FALSE(playlists->frameGeometry().intersects(again->frameGeometry()))
            << "the playlists' question " << text(playlists->frameGeometry()) << ", the Receive's "
            << text(again->frameGeometry());
        screenShot(QStringLiteral("two_questions_%1").arg(c.receiveAskedFirst ? "receive_first" : "playlists_first"));

        // Each box in sight as it is clicked; the first click's release
        // meets the window manager held back.
        const auto click = [&](const QPushButton& button, bool first) {
            if (first) return clickHeldBack(button, held);
            clickAt(centreOf(button));
        };
        const auto answerPlaylists = [&](bool first) {
            ASSERT_TRUE(playlists && playlists->isVisible()) << "the playlists' question went unanswered";
            EXPECT_EQ(covering(*playlists), QStringList()) << "the playlists' question is covered";
            ASSERT_NO_FATAL_FAILURE(click(*playlists->cmdOK[1], first));  // OK
            EXPECT_TRUE(QTest::qWaitFor([&] { return !playlists || !playlists->isVisible(); }, WaitMs))
                << "the playlists' question took no click";
            EXPECT_EQ(R12Module::PLAY_LIST[0].BankAt(0), 1) << "the instrument's playlists were not taken";
        };
        const auto answerReceive = [&](bool first) {
            ASSERT_TRUE(again && again->isVisible()) << "the Receive's question went unanswered";
            EXPECT_EQ(covering(*again), QStringList()) << "the Receive's question is covered";
            ASSERT_NO_FATAL_FAILURE(click(*again->cmdOK[0], first));  // Cancel
            EXPECT_TRUE(QTest::qWaitFor([&] { return !again || !again->isVisible(); }, WaitMs))
                << "the time-out's question took no click";
            EXPECT_EQ(receive->Stat->text(), "U2: nothing received");
        };
        // The window manager no longer lists the box answered (its window
        // known before the click); it is let go after the second read.
        const auto answered = [&](WId box) {
            return [&held, box, reads = 0](const QList<WId>& order) mutable {
                if (++reads == 2) held.reset();
                return !order.contains(box);
            };
        };
        if (c.receiveAnsweredFirst) {
            const WId box = again->winId();
            ASSERT_NO_FATAL_FAILURE(answerReceive(true));
            EXPECT_EQ(R12Module::PLAY_LIST[0].BankAt(0), 3) << "the playlists' question was answered for the user";
            expectStandingStill("the Receive's question answered", answered(box));
            held.reset();
            ASSERT_NO_FATAL_FAILURE(answerPlaylists(false));
        } else {
            const WId box = playlists->winId();
            ASSERT_NO_FATAL_FAILURE(answerPlaylists(true));
            EXPECT_NE(receive->Stat->text(), "U2: nothing received") << "the Receive's question was answered for the user";
            expectStandingStill("the playlists' question answered", answered(box));
            held.reset();
            ASSERT_NO_FATAL_FAILURE(answerReceive(false));
        }
        closeAsWindowManager(receive);
        settle();
        ASSERT_FALSE(registry->IsOpen(Tool::ReceiveWindow));
    }
}

// One question stands over the main window. The user clicks the main window,
// then the bank manager's title bar: the bank manager comes in front of the
// main window and stays there, the question in front of both; Ctrl+R there
// opens "Receive" in front of both, the window that takes the keys. Once
// "Receive" is closed (modal, it keeps the clicks off the editor's other
// windows while it is open), the question takes the click on its button.
TEST_F(OnScreen, TheWindowClickedStaysInFrontOfTheQuestionsWindow) {
    // The main window and the bank manager side by side, each two thirds of
    // the screen wide, partly over each other.
    const QRect a = available();
    main->resize(a.width() * 2 / 3, main->height());
    main->move(a.topLeft());
    registry->Open(Tool::BankManager);
    QWidget* manager = shown<QWidget>(Tool::BankManager);
    ASSERT_NE(manager, nullptr);
    manager->resize(a.width() * 2 / 3, manager->height());
    const auto besideMain = [&] {
        manager->move(a.right() + 1 - manager->frameGeometry().width(), a.top());
        return manager->frameGeometry().right() == a.right() && main->frameGeometry().left() == a.left();
    };
    ASSERT_TRUE(QTest::qWaitFor(besideMain, WaitMs)) << text(main->frameGeometry()) << ", " << text(manager->frameGeometry());

    const QPointer<MessageDialog> question = playlistsAsked(*memory);
    ASSERT_TRUE(question) << "no playlists' question";
    EXPECT_EQ(question->parentWidget(), main);

    const QPoint mainSpot = titleSpot(*main, {manager->frameGeometry(), question->frameGeometry()});
    ASSERT_FALSE(mainSpot.isNull()) << "no spot of the main window's title bar in sight";
    clickAt(mainSpot);
    ASSERT_TRUE(QTest::qWaitFor([&] { return stackedAt(*main) > stackedAt(*manager); }, WaitMs))
        << "the click on the main window did not bring it up";

    const QPoint managerSpot = titleSpot(*manager, {main->frameGeometry(), question->frameGeometry()});
    ASSERT_FALSE(managerSpot.isNull()) << "no spot of the bank manager's title bar in sight";
    clickAt(managerSpot);
    ASSERT_TRUE(QTest::qWaitFor([&] { return manager->isActiveWindow(); }, WaitMs))
        << "the bank manager is not the active window but "
        << (QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle().toStdString() : "none");
    expectStandingStill("the click on the bank manager", onTop({manager->winId(), question->winId()}));
    EXPECT_GT(stackedAt(*manager), stackedAt(*main)) << "the main window came up over the bank manager";
    EXPECT_EQ(covering(*question), QStringList()) << "the question is covered";

    xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("ctrl+r")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return registry->IsOpen(Tool::ReceiveWindow); }, WaitMs)) << "Ctrl+R went nowhere";
    QWidget* receive = shown<QWidget>(Tool::ReceiveWindow);
    ASSERT_NE(receive, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return receive->isActiveWindow(); }, WaitMs)) << "Receive opened inactive";
    expectStandingStill("Receive opened", onTop({receive->winId(), question->winId()}));
    EXPECT_GT(stackedAt(*receive), stackedAt(*main)) << "Receive opened under the main window";
    EXPECT_GT(stackedAt(*receive), stackedAt(*manager)) << "Receive opened under the bank manager";
    EXPECT_EQ(covering(*question), QStringList()) << "the question is covered";
    screenShot(QStringLiteral("receive_opened_beside_a_question"));

    closeAsWindowManager(receive);
    settle();
    ASSERT_FALSE(registry->IsOpen(Tool::ReceiveWindow));
    clickAt(centreOf(*question->cmdOK[2]));  // NO
    EXPECT_TRUE(QTest::qWaitFor([&] { return !question || !question->isVisible(); }, WaitMs)) << "the question took no click";
    EXPECT_EQ(R12Module::PLAY_LIST[0].BankAt(0), 3) << "the playlists edited here were replaced";
    closeAsWindowManager(manager);
    settle();
}

// The user works in the "Transmit" window, in front of the main window, when
// a notice comes (here one of received MIDI; the MIDI layer's notices of
// messages not sent take the same road): the notice shows in front, and the
// window manager brings no window up over the "Transmit" window, whose
// lines the user reads beside the notice: it covers none of them.
TEST_F(OnScreen, ANoticeShowsOverTheWindowTheUserWorksInAndLeavesItInFront) {
    registry->Open(Tool::Transmit);
    auto* transmit = shown<TransmitWindow>(Tool::Transmit);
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
    xdotool({QStringLiteral("getactivewindow")});
    QCoreApplication::processEvents();
    EXPECT_EQ(over(*notice), QStringList());
    EXPECT_GT(stackedAt(*transmit), stackedAt(*main)) << "the main window came up over the Transmit window";
    const QRect line(transmit->Stat->mapToGlobal(QPoint(0, 0)), transmit->Stat->size());
    EXPECT_FALSE(notice->frameGeometry().intersects(line))
        << "the notice " << text(notice->frameGeometry()) << " covers the Transmit window's line " << text(line);
    EXPECT_TRUE(available().contains(notice->frameGeometry())) << text(notice->frameGeometry());
    screenShot(QStringLiteral("notice_over_transmit"));

    click(notice->cmdOK[1]);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !notice || !notice->isVisible(); }, WaitMs)) << "the notice took no click";
    EXPECT_GT(stackedAt(*transmit), stackedAt(*main));
    closeAsWindowManager(transmit);
    settle();
    EXPECT_FALSE(registry->IsOpen(Tool::Transmit));
}

// The controls of the window that are windows of their own on the screen
// (the editor draws its controls inside their window).
QStringList ownWindows(const QWidget& window) {
    QStringList own;
    for (const QWidget* control : window.findChildren<QWidget*>())
        if (!control->isWindow() && control->internalWinId()) own << control->metaObject()->className();
    return own;
}

// The title of the editor's window the window manager names active.
QString activeOnScreen() {
    QProcess p;
    p.start(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")});
    if (!p.waitForFinished(Patient(20000))) return QStringLiteral("(xdotool did not end)");
    const WId id = p.readAllStandardOutput().trimmed().toULongLong();
    for (const QWidget* w : windowsShown())
        if (w->winId() == id) return w->windowTitle() + QStringLiteral(" (") + w->metaObject()->className() + ')';
    return QStringLiteral("none of the editor's");
}

// A box stands over a window it blocks: a notice over the "Transmit" window
// (which blocks the main window), the playlists' question over the main
// window, the Receive's time-out question over its window. The user clicks
// the title bar of a window the box blocks: the window manager hands that
// window the focus, the box takes it on and shows active, and keys through
// the X server answer it: Return its OK, or Tab to the next button and
// Return that button. The box made none of its window's controls a window
// of its own.
TEST_F(OnScreen, ABoxTakesTheKeysWhenTheWindowItBlocksIsClicked) {
    enum Box { NoticeOverTransmit, PlaylistsQuestion, ReceiveQuestion };
    struct Case {
        const char* what;
        Box box;
        int tabbedTo;  // the button Tab brings the focus to (-1: no Tab)
    };
    const Case cases[] = {
        {"a notice over the Transmit window, the main window clicked", NoticeOverTransmit, -1},
        {"the playlists' question, the main window clicked", PlaylistsQuestion, 2},
        {"the Receive's question, its window clicked", ReceiveQuestion, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QPointer<QWidget> over = main;  // the window the box stands over
        QWidget* clicked = main;
        QStringList ownBefore = ownWindows(*main);
        QPointer<MessageDialog> box;
        switch (c.box) {
        case NoticeOverTransmit:
            registry->Open(Tool::Transmit);
            over = shown<TransmitWindow>(Tool::Transmit);
            ASSERT_TRUE(over && ActivationArrived(over, WaitMs));
            ownBefore = ownWindows(*over);
            memory->Deliver(MidiInput::Instrument, QByteArray::fromHex("F0012A0300F7"));
            box = App::Notices()->Box();
            break;
        case PlaylistsQuestion: box = playlistsAsked(*memory); break;
        case ReceiveQuestion:
            over = clicked = shownReceive(2);
            ASSERT_TRUE(over);
            ownBefore = ownWindows(*over);
            click(static_cast<ReceiveWindow*>(clicked)->StartCom);
            ASSERT_TRUE(QTest::qWaitFor([&] { return boxShowing(BankTransfer::TimeoutQuestion) != nullptr; }, WaitMs));
            box = boxShowing(BankTransfer::TimeoutQuestion);
            break;
        }
        ASSERT_TRUE(box && box->isVisible()) << "no box";
        ASSERT_EQ(box->parentWidget(), over.data());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
        EXPECT_EQ(ownWindows(*over), ownBefore) << "controls of the box's window became windows of their own";

        // The click reaches the editor as the activation of the window the
        // window manager hands the focus to, which the box blocks.
        QObject watching;
        bool reached = false;
        QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, &watching,
                         [&](QWindow* now) { reached = reached || (now && now != box->windowHandle()); });
        QList<QRect> covering{box->frameGeometry()};
        if (over != clicked) covering << over->frameGeometry();
        const QPoint title = titleSpot(*clicked, covering);
        ASSERT_FALSE(title.isNull()) << "no spot of the title bar in sight";
        clickAt(title);
        ASSERT_TRUE(QTest::qWaitFor([&] { return reached; }, WaitMs)) << "the click reached no window of the editor";
        EXPECT_TRUE(ActivationArrived(box, WaitMs))
            << "the window manager shows " << activeOnScreen().toStdString() << " active, the editor's active window is "
            << (QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle().toStdString() : "none");
        // Pictured as it shows now (the box drawn anew for its focus).
        const auto picture = [&](const QString& name) {
            box->repaint();
            screenShot(name);
        };
        if (c.box == NoticeOverTransmit) picture(QStringLiteral("notice_active_after_a_click_on_the_main_window"));

        if (c.tabbedTo >= 0) {
            xdotool({QStringLiteral("key"), QStringLiteral("Tab")});
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == box->cmdOK[size_t(c.tabbedTo)]; }, WaitMs))
                << "Tab did not bring the focus to " << box->cmdOK[size_t(c.tabbedTo)]->text().toStdString();
            if (c.box == PlaylistsQuestion) picture(QStringLiteral("question_with_the_focus_on_NO"));
        }
        xdotool({QStringLiteral("key"), QStringLiteral("Return")});
        EXPECT_TRUE(QTest::qWaitFor([&] { return !box || !box->isVisible(); }, WaitMs)) << "the keys did not answer the box";
        switch (c.box) {
        case NoticeOverTransmit: break;
        case PlaylistsQuestion:
            EXPECT_EQ(R12Module::PLAY_LIST[0].BankAt(0), 3) << "the playlists edited here were replaced";
            break;
        case ReceiveQuestion:
            EXPECT_EQ(static_cast<ReceiveWindow*>(clicked)->Stat->text(), QStringLiteral("U2: nothing received"))
                << "the bank was asked for again";
            break;
        }
        if (box && box->isVisible()) click(box->cmdOK[1]);
        if (over != main) closeAsWindowManager(over);
        settle();
    }
}

// Whether a window manager runs on the display (run_under_wm.sh --no-wm
// runs none).
bool underAWindowManager() { return qEnvironmentVariableIsSet("R12_WINDOW_MANAGER_PID"); }

// The window made active: as a window manager's click makes it, or without
// one as the editor makes it.
bool madeActive(QWidget* window) {
    if (underAWindowManager()) return Activate(window, WaitMs);
    window->activateWindow();
    return QTest::qWaitFor([&] { return window->isActiveWindow(); }, WaitMs) && EventsTakenIn(window, WaitMs);
}

// The activation the editor asked for the window (opening it) has arrived.
bool activeNow(QWidget* window) {
    if (underAWindowManager()) return ActivationArrived(window, WaitMs);
    return QTest::qWaitFor([&] { return window->isActiveWindow(); }, WaitMs) && EventsTakenIn(window, WaitMs);
}

// What a click of the pointer brought is done: the window manager handed it
// on and did what it made it do, the editor taking in all that brought it
// and what it asked in answer (the focus handed on to the window that blocks
// the one clicked); without one, the editor took in the click, the focus it
// gave the window clicked (Qt's own, without a window manager) and the focus
// it handed on from there.
bool clickTakenIn(QWidget* window) {
    if (underAWindowManager()) return WindowManagerCaughtUp(WaitMs) && WindowManagerCaughtUp(WaitMs);
    return EventsTakenIn(window, WaitMs) && EventsTakenIn(window, WaitMs) && EventsTakenIn(window, WaitMs);
}

// The centre, on the screen, of a row of the main window's list of bank U1.
QPoint programRow(const EditorWindow& main, int row) {
    const auto* banks = main.findChild<BankColumns*>();
    const StoreListView* list = banks ? banks->PgGrid(0) : nullptr;
    if (!list || !list->isVisible()) return {};
    return list->viewport()->mapToGlobal(list->visualRect(list->model()->index(row, 0)).center());
}

// What the editor sent, but for the requests of its on-line test, which go
// out on a clock of their own while the instrument does not answer.
QStringList sentBytes(const MemoryMidiLayer& memory) {
    QStringList sent;
    for (const MemoryMidiLayer::Sent& m : memory.sent)
        if (R12Sysex::CommandOf(m.bytes) != quint8(R12Sysex::Command::GlobalRequest))
            sent << QString::fromLatin1(m.bytes.toHex(' '));
    return sent;
}

// A click of the pointer at the spot of the main window, which the modal
// window blocks, does nothing: the page stays, no program is chosen, nothing
// is sent, the modal window stays the active one and the window manager keeps
// it over the main window.
void expectTheClickGoesNowhere(EditorWindow& main, MemoryMidiLayer& memory, QWidget& modal, const QPoint& spot) {
    // One that opens over the spot (where the window manager places it) is
    // moved aside, as the user moves it.
    if (const QRect frame = modal.frameGeometry(); frame.contains(spot))
        modal.move(available().bottomRight() - QPoint(frame.width(), frame.height()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !modal.frameGeometry().contains(spot); }, WaitMs))
        << "it covers the spot clicked";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !main.Timer1.isActive(); }, WaitMs));
    memory.sent.clear();
    const int page = main.Display_Type();
    const qint64 bank = CurrentProgram::Bank(), program = CurrentProgram::Program();

    clickAt(spot);
    ASSERT_TRUE(clickTakenIn(&modal)) << "the click was not taken in";
    EXPECT_EQ(main.Display_Type(), page) << "the click switched the main window's page";
    EXPECT_EQ(CurrentProgram::Bank(), bank);
    EXPECT_EQ(CurrentProgram::Program(), program) << "the click chose a program";
    EXPECT_EQ(sentBytes(memory), QStringList()) << "the click sent";
    EXPECT_FALSE(main.Timer1.isActive()) << "the click made the main window active: it asks for the edit buffer";
    EXPECT_TRUE(modal.isActiveWindow())
        << "the editor's active window is "
        << (QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle().toStdString() : "none");
    if (underAWindowManager()) {
        EXPECT_GT(stackedAt(modal), stackedAt(main)) << "the main window came up over it";
    }
}

// Every window that is modal blocks the editor's other windows while it is
// open. Opened over the main window, a click of the pointer on the main
// window's page bar (BANKS, on the voice editor's page) and one on a program
// of its bank list (U1 P 3, or P 4 where that is the current one) do
// nothing. Without a modal window the same clicks take effect. Run under a
// window manager and on a display without one.
TEST_F(OnScreen, AModalWindowKeepsTheClicksOffTheMainWindow) {
    QTemporaryDir folder;
    const QString osFile = folder.filePath(QStringLiteral("os.syx"));
    QFile file(osFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromHex("F0012A7F0102F7"));
    file.close();
    const auto tool = [this](Tool t, qint64 kind = 0) {
        return [this, t, kind]() -> QWidget* {
            ToolRequest request = requestFor(t);
            if (kind) request.kind = kind;
            registry->OpenFor(t, request);
            return registry->Window(t);
        };
    };
    const auto menuItem = [this](const char* item, Tool t) {
        return [this, item, t]() -> QWidget* {
            RunningServices().Commands().Run(*MenuCommands::Find(QLatin1String(item)));
            return registry->Window(t);
        };
    };
    const auto osSending = [&]() -> QWidget* {
        registry->Open(Tool::OsUpdate);
        auto* update = qobject_cast<OsUpdateWindow*>(registry->Window(Tool::OsUpdate));
        if (!update) return nullptr;
        update->Load(osFile);
        return update->Sender();
    };
    struct Case {
        const char* what;
        std::function<QWidget*()> open;
    };
    const Case cases[] = {
        {"Receive", menuItem("ReceiveBankProgramBankU2", Tool::ReceiveWindow)},
        {"Transmit of a user bank", menuItem("TransmitBankProgramBankU1", Tool::TransmitQueue)},
        {"Transmit of a staged bank", tool(Tool::Transmit)},
        {"Send", tool(Tool::SendWindow)},
        {"Write Program", tool(Tool::WriteProgram)},
        {"Rename", tool(Tool::Rename)},
        {"the OS update", tool(Tool::OsUpdate)},
        {"the OS update's sending", osSending},
        {"Search", tool(Tool::LibrarySearch)},
        {"About, shown by the bank manager", tool(Tool::About, AboutKind::Blocking)},
        {"a question over the main window", [this]() -> QWidget* { return playlistsAsked(*memory); }},
    };
    const QPoint pageBar = centreOf(*main->DSPL->ParamBar->BUTB);

    // Without a modal window: BANKS shows the bank lists, a click on a
    // program chooses it on the instrument.
    main->OrganizeEdit(ViewSwitch::Voice);
    ASSERT_TRUE(madeActive(main));
    clickAt(pageBar);
    ASSERT_TRUE(QTest::qWaitFor([&] { return main->Display_Type() == ViewSwitch::Banks; }, WaitMs))
        << "the click on BANKS went nowhere";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !programRow(*main, 5).isNull(); }, WaitMs)) << "no list of bank U1";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !main->Timer1.isActive(); }, WaitMs));
    memory->sent.clear();
    clickAt(programRow(*main, 5));
    ASSERT_TRUE(QTest::qWaitFor([&] { return CurrentProgram::Bank() == 0 && CurrentProgram::Program() == 5; }, WaitMs))
        << "the click on U1 P 6 chose no program";
    EXPECT_NE(sentBytes(*memory), QStringList()) << "U1 P 6 was not chosen on the instrument";

    for (const Case& c : cases) {
        for (const bool onTheList : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (onTheList ? ", a click on the bank list" : ", a click on BANKS"));
            main->OrganizeEdit(onTheList ? ViewSwitch::Banks : ViewSwitch::Voice);
            ASSERT_TRUE(madeActive(main));
            // On the list a program other than the current one (U1 P 3, or P 4).
            const QPoint spot = onTheList ? programRow(*main, CurrentProgram::Program() == 2 ? 3 : 2) : pageBar;
            ASSERT_FALSE(spot.isNull());
            const QPointer<QWidget> window = c.open();
            ASSERT_TRUE(window && QTest::qWaitForWindowExposed(window)) << "it did not open";
            ASSERT_TRUE(activeNow(window)) << "it opened inactive";
            ASSERT_NO_FATAL_FAILURE(expectTheClickGoesNowhere(*main, *memory, *window, spot));
            if (!onTheList) {
                screenShot(QStringLiteral("modal_%1_%2")
                               .arg(&c - cases, 2, 10, QLatin1Char('0'))
                               .arg(underAWindowManager() ? "wm" : "no_wm"));
            }

            if (auto* about = qobject_cast<About*>(window.data()))
                click(about->QorBut1);
            else if (auto* question = qobject_cast<MessageDialog*>(window.data()))
                click(question->cmdOK[2]);  // NO
            else
                closeAsWindowManager(window);
            settle();
            ASSERT_TRUE(QTest::qWaitFor([&] { return !window || !window->isVisible(); }, WaitMs)) << "it did not close";
            ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeModalWidget() == nullptr; }, WaitMs))
                << "a modal window stays open";
        }
    }
}

}  // namespace

namespace {

// The group panels the voice editor shows cut at its right edge, but for one
// of which it shows no more than a sliver, under its ground.
QStringList cutAtTheRightEdge(const QWidget& surface) {
    const auto* ground = surface.findChild<QWidget*>(QStringLiteral("SurfaceGround"));
    const int seen = ground && ground->isVisible() ? ground->x() : surface.width();
    QStringList cut;
    for (const ParameterGroupPanel* panel : surface.findChildren<ParameterGroupPanel*>()) {
        const QRect at(panel->mapTo(&surface, QPoint(0, 0)), panel->size());
        if (panel->isVisible() && at.left() < seen && at.right() >= surface.width())
            cut << QStringLiteral("layer %1 group %2").arg(QLatin1Char(panel->LayerType ? 'B' : 'A')).arg(panel->GroupType);
    }
    return cut;
}

// The ways a hand brings up a page of the voice editor.
enum class Road { Button, Changed, Sliders, ScrollBar };

// The page bar's button for the page; none for a page without one.
CommandButton* pageButton(const PageBar& bar, int page) {
    for (int i = 1; i <= 8; ++i)
        if (PageBar::PageButtons[i - 1].command == 1000 + page) return bar.BUT(i);
    return nullptr;
}

// The group whose change "CHANGED" brings the page up for; 0 for none.
int changedGroup(int page) {
    for (int group = 1; group <= 14; ++group)
        if (MainLayout::LastChangedPage(group) == page) return group;
    return 0;
}

// A page's own road: its button; else "Sliders" for page 0, "CHANGED" for
// a page of a group, the scroll bar for page 12.
Road ownRoad(const PageBar& bar, int page) {
    if (pageButton(bar, page)) return Road::Button;
    if (page == 0) return Road::Sliders;
    return changedGroup(page) ? Road::Changed : Road::ScrollBar;
}

// Every control of the main window can be brought into view on the screen
// and is drawn whole there, nothing over it, the widget the window finds
// under its centre: the window's content scrolls where the window is shorter
// than it, the bar taking nothing of the width the pages are laid out to,
// and across where a page of the voice editor is wider than the window
// (SLIDERS before OSCILLATORS, on pages 0 and 12): in a window as wide as
// at its own size every page shows its panels whole, but for a sliver of the
// next group at its right edge, and every control it shows can be brought
// into view by the bars. So in the
// maximised window for every page, however it is reached: the page shown at
// start; its own road (its page button, "CHANGED" for a page of a group
// without one, "Sliders", the page bar's scroll bar) from a narrower page
// and from a wider one; "Sliders" turned on while it shows and off again;
// another road ("CHANGED", the scroll bar). A main window the screen holds
// at its own size shows no bar on the page it opens on.
TEST_F(OnScreen, EveryControlOfTheMainWindowIsWithinReach) {
    ASSERT_EQ(offTheScreen(*main), QString());
    const QSize mainSize(MainLayout::DefaultWidth, MainLayout::DefaultHeight + main->menuBar()->height());
    ASSERT_TRUE(QTest::qWaitFor([&] { return barsLaidOut(*main); }, WaitMs));
    const Sizing sizing = main->size() == mainSize ? Sizing::Own : Sizing::Smaller;
    if (sizing == Sizing::Own) {
        EXPECT_EQ(barsShown(*main), QStringList());
    }
    // A bar takes nothing of the width the content lays its pages out to.
    EXPECT_EQ(main->Content()->width(), main->centralWidget()->width());

    const auto expectWhole = [&](int page, const std::string& road) {
        SCOPED_TRACE("page " + std::to_string(page) + " reached by " + road);
        settle();
        EXPECT_EQ(main->EdP->mParGroupIndex, page);
        ASSERT_TRUE(QTest::qWaitFor([&] { return barsLaidOut(*main); }, WaitMs));
        // A wider window shows more of the strip, cut at its edge.
        if (main->width() == MainLayout::DefaultWidth) {
            EXPECT_EQ(cutAtTheRightEdge(*main->EdP), QStringList());
        }
        EXPECT_EQ(outOfReach(*main, sizing), QStringList());
    };
    expectWhole(1, "the start");

    main->showMaximized();
    const auto maximised = [&] { return main->isMaximized() && main->frameGeometry().contains(available()); };
    ASSERT_TRUE(QTest::qWaitFor(maximised, WaitMs)) << text(main->frameGeometry());
    ASSERT_TRUE(Activate(main, WaitMs));
    PageBar& bar = *main->DSPL->ParamBar;
    auto* area = qobject_cast<QScrollArea*>(main->centralWidget());
    ASSERT_NE(area, nullptr);
    const R12Module::ParamTable& table = RunningServices().State().Params();
    // A click through the window on a control of the page bar, brought into
    // view first as the bars bring it.
    const auto press = [&](QWidget* control) {
        area->ensureWidgetVisible(control, 0, 0);
        click(control);
    };
    const auto go = [&](int page, Road road) -> std::string {
        switch (road) {
        case Road::Button: press(pageButton(bar, page)); return "its page button";
        case Road::Changed:
            // A parameter of the page's group changed by the editor's own
            // path, then "CHANGED".
            for (qint64 i = 0; i < qint64(table.Descriptors.size()); ++i)
                if (const ParameterControl* c = table.At(i); c->Group == changedGroup(page) && c->Max > c->Min) {
                    Model::Edits()->Change({i, c->xValue == c->Max ? c->Min : c->Max});
                    break;
                }
            press(bar.BUTA);
            return "CHANGED";
        case Road::Sliders: key(main, Qt::Key_S, Qt::ControlModifier | Qt::AltModifier); return "Sliders";
        case Road::ScrollBar: bar.HorScr->SetPosition(page); return "the page bar's scroll bar";
        }
        return {};
    };
    for (int page = 0; page < MainLayout::PageCount; ++page) {
        const Road own = ownRoad(bar, page);
        // From OSCILLATORS (no page is narrower).
        go(1, Road::ScrollBar);
        expectWhole(page, go(page, own) + " from page 1");
        if (page == 0) screenShot(QStringLiteral("00_main_sliders"));
        if (page != 0) {
            expectWhole(0, go(0, Road::Sliders) + " on page " + std::to_string(page));
            // The scroll bar stands at page 12 already.
            if (page != 12) expectWhole(page, go(page, own) + " after Sliders");
        }
        // From the widest page.
        if (page != 6) {
            go(6, Road::ScrollBar);
            expectWhole(page, go(page, own) + " from page 6");
        }
        // Another road, from a narrow page: "CHANGED" for a page with a
        // button, else the scroll bar.
        if (page == 12) continue;
        go(page == 11 ? 1 : 11, Road::Button);
        expectWhole(page, go(page, own == Road::Button ? Road::Changed : Road::ScrollBar) + " from a narrow page");
    }
    const int views[] = {ViewSwitch::Banks, ViewSwitch::GlobalSettings, ViewSwitch::Genetics, ViewSwitch::Morpher};
    for (int view : views) {
        if (!main->HasView(view)) continue;
        SCOPED_TRACE(view);
        main->OrganizeEdit(view);
        settle();
        screenShot(QStringLiteral("00_main_view_%1").arg(view));
        EXPECT_EQ(outOfReach(*main, sizing), QStringList());
    }
}

// On the OSCILLATORS page the lowest row of layer B ("Key On/Off", "Note
// Reset", "P. B. Range Dn" and the values over them) is in view, brought
// there, where the screen can't hold the window whole, by a drag of the
// window's scroll bar to its end; then a click on its "Note Reset" turns it.
TEST_F(OnScreen, LayerBsLowestOscillatorRowIsWithinReachOfTheScrollBar) {
    ASSERT_EQ(offTheScreen(*main), QString());
    main->OrganizeEdit(ViewSwitch::Voice);
    main->EdP->ArrangeMe(1);
    auto* panel = qobject_cast<ParameterGroupPanel*>(main->EdP->ParGroupB(1)->Widget());
    ASSERT_TRUE(panel && panel->isVisible());
    // The row: what is drawn within a knob's height of the panel's lowest
    // drawing.
    R12Module::ParamTable& table = RunningServices().State().Params();
    int lowest = 0;
    for (qint64 i : panel->CntNo) lowest = std::max(lowest, drawnPlace(*table.At(i)).bottom());
    QList<Reachable> row;
    const ParameterControl* noteReset = nullptr;
    for (qint64 i : panel->CntNo)
        if (const ParameterControl* c = table.At(i); drawnPlace(*c).bottom() > lowest - 40) {
            row.append({panel, drawnPlace(*c), c->Caption});
            if (c->Caption == QLatin1String("Note Reset")) noteReset = c;
        }
    ASSERT_NE(noteReset, nullptr);
    // The area shows its bar once it has laid itself out for the window's
    // size.
    ASSERT_TRUE(QTest::qWaitFor([&] { return barsLaidOut(*main); }, WaitMs));
    auto* area = qobject_cast<QScrollArea*>(main->centralWidget());
    QScrollBar* bar = area ? area->verticalScrollBar() : nullptr;
    const QWidget* view = area ? area->viewport() : main->centralWidget();
    const auto inView = [&] {
        QStringList out;
        const QRect shown(QPoint(0, 0), main->size());
        const QRect viewport(view->mapTo(main, QPoint(0, 0)), view->size());
        for (const Reachable& c : row) {
            const QRect at(panel->mapTo(main, c.rect.topLeft()), c.rect.size());
            if (!shown.contains(at) || !viewport.contains(at) ||
                !available().contains(QRect(main->mapToGlobal(at.topLeft()), at.size())))
                out << c.name;
        }
        return out;
    };
    if (bar && bar->isVisible()) {
        // The handle dragged to the bar's end, through the window as the
        // mouse does it.
        const QPoint from = bar->mapTo(main, thumbOf(*bar).center());
        const QPoint to = bar->mapTo(main, QPoint(bar->width() / 2, bar->height() - 1));
        QTest::mousePress(main->windowHandle(), Qt::LeftButton, {}, from);
        for (int step = 1; step <= 4; ++step) QTest::mouseMove(main->windowHandle(), from + (to - from) * step / 4);
        QTest::mouseRelease(main->windowHandle(), Qt::LeftButton, {}, to);
        EXPECT_EQ(bar->value(), bar->maximum()) << "the drag did not take the bar to its end";
    }
    EXPECT_EQ(inView(), QStringList());
    screenShot(QStringLiteral("00_main_oscillators_B_lowest_row"));

    // Its lamp, clicked through the window.
    const ProgramImage& edit = Model::Current().Edit().Program();
    const int before = edit.Byte(int(noteReset->xIndex));
    const QPoint lamp = DrawnControl::PlacesOf(*noteReset).pictures.value(0).toAlignedRect().center();
    QTest::mouseClick(main->windowHandle(), Qt::LeftButton, {}, panel->mapTo(main, lamp));
    EXPECT_NE(edit.Byte(int(noteReset->xIndex)), before) << "the click did not reach \"Note Reset\"";
}

// The "Snapshots" window stands partly under the main window, which the user
// clicked and types in. Ctrl+A, typed through the X server, adds the edit
// buffer to the snapshots and leaves the windows as they stood: the window
// manager brings the "Snapshots" window up over nothing and the main window
// keeps the keys, so a second Ctrl+A adds a second snapshot. Both rows show
// at once in the window underneath.
TEST_F(OnScreen, CtrlATwiceAddsTwoSnapshotsUnderTheMainWindow) {
    SnapShots& snaps = RunningServices().Snaps();
    registry->Open(Tool::Snapshots);
    auto* snapWindow = shown<SnapWindow>(Tool::Snapshots);
    ASSERT_NE(snapWindow, nullptr);
    const QRect a = available();
    main->move(a.topLeft());
    // Its left part under the main window, the rest in sight beside it.
    const QPoint under(main->frameGeometry().right() - 150, main->frameGeometry().top() + 80);
    snapWindow->move(under);
    ASSERT_TRUE(QTest::qWaitFor([&] { return snapWindow->frameGeometry().topLeft() == under; }, WaitMs))
        << text(snapWindow->frameGeometry());
    const QPoint mainSpot = titleSpot(*main, {snapWindow->frameGeometry()});
    ASSERT_FALSE(mainSpot.isNull()) << "no spot of the main window's title bar in sight";
    clickAt(mainSpot);
    ASSERT_TRUE(QTest::qWaitFor([&] { return stackedAt(*main) > stackedAt(*snapWindow); }, WaitMs))
        << "the click on the main window did not bring it up";
    ASSERT_TRUE(ActivationArrived(main, WaitMs));
    expectStandingStill("the click on the main window", onTop({main->winId()}));
    QWidget* const focus = QApplication::focusWidget();
    const int count = snaps.Count();

    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE(press);
        xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("ctrl+a")});
        EXPECT_TRUE(QTest::qWaitFor([&] { return snaps.Count() == count + press; }, WaitMs))
            << "Ctrl+A added no snapshot; the active window: " << activeOnScreen().toStdString();
        // What the editor asked of the window manager, if anything, is done.
        expectStandingStill("Ctrl+A", onTop({main->winId()}));
        EXPECT_GT(stackedAt(*main), stackedAt(*snapWindow)) << "the Snapshots window came up over the main window";
        EXPECT_EQ(activeOnScreen(), main->windowTitle() + QStringLiteral(" (EditorWindow)"));
        EXPECT_TRUE(main->isActiveWindow());
        EXPECT_EQ(QApplication::focusWidget(), focus) << "the focus moved";
    }
    EXPECT_TRUE(snapWindow->isVisible());
    const QAbstractItemModel& rows = *snapWindow->Grid().model();
    ASSERT_EQ(rows.rowCount(), count + 2);
    EXPECT_EQ(rows.index(count + 1, SnapShots::NumberColumn).data().toString(), QString::number(count + 2));
    screenShot(QStringLiteral("ctrl_a_twice_under_the_main_window"));
    closeAsWindowManager(snapWindow);
    settle();
}

// A window the user minimised with the window manager comes back when the
// user asks for it again: its item of the main window's menus chosen by the
// pointer, its shortcut typed through the X server, the "Snapshots"
// window's "Edit" clicked for the main window; and the main window at the
// splash's end. The window manager keeps it in the Normal state again, at
// the size and place it had (maximised where it was), over every other
// window of the editor, and it is the active window.
TEST_F(OnScreen, AMinimisedWindowComesBackInFrontWhenAskedFor) {
    enum Road { MenuItem, Keys, SnapshotsEdit, SplashEnd };
    enum Before { AsItOpened, Maximised, ClosedMinimised };
    struct Case {
        const char* what;
        Tool tool;
        Road road;
        const char* item;  // the main window's menu item, or the keys typed in it
        Before before;     // what became of the window besides
    };
    const Case cases[] = {
        {"Program Bank Manager, from its menu item", Tool::BankManager, MenuItem, "FileKelvaneBankManagerLibrarian",
         AsItOpened},
        // Closed from a task bar, say: it opens as it was before.
        {"Program Bank Manager, closed while minimised, by Ctrl+L", Tool::BankManager, Keys, "ctrl+l", ClosedMinimised},
        {"Program Bank Manager, maximised, by Ctrl+L", Tool::BankManager, Keys, "ctrl+l", Maximised},
        {"Snapshots, from its menu item", Tool::Snapshots, MenuItem, "SnapShotViewSnapShots", AsItOpened},
        {"Phantom Banks, from its menu item", Tool::PhantomBanks, MenuItem, "FilePhantomBanks", AsItOpened},
        {"Patch Maker, from its menu item", Tool::PatchMaker, MenuItem, "SoundGeneratorsPatchMaker", AsItOpened},
        {"MIDI Setup, by Ctrl+M", Tool::MidiSetup, Keys, "ctrl+m", AsItOpened},
        {"V-Piano, from its menu item", Tool::PianoWindow, MenuItem, "OptionsVPiano", AsItOpened},
        {"Arp Templates, from its menu item", Tool::ArpTemplates, MenuItem, "ParametersArpTemplates", AsItOpened},
        {"the main window, by the Snapshots' Edit", Tool::MainWindow, SnapshotsEdit, nullptr, AsItOpened},
        {"the main window, at the splash's end", Tool::MainWindow, SplashEnd, nullptr, AsItOpened},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QPointer<QWidget> window = main;
        QPointer<SnapWindow> snapWindow;
        if (c.tool != Tool::MainWindow) {
            ASSERT_TRUE(Activate(main, WaitMs));
            registry->OpenFor(c.tool, requestFor(c.tool));
            window = c.tool == Tool::MidiSetup ? MidiSetupWindow::Existing(MidiService::instance())
                                               : registry->Window(c.tool);
        } else if (c.road == SnapshotsEdit) {
            // A snapshot of the edit buffer, chosen in the window.
            RunningServices().Commands().Run(*MenuCommands::Find(QLatin1String("SnapShotAddSnapshot")));
            registry->Open(Tool::Snapshots);
            snapWindow = shown<SnapWindow>(Tool::Snapshots);
            ASSERT_TRUE(snapWindow);
            snapWindow->Grid().selectRow(snapWindow->Grid().model()->rowCount() - 1);
        }
        ASSERT_TRUE(window && QTest::qWaitForWindowExposed(window)) << "it did not open";
        if (c.before == Maximised) {
            window->showMaximized();
            ASSERT_TRUE(QTest::qWaitFor([&] { return window->isMaximized(); }, WaitMs)) << "it was not maximised";
        }
        // Where the window manager placed it.
        ASSERT_TRUE(WindowManagerCaughtUp(WaitMs) && WindowManagerCaughtUp(WaitMs));
        const QRect place = window->frameGeometry();
        const bool maximised = window->isMaximized();

        ASSERT_NO_FATAL_FAILURE(xdotool({QStringLiteral("windowminimize"), QString::number(window->winId())}));
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->isMinimized() && wmState(*window) == "Iconic"; }, WaitMs))
            << "it was not minimised";
        if (c.before == ClosedMinimised) {
            closeAsWindowManager(window);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !registry->IsOpen(c.tool); }, WaitMs)) << "it did not close";
        }
        switch (c.road) {
        case MenuItem:
            ASSERT_TRUE(Activate(main, WaitMs));
            ASSERT_NO_FATAL_FAILURE(chooseWithThePointer(*main, c.item));
            break;
        case Keys:
            ASSERT_TRUE(Activate(main, WaitMs));
            xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QLatin1String(c.item)});
            break;
        case SnapshotsEdit: {
            ASSERT_TRUE(Activate(snapWindow, WaitMs));
            const QList<QPushButton*> buttons = snapWindow->findChildren<QPushButton*>();
            const auto edit = std::find_if(buttons.cbegin(), buttons.cend(),
                                           [](const QPushButton* b) { return b->text() == QLatin1String("Edit"); });
            ASSERT_NE(edit, buttons.cend());
            clickAt(centreOf(**edit));
            break;
        }
        case SplashEnd: main->TimerIntr.start(); break;
        }

        QString state;
        EXPECT_TRUE(QTest::qWaitFor([&] { return (state = wmState(*window)) == QLatin1String("Normal"); }, WaitMs))
            << "the window manager keeps it " << state.toStdString();
        if (state == QLatin1String("Normal")) {
            EXPECT_TRUE(ActivationArrived(window, WaitMs))
                << "the window manager shows " << activeOnScreen().toStdString() << " active";
            // Over the others once the window manager has done what it was
            // asked (openbox draws the frame growing back out of the task
            // bar meanwhile, which shows the windows anew a few times).
            const auto onTopNow = [&, top = onTop({window->winId()})] {
                return top(stacking()) && WindowManagerCaughtUp(WaitMs) && WindowManagerCaughtUp(WaitMs) &&
                       top(stacking());
            };
            EXPECT_TRUE(QTest::qWaitFor(onTopNow, WaitMs))
                << "it stands under another window; the stacking, bottom first: " << named(stacking()).toStdString();
            EXPECT_FALSE(window->isMinimized());
            EXPECT_EQ(window->isMaximized(), maximised);
            EXPECT_EQ(text(window->frameGeometry()), text(place)) << "it came back elsewhere, or of another size";
        }
        if (c.road == MenuItem && c.tool == Tool::BankManager) screenShot(QStringLiteral("minimised_bank_manager_back"));

        // One left minimised is given back by the window manager, so that
        // the next case starts as the others.
        if (window->isMinimized()) {
            ASSERT_NO_FATAL_FAILURE(xdotool({QStringLiteral("windowactivate"), QString::number(window->winId())}));
            ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isMinimized(); }, WaitMs));
        }
        if (c.tool != Tool::MainWindow) closeAsWindowManager(window);
        if (snapWindow) closeAsWindowManager(snapWindow);
        settle();
        EXPECT_TRUE(c.tool == Tool::MainWindow || !registry->IsOpen(c.tool));
    }
}

}  // namespace
