// The "Phantom Banks" and "Snapshots" windows offscreen: the items shown per
// mode, the indexed items' names, the program list's height, the factory
// list, and pictures of both windows (to the build's screenshots/phantom
// when that folder can be made).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMenuBar>
#include <QDropEvent>
#include <QMimeData>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTest>
#include <algorithm>

#include "controls/CommandButton.h"
#include "menus/MenuBars.h"
#include "app/LibraryRoot.h"
#include "app/ToolRegistry.h"
#include "app/ToolsPhantom.h"
#include "library/DragBroker.h"
#include "library/ProgramLibrary.h"
#include "model/ProgramFields.h"
#include "model/ModelState.h"
#include "phantom/SnapShots.h"
#include "phantom/PhantomBanksWindow.h"
#include "phantom/PhantomCommands.h"
#include "phantom/PhantomLists.h"
#include "phantom/PhantomPanel.h"
#include "phantom/PhantomViews.h"
#include "phantom/SnapCommands.h"
#include "phantom/SnapWindow.h"
#include "InkContrast.h"
#include "QStringPrinter.h"
#include "SeamScope.h"
#include "TestSeams.h"
#include "phantom_fixture.h"
#include "proto_fixture.h"

using namespace PhantomFixture;

namespace {

void shoot(QWidget& w, const char* name) {
    const QString dir = QStringLiteral(R12_SHOT_DIR);
    if (!QDir().mkpath(dir)) return;
    w.grab().save(dir + QLatin1Char('/') + QLatin1String(name));
}

class WindowsTest : public ProtoTest {
protected:
    PhantomBanks& banks() { return services->Phantom(); }
};

TEST_F(WindowsTest, ThePhantomItemsShowOnlyWithThePhantomBanks) {
    banks().AddBank(bank("SHOWN"), "A PHANTOM BANK");
    banks().AddBank(bank("OTHER"), "ANOTHER BANK");
    PhantomBanksWindow window(services->PhantomActs(), services->State().CategoryLabels());
    window.show();
    QApplication::processEvents();
    Menus::PhantomBanksMenuBar& bar = window.Bar();
    for (const char* set : Menus::PhantomBanksMenuBar::IndexedSets) {
        EXPECT_EQ(bar.Item(QString::fromLatin1(set), 0)->Text(), QStringLiteral("Bank U-1"));
        EXPECT_EQ(bar.Item(QString::fromLatin1(set), 6)->Text(), QStringLiteral("Bank F-7"));
    }
    const auto shown = [&bar] {
        QList<bool> out;
        for (const char* name : Menus::PhantomBanksMenuBar::PhantomOnlyItems)
            out << bar.Item(QString::fromLatin1(name))->Visible();
        return out;
    };
    EXPECT_EQ(shown(), QList<bool>(10, true));
    services->PhantomActs().SendRow(3);
    shoot(window, "phantom_banks.png");

    window.Panel().SwitchPhan(false);
    EXPECT_EQ(shown(), QList<bool>(10, false));
    EXPECT_TRUE(bar.Item(QStringLiteral("EditCopyX"))->Visible());
    EXPECT_TRUE(bar.Item(QStringLiteral("FileExportBankasSysExFile"))->Visible());
    // The factory list shows its four banks, the first one's programs listed.
    EXPECT_EQ(window.Panel().FactoryList().model()->rowCount(), 4);
    EXPECT_EQ(banks().ShownCount(), 99);
    services->PhantomActs().SendRow(0);
    QApplication::processEvents();
    shoot(window, "factory_banks.png");
    window.Panel().SwitchPhan(true);
    EXPECT_EQ(shown(), QList<bool>(10, true));
    ASSERT_NE(banks().Shown(0), nullptr);
    EXPECT_EQ(banks().Shown(0)->TrimmedName(), "OTHER 0");  // the bank added last is selected
}

TEST_F(WindowsTest, TheProgramListTakesTheWholeRowsThatFit) {
    EXPECT_EQ(PhantomPanel::ProgramListHeight(476), 13 * 22 + 2);
    EXPECT_EQ(PhantomPanel::ProgramListHeight(558), 16 * 22 + 2);
    EXPECT_EQ(PhantomPanel::ProgramListHeight(64), 0);
    EXPECT_EQ(PhantomPanel::ProgramListHeight(190), 0);
    PhantomBanksWindow window(services->PhantomActs(), services->State().CategoryLabels());
    window.show();
    window.resize(700, 800);
    QApplication::processEvents();
    EXPECT_EQ(window.Panel().width(), 700);
    EXPECT_EQ(window.Panel().ProgramList().height(),
              PhantomPanel::ProgramListHeight(window.Panel().height()));
}

TEST_F(WindowsTest, TheProgramListsColumns) {
    struct Case {
        int x, column;
    };
    const Case cases[] = {{0, 0}, {37, 0}, {38, 1}, {277, 1}, {278, 2}, {389, 2}, {390, 3}, {444, 3}};
    for (const Case& c : cases) EXPECT_EQ(PhantomColumns::ProgramColumnAt(c.x, 445), c.column) << c.x;
}

// Clicks of the mouse on the program list's cells, with row 2 selected by a
// plain click first: Ctrl and Shift extend the selection in the number, name
// and send cells, so several programs can be picked by their names and
// dragged together; the category cell takes its row alone for its menu; a
// control-click (Meta) opens the row menu and leaves the selection.
TEST_F(WindowsTest, ClicksOnTheProgramListSelectByColumnAndModifier) {
    banks().AddBank(bank("CLK"), "CLICKED");
    int menus = 0;
    ScriptedPopup popup([&menus](const Popup::MenuItem&, const Popup::PopupPlace&) -> std::optional<qint64> {
        ++menus;
        return std::nullopt;  // dismissed
    });
    const SeamScope<Popup::PopupMenu> installed(services->State().Popups, &popup);
    PhantomBanksWindow window(services->PhantomActs(), services->State().CategoryLabels());
    window.show();
    window.resize(700, 800);
    QApplication::processEvents();
    PhantomProgramView& list = window.Panel().ProgramList();
    const auto click = [&](int row, int column, Qt::KeyboardModifiers keys) {
        const QRect rowBox = list.visualRect(list.model()->index(row, 0));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, keys, PhantomColumns::ProgramCell(rowBox, column).center());
    };
    const auto listed = [&] {
        QList<int> rows;
        for (const QModelIndex& i : list.selectionModel()->selectedRows()) rows << i.row();
        std::sort(rows.begin(), rows.end());
        return rows;
    };
    using enum PhantomClick::Column;
    struct Case {
        const char* what;
        int column;
        Qt::KeyboardModifiers keys;
        QList<int> selected;
        int menus;
    };
    const Case cases[] = {
        {"number", NumberColumn, Qt::NoModifier, {5}, 0},
        {"number, Ctrl", NumberColumn, Qt::ControlModifier, {2, 5}, 0},
        {"number, Shift", NumberColumn, Qt::ShiftModifier, {2, 3, 4, 5}, 0},
        {"name", NameColumn, Qt::NoModifier, {5}, 0},
        {"name, Ctrl", NameColumn, Qt::ControlModifier, {2, 5}, 0},
        {"name, Shift", NameColumn, Qt::ShiftModifier, {2, 3, 4, 5}, 0},
        {"name, control-click", NameColumn, Qt::MetaModifier, {2}, 1},
        {"category", CategoryColumn, Qt::NoModifier, {5}, 1},
        {"category, Ctrl", CategoryColumn, Qt::ControlModifier, {5}, 1},
        {"send", SendColumn, Qt::NoModifier, {5}, 0},
        {"send, Ctrl", SendColumn, Qt::ControlModifier, {2, 5}, 0},
        {"send, Shift", SendColumn, Qt::ShiftModifier, {2, 3, 4, 5}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        click(2, NumberColumn, Qt::NoModifier);
        ASSERT_EQ(listed(), QList<int>{2});
        menus = 0;
        click(5, c.column, c.keys);
        QApplication::processEvents();
        EXPECT_EQ(listed(), c.selected);
        EXPECT_EQ(banks().SelectedSlots(), c.selected);
        EXPECT_EQ(menus, c.menus);
    }
}

// Every text of the program list reads on the ground it stands on at 4.5 : 1
// (the strokes measured as drawn): the category on both stripes,
// number and name on the selected row's fill.
TEST_F(WindowsTest, TheProgramListsTextsReadOnTheirGrounds) {
    QByteArray image = bank("READ");
    for (int s = 0; s < PhantomBanks::Slots; ++s) image[s * 1024 + ProgramFields::CategoryByte] = 0;  // "- Not Assigned -"
    banks().AddBank(image, "READABLE");
    PhantomBanksWindow window(services->PhantomActs(), services->State().CategoryLabels());
    window.show();
    QApplication::processEvents();
    PhantomProgramView& list = window.Panel().ProgramList();
    list.selectionModel()->select(list.model()->index(2, 0), QItemSelectionModel::ClearAndSelect);
    QApplication::processEvents();
    const QImage shown = list.viewport()->grab().toImage();
    const auto cell = [&](int row, int column) {
        return PhantomColumns::ProgramCell(list.visualRect(list.model()->index(row, 0)), column);
    };
    struct Case {
        const char* what;
        QRect box;
        QColor ground;
    };
    const Case cases[] = {
        {"category, lighter stripe", cell(0, 2), QColor(0x353535)},
        {"category, darker stripe", cell(1, 2), QColor(0x242424)},
        {"number, selected", cell(2, 0), QColor(0x0093D9)},
        {"name, selected", cell(2, 1), QColor(0x0093D9)},
    };
    for (const Case& c : cases) {
        const double ratio = InkContrast::Body(shown, c.box.adjusted(1, 1, -1, -1), c.ground);
        EXPECT_GE(ratio, 4.5) << c.what;
    }
}

// The program list of the window the editor makes names each program's
// category from the editor's names, handed to it: a category renamed in the
// library is told to the list's views at once (every row) and read from the
// names, with no model state attached to reach.
TEST_F(WindowsTest, TheProgramListNamesCategoriesFromTheEditorsNames) {
    banks().AddBank(bank("NAMED"), "NAMED BANK");  // every program of category 3
    App::RegisterPhantomWindows(services->Tools(), *services);
    auto* window = dynamic_cast<PhantomBanksWindow*>(services->Tools().Prepare(Tool::PhantomBanks));
    ASSERT_NE(window, nullptr);
    window->Panel().SwitchPhan(true);
    const QAbstractItemModel& list = *window->Panel().ProgramList().model();
    const auto category = [&](int row) {
        const struct Detached {
            Model::State* previous = Model::Attached();
            Detached() { Model::Attach(nullptr); }
            ~Detached() { Model::Attach(previous); }
        } detached;
        return list.index(row, 0).data(PhantomRoles::Category).toString();
    };
    QList<std::pair<int, int>> told;  // the rows of each change told for the category
    QObject::connect(&list, &QAbstractItemModel::dataChanged, window,
                     [&told](const QModelIndex& first, const QModelIndex& last, const QList<int>& roles) {
                         if (roles.contains(PhantomRoles::Category)) told << std::pair{first.row(), last.row()};
                     });
    ProgramLibrary& library = services->Library().Library();
    for (const QString& name : {QStringLiteral("Handed Three"), QStringLiteral("Again Renamed")}) {
        SCOPED_TRACE(name.toStdString());
        told.clear();
        library.SetCatLabel(3, name);
        EXPECT_EQ(told, (QList<std::pair<int, int>>{{0, 98}}));
        EXPECT_EQ(category(0), name);
        EXPECT_EQ(category(98), name);
    }
}

TEST_F(WindowsTest, TheSnapshotsWindowListsEverySnapshot) {
    for (int i = 0; i < 12; ++i) {
        ProgramImage pImage = ProgramImage::From(programBytes("SNAP " + QByteArray::number(i + 1))).value();
        ProgramFields p(pImage);
        p.SetCat(i % 26);
        services->Snaps().Add(p.Image());
    }
    SnapWindow window(services->Snaps(), services->SnapActs());
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(window.Grid().model()->rowCount(), 12);
    EXPECT_EQ(SnapWindow::GridSize(window.size()), QSize(371, 389 - 27 - 14));
    window.Grid().selectRow(2);
    services->SnapActs().Click(2, SnapShots::SendColumn, false, false);
    QApplication::processEvents();
    EXPECT_TRUE(window.Status().text().startsWith(QStringLiteral("Sent: SNAP 3")));
    shoot(window, "snapshots.png");
    // The close box only hides it.
    window.close();
    EXPECT_FALSE(window.isVisible());
}

// A name typed into a row's "Program" cell as a hand types it (a double
// click opens the cell, the keys go to its field, Return ends the edit): the
// field keeps every character typed, blanks included, and the snapshot takes
// the name at each change, cut at 20 and padded with blanks.
TEST_F(WindowsTest, TheSnapshotsNameCellKeepsWhatIsTyped) {
    services->Snaps().Add(ProgramImage::From(programBytes("OLD NAME")).value());
    SnapWindow window(services->Snaps(), services->SnapActs());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    SnapGrid& grid = window.Grid();
    const QModelIndex cell = services->Snaps().index(0, SnapShots::NameColumn);
    const auto stored = [&] { return QString::fromLatin1(services->Snaps().At(0)->Name()); };
    const auto padded = [](const QString& name) { return name.left(20).leftJustified(20); };
    struct Case {
        const char* what;
        bool end;       // End first: the field opens with the whole name selected
        QString typed;
        QString field;  // what the field shows before Return
    };
    const Case cases[] = {
        {"a name with a blank", false, QStringLiteral("UX10 SNAP"), QStringLiteral("UX10 SNAP")},
        {"a blank and a letter after the name", true, QStringLiteral(" Q"), QStringLiteral("UX10 SNAP Q")},
        {"over 20 characters", false, QStringLiteral("NEW NAME OF TWENTY FIVE X"), QStringLiteral("NEW NAME OF TWENTY FIVE X")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QPoint at = grid.visualRect(cell).center();
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, at);
        QLineEdit* field = grid.viewport()->findChild<QLineEdit*>();
        ASSERT_TRUE(field);
        if (c.end) QTest::keyClick(field, Qt::Key_End);
        QTest::keyClicks(field, c.typed);
        EXPECT_EQ(field->text(), c.field);
        EXPECT_EQ(stored(), padded(c.field));  // written at each change
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !grid.viewport()->findChild<QLineEdit*>(); }));
        EXPECT_EQ(stored(), padded(c.field));
        EXPECT_EQ(cell.data().toString(), padded(c.field));
    }
}

// Answers every question Yes and writes nothing to the instrument.
struct YesEffects : DragBroker::Effects {
    QStringList questions;
    bool WriteProgram(const ProgramImage&, qint64, qint64) override { return false; }
    bool Ask(const QString& question) override {
        questions << question;
        return true;
    }
    void Tell(const QString&) override {}
};

// The program list as a drag source and a drop target through the broker:
// drops go onto the row under the pointer, other lists' programs into the
// selected slots, and a factory bank on view is never written.
TEST_F(WindowsTest, TheProgramListDragsAndTakesDropsThroughTheBroker) {
    banks().AddBank(bank("A"), "DRAGGED");
    DragBroker& broker = services->Library().Drags();
    YesEffects effects;
    const SeamScope<DragBroker::Effects> installed(broker, &DragBroker::SetEffects, &effects);
    for (int p = 0; p < 99; ++p) services->State().Store().Put(0, p, program(programBytes("STORE " + QByteArray::number(p))));
    PhantomBanksWindow window(services->PhantomActs(), services->State().CategoryLabels(), nullptr, &broker);
    window.show();
    QApplication::processEvents();
    PhantomProgramView& list = window.Panel().ProgramList();
    // Drops the broker's drag on a row of the list, as the pointer would.
    const auto dropOn = [&](int row) {
        std::unique_ptr<QMimeData> item(broker.DragItem());
        const QPoint at = list.visualRect(list.model()->index(row, 0)).center();
        QDragEnterEvent enter(at, Qt::CopyAction, item.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(list.viewport(), &enter);
        QDropEvent drop(at, Qt::CopyAction, item.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(list.viewport(), &drop);
        return enter.isAccepted() && drop.isAccepted();
    };
    const auto slotName = [&](int slot) { return nameOf(banks().BankImage(0), slot); };
    struct Case {
        const char* what;
        bool factory;            // the factory banks on view
        std::function<bool()> start;
        int dropRow;
        QList<std::pair<int, QByteArray>> names;  // phantom bank slots afterwards
        int questions;
    };
    const Case cases[] = {
        {"row 2 onto row 5: they change places", false, [&] { return broker.drag_row_PHAN({2}, 2); }, 5,
         {{2, "A 5"}, {5, "A 2"}}, 0},
        {"two store programs into the selected slot 10 and on", false,
         [&] {
             banks().SelectSlots({10});
             return broker.drag_row_PRG(DragBroker::TagBrowser, 0, {1, 2}, 1);
         },
         40, {{10, "STORE 1"}, {11, "STORE 2"}, {40, "A 40"}}, 1},
        {"a factory bank's rows stay", true, [&] { return broker.drag_row_PHAN({2}, 2); }, 5, {{2, "A 2"}, {5, "A 5"}},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        banks().RemoveAll();
        banks().AddBank(bank("A"), "DRAGGED");
        window.Panel().SwitchPhan(!c.factory);
        QApplication::processEvents();
        effects.questions.clear();
        ASSERT_TRUE(c.start());
        EXPECT_TRUE(dropOn(c.dropRow));
        EXPECT_EQ(broker.DRAG_COUNT(), 0);
        for (const auto& [slot, name] : c.names) EXPECT_EQ(slotName(slot), name) << slot;
        EXPECT_EQ(effects.questions.size(), c.questions);
    }
    window.Panel().SwitchPhan(true);
    // A phantom program dragged onto the library's category goes there.
    ASSERT_TRUE(broker.drag_row_PHAN({3}, 3));
    broker.drop_toLibCat(5);
    ASSERT_EQ(services->Library().Library().getCatSize(5), 1);
    EXPECT_EQ(services->Library().Library().get_Name(5, 0).trimmed(), "A 3");
    // Another drag (text) is refused.
    QMimeData text;
    text.setText("A 3");
    QDragEnterEvent enter(list.visualRect(list.model()->index(1, 0)).center(), Qt::CopyAction, &text,
                          Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list.viewport(), &enter);
    EXPECT_FALSE(enter.isAccepted());
}

}  // namespace
