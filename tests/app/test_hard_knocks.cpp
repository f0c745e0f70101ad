// The whole editor (real message boxes, an in-memory MIDI layer with the
// instrument plugged in) under what a user or an attacker does to it: a
// flood of junk on the MIDI input, a close during the splash, a received
// playlist dump over edits not sent.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <random>

#include "SimInstrument.h"
#include "WindowActivation.h"
#include "WholeEditor.h"
#include "app/QuitSequence.h"
#include "app/Startup.h"
#include "core/PreferencesFolder.h"
#include "dialogs/MessageDialog.h"
#include "dialogs/NoticeBox.h"
#include "mainwin/EditorWindow.h"
#include "midi/MidiAccess.h"
#include "midi/MidiClient.h"
#include "midi/MemoryMidiLayer.h"
#include "midi/MidiService.h"
#include "model/ModelAccess.h"
#include "model/R12Module.h"
#include "protocol/FileServices.h"
#include "shellwin/SplashOverlay.h"

namespace {

class HardKnocks : public WholeEditor {
protected:
    // Runs the loop until done() or the time is up; a box that waits for an
    // answer meanwhile (one that runs an event loop of its own) is counted
    // and closed, so that a fault never hangs the test.
    void runUntil(const std::function<bool()>& done, int ms) {
        QEventLoop loop;
        QTimer check;
        check.setInterval(5);
        QObject::connect(&check, &QTimer::timeout, &loop, [&] {
            const int level = QThread::currentThread()->loopLevel();
            deepest = std::max(deepest, level);
            if (QWidget* modal = QApplication::activeModalWidget(); modal && level > 1) {
                ++waitingBoxes;
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->done(QDialog::Accepted);
                else
                    modal->close();
            }
            if (done()) loop.quit();
        });
        check.start();
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    }

    int waitingBoxes = 0;
    int deepest = 0;  // the deepest event loop seen
};

// Junk of every kind a port may carry: short dumps, random sysex, dumps cut
// by a status byte, and controllers by the ten thousand.
QList<QByteArray> junk() {
    std::mt19937 rng(21);
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    QList<QByteArray> out;
    for (int i = 0; i < 100; ++i) {
        QByteArray m = QByteArray::fromHex("F0012A") + char(pick(2, 3));
        while (m.size() < pick(5, 14)) m += char(pick(0, 127));
        out << m + char(0xF7);
    }
    for (int i = 0; i < 300; ++i) {
        QByteArray m(1, char(0xF0));
        const int n = pick(1, 2000);
        for (int k = 0; k < n; ++k) m += char(pick(0, 127));
        out << m + char(0xF7);
    }
    for (int i = 0; i < 100; ++i) {
        QByteArray m = QByteArray::fromHex("F0012A02");
        const int n = pick(10, 1100);
        for (int k = 0; k < n; ++k) m += char(pick(0, 127));
        out << m + char(0xB0) + char(pick(0, 127)) + char(pick(0, 127));
    }
    for (int i = 0; i < 10000; ++i) out << QByteArray(1, char(0xB0)) + char(pick(0, 127)) + char(pick(0, 127));
    std::shuffle(out.begin(), out.end(), rng);
    return out;
}

int g_logged = 0;
void countLines(QtMsgType, const QMessageLogContext&, const QString&) { ++g_logged; }

}  // namespace

// Nothing on the road of received MIDI opens an event loop of its own: the
// short-dump notices go to a box that does not wait, the log stays small,
// and a real dump after the flood is taken as ever.
TEST_F(HardKnocks, AFloodOfJunkNeverNestsTheEventLoopAndARealDumpStillLands) {
    EditorWindow* window = App::OpenMainWindow();
    const QList<QByteArray> messages = junk();
    int next = 0;
    g_logged = 0;
    const QtMessageHandler previous = qInstallMessageHandler(countLines);
    QTimer feeder;
    feeder.setInterval(0);
    QObject::connect(&feeder, &QTimer::timeout, [&] {
        deepest = std::max(deepest, QThread::currentThread()->loopLevel());
        for (int k = 0; k < 250 && next < messages.size(); ++k) memory->Deliver(MidiInput::Instrument, messages[next++]);
    });
    feeder.start();
    runUntil([&] { return next >= messages.size(); }, 120000);
    feeder.stop();
    qInstallMessageHandler(previous);
    ASSERT_EQ(next, messages.size());
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(waitingBoxes, 0);
    EXPECT_LT(g_logged, 300) << "lines logged for " << messages.size() << " junk messages";

    // The notices are there, one shown and the rest counted, in a box over
    // the main window that the editor goes on working behind.
    NoticeBox* notices = App::Notices();
    ASSERT_NE(notices, nullptr);
    ASSERT_NE(notices->Box(), nullptr);
    EXPECT_TRUE(notices->Box()->isVisible());
    EXPECT_EQ(notices->Box()->parentWidget(), window);
    EXPECT_TRUE(notices->Shown().startsWith("PROGRAM EDIT BUFFER DUMP len:( "));
    EXPECT_GT(notices->Waiting(), 0);

    const QByteArray image = SimInstrument::makeImage(77, "AFTER THE FLOOD");
    memory->Deliver(MidiInput::Instrument, SimInstrument::editBufferDump(image));
    EXPECT_EQ(ModelAccess::EditedProgram()->ToByteArray(), image);
}

// A close in the first seconds asks the quit question over the main window;
// the splash's end brings the window up but leaves the question in front.
TEST_F(HardKnocks, TheQuitQuestionStaysInFrontOfTheMainWindowAtTheSplashsEnd) {
    EditorWindow* window = App::OpenMainWindow();
    QApplication::processEvents();
    QWidget* question = nullptr;
    QWidget* parent = nullptr;
    QWidget* activeAfterSplash = nullptr;
    QTimer::singleShot(0, [&] {
        question = QApplication::activeModalWidget();
        if (!question) return;
        parent = question->parentWidget();
        emit window->IntroPanel->showMainWindow();  // the splash ends now
        QApplication::processEvents();
        activeAfterSplash = QApplication::activeWindow();
        // No: the editor goes on.
        if (auto* box = qobject_cast<QMessageBox*>(question)) box->button(QMessageBox::No)->click();
    });
    window->close();
    ASSERT_NE(question, nullptr) << "no quit question";
    EXPECT_EQ(parent, window);
    EXPECT_EQ(activeAfterSplash, question);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(App::Quited());
}

// The instrument's playlists arrive over edits not sent: the question waits
// for no answer, and NO keeps ours.
TEST_F(HardKnocks, ReceivedPlaylistsOverEditsNotSentAskWithoutWaiting) {
    for (auto& list : R12Module::PLAY_LIST) list.InitializeMe();
    ASSERT_TRUE(R12Module::PLAY_LIST[0].ChangeBnPr(0, 3, 33));
    QByteArray data(320, '\0');
    data[0] = 0x01;
    data[1] = 0x02;
    EditorWindow* window = App::OpenMainWindow();
    // Asked over the main window; the delivery is over before the answer.
    memory->Deliver(MidiInput::Instrument, QByteArray::fromHex("F0012A5C") + data + char(0xF7));
    NoticeBox* notices = App::Notices();
    ASSERT_TRUE(notices && notices->QuestionBox());
    EXPECT_TRUE(notices->QuestionBox()->isVisible());
    EXPECT_EQ(notices->QuestionBox()->parentWidget(), window);
    EXPECT_EQ(notices->QuestionBox()->Label->text(), "Replace the playlists edited here with the instrument's?");
    notices->QuestionBox()->cmdOK[2]->click();  // NO
    EXPECT_EQ(R12Module::PLAY_LIST[0].BankAt(0), 3);
    EXPECT_EQ(R12Module::PLAY_LIST[0].ProgramAt(0), 33);

    memory->Deliver(MidiInput::Instrument, QByteArray::fromHex("F0012A5C") + data + char(0xF7));
    notices->QuestionBox()->cmdOK[1]->click();  // OK
    EXPECT_EQ(R12Module::PLAY_LIST[0].BankAt(0), 1);
    EXPECT_EQ(R12Module::PLAY_LIST[0].ProgramAt(0), 2);
}

// The same question answered with the keys, each to the control that has the
// focus: Tab brings the focus from OK to NO, and Return answers NO, the
// playlists edited here stay; Return alone answers OK.
TEST_F(HardKnocks, TheKeysAnswerThePlaylistsQuestionByTheButtonThatShowsTheFocus) {
    struct Case {
        const char* what;
        QList<Qt::Key> keys;
        int bank;  // of the first entry then: 3 ours, 1 the instrument's
    };
    const Case cases[] = {
        {"Tab to NO, Return", {Qt::Key_Tab, Qt::Key_Return}, 3},
        {"Return on OK", {Qt::Key_Return}, 1},
    };
    // The playlists come while the musician works in the main window (no
    // splash over it).
    EditorWindow* window = App::OpenMainWindow();
    window->TimerIntr.stop();
    ASSERT_TRUE(Activate(window));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(DeliverPlaylistsOverAnEdit(*memory));
        const QPointer<MessageDialog> question = App::Notices()->QuestionBox();
        // Active as the editor sees it, the window that takes the keys: Qt
        // calls a box active as soon as the window it stands over is.
        ASSERT_TRUE(question && ActivationArrived(question));
        for (const Qt::Key key : c.keys) QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_FALSE(question && question->isVisible()) << "the keys left the question open";
        EXPECT_EQ(R12Module::PLAY_LIST[0].BankAt(0), c.bank);
    }
}
