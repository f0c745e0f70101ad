// Another program destroys a window of the editor on the screen while a box
// of the window's own waits over it (a notice, a question, a file dialog, a
// pop-up menu, a question that waits for nothing), as a tool that destroys
// windows by their id does: the window closes, its box ends unanswered, the
// handler that opened the box never runs on over a window that is gone (the
// sanitizer build finds any use of it), and the main window takes input
// again. The main window, which refuses to close after "No" to the quit
// question, stands again with its box.
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QElapsedTimer>
#include <QMenu>
#include <QMessageBox>
#include <functional>
#include <ostream>

#include "WindowDriving.h"
#include "app/QuitSequence.h"
#include "arp/ArpTemplatesWindow.h"
#include "controls/CommandButton.h"
#include "library/AddToLibrarianWindow.h"
#include "library/BankManagerWindow.h"
#include "midi/MemoryMidiLayer.h"
#include "midi/MidiService.h"
#include "patchmaker/PatchMaker.h"
#include "patchmaker/PatchRowChooser.h"
#include "setupwin/MidiSetupWindow.h"
#include "setupwin/SetupControls.h"
#include "transfer/BankLoaderWindow.h"
#include "transfer/OsUpdateWindow.h"
#include "transfer/ReceiveWindow.h"
#include "transfer/RenameWindow.h"
#include "transfer/SysexSaverWindow.h"
#include "transfer/WriteProgramWindow.h"

namespace {

// A press as the mouse gives it, through the control's window.
void press(QWidget* control) {
    QWidget* window = control->window();
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, control->mapTo(window, control->rect().center()));
}

QPushButton* buttonCaptioned(QWidget& window, const QString& caption) {
    for (QPushButton* b : window.findChildren<QPushButton*>())
        if (b->text() == caption) return b;
    return nullptr;
}

// A window with a box of its own, and what opens the box as the user does.
struct BoxRow {
    const char* name;
    Tool tool;
    std::function<void(QWidget& window, MemoryMidiLayer& midi)> opensItsBox;
    // It refuses to close: it stands again, and so does its box.
    bool standsAgain = false;
};

void PrintTo(const BoxRow& row, std::ostream* out) { *out << row.name; }

const BoxRow rows[] = {
    {"SaverNotice", Tool::SysexSaver,
     [](QWidget& w, MemoryMidiLayer&) { click(static_cast<SysexSaverWindow&>(w).ButClose); }},
    {"BankLoaderNotice", Tool::BankLoader,
     [](QWidget& w, MemoryMidiLayer&) {
         auto& loader = static_cast<BankLoaderWindow&>(w);
         click(loader.PushA[0]);
         click(loader.PushSend);
     }},
    {"WriteProgramNotice", Tool::WriteProgram,
     [](QWidget& w, MemoryMidiLayer& midi) {
         midi.CloseDestination();
         click(static_cast<WriteProgramWindow&>(w).oks);
     }},
    {"RenameNotice", Tool::Rename,
     [](QWidget& w, MemoryMidiLayer& midi) {
         midi.CloseDestination();
         click(static_cast<RenameWindow&>(w).PushButton2);
     }},
    {"BankManagerFileDialog", Tool::BankManager,
     [](QWidget& w, MemoryMidiLayer&) {
         click(static_cast<BankManagerWindow&>(w).Button(QStringLiteral("but_Lib_IMPORT")));
     }},
    {"PhantomBanksQuestion", Tool::PhantomBanks,
     [](QWidget& w, MemoryMidiLayer&) { w.findChild<QAction*>(QStringLiteral("EditNewCollection"))->trigger(); }},
    {"SnapshotsMenu", Tool::Snapshots,
     [](QWidget& w, MemoryMidiLayer&) { click(buttonCaptioned(w, QStringLiteral("File"))); }},
    {"ArpTemplatesMenu", Tool::ArpTemplates,
     [](QWidget& w, MemoryMidiLayer&) { press(static_cast<ArpTemplatesWindow&>(w).ButLoad); }},
    {"AddToLibrarianMenu", Tool::AddToLibrarian,
     [](QWidget& w, MemoryMidiLayer&) { static_cast<AddToLibrarianWindow&>(w).PopCatAP(); }},
    {"PatchMakerMenu", Tool::PatchMaker,
     [](QWidget& w, MemoryMidiLayer&) { static_cast<PatchMaker&>(w).GroupPrgA[0]->Press(0); }},
    {"MidiSetupMenu", Tool::MidiSetup,
     [](QWidget& w, MemoryMidiLayer&) { press(static_cast<MidiSetupWindow&>(w).MChannel); }},
    {"OsUpdateFileDialog", Tool::OsUpdate,
     [](QWidget& w, MemoryMidiLayer&) { click(static_cast<OsUpdateWindow&>(w).PushBut); }},
    {"MainWindowFileDialog", Tool::MainWindow,
     [](QWidget& w, MemoryMidiLayer&) { w.findChild<QAction*>(QStringLiteral("ProgramLoadSingleProgram"))->trigger(); },
     true},
    // No reply comes: the reply time-out's question.
    {"ReceiveQuestion", Tool::ReceiveWindow,
     [](QWidget& w, MemoryMidiLayer&) { click(static_cast<ReceiveWindow&>(w).StartCom); }},
};

bool onScreen(const QWidget* box) { return box && box->isVisible() && box->windowHandle() && box->windowHandle()->isExposed(); }

// The box in front (a modal box or dialog, a pop-up menu) other than the
// window itself, once it is on the screen.
QWidget* boxUp(const QWidget* window) {
    QWidget* box = QApplication::activePopupWidget();
    if (!box) box = QApplication::activeModalWidget();
    if (!box || box == window || !onScreen(box)) return nullptr;
    return box;
}

// Ends the box as if it was answered "Cancel".
void dismiss(QWidget* box) {
    if (auto* dialog = qobject_cast<QDialog*>(box))
        dialog->done(QDialog::Rejected);
    else if (box)
        box->hide();
}

// From the box's own event loop (or the application's, for a box that waits
// in none), once the box is up: the window is destroyed by another program,
// and the quit question that brings on the main window is answered "No".
// Then the box ends with its window, or stands again with it; one that does
// neither is ended here, so that the test goes on.
class DestroyUnderTheBox {
public:
    DestroyUnderTheBox(QWidget* window, bool standsAgain) : m_window(window), m_standsAgain(standsAgain) {
        m_poll.setInterval(10);
        QObject::connect(&m_poll, &QTimer::timeout, [this] { step(); });
        m_poll.start();
    }
    bool Over() const { return destroyed && (!box || !box->isVisible()); }

    QPointer<QWidget> box;
    bool destroyed = false;
    bool outlived = false;   // the box stayed up without its window
    bool stoodAgain = false; // the window and its box stood again

private:
    void step() {
        if (!destroyed) {
            if (!m_window || !(box = boxUp(m_window))) return;
            destroyed = true;
            m_before = m_window->internalWinId();
            m_since.start();
            destroyedByAnotherProgram(m_window);
            return;
        }
        auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (question && question->text() == QuitSteps::QuitQuestion && question->windowHandle()->isExposed())
            click(question->button(QMessageBox::No));
        if (!box || !box->isVisible()) return;
        if (m_standsAgain && m_window && m_window->isVisible() && m_window->internalWinId() != m_before) {
            stoodAgain = true;
            dismiss(box);
        } else if (m_since.hasExpired(WaitMs)) {
            outlived = true;
            dismiss(box);
        }
    }
    QPointer<QWidget> m_window;
    const bool m_standsAgain;
    WId m_before = 0;
    QElapsedTimer m_since;
    QTimer m_poll;
};

class WindowBoxes : public WindowRoads, public testing::WithParamInterface<BoxRow> {
protected:
    QWidget* open(Tool tool) {
        if (tool == Tool::MainWindow) return main;
        registry->OpenFor(tool, requestFor(tool));
        return tool == Tool::MidiSetup ? MidiSetupWindow::Existing(MidiService::instance()) : registry->Window(tool);
    }
};

}  // namespace

TEST_P(WindowBoxes, DestroyedUnderItsOwnBoxTheWindowClosesAndTheEditorTakesInput) {
    const BoxRow& row = GetParam();
    QPointer<QWidget> window = open(row.tool);
    ASSERT_TRUE(window && QTest::qWaitForWindowExposed(window));
    ASSERT_TRUE(Activate(window, WaitMs));
    DestroyUnderTheBox destroy(window, row.standsAgain);
    row.opensItsBox(*window, *memory);
    ASSERT_TRUE(QTest::qWaitFor([&] { return destroy.Over(); }, 2 * WaitMs)) << "no box came up, or it never ended";
    EXPECT_FALSE(destroy.outlived) << "the box outlived its window";
    if (row.standsAgain)
        EXPECT_TRUE(destroy.stoodAgain) << "the window and its box did not stand again";
    else
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window || !window->isVisible(); }, WaitMs)) << "the window is still open";
    settle();
    expectMainWindowTakesInput();
}

INSTANTIATE_TEST_SUITE_P(EveryWindowWithABox, WindowBoxes, testing::ValuesIn(rows),
                         [](const testing::TestParamInfo<BoxRow>& info) { return std::string(info.param.name); });
