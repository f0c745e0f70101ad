// The whole editor (real windows and boxes, an in-memory MIDI layer with the
// instrument plugged in) driven as a user drives it, every key and click
// going through the platform so that a window blocked by a modal one refuses
// them as it does on a screen: a notice can be answered over every tool
// window, every tool window closed as a window manager closes it gives input
// back to the main window, and a modal one blocks it while it is open; the
// questions and notices a window asks are answered by clicking the real box
// while the event loop runs; Return presses the default button where the
// user typed; Ctrl+A adds a snapshot in the main window without touching the
// "Snapshots" window, and is another window's own where that one has the keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <QFileDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTemporaryDir>
#include <QThread>

#include "QStringPrinter.h"
#include "WindowDriving.h"
#include "dialogs/NoticeBox.h"
#include "core/R12Sysex.h"
#include "controls/InstrumentDisplay.h"
#include "library/SysexImport.h"
#include "library/AddToLibrarianWindow.h"
#include "library/BankManagerWindow.h"
#include "midi/MemoryMidiLayer.h"
#include "model/ProgramFields.h"
#include "library/ProgramLibrary.h"
#include "midi/MidiService.h"
#include "setupwin/MidiSetupWindow.h"
#include "shellwin/About.h"
#include "model/R12Module.h"
#include "patchmaker/PatchMaker.h"
#include "phantom/SnapShots.h"
#include "phantom/SnapWindow.h"
#include "protocol/ProtocolService.h"
#include "protocol/SysexExchange.h"
#include "transfer/BankTransfer.h"
#include "transfer/OsUpdateWindow.h"
#include "transfer/ReceiveWindow.h"
#include "transfer/RenameWindow.h"
#include "transfer/WriteProgramWindow.h"
#include "app/LibraryRoot.h"
#include "RunningRoot.h"

TEST_F(WindowRoads, OverEveryToolWindowANoticeIsAnsweredAndAWindowManagersCloseGivesInputBack) {
    int walked = 0;
    for (int t = 0; t < ToolCount; ++t) {
        const Tool tool = Tool(t);
        if (partOfTheMainWindow(tool) || !registry->Exists(tool)) continue;
        SCOPED_TRACE(t);
        registry->OpenFor(tool, requestFor(tool));
        QWidget* window = tool == Tool::MidiSetup ? MidiSetupWindow::Existing(MidiService::instance()) : registry->Window(tool);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        SCOPED_TRACE(window->windowTitle().toStdString());
        // A notice of received MIDI meanwhile stands over the window in use
        // (not over the main window, which would come up over it) and takes
        // its click.
        memory->Deliver(MidiInput::Instrument, QByteArray::fromHex("F0012A0300F7"));
        MessageDialog* notice = App::Notices()->Box();
        ASSERT_TRUE(notice && notice->isVisible());
        EXPECT_EQ(notice->parentWidget(), window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(notice));
        click(notice->cmdOK[1]);
        EXPECT_FALSE(notice->isVisible()) << "the notice took no click";
        QPointer<About> about = qobject_cast<About*>(window);
        const bool closesOnlyThroughOk = about;
        closeAsWindowManager(window);
        settle();
        if (closesOnlyThroughOk) {
            ASSERT_TRUE(about && registry->IsOpen(tool)) << "closed without its OK";
            click(about->QorBut1);
            settle();
        }
        EXPECT_FALSE(registry->IsOpen(tool));
        expectMainWindowTakesInput();
        ++walked;
    }
    EXPECT_GT(walked, 20);  // the editor's tool windows were there to walk
}

// The OS update asks before it sends: its question stands over the sending
// window, and a click on "&OK" starts the update, on "&NO" nothing.
TEST_F(WindowRoads, TheOsUpdatesQuestionIsAnsweredByAClick) {
    QTemporaryDir dir;
    const QString path = dir.filePath("os.syx");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray os = QByteArray::fromHex("F0012A7F0102F7");
    file.write(os);
    file.close();
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "OK" : "NO");
        // The main window's request after its activation is out before the
        // update holds the port.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !main->Timer1.isActive(); }, WaitMs));
        memory->sent.clear();
        registry->Open(Tool::OsUpdate);
        auto* up = shown<OsUpdateWindow>(Tool::OsUpdate);
        ASSERT_NE(up, nullptr);
        up->Load(path);
        QPointer<OsSendWindow> send = up->Sender();
        ASSERT_TRUE(send && QTest::qWaitForWindowExposed(send));
        click(send->StartCom);
        NoticeBox* notices = App::Notices();
        ASSERT_TRUE(QTest::qWaitFor([&] { return notices->QuestionBox() && notices->QuestionBox()->isVisible(); }, WaitMs));
        const QPointer<MessageDialog> question = notices->QuestionBox();
        EXPECT_EQ(question->parentWidget(), send.data());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(question));
        click(question->cmdOK[yes ? 1 : 2]);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !question || !question->isVisible(); }, WaitMs))
            << "the question took no click";
        if (!yes) {
            EXPECT_TRUE(send->StartCom->isEnabled());
            click(send->PushButton1);  // Cancel: both windows close
            settle();
            EXPECT_FALSE(registry->IsOpen(Tool::OsUpdate));
            expectMainWindowTakesInput();
            continue;
        }
        EXPECT_EQ(send->Stat->text(), OsSendWindow::SendingText);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !memory->sent.isEmpty() && memory->sent.last().bytes == os; }, WaitMs))
            << "the update was not sent";
    }
}

// "Check connection." over a dialog that could not send: the name typed
// over the one shown (the field has the keyboard, its text selected), OK,
// and the box stands over the dialog and takes the click; the dialog stays
// (the rename with the name typed; the write fills itself anew when it is
// active again), and once it is closed the main window takes input again.
TEST_F(WindowRoads, CheckConnectionUnderWriteAndRenameIsAnsweredByAClick) {
    // The instrument unplugged, its ports gone: nothing can be written. (A
    // destination merely closed while its port stays would be connected
    // again by the port search, a second after the start.)
    memory->DropPort(memory->DestinationName());
    ASSERT_TRUE(memory->DestinationName().isEmpty() && memory->destinations.isEmpty());
    struct Case {
        Tool tool;
        std::function<QPushButton*(QWidget*)> ok;
        std::function<QLineEdit*(QWidget*)> name;
        bool keepsTheName;
    } const cases[] = {
        {Tool::WriteProgram, [](QWidget* w) { return static_cast<WriteProgramWindow*>(w)->oks; },
         [](QWidget* w) { return static_cast<WriteProgramWindow*>(w)->sper; }, false},
        {Tool::Rename, [](QWidget* w) { return static_cast<RenameWindow*>(w)->PushButton2; },
         [](QWidget* w) { return static_cast<RenameWindow*>(w)->EText; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.tool));
        registry->OpenFor(c.tool, requestFor(c.tool));
        QPointer<QWidget> dialog = shown<QWidget>(c.tool);
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->isActiveWindow(); }, WaitMs));
        type(dialog, "NEW NAME");
        EXPECT_EQ(c.name(dialog)->text(), "NEW NAME");
        BoxAnswer answer(QStringLiteral("Check connection."), 1);
        click(c.ok(dialog));
        EXPECT_TRUE(QTest::qWaitFor([&] { return answer.answered; }, WaitMs)) << "the box took no click";
        EXPECT_EQ(answer.parent, dialog.data()) << "the box does not stand over the dialog that asked";
        EXPECT_TRUE(answer.modal);
        ASSERT_TRUE(dialog && dialog->isVisible()) << "nothing was written: the dialog stays";
        if (c.keepsTheName) {
            EXPECT_EQ(c.name(dialog)->text(), "NEW NAME");
        }
        EXPECT_EQ(QApplication::activeModalWidget(), dialog.data());
        closeAsWindowManager(dialog);
        settle();
        expectMainWindowTakesInput();
    }
}

// Another program destroys a window of the editor on the screen (a tool that
// destroys windows by their id; the window manager asks them to close): a
// tool window closes as the window manager closes it, a modal one giving
// input back, and a kept one opens again in a new window; a notice box, which
// closes only through its buttons, stands again in a new window, answerable.
TEST_F(WindowRoads, AWindowAnotherProgramDestroysClosesOrStandsAgain) {
    for (const Tool tool : {Tool::WriteProgram, Tool::PianoWindow}) {
        SCOPED_TRACE(int(tool));
        registry->Open(tool);
        QPointer<QWidget> window = shown<QWidget>(tool);
        ASSERT_TRUE(window);
        const WId before = window->winId();
        destroyedByAnotherProgram(window);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !registry->IsOpen(tool); }, WaitMs)) << "the window is still open";
        settle();
        expectMainWindowTakesInput();
        registry->Open(tool);
        window = shown<QWidget>(tool);
        ASSERT_TRUE(window) << "the window does not open again";
        EXPECT_NE(window->winId(), before) << "opened again in the window that was destroyed";
        registry->Close(tool);
        settle();
    }
    memory->Deliver(MidiInput::Instrument, QByteArray::fromHex("F0012A0300F7"));
    QPointer<MessageDialog> notice = App::Notices()->Box();
    ASSERT_TRUE(notice && QTest::qWaitForWindowExposed(notice));
    const WId before = notice->winId();
    destroyedByAnotherProgram(notice);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return notice && notice->isVisible() && notice->internalWinId() != before && notice->windowHandle()->isExposed(); },
        WaitMs))
        << "the notice does not stand again";
    ASSERT_TRUE(notice);
    click(notice->cmdOK[1]);
    EXPECT_FALSE(notice->isVisible()) << "the notice took no click";
    expectMainWindowTakesInput();
}

// The question that follows a file dialog stands over the window that asked
// for the file, which the window system makes active again only a moment
// later; over the main window it would bring that window up over the asker.
TEST_F(WindowRoads, TheQuestionAfterAFileDialogStandsOverTheWindowThatAsked) {
    QTemporaryDir dir;
    const QString path = dir.filePath("two programs.syx");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray image(R12Sysex::ImageSize, 0);
    file.write(R12Sysex::BuildProgramDump(image, 0, 0) + R12Sysex::BuildProgramDump(image, 0, 1));
    file.close();
    registry->Open(Tool::BankManager);
    auto* manager = shown<BankManagerWindow>(Tool::BankManager);
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return manager->isActiveWindow(); }, WaitMs));
    // The file named in the dialog, from its event loop.
    QTimer dialogAnswer;
    dialogAnswer.setInterval(10);
    QObject::connect(&dialogAnswer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->windowHandle() || !dialog->windowHandle()->isExposed()) return;
        dialogAnswer.stop();
        QLineEdit* name = dialog->findChild<QLineEdit*>();
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
    });
    dialogAnswer.start();
    BoxAnswer answer(SysexImport::Question, 0);
    click(manager->Button(QStringLiteral("but_Lib_IMPORT")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.answered; }, WaitMs)) << "no question was answered";
    EXPECT_EQ(answer.parent, manager) << "the question does not stand over the window that asked";
    registry->Close(Tool::BankManager);
    settle();
    expectMainWindowTakesInput();
}

// The instrument's port refuses every message: the request the write window
// sends at each activation is refused. That is told once, in a box that
// waits in no event loop of its own; once it is answered the window is
// active again and asks again, refused again, and no box comes back.
TEST_F(WindowRoads, APortThatRefusesIsToldOnceInABoxThatDoesNotWait) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return !main->Timer1.isActive(); }, WaitMs));
    memory->failSends = true;
    const QString text =
        QStringLiteral("Not all MIDI data could be sent: 0 of 5 bytes went out; the last 5 bytes were not sent.");
    // Every such box is answered as it comes; noted: how many, and the
    // deepest event loop one was shown in (the test runs in none).
    int boxes = 0, deepestLoop = 0;
    qsizetype refusedWhenAnswered = 0;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        MessageDialog* box = boxShowing(text);
        if (!box || !box->windowHandle() || !box->windowHandle()->isExposed()) return;
        ++boxes;
        deepestLoop = std::max(deepestLoop, QThread::currentThread()->loopLevel());
        refusedWhenAnswered = memory->refused.size();
        click(box->cmdOK[1]);
    });
    poll.start();
    registry->Open(Tool::WriteProgram);
    QPointer<QWidget> write = registry->Window(Tool::WriteProgram);
    ASSERT_TRUE(write);
    ASSERT_TRUE(QTest::qWaitFor([&] { return boxes > 0; }, WaitMs)) << "the refusal was not told";
    // The window below given the focus back, as a window manager gives it.
    write->activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return memory->refused.size() > refusedWhenAnswered && write->isActiveWindow(); },
                                WaitMs))
        << "the window did not ask again once the box was answered";
    settle();
    EXPECT_EQ(boxes, 1) << "the refusal was told again at each activation";
    EXPECT_EQ(deepestLoop, 0) << "the box waited in an event loop of its own";
    closeAsWindowManager(write);
    settle();
    memory->failSends = false;
    poll.stop();
    expectMainWindowTakesInput();
}

// "Add To Librarian:" opens with the name to type over, and Return adds the
// program under the name typed.
TEST_F(WindowRoads, AddToLibrarianTakesATypedNameAndReturn) {
    ProgramLibrary& library = RunningServices().Library().Library();
    library.ClearAll();
    ProgramFields program(Model::Current().Edit().Program());
    program.SetNameA("Glass Pad");
    program.SetCat(7);
    registry->OpenFor(Tool::AddToLibrarian, ToolRequest{.subject = program.Image()});
    auto* add = shown<AddToLibrarianWindow>(Tool::AddToLibrarian);
    ASSERT_NE(add, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return add->isActiveWindow(); }, WaitMs));
    EXPECT_EQ(add->EText()->selectedText(), "Glass Pad");
    type(add, "Warm Bells");
    key(add, Qt::Key_Return);
    settle();
    ASSERT_EQ(library.getCatSize(7), 1);
    EXPECT_EQ(library.get_Name(7, 0), "Warm Bells          ");
    EXPECT_FALSE(registry->IsOpen(Tool::AddToLibrarian));
}

// Without a program asked for, it opens for the edit buffer; an edit buffer
// holding no program gives a blank name, never its zero bytes.
TEST_F(WindowRoads, AddToLibrarianForAnEditBufferWithoutAProgramOffersABlankName) {
    Model::Current().Edit().Clear();
    registry->OpenFor(Tool::AddToLibrarian, ToolRequest{});
    auto* add = shown<AddToLibrarianWindow>(Tool::AddToLibrarian);
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->Copy().Name(), QByteArray(20, ' '));
    EXPECT_TRUE(add->EText()->text().isEmpty());
}

// "Receive": Return presses Start, and the first request goes out. The
// editor's own requests may go out around it (the port search's probe, a
// second after the start, falls due while the key is handled when the start
// was slow): the Receive's is the first program request sent since the key.
TEST_F(WindowRoads, ReturnStartsTheReceive) {
    auto* receive = shownReceive(2);
    ASSERT_NE(receive, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return receive->isActiveWindow(); }, WaitMs));
    memory->sent.clear();
    key(receive, Qt::Key_Return);
    EXPECT_EQ(receive->Stat->text(), "Requesting Program Bank U2");
    const auto& sent = memory->sent;
    const auto first = std::find_if(sent.cbegin(), sent.cend(), [](const MemoryMidiLayer::Sent& s) {
        return R12Sysex::CommandOf(s.bytes) == quint8(R12Sysex::Command::ProgramRequest);
    });
    ASSERT_TRUE(first != sent.cend()) << "no program was asked for";
    EXPECT_EQ(first->bytes, QByteArray::fromHex("F0012A050100F7"));
}

// Every window that is modal blocks the editor's other windows while it is
// open: it is the modal window in front, and a click on the main window's
// BANKS (through the main window, as the mouse gives it) leaves the voice
// editor's page as it was; once it is closed the main window takes input.
TEST_F(WindowRoads, AModalWindowKeepsTheClicksOffTheMainWindow) {
    const Tool modal[] = {Tool::ReceiveWindow, Tool::TransmitQueue, Tool::Transmit,      Tool::SendWindow,
                          Tool::WriteProgram,  Tool::Rename,        Tool::LibrarySearch, Tool::OsUpdate};
    for (const Tool tool : modal) {
        SCOPED_TRACE(int(tool));
        main->OrganizeEdit(ViewSwitch::Voice);
        registry->OpenFor(tool, requestFor(tool));
        const QPointer<QWidget> window = shown<QWidget>(tool);
        ASSERT_TRUE(window);
        SCOPED_TRACE(window->windowTitle().toStdString());
        EXPECT_EQ(QApplication::activeModalWidget(), window.data());
        click(main->DSPL->ParamBar->BUTB);
        EXPECT_EQ(main->Display_Type(), ViewSwitch::Voice) << "the click on BANKS reached the main window";
        closeAsWindowManager(window);
        settle();
        EXPECT_FALSE(registry->IsOpen(tool));
        expectMainWindowTakesInput();
    }
}

// While the "Receive" window is open the instrument's playlists arrive over
// edits not sent, and while their question stands over the main window a
// Receive's request gets no reply: the time-out's question stands over the
// "Receive" window beside the first, which nobody answers for the user. Each
// takes the click on its own box, in either order: OK takes the instrument's
// playlists, Cancel ends the run.
TEST_F(WindowRoads, ThePlaylistsQuestionAndTheReceivesTimeOutBothStandUntilClicked) {
    const QString playlistsText = ProtocolService::PlayListQuestionText();
    const QString againText = BankTransfer::TimeoutQuestion;
    for (const bool receiveFirst : {false, true}) {
        SCOPED_TRACE(receiveFirst ? "the Receive's answered first" : "the playlists' answered first");
        auto* receive = shownReceive(2);
        ASSERT_NE(receive, nullptr);
        ASSERT_TRUE(DeliverPlaylistsOverAnEdit(*memory));
        const QPointer<MessageDialog> playlists = boxShowing(playlistsText);
        ASSERT_TRUE(playlists);
        EXPECT_EQ(playlists->parentWidget(), main);

        click(receive->StartCom);
        ASSERT_TRUE(QTest::qWaitFor([&] { return boxShowing(againText) != nullptr; }, WaitMs)) << "no time-out question";
        const QPointer<MessageDialog> again = boxShowing(againText);
        EXPECT_EQ(again->parentWidget(), receive);
        EXPECT_TRUE(ProtocolService::Current()->PlayListsHeld()) << "the instrument's playlists were let go";
        EXPECT_EQ(R12Module::PLAY_LIST[0].BankAt(0), 3);
        ASSERT_TRUE(playlists && playlists->isVisible()) << "the playlists' question went unanswered";
        EXPECT_EQ(boxShowing(playlistsText), playlists.data());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(playlists));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(again));

        const auto answerPlaylists = [&] {
            click(playlists->cmdOK[1]);  // OK
            EXPECT_TRUE(QTest::qWaitFor([&] { return !playlists || !playlists->isVisible(); }, WaitMs))
                << "the playlists' question took no click";
            EXPECT_EQ(R12Module::PLAY_LIST[0].BankAt(0), 1);
            EXPECT_EQ(R12Module::PLAY_LIST[0].ProgramAt(0), 2);
        };
        const auto answerReceive = [&] {
            click(again->cmdOK[0]);  // Cancel
            EXPECT_TRUE(QTest::qWaitFor([&] { return !again || !again->isVisible(); }, WaitMs))
                << "the time-out's question took no click";
            EXPECT_EQ(receive->Stat->text(), "U2: nothing received");
        };
        if (receiveFirst) {
            answerReceive();
            EXPECT_TRUE(playlists && playlists->isVisible());
            answerPlaylists();
        } else {
            answerPlaylists();
            EXPECT_TRUE(again && again->isVisible());
            answerReceive();
        }
        closeAsWindowManager(receive);
        settle();
        EXPECT_FALSE(registry->IsOpen(Tool::ReceiveWindow));
    }
    expectMainWindowTakesInput();
}

namespace {

// A menu of a window's bar opened as the mouse opens it: a click on its
// title, through the window. The menu, shown or not.
QMenu* clickMenuTitle(QMainWindow* window, const char* menuName) {
    QMenuBar* bar = window->menuBar();
    auto* menu = bar->findChild<QMenu*>(QString::fromLatin1(menuName));
    if (!menu) return nullptr;
    const QPoint title = bar->actionGeometry(menu->menuAction()).center();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, bar->mapTo(window, title));
    return menu;
}

// An item of a window's bar chosen as the mouse chooses it: its menu's title,
// then the item in the menu.
void chooseFromBar(QMainWindow* window, const char* menuName, const char* itemName) {
    QMenu* menu = clickMenuTitle(window, menuName);
    ASSERT_NE(menu, nullptr) << menuName;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu)) << menuName << " did not open";
    QAction* item = menu->findChild<QAction*>(QString::fromLatin1(itemName));
    ASSERT_NE(item, nullptr) << itemName;
    QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {}, menu->actionGeometry(item).center());
}

}  // namespace

// The About of the bank manager's Help menu blocks the bank manager (a click
// on its "Bank" menu goes nowhere) until its "OK"; the window manager's close
// and Escape leave it standing. The main window's About blocks nothing.
TEST_F(WindowRoads, TheBankManagersAboutBlocksItUntilOkTheMainWindowsDoesNot) {
    registry->Open(Tool::BankManager);
    auto* manager = shown<BankManagerWindow>(Tool::BankManager);
    ASSERT_NE(manager, nullptr);
    auto bankMenuOpens = [&] {
        QMenu* bank = clickMenuTitle(manager, "FileMenu");
        const bool opened = bank && bank->isVisible();
        if (opened) bank->close();
        return opened;
    };
    ASSERT_TRUE(bankMenuOpens());

    chooseFromBar(main, "HelpMenu", "AppleAbout");
    auto* about = shown<About>(Tool::About);
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(bankMenuOpens()) << "the main window's About blocks the bank manager";

    // Chosen again from the bank manager, the About standing beside blocks.
    ASSERT_TRUE(Activate(manager, WaitMs));
    chooseFromBar(manager, "HelpMenu", "Help_About");
    ASSERT_EQ(shown<About>(Tool::About), about) << "a second About";
    EXPECT_EQ(QApplication::activeModalWidget(), about);
    EXPECT_FALSE(bankMenuOpens()) << "the bank manager took a click over its About";
    closeAsWindowManager(about);
    key(about, Qt::Key_Escape);
    settle();
    ASSERT_TRUE(registry->IsOpen(Tool::About)) << "closed without its OK";
    EXPECT_FALSE(bankMenuOpens());

    QPointer<About> gone = about;
    click(about->QorBut1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return gone.isNull(); }, WaitMs)) << "OK left it open";
    EXPECT_TRUE(bankMenuOpens()) << "the bank manager takes no click after OK";
    expectMainWindowTakesInput();
}

// The instrument-style display of the main window and the patch maker's
// take a click alike: the press, and its release wherever it happens (on the
// display, or outside it over another control), open the "Rename" window for
// the edit buffer with the edit buffer's name.
TEST_F(WindowRoads, AClickOnEitherDisplayRenamesTheEditBuffer) {
    ProgramFields(Model::Current().Edit().Program()).SetNameA("Display Road");
    struct Road {
        const char* what;
        Tool window;
        bool releasedOutside;
    };
    const Road roads[] = {{"the main window's display", Tool::MainWindow, false},
                          {"the main window's display, released outside it", Tool::MainWindow, true},
                          {"the patch maker's display", Tool::PatchMaker, false},
                          {"the patch maker's display, released outside it", Tool::PatchMaker, true}};
    for (const Road& road : roads) {
        SCOPED_TRACE(road.what);
        QWidget* window = main;
        InstrumentDisplay* display = main->DSPL->OLED;
        if (road.window == Tool::PatchMaker) {
            registry->Open(Tool::PatchMaker);
            auto* maker = shown<PatchMaker>(Tool::PatchMaker);
            ASSERT_NE(maker, nullptr);
            window = maker;
            display = maker->OLED;
        }
        const QPoint on = display->mapTo(window, display->rect().center());
        const QPoint off = display->mapTo(window, QPoint(display->width() + 40, display->height() + 40));
        ASSERT_TRUE(window->rect().contains(off));
        QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, on);
        EXPECT_FALSE(registry->IsOpen(Tool::Rename)) << "opened by the press";
        QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, road.releasedOutside ? off : on);
        if (auto* rename = shown<RenameWindow>(Tool::Rename)) {
            EXPECT_EQ(rename->Kind(), "ED");
            EXPECT_EQ(rename->EText->text(), "Display Road");
            closeAsWindowManager(rename);
        } else {
            ADD_FAILURE() << "no Rename window";
        }
        if (road.window == Tool::PatchMaker) closeAsWindowManager(window);
        settle();
        EXPECT_FALSE(registry->IsOpen(Tool::Rename));
    }
}

namespace {
// Counts the times Qt tells a window it was shown or brought up over the
// others.
class ShownOrRaised final : public QObject {
public:
    explicit ShownOrRaised(QWidget* window) {
        if (window) window->installEventFilter(this);
    }
    int shown = 0;
    int raised = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) ++shown;
        if (event->type() == QEvent::ZOrderChange) ++raised;
        return false;
    }
};
}  // namespace

// "Add Snapshot" is Ctrl+A in the main window: it only appends the edit
// buffer to the snapshots. The "Snapshots" window, never opened, shown
// beside the main window, hidden, or shown under it, stays as it was: not
// made, shown, brought up or given the keys. The main window keeps them, its
// focus on the same control, so a second Ctrl+A adds a second snapshot. A
// shown window lists the new rows at once, a hidden one when it shows again,
// one never opened at its first opening.
TEST_F(WindowRoads, CtrlAAddsTheEditBufferToTheSnapshotsAndLeavesTheirWindowAsItWas) {
    SnapShots& snaps = RunningServices().Snaps();
    ProgramFields(Model::Current().Edit().Program()).SetNameA("Snap Road");
    enum class Before { NeverOpened, Shown, Hidden, UnderTheMainWindow };
    const std::pair<const char*, Before> cases[] = {
        // First: the window is made at its first opening, and stays.
        {"never opened", Before::NeverOpened},
        {"shown", Before::Shown},
        {"hidden", Before::Hidden},
        {"shown under the main window", Before::UnderTheMainWindow},
    };
    for (const auto& [what, before] : cases) {
        SCOPED_TRACE(what);
        if (before != Before::NeverOpened) {
            registry->Open(Tool::Snapshots);
            ASSERT_NE(shown<SnapWindow>(Tool::Snapshots), nullptr);
        }
        const QPointer<SnapWindow> window = qobject_cast<SnapWindow*>(registry->Window(Tool::Snapshots));
        if (before == Before::Hidden) closeAsWindowManager(window);
        ASSERT_TRUE(Activate(main, WaitMs));
        if (before == Before::UnderTheMainWindow) main->raise();
        const bool visible = window && window->isVisible();
        QWidget* const focus = QApplication::focusWidget();
        ShownOrRaised told(window);
        const int count = snaps.Count();

        key(main, Qt::Key_A, Qt::ControlModifier);
        key(main, Qt::Key_A, Qt::ControlModifier);
        // What the keys asked of the window system arrives.
        QCoreApplication::processEvents();
        settle();

        EXPECT_EQ(snaps.Count(), count + 2) << "two Ctrl+A did not add two snapshots";
        EXPECT_EQ(registry->Window(Tool::Snapshots), window.data()) << "the window was made (or made anew)";
        if (window) {
            EXPECT_EQ(window->isVisible(), visible);
        }
        EXPECT_EQ(told.shown, 0) << "the window was shown";
        EXPECT_EQ(told.raised, 0) << "the window was brought up";
        EXPECT_EQ(QApplication::activeWindow(), main) << "the main window lost the keys";
        EXPECT_EQ(QApplication::focusWidget(), focus) << "the focus moved";

        // Where the window shows (now, again, or for the first time) its
        // last two rows are the two snapshots.
        if (!visible) registry->Open(Tool::Snapshots);
        auto* const grid = shown<SnapWindow>(Tool::Snapshots);
        ASSERT_NE(grid, nullptr);
        const QAbstractItemModel& rows = *grid->Grid().model();
        EXPECT_EQ(rows.rowCount(), count + 2);
        for (int row = count; row < rows.rowCount(); ++row) {
            EXPECT_EQ(rows.index(row, SnapShots::NumberColumn).data().toString(), QString::number(row + 1));
            EXPECT_EQ(rows.index(row, SnapShots::NameColumn).data().toString().trimmed(), "Snap Road");
        }
    }
}

// Ctrl+A typed where another window of the editor has the keys does what
// that window does with it, and adds no snapshot: in "Snapshots" the key
// goes to the computer keyboard; in "Phantom Banks" it is that window's "Add
// Current Program", which asks the instrument for its edit buffer for the
// bank shown. The window keeps the keys.
TEST_F(WindowRoads, CtrlAInAnotherWindowIsThatWindowsOwn) {
    SnapShots& snaps = RunningServices().Snaps();
    for (const Tool tool : {Tool::Snapshots, Tool::PhantomBanks}) {
        SCOPED_TRACE(int(tool));
        registry->Open(tool);
        QWidget* const window = shown<QWidget>(tool);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(ActivationArrived(window, WaitMs));
        const int count = snaps.Count();
        key(window, Qt::Key_A, Qt::ControlModifier);
        QCoreApplication::processEvents();
        settle();
        EXPECT_EQ(snaps.Count(), count) << "a snapshot was added";
        EXPECT_EQ(QApplication::activeWindow(), window) << "the window lost the keys";
        EXPECT_EQ(SysexExchange::WaitingForPhantom(), tool == Tool::PhantomBanks);
        // Answered, as far as the editor knows: no "Check connection." later.
        SysexExchange::WaitingForPhantom() = false;
        closeAsWindowManager(window);
        settle();
    }
}
