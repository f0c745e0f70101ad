// Keys typed in the editor's windows play the computer keyboard: in the main
// window and in every tool window the registry makes but the dialogs that
// keep their keys, a note key that reaches the window sounds one note
// (auto-repeat adds none) and its release ends it; in every window a text
// field keeps its letters and plays nothing; a key typed in a pane inside the
// main window is played once, not once for every widget it passes through.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <set>

#include "Patience.h"
#include "WholeEditor.h"
#include "app/Startup.h"
#include "app/ToolRegistry.h"
#include "browser/BankColumns.h"
#include "browser/BrowserPane.h"
#include "mainwin/EditorWindow.h"
#include "midi/KeyPianoState.h"
#include "RunningRoot.h"

namespace {

constexpr int WaitMs = Patient(5000);

// The tool windows whose keys play no notes: the transfer windows, the
// dialogs and "Split Point".
const std::set<Tool> KeepTheirKeys = {Tool::Rename,     Tool::SendWindow,    Tool::ReceiveWindow, Tool::Transmit,
                                      Tool::TransmitQueue, Tool::LibrarySearch, Tool::SplitPoint,  Tool::Preferences,
                                      Tool::About,      Tool::OsUpdate,      Tool::AddToLibrarian};

void press(QWidget* to, Qt::Key key, const QString& text, bool autoRepeat = false) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text, autoRepeat);
    QApplication::sendEvent(to, &event);
}

void release(QWidget* to, Qt::Key key, const QString& text) {
    QKeyEvent event(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(to, &event);
}

// A text field the user can type into, when the window shows one.
QLineEdit* textField(QWidget* window) {
    for (QLineEdit* field : window->findChildren<QLineEdit*>())
        if (field->isVisible() && field->isEnabled() && !field->isReadOnly()) return field;
    return nullptr;
}

class TypedKeys : public WholeEditor {
protected:
    void SetUp() override {
        WholeEditor::SetUp();
        main = App::OpenMainWindow();
        main->TimerIntr.stop();  // no splash over the window
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
        registry = &RunningServices().Tools();
    }

    // The channel messages of one kind (0x90 note-on, 0x80 note-off) of the
    // "z" key's note sent since the log was cleared.
    int sentOf(int kind) const {
        const int status = kind + int(EditorChannel::Channel());
        const int note = int(PianoState::octave());
        int n = 0;
        for (const auto& s : memory->sent)
            if (s.bytes.size() == 3 && quint8(s.bytes[0]) == status && s.bytes[1] == note) ++n;
        return n;
    }

    // "z" pressed on the window itself (as a key no child took reaches it),
    // repeated by the keyboard, then released: one note, ended.
    void expectOneNote(QWidget* window) {
        memory->sent.clear();
        press(window, Qt::Key_Z, QStringLiteral("z"));
        press(window, Qt::Key_Z, QStringLiteral("z"), true);
        EXPECT_EQ(sentOf(0x90), 1) << "the note key sounded no note, or more than one";
        release(window, Qt::Key_Z, QStringLiteral("z"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return sentOf(0x80) > 0; }, WaitMs)) << "the release ended no note";
        EXPECT_EQ(sentOf(0x90), 1);
        EXPECT_EQ(sentOf(0x80), 1);
    }

    void expectNoNote(QWidget* window) {
        memory->sent.clear();
        press(window, Qt::Key_Z, QStringLiteral("z"));
        release(window, Qt::Key_Z, QStringLiteral("z"));
        EXPECT_EQ(sentOf(0x90), 0) << "a window that keeps its keys played a note";
    }

    // "z" typed into the window's text field, if it has one: the field has
    // the letter, the instrument no note.
    void expectTextFieldKeepsItsLetter(QWidget* window) {
        QLineEdit* field = textField(window);
        if (!field) return;
        SCOPED_TRACE(field->objectName().toStdString());
        field->clear();
        memory->sent.clear();
        press(field, Qt::Key_Z, QStringLiteral("z"));
        release(field, Qt::Key_Z, QStringLiteral("z"));
        EXPECT_EQ(field->text(), QStringLiteral("z"));
        EXPECT_EQ(sentOf(0x90), 0) << "a letter typed into a text field played a note";
    }

    EditorWindow* main = nullptr;
    ToolRegistry* registry = nullptr;
};

TEST_F(TypedKeys, ANoteKeyPlaysOneNoteInTheMainWindowAndTheToolWindowsAndTextFieldsKeepTheirLetters) {
    int windows = 0;
    for (int t = 0; t < ToolCount; ++t) {
        const Tool tool = Tool(t);
        if (!registry->Exists(tool)) continue;
        ToolRequest request;
        if (tool == Tool::ReceiveWindow) request.kind = 1;  // a user bank
        registry->OpenFor(tool, request);
        QWidget* window = registry->Window(tool);
        if (!window) {  // a view of the main window or "MIDI Setup": not made by the registry
            registry->Close(tool);
            continue;
        }
        SCOPED_TRACE(window->windowTitle().toStdString() + " (tool " + std::to_string(t) + ")");
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        if (KeepTheirKeys.count(tool))
            expectNoNote(window);
        else
            expectOneNote(window);
        expectTextFieldKeepsItsLetter(window);
        registry->Close(tool);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ++windows;
    }
    EXPECT_GT(windows, 20);  // the editor's tool windows were there to walk
    SCOPED_TRACE("the main window");
    main->activateWindow();
    expectOneNote(main);
    expectTextFieldKeepsItsLetter(main);
}

// A key the bank browser's grids pass on reaches the main window through the
// pane: the velocity key steps the velocity once.
TEST_F(TypedKeys, AKeyTypedInTheBankBrowserIsPlayedOnce) {
    main->OrganizeEdit(ViewSwitch::Banks);
    auto* browser = qobject_cast<BrowserPane*>(main->PRBK());
    ASSERT_NE(browser, nullptr);
    QWidget* grids = browser->BankHolder();
    PianoState::MIDIVolume() = 60;
    press(grids, Qt::Key_I, QStringLiteral("i"));
    release(grids, Qt::Key_I, QStringLiteral("i"));
    EXPECT_EQ(PianoState::MIDIVolume(), 65);
    expectOneNote(grids);
}

}  // namespace
