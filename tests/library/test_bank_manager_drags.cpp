// The bank manager's rows offscreen: activation chooses the current program
// again and sends nothing, a chosen row, and the drags between the bank
// grid, the library grid and the category boxes, through the root's broker.
#include "bank_manager_fixture.h"

#include <QDir>
#include <QLabel>
#include <QMimeData>
#include <QTest>

namespace {

TEST_F(BankManager, SelectingBankRows) {
    services->State().Current().Program = 12;
    // Activation shows the current program again and sends nothing, with
    // "Use Loaded Data" on too; while inactive both grids are disabled.
    QWidget other;
    other.resize(100, 100);
    other.show();
    for (bool autoOn : {false, true}) {
        SCOPED_TRACE(autoOn);
        window->AutoBLD()->SetValue(autoOn);
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        EXPECT_FALSE(window->PrgGrid()->isEnabled());
        EXPECT_FALSE(window->LibGrid()->isEnabled());
        window->PrgGrid()->setListindex(3);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        EXPECT_TRUE(window->PrgGrid()->isEnabled());
        EXPECT_EQ(window->PrgGrid()->currentRow(), 12);
        EXPECT_TRUE(wire.sent().isEmpty());
    }
    // A row chosen by the user: auto sends a 03 dump and selects nothing;
    // otherwise bank select, program change and request.
    window->AutoBLD()->SetValue(true);
    QTest::mouseClick(window->PrgGrid()->viewport(), Qt::LeftButton, {},
                      window->PrgGrid()->visualRect(window->PrgGrid()->model()->index(5, 0)).center());
    EXPECT_EQ(sentOfKind(0x03), 1);
    EXPECT_EQ(services->State().Current().Program, 12);
    EXPECT_EQ(editImage().mid(ProgramFields::NameA, 8), QByteArray("BANK P5 "));
}

// What a drop does outside the model, recorded: writes reach the store.
struct DropEffects : DragBroker::Effects {
    explicit DropEffects(ProgramStore& s) : store(s) {}
    bool WriteProgram(const ProgramImage& program, qint64 bank, qint64 slot) override {
        writes << QStringLiteral("%1:%2").arg(bank).arg(slot);
        store.Put(bank, slot, program);
        return true;
    }
    bool Ask(const QString& q) override {
        questions << q;
        return true;
    }
    void Tell(const QString& text) override { told << text; }
    ProgramStore& store;
    QStringList writes, questions, told;
};

// Events of a drag arriving at a widget at a point, then dropped there.
void dropAt(QWidget* target, QPoint at, const QMimeData& item) {
    QDragEnterEvent enter(at, Qt::CopyAction, &item, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &item, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent dropped(QPointF(at), Qt::CopyAction, &item, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropped);
}

// Drags through the root's broker, whose writes reach the store.
class BankManagerDrags : public BankManager {
protected:
    void SetUp() override {
        BankManager::SetUp();
        effects.emplace(store());
        harness->Keep(SeamScope<DragBroker::Effects>(broker(), &DragBroker::SetEffects, &*effects));
    }
    void TearDown() override {
        item.reset();
        BankManager::TearDown();
    }
    DragBroker& broker() { return services->Library().Drags(); }
    QPoint onRow(int row) {
        BankGrid* grid = window->PrgGrid();
        grid->scrollTo(grid->model()->index(row, 0));
        return grid->visualRect(grid->model()->index(row, 0)).center();
    }
    void onBox(qint64 cat, const QMimeData& dragged) { dropAt(window->CatBox(int(cat)), QPoint(40, 10), dragged); }
    // Bank rows selected and dragged from one of them.
    void dragBank(const QList<int>& rows, int from) {
        selectBankRows(rows);
        EXPECT_TRUE(window->Bank().PrgGrid_DragRow(from));
        EXPECT_EQ(broker().Tag(), DragBroker::TagBank);
        item.reset(broker().DragItem());
    }
    // Library rows of category 3 dragged.
    void dragLibrary(const QList<qint64>& rows) {
        library().SetCurrentCat(3);
        ASSERT_TRUE(broker().drag_row_LIBLIST(3, rows, rows.front()));
        item.reset(broker().DragItem());
    }

    std::optional<DropEffects> effects;
    std::unique_ptr<QMimeData> item;
};

// Bank rows dropped on a box are appended there as copies with that
// category; the store, the bank and the current category stay.
TEST_F(BankManagerDrags, BankRowsDroppedOnABoxAreCopiedThereWithItsCategory) {
    dragBank({1, 2, 4}, 2);
    EXPECT_EQ(broker().DRAG_COUNT(), 3);
    QDir().mkpath(R12_SHOT_DIR);
    EXPECT_TRUE(DragPicture(broker().Held()).save(QStringLiteral(R12_SHOT_DIR "/bank_manager_drag.png")));
    const QByteArray before = store().Image(0, 4)->ToByteArray();
    onBox(7, *item);
    ASSERT_EQ(library().getCatSize(7), 3);
    EXPECT_EQ(library().get_Name(7, 2).trimmed(), "BANK P4");
    EXPECT_EQ(library().get_Cat(7, 2), 7);
    EXPECT_EQ(store().Image(0, 4)->ToByteArray(), before);
    EXPECT_EQ(library().CurrentCat(), 3);
    EXPECT_EQ(broker().DRAG_COUNT(), 0) << "a drop ends the drag";
    EXPECT_TRUE(window->NotifyT()->text().startsWith("Drag to "));
}

// A row not selected drags alone; no row, no drag.
TEST_F(BankManagerDrags, ARowNotSelectedDragsAloneAndNoRowNothing) {
    selectBankRows({1, 2});
    EXPECT_TRUE(window->Bank().PrgGrid_DragRow(9));
    EXPECT_EQ(broker().DRAG_COUNT(), 1);
    EXPECT_FALSE(window->Bank().PrgGrid_DragRow(-1));
}

// Library rows dropped on boxes move: one is followed to its category,
// several leave the grid where it is, its own box changes nothing.
TEST_F(BankManagerDrags, LibraryRowsDroppedOnBoxesMoveThere) {
    struct Move {
        const char* what;
        QList<qint64> rows;
        qint64 box, size3, sizeBox, current;
    };
    const Move moves[] = {{"own box", {0}, 3, 5, 5, 3}, {"one row", {1}, 9, 4, 1, 9}, {"two rows", {0, 1}, 10, 2, 2, 3}};
    for (const Move& m : moves) {
        SCOPED_TRACE(m.what);
        ASSERT_NO_FATAL_FAILURE(dragLibrary(m.rows));
        onBox(m.box, *item);
        EXPECT_EQ(library().getCatSize(3), m.size3);
        EXPECT_EQ(library().getCatSize(m.box), m.sizeBox);
        EXPECT_EQ(library().CurrentCat(), m.current);
        EXPECT_EQ(window->CurCLab()->text(), library().CatLabel(m.current));
    }
}

// Another program's text on a box or on the bank grid adds and writes nothing.
TEST_F(BankManagerDrags, AnotherProgramsTextAddsAndWritesNothing) {
    QMimeData text;
    text.setText(DragBroker::TagBank);
    onBox(12, text);
    dropAt(window->PrgGrid()->viewport(), onRow(3), text);
    EXPECT_EQ(library().getCatSize(12), 0);
    EXPECT_TRUE(effects->writes.isEmpty());
}

// One bank row dropped on another row changes their places, both written.
TEST_F(BankManagerDrags, ABankRowDroppedOnAnotherChangesPlacesWithIt) {
    const QByteArray p5 = store().Image(0, 5)->ToByteArray(), p8 = store().Image(0, 8)->ToByteArray();
    dragBank({5}, 5);
    dropAt(window->PrgGrid()->viewport(), onRow(8), *item);
    EXPECT_EQ(effects->writes, (QStringList{"0:8", "0:5"}));
    EXPECT_EQ(store().Image(0, 8)->ToByteArray(), p5);
    EXPECT_EQ(store().Image(0, 5)->ToByteArray(), p8);
}

// Library rows dropped on a bank row overwrite from there after the question.
TEST_F(BankManagerDrags, LibraryRowsDroppedOnABankRowOverwriteFromThereAfterTheQuestion) {
    ASSERT_NO_FATAL_FAILURE(dragLibrary({0, 1}));
    dropAt(window->PrgGrid()->viewport(), onRow(97), *item);
    EXPECT_EQ(effects->writes, (QStringList{"0:97", "0:98"}));
    EXPECT_EQ(effects->questions.size(), 1);
    EXPECT_EQ(store().Image(0, 98)->ToByteArray(), library().getItem(1, 3));
}

}  // namespace
