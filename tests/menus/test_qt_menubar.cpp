// The bars as Qt menus: titles, mnemonics, roles, keys, enabling, routing to
// the handlers, shortcuts with the bar hidden, and changes followed.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QSaveFile>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "Patience.h"
#include "menus/MenuBars.h"
#include "menus/QtMenuBar.h"

using namespace Menus;

namespace {

// Searches all descendants, so actions inside submenus are found too. Without an index only an
// action carrying no data matches; with one, the data must equal it. A set member is therefore not
// found by its name alone.
QAction* ActionOf(QWidget* root, const QString& name, int index = -1) {
    for (QAction* a : root->findChildren<QAction*>())
        if (a->objectName() == name && (index < 0 ? !a->data().isValid() : a->data() == index)) return a;
    return nullptr;
}

// Puts a bar into a real main window with recording handlers. The handlers capture this object's
// address, so a Window must not be copied or moved once built.
struct Window {
    QStringList calls;
    // Declared after calls, so the window and its actions are destroyed while the list that their
    // handlers write to still exists.
    std::unique_ptr<QMainWindow> window = std::make_unique<QMainWindow>();
    // Not owned here: the main window owns the bar and deletes it.
    QMenuBar* qbar = nullptr;

    // Registers a recorder under every command name of the bar except `skip`.
    Window(MenuBar& bar, const QStringList& skip = {}) {
        MenuHandlers handlers;
        for (const MenuItem* item : bar.Items()) {
            if (item->Role() != ItemRole::Command || skip.contains(item->Name())) continue;
            const QString name = item->Name();
            // Plain commands are registered this way too; they arrive with a negative index and
            // are logged by bare name, while set members get "#index". A name met again for
            // another member just registers an equal recorder.
            handlers.AddIndexed(name, [this, name](int index) {
                calls << (index < 0 ? name : name + "#" + QString::number(index));
                return true;
            });
        }
        qbar = MakeQMenuBar(bar, handlers, window.get());
        window->setMenuBar(qbar);
        window->setCentralWidget(new QWidget);
        window->resize(760, 420);
    }
};

TEST(QtMenuBar, MainBarMenusKeepTheirTextsAndMnemonics) {
    Window w(EditorMenuBar::Instance());
    QStringList titles;
    // The ampersand marks the mnemonic letter and stays part of the action's text, so it is
    // compared as well.
    for (QAction* a : w.qbar->actions()) titles << a->text();
    EXPECT_EQ(titles, (QStringList{"&File", "&Edit", "MIDI", "Parameters", "Snap Shots", "Sound Generators",
                                   "Options", "Help"}));
    EXPECT_EQ(w.qbar->findChild<QMenu*>("FileLoadProgramBankTo")->title(), "Load Program Bank To");
}

TEST(QtMenuBar, ApplicationMenuAndQuitItemsCarryQtRoles) {
    Window main(EditorMenuBar::Instance());
    // On macOS Qt uses these roles to move the items into the application menu.
    EXPECT_EQ(ActionOf(main.window.get(), "FilePreferences")->menuRole(), QAction::PreferencesRole);
    EXPECT_EQ(ActionOf(main.window.get(), "AppleAbout")->menuRole(), QAction::AboutRole);
    EXPECT_EQ(ActionOf(main.window.get(), "FileQuit")->menuRole(), QAction::QuitRole);
    // Qt's default role lets macOS guess a place from the item's text; NoRole switches that off,
    // so ordinary items stay in their own menu.
    EXPECT_EQ(ActionOf(main.window.get(), "FileProgramBanks")->menuRole(), QAction::NoRole);

    Window bank(BankManagerMenuBar::Instance());
    EXPECT_EQ(ActionOf(bank.window.get(), "Help_About")->menuRole(), QAction::AboutRole);
    EXPECT_EQ(ActionOf(bank.window.get(), "File_Quit")->menuRole(), QAction::NoRole);  // a plain item

    Window saver(SysexSaverMenuBar::Instance());
    EXPECT_EQ(ActionOf(saver.window.get(), "FileQuit")->menuRole(), QAction::QuitRole);
}

TEST(QtMenuBar, ActionsCarryTheTranslatedKeys) {
    Window w(EditorMenuBar::Instance());
    // An empty key sequence means that the action must have no shortcut. On macOS Qt's CTRL is the
    // Command key and META the Control key, which is why one case differs by platform.
    const std::pair<const char*, QKeySequence> cases[] = {
        {"ProgramLoadSingleProgram", QKeySequence(Qt::CTRL | Qt::Key_0)},
        {"FilePreferences", QKeySequence(Qt::CTRL | Qt::Key_Apostrophe)},
        {"FilePhantomBanks", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::ALT | Qt::Key_L)},
        {"SoundGeneratorsPatchMaker", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)},
        {"OptionsXYPad", QKeySequence()},  // shares Patch Maker's shortcut text
        {"DisplayFullScreen", QKeySequence()},
#ifdef Q_OS_MACOS
        {"ParametersOscillators", QKeySequence(Qt::META | Qt::Key_O)},
#else
        {"ParametersOscillators", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_O)},
#endif
    };
    for (const auto& [name, keys] : cases) EXPECT_EQ(ActionOf(w.window.get(), name)->shortcut(), keys) << name;
}

// When two enabled actions in the same window share a key, Qt reports the shortcut as ambiguous
// and triggers neither of them.
TEST(QtMenuBar, NoTwoEnabledActionsOfAWindowShareAKey) {
    for (MenuBar* bar : {static_cast<MenuBar*>(&EditorMenuBar::Instance()),
                         static_cast<MenuBar*>(&BankManagerMenuBar::Instance()),
                         static_cast<MenuBar*>(&PhantomBanksMenuBar::Instance())}) {
        Window w(*bar);
        QHash<QKeySequence, QString> seen;
        for (QAction* a : w.window->actions()) {
            // Disabled actions do not compete for a key, and an empty sequence is no key at all,
            // so neither can clash.
            if (a->shortcut().isEmpty() || !a->isEnabled()) continue;
            EXPECT_FALSE(seen.contains(a->shortcut())) << a->objectName().toStdString() << " and "
                                                       << seen.value(a->shortcut()).toStdString();
            seen.insert(a->shortcut(), a->objectName());
        }
    }
}

TEST(QtMenuBar, CommandsWithoutHandlerAreDisabledAndRunNothing) {
    Window w(EditorMenuBar::Instance(), {"FileQuit"});
    QAction* quit = ActionOf(w.window.get(), "FileQuit");
    EXPECT_FALSE(quit->isEnabled());
    // Qt ignores trigger() on a disabled action, so the log has to stay empty.
    quit->trigger();
    EXPECT_TRUE(w.calls.isEmpty());
    EXPECT_TRUE(ActionOf(w.window.get(), "FileProgramBanks")->isEnabled());
    // A submenu has no handler of its own and must stay enabled, or its commands could not be
    // reached.
    EXPECT_TRUE(w.qbar->findChild<QMenu*>("FileLoadProgramBankTo")->menuAction()->isEnabled());

    // The phantom banks window binds every command but the empty entry.
    Window phantom(PhantomBanksMenuBar::Instance(), {"EmptyEntry"});
    EXPECT_FALSE(ActionOf(phantom.window.get(), "EmptyEntry")->isEnabled());
    EXPECT_TRUE(ActionOf(phantom.window.get(), "UserBankBank", 0)->isEnabled());
}

// A bar bound again (the main window's, once the tools of its views are
// registered) enables what the new handlers take and runs them.
TEST(QtMenuBar, ABarBoundAgainFollowsTheNewHandlers) {
    Window w(EditorMenuBar::Instance(), {"FileQuit", "OptionsXYPad"});
    // The pointers are taken before the bar is bound again and checked afterwards, which shows
    // that the existing actions are updated and not replaced.
    QAction* quit = ActionOf(w.window.get(), "FileQuit");
    QAction* pad = ActionOf(w.window.get(), "OptionsXYPad");
    ASSERT_FALSE(quit->isEnabled());
    QStringList calls;
    // Holds a single handler, so FileProgramBanks, enabled until now, must become disabled:
    // binding again replaces the earlier set and does not add to it.
    MenuHandlers only;
    only.Add(QStringLiteral("FileQuit"), [&calls] {
        calls << QStringLiteral("quit");
        return true;
    });
    ASSERT_TRUE(RebindQMenuBar(w.qbar, only));
    EXPECT_TRUE(quit->isEnabled());
    EXPECT_FALSE(pad->isEnabled());
    EXPECT_FALSE(ActionOf(w.window.get(), "FileProgramBanks")->isEnabled());
    quit->trigger();
    EXPECT_EQ(calls, QStringList{"quit"});
    // The first recorder stays empty, so the old handlers are no longer reached.
    EXPECT_TRUE(w.calls.isEmpty());
    // A menu bar that MakeQMenuBar did not build has no items to bind, and the call reports this
    // with false.
    QMenuBar plain;
    EXPECT_FALSE(RebindQMenuBar(&plain, only));
}

TEST(QtMenuBar, TriggeredActionsReachTheHandlerByNameAndIndex) {
    Window w(EditorMenuBar::Instance());
    ActionOf(w.window.get(), "LoadProgramBankToProgramBankU3")->trigger();
    ActionOf(w.window.get(), "OptionsXYPad")->trigger();
    Window phantom(PhantomBanksMenuBar::Instance());
    // Members of the set share an object name, so the action is picked by its data, 5, and the
    // same number must reach the handler.
    ActionOf(phantom.window.get(), "DumptoUserBank", 5)->trigger();
    EXPECT_EQ(w.calls, (QStringList{"LoadProgramBankToProgramBankU3", "OptionsXYPad"}));
    EXPECT_EQ(phantom.calls, QStringList{"DumptoUserBank#5"});
}

TEST(QtMenuBar, EveryCommandActionBelongsToTheWindow) {
    Window w(EditorMenuBar::Instance());
    QSet<QString> commands;
    for (const MenuItem* item : EditorMenuBar::Instance().Items()) {
        if (item->Role() != ItemRole::Command) continue;
        commands.insert(item->Name());
        // Actions held by the window itself, and not just by a menu, are what keeps their
        // shortcuts alive when the bar is hidden.
        EXPECT_TRUE(w.window->actions().contains(ActionOf(w.window.get(), item->Name())))
            << item->Name().toStdString();
    }
    // The window holds an action for each command item and no other.
    QSet<QString> actions;
    for (const QAction* action : w.window->actions()) actions.insert(action->objectName());
    EXPECT_EQ(actions, commands);
    // The set drops repeated names, so equal sizes mean that no action was added twice.
    EXPECT_EQ(qsizetype(actions.size()), w.window->actions().size());
}

// Full screen hides the bar; the window still holds the actions, so their
// keys keep working.
TEST(QtMenuBar, ShortcutsWorkWithTheBarHidden) {
    Window w(EditorMenuBar::Instance());
    w.window->show();
    w.window->activateWindow();
    // Qt delivers window shortcuts only to the active window, so key presses sent earlier could be
    // lost.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.window.get()));
    w.qbar->hide();
    QTest::keyClick(w.window.get(), Qt::Key_B, Qt::ControlModifier);
    // The XY pad shares this shortcut text but carries no key, so the press reaches Patch Maker
    // alone.
    QTest::keyClick(w.window.get(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(w.calls, (QStringList{"FileProgramBanks", "SoundGeneratorsPatchMaker"}));
}

TEST(QtMenuBar, ActionsFollowTextAndVisibilityChanges) {
    // A bar of its own, so the changes do not leak into the shared instance that other tests use.
    // It is declared before its Window and so outlives it.
    auto bank = MenuBar::Make<BankManagerMenuBar>();
    Window wb(*bank);
    // Called after the Qt menus are built, so the new text can only arrive by the action following
    // its item.
    bank->ShowBank(5);
    EXPECT_EQ(ActionOf(wb.window.get(), "Bank_LoadUserBank")->text(), "Load to Bank Factory 2");

    auto phantom = MenuBar::Make<PhantomBanksMenuBar>();
    Window wp(*phantom);
    phantom->ShowBankNames();
    phantom->ShowPhantomBanks(false);
    // Indexes start at zero and the shown names at one, so member 7 reads "F-8".
    EXPECT_EQ(ActionOf(wp.window.get(), "ExportBankSyx", 7)->text(), "Bank F-8");
    // A submenu is hidden through the action that stands for it in its parent; the QMenu's own
    // visibility only says whether it is open.
    EXPECT_FALSE(wp.qbar->findChild<QMenu*>("FileLoadBankFrom")->menuAction()->isVisible());
    EXPECT_FALSE(ActionOf(wp.window.get(), "sepMenu1")->isVisible());
    EXPECT_FALSE(ActionOf(wp.window.get(), "EditPaste")->isVisible());
    EXPECT_TRUE(ActionOf(wp.window.get(), "EditCopyX")->isVisible());
    phantom->ShowPhantomBanks(true);
    EXPECT_TRUE(ActionOf(wp.window.get(), "EditPaste")->isVisible());
}

// The bars that change at run time, through every change their windows
// make (the phantom window's switch to its factory banks and back among
// them): each separator stays a separator with no text, which a menu would
// show as a row of that text.
TEST(QtMenuBar, SeparatorsStaySeparatorsThroughTheChanges) {
    auto bank = MenuBar::Make<BankManagerMenuBar>();
    Window wb(*bank);
    bank->ShowInstrumentName();
    bank->ShowBank(5);
    auto phantom = MenuBar::Make<PhantomBanksMenuBar>();
    Window wp(*phantom);
    phantom->ShowBankNames();
    phantom->ShowPhantomBanks(false);
    phantom->ShowPhantomBanks(true);
    // Runs after all the changes, so both bars are checked in their final state, with the phantom
    // banks shown again.
    for (const auto& [bar, window] : {std::pair<MenuBar*, Window*>{bank.get(), &wb}, {phantom.get(), &wp}}) {
        QSet<QString> separators;
        for (const MenuItem* item : bar->Items())
            if (item->Role() == ItemRole::Separator) separators.insert(item->Name());
        // Counted so that the test cannot pass by finding no separators. Several may share a name
        // and the set holds each name once, so the count may exceed its size.
        int seen = 0;
        for (const QAction* a : window->window->findChildren<QAction*>()) {
            if (!separators.contains(a->objectName())) continue;
            ++seen;
            EXPECT_TRUE(a->isSeparator()) << a->objectName().toStdString();
            EXPECT_EQ(a->text(), QString()) << a->objectName().toStdString();
        }
        EXPECT_GE(seen, separators.size());
    }
}

// A picture of the main window with its "&File" menu open, written to the
// folder named by R12_SHOTS_DIR when that is set.
TEST(QtMenuBar, MainBarWithAMenuOpen) {
    // Leaving out one handler puts a disabled row into the picture.
    Window w(EditorMenuBar::Instance(), {"FileQuit"});
    w.window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.window.get()));
    auto* file = w.qbar->findChild<QMenu*>("FileMenu");
    // Opens the menu without a mouse; the popup may take a moment to appear, hence the wait that
    // follows.
    w.qbar->setActiveAction(file->menuAction());
    ASSERT_TRUE(QTest::qWaitFor([&] { return file->isVisible(); }, Patient(5000))) << "the \"&File\" menu never opened";

    const QPixmap windowShot = w.window->grab();
    // An open menu is a top-level window of its own and is missing from the main window's grab, so
    // it is captured separately.
    const QPixmap menuShot = file->grab();
    ASSERT_FALSE(windowShot.isNull());
    ASSERT_FALSE(menuShot.isNull());
    // The menu's offset from the window's top left corner, used to draw it where it appears on
    // screen.
    const QPoint at = file->mapToGlobal(QPoint()) - w.window->mapToGlobal(QPoint());
    // Large enough for both parts: with a window 760 wide, a menu 300 wide at x 500 needs 800,
    // while one at x 10 leaves the width at 760.
    QPixmap shot(qMax(windowShot.width(), at.x() + menuShot.width()),
                 qMax(windowShot.height(), at.y() + menuShot.height()));
    shot.fill(Qt::darkGray);
    {
        // The inner scope ends the painter before the pixmap is saved.
        QPainter p(&shot);
        p.drawPixmap(0, 0, windowShot);
        p.drawPixmap(at, menuShot);
    }
    const QString dir = qEnvironmentVariable("R12_SHOTS_DIR");
    // Without the folder nothing is written, but the opening and grabbing above have still been
    // tested.
    if (!dir.isEmpty()) {
        QDir().mkpath(dir);
        // QSaveFile writes to a temporary file and puts it in place on commit, so a failed save
        // leaves an earlier picture intact.
        QSaveFile out(QDir(dir).filePath("menus_main.png"));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_TRUE(shot.save(&out, "PNG"));
        ASSERT_TRUE(out.commit());
    }
    // Closes the popup before the window that owns it is destroyed.
    file->hide();
}

}  // namespace
