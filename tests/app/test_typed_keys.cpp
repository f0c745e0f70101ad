// Keys typed in the editor's windows play the computer keyboard: in the main
// window and in every tool window the registry makes but the dialogs that
// keep their keys, a note key that reaches the window sounds one note
// (auto-repeat adds none) and its release ends it; in every window a text
// field keeps its letters and plays nothing; a key typed in a pane inside the
// main window is played once, not once for every widget it passes through.
// Typed as the hand types them (through the window system to the control
// with the focus), the keys of those windows play from every list and pop-up
// in them, which keep only their arrows and what their window leaves them.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <optional>
#include <set>
#include <variant>

#include "Patience.h"
#include "QStringPrinter.h"
#include "WholeEditor.h"
#include "app/Startup.h"
#include "app/ToolRegistry.h"
#include "browser/BankColumns.h"
#include "browser/BrowserPane.h"
#include "controls/DisplayTableView.h"
#include "dialogs/MessageDialog.h"
#include "dialogs/NoticeBox.h"
#include "mainwin/EditorWindow.h"
#include "mainwin/ViewSwitch.h"
#include "midi/KeyPiano.h"
#include "midi/KeyPianoState.h"
#include "midi/MidiService.h"
#include "phantom/PhantomBanksWindow.h"
#include "phantom/PhantomPanel.h"
#include "phantom/PhantomViews.h"
#include "phantom/SnapWindow.h"
#include "transfer/SysexSaverWindow.h"
#include "transfer/WriteProgramWindow.h"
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

// A key as the hand types it: through the window system to the window, which
// hands it to the control that has its focus (the road of the shortcuts too).
void handPress(QWidget* window, Qt::Key key, const QString& text = QString()) {
    QTest::sendKeyEvent(QTest::Press, window->windowHandle(), key, text, Qt::NoModifier);
}

void handRelease(QWidget* window, Qt::Key key, const QString& text = QString()) {
    QTest::sendKeyEvent(QTest::Release, window->windowHandle(), key, text, Qt::NoModifier);
}

// The control has the focus of its window, made active, as a click on it
// gives it (which chooses nothing by itself).
bool focusOn(QWidget* control) {
    QWidget* window = control->window();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window)) return false;
    control->setFocus(Qt::MouseFocusReason);
    return QTest::qWaitFor([&] { return QApplication::focusWidget() == control; });
}

// The lists, tables and pop-ups of the window that the hand can reach.
QList<QWidget*> listsIn(QWidget* window) {
    QList<QWidget*> found;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() != window || !w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::ClickFocus))
            continue;
        const auto* box = qobject_cast<QComboBox*>(w);
        if (qobject_cast<QAbstractItemView*>(w) || (box && !box->isEditable())) found << w;
    }
    return found;
}

// What a list or a pop-up has chosen: its current row and column.
QPoint chosenIn(const QWidget* control) {
    if (const auto* box = qobject_cast<const QComboBox*>(control)) return {0, box->currentIndex()};
    const QModelIndex current = static_cast<const QAbstractItemView*>(control)->currentIndex();
    return {current.column(), current.row()};
}

std::string named(const QWidget* control) {
    return std::string(control->metaObject()->className()) + " " + control->objectName().toStdString() + " at " +
           std::to_string(control->x()) + "," + std::to_string(control->y());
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

    // The channel messages of one kind (0x90 note-on, 0x80 note-off) of a
    // note key's note ("z" when none is named) sent since the log was cleared.
    int sentOf(int kind, char key = 'z') const {
        const int status = kind + int(EditorChannel::Channel());
        const int note = int(PianoState::octave()) + KeyPiano::Semitone(key);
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

    // The window of a tool opened, or the main window showing a view.
    QWidget* open(const std::variant<Tool, int>& where) {
        if (const int* view = std::get_if<int>(&where)) {
            main->OrganizeEdit(*view);
            return main;
        }
        const Tool tool = std::get<Tool>(where);
        registry->OpenFor(tool, ToolRequest());
        QWidget* window = registry->Window(tool);
        if (window && !QTest::qWaitForWindowExposed(window)) return nullptr;
        return window;
    }

    void close(const std::variant<Tool, int>& where) {
        if (const Tool* tool = std::get_if<Tool>(&where)) registry->Close(*tool);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The messages of a kind (0xB0 controllers...) sent since the log was
    // cleared, whatever their data.
    int sentOfKind(int kind) const {
        int n = 0;
        for (const auto& s : memory->sent)
            if (s.bytes.size() == 3 && (quint8(s.bytes[0]) & 0xF0) == kind) ++n;
        return n;
    }

    EditorWindow* main = nullptr;
    ToolRegistry* registry = nullptr;
};

// Every window whose keys play, and every list, table and pop-up in it that
// the hand can reach: with that control focused, "z" typed as the hand types
// it sounds its note and its release ends it; the control keeps its focus and
// its choice (its keyboard search does not take the letter).
TEST_F(TypedKeys, ANoteKeyPlaysFromEveryListAndPopUpOfAWindowWhoseKeysPlay) {
    struct Place {
        std::variant<Tool, int> where;  // a tool, or a view of the main window
        int lists;                      // how many the hand reaches there at least
        std::function<void(QWidget&)> first = nullptr;  // what the hand does first
    };
    const auto pressFirstBank = [](QWidget& window) {
        auto& saver = static_cast<SysexSaverWindow&>(window);
        QTest::mouseClick(saver.PushL[0], Qt::LeftButton);
    };
    const Place places[] = {
        {Tool::SysexSaver, 1, pressFirstBank}, {Tool::PhantomBanks, 2}, {Tool::Snapshots, 1},
        {Tool::WriteProgram, 2},  // the list and the destination box
        {Tool::BankManager, 2},   {Tool::BankLoader, 1},
        {ViewSwitch::Banks, 0},   {ViewSwitch::Genetics, 3}, {ViewSwitch::Morpher, 3},
    };
    for (const Place& place : places) {
        const Tool* tool = std::get_if<Tool>(&place.where);
        SCOPED_TRACE(tool ? "tool " + std::to_string(int(*tool)) : "main window view " + std::to_string(std::get<int>(place.where)));
        QWidget* window = open(place.where);
        ASSERT_NE(window, nullptr);
        if (place.first) place.first(*window);
        const QList<QWidget*> lists = listsIn(window);
        EXPECT_GE(lists.size(), place.lists) << "the window shows fewer lists than it has";
        for (QWidget* control : lists) {
            SCOPED_TRACE(named(control));
            ASSERT_TRUE(focusOn(control));
            const QPoint chosen = chosenIn(control);
            memory->sent.clear();
            handPress(window, Qt::Key_Z, QStringLiteral("z"));
            EXPECT_EQ(sentOf(0x90), 1) << "the note key sounded no note";
            handRelease(window, Qt::Key_Z, QStringLiteral("z"));
            EXPECT_TRUE(QTest::qWaitFor([&] { return sentOf(0x80) == 1; }, WaitMs)) << "the release ended no note";
            EXPECT_EQ(sentOf(0x90), 1);
            EXPECT_EQ(chosenIn(control), chosen) << "the letter chose in the list";
            EXPECT_EQ(QApplication::focusWidget(), control);
        }
        close(place.where);
    }
}

// The keys a window's Part names, typed with a list or a pop-up of it
// focused: "Save As SysEx File" does nothing on Home and closes on Escape
// (its list keeps its arrows); Space silences every channel from the lists
// of "Snapshots" and "Phantom Banks"; in "Write Program" the note key "b"
// plays its note and leaves the destination where it was (the box's search
// does not take it), where the arrows still choose the next bank.
TEST_F(TypedKeys, TheKeysOfAWindowDoWhatItsPartSaysWhicheverListHasTheFocus) {
    struct Case {
        const char* what;
        Tool tool;
        std::function<QWidget*(QWidget& window)> control;  // given the focus
        Qt::Key key;
        QString text;
        std::function<void(QWidget* window, QWidget* control)> expect;  // gone where it closed
    };
    const auto saverList = [](QWidget& window) -> QWidget* {
        auto& saver = static_cast<SysexSaverWindow&>(window);
        QTest::mouseClick(saver.PushL[0], Qt::LeftButton);
        saver.LDbank->setCurrentIndex(saver.LDbank->model()->index(4, 0));  // the fifth row chosen
        return saver.LDbank;
    };
    const auto destination = [](QWidget& window) -> QWidget* {
        return static_cast<WriteProgramWindow&>(window).Combo2;
    };
    const auto silenced = [this](QWidget*, QWidget*) {
        EXPECT_EQ(sentOfKind(0xB0), 16) << "Space sent no All Notes Off on every channel";
    };
    const int octave = int(PianoState::octave());
    const Case cases[] = {
        {"Home in the SysEx saver's list", Tool::SysexSaver, saverList, Qt::Key_Home, QString(),
         [](QWidget* window, QWidget* list) {
             ASSERT_NE(window, nullptr) << "Home closed the window";
             EXPECT_EQ(chosenIn(list), QPoint(0, 4)) << "Home chose in the list";
         }},
        {"Down in the SysEx saver's list", Tool::SysexSaver, saverList, Qt::Key_Down, QString(),
         [](QWidget*, QWidget* list) { EXPECT_EQ(chosenIn(list), QPoint(0, 5)) << "the list lost its arrows"; }},
        {"Escape in the SysEx saver's list", Tool::SysexSaver, saverList, Qt::Key_Escape, QString(),
         [](QWidget* window, QWidget*) {
             EXPECT_TRUE(!window || !window->isVisible()) << "Escape left the window open";
         }},
        {"Space in the snapshots' grid", Tool::Snapshots,
         [](QWidget& window) -> QWidget* { return &static_cast<SnapWindow&>(window).Grid(); }, Qt::Key_Space,
         QStringLiteral(" "), silenced},
        {"Space in the phantom bank list", Tool::PhantomBanks,
         [](QWidget& window) -> QWidget* { return &static_cast<PhantomBanksWindow&>(window).Panel().BankList(); },
         Qt::Key_Space, QStringLiteral(" "), silenced},
        {"b in the destination box of Write Program", Tool::WriteProgram, destination, Qt::Key_B, QStringLiteral("b"),
         [this, octave](QWidget*, QWidget* box) {
             EXPECT_EQ(static_cast<QComboBox*>(box)->currentText(), QStringLiteral("BANK U1")) << "the letter chose a bank";
             int notes = 0;
             for (const auto& s : memory->sent)
                 if (s.bytes.size() == 3 && (quint8(s.bytes[0]) & 0xF0) == 0x90 && s.bytes[1] == octave + 7) ++notes;
             EXPECT_EQ(notes, 1) << "b played no note";
         }},
        {"Down in the destination box of Write Program", Tool::WriteProgram, destination, Qt::Key_Down, QString(),
         [](QWidget*, QWidget* box) {
             EXPECT_EQ(static_cast<QComboBox*>(box)->currentText(), QStringLiteral("BANK U2")) << "the box lost its arrows";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget* window = open(c.tool);
        ASSERT_NE(window, nullptr);
        QWidget* control = c.control(*window);
        ASSERT_TRUE(focusOn(control));
        if (auto* box = qobject_cast<QComboBox*>(control)) box->setCurrentIndex(0);
        memory->sent.clear();
        const QPointer<QWidget> kept = window, focused = control;
        handPress(window, c.key, c.text);
        if (kept && kept->isVisible()) handRelease(window, c.key, c.text);
        c.expect(kept && kept->isVisible() ? kept.data() : nullptr, focused.data());
        close(c.tool);
    }
}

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

// A note key held while another window takes the keys, or the editor goes
// to the background: the note ends once, at the key's release, or at once
// where that release can no longer come: where a modal window ("Write
// Program") opens over the window the key was typed in and the hand's
// release goes where the window system's focus still stands, to that window,
// which Qt no longer hands keys to; where a menu pops up over that window and
// closes before the release sent to it is read, which Qt drops with the
// menu's window; where the keys went on to the main window before the
// question about the instrument's playlists stood over it; where the editor
// loses the focus. Typed in "Snapshots" while that question stands over the
// main window, modal to it alone, or while a menu of the main window pops up
// and closes, the key's release still comes: the note sounds until it does,
// and the key's auto-repeat meanwhile plays nothing.
TEST_F(TypedKeys, ANoteEndsWhateverTookTheKeysWhileItsKeyWasHeld) {
    struct Case {
        const char* what;
        std::optional<Tool> typedIn;  // the main window when none
        Qt::Key key;                  // a note key of its own: one held on is no new note
        QString text;
        std::function<void()> meanwhile;  // what takes the keys (and a release that is lost)
        bool lost;                        // the release can no longer come: the note ends by itself
    };
    // The question over the main window, modal to it, answered "NO" by a click.
    const auto playlistsAskedAndAnswered = [this] {
        ASSERT_TRUE(DeliverPlaylistsOverAnEdit(*memory));
        const QPointer<MessageDialog> question = App::Notices()->QuestionBox();
        ASSERT_TRUE(question);
        ASSERT_EQ(question->parentWidget(), main);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(question));
        QTest::mouseClick(question->cmdOK[2], Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !question || question->isHidden(); }, WaitMs));
    };
    const auto menuOverMain = [this] {
        QMenu menu(main);
        menu.addAction(QStringLiteral("64"));
        menu.popup(main->mapToGlobal(QPoint(300, 180)));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
        menu.close();
    };
    const Case cases[] = {
        {"a modal window over the window the key was typed in", std::nullopt, Qt::Key_Z, QStringLiteral("z"),
         [this] {
             registry->OpenFor(Tool::WriteProgram, ToolRequest());
             QWidget* modal = registry->Window(Tool::WriteProgram);
             ASSERT_NE(modal, nullptr);
             ASSERT_TRUE(QTest::qWaitForWindowExposed(modal));
             handRelease(main, Qt::Key_Z, QStringLiteral("z"));
             registry->Close(Tool::WriteProgram);
         },
         true},
        {"a menu of the window the key was typed in", std::nullopt, Qt::Key_X, QStringLiteral("x"), menuOverMain, true},
        {"a question modal to another window", Tool::Snapshots, Qt::Key_C, QStringLiteral("c"),
         playlistsAskedAndAnswered, false},
        {"a menu of another window", Tool::Snapshots, Qt::Key_V, QStringLiteral("v"), menuOverMain, false},
        {"a question modal to the window the keys went on to", Tool::Snapshots, Qt::Key_B, QStringLiteral("b"),
         [this, &playlistsAskedAndAnswered] {
             main->activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(main));
             playlistsAskedAndAnswered();
         },
         true},
        {"the editor losing the focus", Tool::Snapshots, Qt::Key_N, QStringLiteral("n"),
         [] {
             QEvent deactivate(QEvent::ApplicationDeactivate);
             QApplication::sendEvent(qApp, &deactivate);
         },
         true},
    };
    MidiService& midi = MidiService::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto sent = [&](int kind) { return sentOf(kind, char(c.text.at(0).unicode())); };
        QWidget* window = c.typedIn ? open(*c.typedIn) : main;
        ASSERT_NE(window, nullptr);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        memory->sent.clear();
        handPress(window, c.key, c.text);
        ASSERT_EQ(sent(0x90), 1);
        c.meanwhile();
        if (c.lost) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return sent(0x80) == 1; }, WaitMs)) << "the note sounds on";
        } else {
            midi.TimerNote_Action();  // the note-release timer's look at the keys, taken now
            EXPECT_EQ(sent(0x80), 0) << "the note ended while its key was held";
            // The window manager hands the keys back to the window they were
            // typed in, where the key repeats and is released.
            window->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(window));
            QTest::simulateEvent(window->windowHandle(), true, c.key, Qt::NoModifier, c.text, true);
            EXPECT_EQ(sent(0x90), 1) << "the held key played again";
            handRelease(window, c.key, c.text);
            EXPECT_TRUE(QTest::qWaitFor([&] { return sent(0x80) == 1; }, WaitMs)) << "the release ended no note";
            midi.TimerNote_Action();
            EXPECT_EQ(sent(0x80), 1);
        }
        if (c.typedIn) close(*c.typedIn);
    }
}

}  // namespace
