// The widgets behind the file seams: the save dialog adds the extension of
// the chosen type, the message box shows the buttons asked for in their
// places and its keys answer the button that shows the focus, the pop-up
// menu returns the index of the entry chosen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "SeamScope.h"
#include "model/PopupMenus.h"
#include "dialogs/FileUi.h"
#include "dialogs/MessageDialog.h"
#include "core/WholeFiles.h"
#include "protocol/ProtocolFiles.h"

namespace {

// Runs the action once the next modal widget (or popup) is up.
void whenModal(std::function<void(QWidget*)> action) {
    // Call this before the call that opens the widget: that call returns only once the widget is
    // answered, so the answer has to come from a timer running in its event loop. The timer lives
    // on the heap because this function returns before the timer fires.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action] {
        // A menu is a popup and not a modal widget, so the second lookup finds it. With neither
        // up, the timer simply tries again 10 ms later.
        QWidget* w = QApplication::activeModalWidget();
        if (!w) w = QApplication::activePopupWidget();
        if (!w) return;
        // The timer stops before the action runs, because an action may turn the event loop
        // itself, as the wait for an active window does, and another timeout would then run it
        // twice. Deletion is deferred because this code runs inside the timer's own signal.
        timer->stop();
        timer->deleteLater();
        action(w);
    });
    timer->start();
}

// The widget services behind the seams, as the start installs them, for one
// test.
struct InstalledUi {
    // Must stay the first member: the scopes below take addresses inside it, and members are
    // destroyed in reverse order, so the scopes end while the services still exist.
    FileUi::Services ui;
    const SeamScope<FileDialogService> dialogs{FileServices::Dialogs, FileServices::SetDialogs, &ui.dialogs};
    const SeamScope<MessageBoxService> messages{FileServices::Messages, FileServices::SetMessages, &ui.messages};
    const SeamScope<Popup::PopupMenu> popups{Popup::Popups(), &ui.popups};
};

}  // namespace

TEST(FileDialogs, SaveDialogOffersEachTypeAndAddsTheChosenExtension) {
    auto d = FileUi::MakeFileDialog(true, "Save Rodazed 12 Program Bank", {FileTypes::Vx_ProgramBank, FileTypes::RawSysex},
                                    "Rodazed 12 Bank U1");
    EXPECT_EQ(d->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(d->windowTitle(), QString("Save Rodazed 12 Program Bank"));
    EXPECT_EQ(d->nameFilters(), (QStringList{"Rodazed 12 Program Bank (*.r12b)", "Raw Sysex Data (*.syx)"}));
    // Without a choice by the user the suffix is that of the first type in the list.
    EXPECT_EQ(d->defaultSuffix(), QString("r12b"));
    d->selectNameFilter("Raw Sysex Data (*.syx)");
    // Qt emits this signal when the user picks a filter, not when code selects one, so the test
    // emits it by hand to stand for the user's choice.
    emit d->filterSelected("Raw Sysex Data (*.syx)");
    EXPECT_EQ(d->defaultSuffix(), QString("syx"));
}

TEST(FileDialogs, OpenDialogOffersBothTypesTogetherFirst) {
    auto d = FileUi::MakeFileDialog(false, "Load Rodazed 12 Program", {FileTypes::Vx_SingleProgram, FileTypes::RawSysex}, "");
    EXPECT_EQ(d->acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(d->fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(d->nameFilters().first(), QString("Rodazed 12 Program, Raw Sysex Data (*.r12p *.syx)"));
    // Two types make three filters: the combined one and one for each type.
    EXPECT_EQ(d->nameFilters().size(), 3);
}

TEST(FileDialogs, NameTypedWithoutExtensionIsSavedWithIt) {
    QTemporaryDir dir;
    QtFileDialogService service;
    whenModal([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        // A failed ASSERT leaves only this lambda, not the test, and compiles only because the
        // lambda returns nothing.
        ASSERT_NE(dialog, nullptr);
        dialog->setDirectory(dir.path());
        auto* edit = dialog->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        // The name has no extension and no filter is chosen, so the path expected below gets .r12b
        // from the first type, Vx_ProgramBank.
        edit->setText("MyBank");
        QTest::keyClick(edit, Qt::Key_Return);
    });
    const QString path = service.savePath("Save Rodazed 12 Program Bank", {FileTypes::Vx_ProgramBank, FileTypes::RawSysex}, "");
    EXPECT_EQ(path, QDir(dir.path()).filePath("MyBank.r12b"));
}

TEST(MessageBox, ShowsTheButtonsAskedForInTheirPlaces) {
    MessageDialog box;
    // The three flags ask for Cancel, OK and NO, in the order of the cmdOK indices. On the box the
    // order differs: Cancel stands at x 43, NO at 130 and OK at 217, 87 pixels apart.
    box.Prepare("Data not received or received incomplete - request again?", true, true, false);
    EXPECT_EQ(box.windowTitle(), QString("Tessarinum"));
    EXPECT_EQ(box.size(), QSize(327, 88));
    EXPECT_EQ(box.Label->text(), QString("Data not received or received incomplete - request again?"));
    EXPECT_EQ(box.Label->geometry(), QRect(7, 5, 316, 48));
    EXPECT_EQ(box.cmdOK[0]->text(), QString("&Cancel"));
    EXPECT_EQ(box.cmdOK[0]->geometry(), QRect(43, 59, 75, 20));
    EXPECT_EQ(box.cmdOK[1]->text(), QString("&OK"));
    EXPECT_EQ(box.cmdOK[1]->geometry(), QRect(217, 59, 75, 20));
    EXPECT_EQ(box.cmdOK[2]->text(), QString("&NO"));
    EXPECT_EQ(box.cmdOK[2]->geometry(), QRect(130, 59, 75, 20));
    // The box is never shown here, so isVisible() would be false for every button; isHidden()
    // tells which ones were hidden on purpose.
    EXPECT_FALSE(box.cmdOK[0]->isHidden());
    EXPECT_FALSE(box.cmdOK[1]->isHidden());
    EXPECT_TRUE(box.cmdOK[2]->isHidden());
    EXPECT_TRUE(box.cmdOK[1]->isDefault());
    EXPECT_FALSE(box.windowFlags() & Qt::WindowCloseButtonHint);
}

TEST(MessageBox, LongMessagesShowEveryLine) {
    // The texts that carry safety information run past two lines.
    const QString folder = QStringLiteral("/home/musician/.config/Tessarine/");
    const QString messages[] = {
        QStringLiteral("The file \"vedav12.dat\" in the preferences folder could not be read completely. The user banks "
                       "were filled from the factory set. The playlists were emptied. 12 playlist entries outside the "
                       "instrument's banks were cleared. The file was kept as \"vedav12.dat.bad\"."),
        QStringLiteral("The file \"") + folder + QStringLiteral("a-very-long-name-of-a-program-bank-file-chosen-by-the-"
                                                              "musician.r12b\" could not be read: Permission denied"),
    };
    for (const QString& text : messages) {
        MessageDialog box;
        box.Prepare(text, false, true, false);
        box.show();
        QApplication::processEvents();
        const QRect label = box.Label->geometry();
        const QFontMetrics metrics(box.Label->font());
        // Lays the text out at the label's width with practically unlimited height, which gives
        // the height that the wrapped text needs. A word too long to wrap makes the rectangle
        // wider than the label, so the width is checked as well.
        const QRect needed =
            metrics.boundingRect(QRect(0, 0, label.width(), 100000), Qt::TextWordWrap | Qt::AlignHCenter, text);
        EXPECT_LE(needed.height(), label.height()) << text.toStdString();
        EXPECT_LE(needed.width(), label.width()) << text.toStdString();
        EXPECT_TRUE(box.rect().contains(label));
        // QRect::bottom() is top + height - 1. For the short message's label (top 5, height 48) it
        // is 52, and the button's top at 59 lies below it.
        EXPECT_GE(box.cmdOK[1]->geometry().top(), label.bottom());
        EXPECT_TRUE(box.rect().contains(box.cmdOK[1]->geometry()));
    }
    // A picture of the long message is written only when this variable names a folder; an ordinary
    // run leaves no file behind.
    const QByteArray shots = qgetenv("R12_SHOT_DIR");
    if (!shots.isEmpty()) {
        MessageDialog box;
        box.Prepare(messages[0], false, true, false);
        box.show();
        QApplication::processEvents();
        QDir().mkpath(QString::fromLocal8Bit(shots));
        EXPECT_TRUE(box.grab().save(QString::fromLocal8Bit(shots) + "/mesq_long.png"));
    }
}

TEST(MessageBox, ReturnPressesOKAndEachCallShowsAFreshBox) {
    InstalledUi installed;
    whenModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); });
    // The answer is the index of the button in cmdOK, here 1 for OK. Each call needs its own
    // whenModal before it, since each timer serves one widget.
    EXPECT_EQ(ProtocolFiles::MOKBox("Sort programs into corresponding library categories?", true, true, false), 1);

    whenModal([](QWidget* w) {
        auto* box = qobject_cast<MessageDialog*>(w);
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->cmdOK[2]->isHidden());
        box->cmdOK[2]->click();
    });
    EXPECT_EQ(ProtocolFiles::MOKBox("Would you like to save changes to the library?", true, true, true), 2);

    whenModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_EQ(ProtocolFiles::MOKBox("x", true, true, false), 0);
}

// Keys as a hand presses them, each to the control that has the focus: the
// box opens with the focus on OK; Tab runs Cancel, NO, OK over the buttons
// shown, Shift+Tab back; Return, Enter of the keypad and Space answer the
// button that shows the focus; Escape answers Cancel where it is shown.
TEST(MessageBox, TheKeysAnswerTheButtonThatShowsTheFocus) {
    InstalledUi installed;
    using Key = std::pair<Qt::Key, Qt::KeyboardModifiers>;
    // Shift+Tab is sent as Key_Tab with the Shift modifier, which Qt widgets take as a step back
    // just as they do Key_Backtab.
    const Key tab{Qt::Key_Tab, Qt::NoModifier}, back{Qt::Key_Tab, Qt::ShiftModifier},
        ret{Qt::Key_Return, Qt::NoModifier}, enter{Qt::Key_Enter, Qt::KeypadModifier}, space{Qt::Key_Space, Qt::NoModifier},
        escape{Qt::Key_Escape, Qt::NoModifier};
    enum Shown { OkOnly, CancelOk, NoOk, All };
    struct Case {
        const char* what;
        Shown shown;
        QList<Key> keys;
        int answer;  // 0 Cancel, 1 OK, 2 NO
    };
    // Each row starts with the focus on OK, the last in the tab order. With all three shown, the
    // first Tab therefore wraps to Cancel and the second reaches NO, so {tab, tab, ret} answers 2.
    // In the Escape row for NO and OK, the final Return shows that the box was still open with the
    // focus on NO.
    const Case cases[] = {
        {"OK: Return", OkOnly, {ret}, 1},
        {"OK: Space", OkOnly, {space}, 1},
        {"OK: Tab stays on it, Enter", OkOnly, {tab, enter}, 1},
        {"Cancel OK: Return", CancelOk, {ret}, 1},
        {"Cancel OK: Tab to Cancel, Return", CancelOk, {tab, ret}, 0},
        {"Cancel OK: Tab to Cancel, Enter", CancelOk, {tab, enter}, 0},
        {"Cancel OK: Tab to Cancel, Space", CancelOk, {tab, space}, 0},
        {"Cancel OK: Tab, Tab back to OK, Return", CancelOk, {tab, tab, ret}, 1},
        {"Cancel OK: Escape", CancelOk, {escape}, 0},
        {"NO OK: Tab to NO, Return", NoOk, {tab, ret}, 2},
        {"NO OK: Shift+Tab to NO, Return", NoOk, {back, ret}, 2},
        {"NO OK: Tab to NO, Escape does nothing, Return", NoOk, {tab, escape, ret}, 2},
        {"Cancel NO OK: Tab to Cancel, Return", All, {tab, ret}, 0},
        {"Cancel NO OK: Tab, Tab to NO, Return", All, {tab, tab, ret}, 2},
        {"Cancel NO OK: Shift+Tab to NO, Enter", All, {back, enter}, 2},
        {"Cancel NO OK: round to OK, Return", All, {tab, tab, tab, ret}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Stays empty if the action gives up early or no button has the focus, so the check for
        // "&OK" after the call fails in those cases too.
        QString focusAtOpen;
        bool leftOpen = false;
        whenModal([&](QWidget* w) {
            auto* box = qobject_cast<MessageDialog*>(w);
            ASSERT_NE(box, nullptr);
            // QApplication::focusWidget() is null until a window of the application is active, so
            // no key can be sent before this.
            ASSERT_TRUE(QTest::qWaitForWindowActive(box));
            if (auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget())) focusAtOpen = focused->text();
            const QPointer<MessageDialog> open(box);
            // The focus widget is looked up anew for each key, so that a Tab decides where the
            // next key goes. Once a key has closed the box, the remaining ones are skipped.
            for (const auto& [key, modifiers] : c.keys)
                if (open && open->isVisible()) QTest::keyClick(QApplication::focusWidget(), key, modifiers);
            leftOpen = open && open->isVisible();
            // Without this, a box that the keys failed to close would keep MOKBox waiting and the
            // test would never end; leftOpen reports the failure afterwards.
            if (leftOpen) open->done(QDialog::Rejected);
        });
        const int answer = ProtocolFiles::MOKBox("Replace?", c.shown == CancelOk || c.shown == All, true,
                                                 c.shown == NoOk || c.shown == All);
        EXPECT_EQ(focusAtOpen, "&OK");
        EXPECT_FALSE(leftOpen) << "the keys left the box open";
        EXPECT_EQ(answer, c.answer);
    }
}

// A refresh while the menu is open gives its lines the texts of the new
// tree, by tag, submenus included; after the menu closed it does nothing.
TEST(PopMenu, AnOpenMenuTakesTheRefreshedTexts) {
    FileUi::QtPopupMenu popups;
    Popup::MenuItem root;
    root.Append("Copy F2-006", 1);
    // The true marks a separator. It takes a place among the menu's actions, which is why "More"
    // is read as action 2 below.
    root.Children.append(Popup::MenuItem{QStringLiteral("-"), 0, true, {}});
    root.Append("More", 0).Append("Save F2-006", 5);
    // The copy keeps the tags 1 and 5 and changes only the texts, as the refresh finds its lines
    // by tag.
    Popup::MenuItem renamed = root;
    renamed.Children[0].Text = QStringLiteral("Copy SIM B1 P5");
    renamed.Children[2].Children[0].Text = QStringLiteral("Save SIM B1 P5");
    QStringList seen;
    // PopUp returns only after the menu has closed, so the refresh has to be made from in here.
    // The submenu's text is read through its action, without opening it.
    whenModal([&](QWidget* w) {
        auto* m = qobject_cast<QMenu*>(w);
        ASSERT_NE(m, nullptr);
        popups.Refresh(renamed);
        seen << m->actions().at(0)->text() << m->actions().at(2)->menu()->actions().at(0)->text();
        QTest::keyClick(m, Qt::Key_Escape);
    });
    EXPECT_FALSE(popups.PopUp(root, {}).has_value());
    EXPECT_EQ(seen, (QStringList{"Copy SIM B1 P5", "Save SIM B1 P5"}));
    popups.Refresh(renamed);  // nothing open: nothing happens
}

TEST(PopMenu, EntriesSeparatorsAndTheChoice) {
    // The empty entry gets no line in the menu but still counts in the list: "First" is action 0,
    // the separator action 1 and "Second" action 2, though its list index is 3.
    const QStringList items{"First", "", "-", "Second"};
    Popup::MenuItem root;
    root.Append("First", 0);
    root.Children.append(Popup::MenuItem{{}, 0, true, {}});
    root.Append("Sub", 0).Append("Inner", 7);
    auto menu = FileUi::MakePopMenu(root);
    const auto actions = menu->actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(actions[0]->text(), QString("First"));
    EXPECT_TRUE(actions[1]->isSeparator());
    ASSERT_NE(actions[2]->menu(), nullptr);
    // The entry's tag travels in the action's data, from which a choice can be traced back to its
    // item.
    EXPECT_EQ(actions[2]->menu()->actions().at(0)->data().toLongLong(), 7);

    InstalledUi installed;
    whenModal([](QWidget* w) {
        auto* m = qobject_cast<QMenu*>(w);
        ASSERT_NE(m, nullptr);
        m->setActiveAction(m->actions().at(2));
        QTest::keyClick(m, Qt::Key_Return);
    });
    // The result is the index in items, 3, and not the position 2 of the action in the menu.
    EXPECT_EQ(PopupMenus::PopMenu(items, 100, 100), 3);

    whenModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_EQ(PopupMenus::PopMenu(items, 100, 100), -1);

    // With nothing to choose, the call returns -1 at once; no whenModal is set up because no menu
    // waits for a key.
    EXPECT_EQ(PopupMenus::PopMenu({"", "", "-"}, 0, 0), -1);
}
