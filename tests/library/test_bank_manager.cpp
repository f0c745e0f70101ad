// The bank manager offscreen: its layout, the bank texts, what moves
// between bank and library (by the arrow and by the box menu), the New Bank
// question, category names typed in place, the menu bar's handlers, and
// screenshots in the three view modes.
#include "bank_manager_fixture.h"
#include "model/InitProgram.h"
#include "app/PianoServices.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Positions are read as soon as the fixture's window exists, then again after a resize. The left
// edges must be the same both times, and only heights may follow the window. The rename field in
// CategoryNames depends on the same box arithmetic, so a changed pitch has to be changed there
// too.
TEST_F(BankManager, LayoutAtOpenAndOnResize) {
    const QWidget* ground = window->centralWidget();
    EXPECT_EQ(window->size(), QSize(1025, 760));
    for (int i = 0; i < BankManagerWindow::Boxes; ++i) {
        // A pitch of 23 with boxes 20 high leaves a gap of 3 pixels: box 0 starts at y 70, box 1
        // at 93, box 5 at 185. The right edge is 425 + 210 = 635, which is 16 pixels short of the
        // library grid at 651.
        EXPECT_EQ(window->CatBox(i)->geometry(), QRect(425, 70 + 23 * i, 210, 20)) << i;
        EXPECT_TRUE(window->CatBox(i)->isVisible());
    }
    EXPECT_EQ(window->LibGrid()->x(), 651);
    EXPECT_EQ(window->CurCLab()->x(), 651);
    EXPECT_EQ(window->Button("but_Lib_AddCur")->x(), 440);
    EXPECT_EQ(window->ArrowToLib()->geometry(), QRect(375, 87, 34, 141));
    EXPECT_EQ(window->ArrowToBank()->geometry(), QRect(375, 245, 34, 141));
    EXPECT_EQ(window->ButB(3)->x(), 138);
    EXPECT_EQ(window->ButB(4)->x(), 187);
    EXPECT_EQ(window->ButB(5)->Caption, "F - 2");
    // The height is taken from the central widget and not from the window's 760, so what surrounds
    // the central widget has no part in the sum.
    EXPECT_EQ(window->PrgGrid()->height(), ground->height() - 90);
    // The library grid is as tall as its five rows.
    EXPECT_EQ(window->LibGrid()->height(), 5 * window->LibGrid()->RowHeight() + 4);
    // This width ends left of the category boxes at x 425, so they must keep their place rather
    // than be squeezed in. The resize has to be processed before the geometry is read.
    window->resize(400, 200);
    QCoreApplication::processEvents();
    // The expected height comes from whatever size the central widget really got. The floor of 1
    // matters once that is 90 or less: a height of 180 gives 90, while 60 would give -30 and must
    // become 1.
    EXPECT_EQ(window->PrgGrid()->height(), std::max(1, window->centralWidget()->height() - 90));
    EXPECT_EQ(window->CatBox(0)->pos(), QPoint(425, 70));
}

TEST_F(BankManager, BankTexts) {
    struct Case {
        qint64 bank;
        const char* transmitItem;
        const char* transmitTip;
    };
    // Bank numbers count from 0, with the user banks first and the factory banks from 4. The long
    // names restart at the factory banks, so bank 5 is Factory 2 (5 - 4 + 1).
    const Case cases[] = {{0, "Transmit Bank User 1", "Send User 1 Bank to Rodazed 12"},
                          {5, "Transmit Bank Factory 2", "Send Factory 2 Bank to Rodazed 12"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bank);
        // Emitting the button's signal takes the place of a click. The next line reads the state
        // at once, without running the event loop, so the bank must be changed by the time the
        // signal returns.
        emit window->ButB(int(c.bank))->Changed();
        EXPECT_EQ(services->State().Current().Bank, c.bank);
        EXPECT_EQ(window->Bar().Item("MIDI_TransmitUserBank")->Text(), c.transmitItem);
        EXPECT_EQ(window->Button("but_Bank_TRAN")->toolTip(), c.transmitTip);
        EXPECT_EQ(window->PrgGrid()->count(), 99);
    }
    EXPECT_TRUE(wire.sent().isEmpty()) << "choosing a bank sends nothing";

    // "Save" proposes the bank's short name, by the button and by the menu.
    for (int p = 0; p < 99; ++p) store().Put(4, p, SimInstrument::makeImage(p, "FACTORY"));
    // The short names do not restart as the long ones do: bank 4 is proposed as F-5, although its
    // long name counts from the first factory bank. Code that builds one name from the other has
    // to allow for this.
    const std::pair<qint64, const char*> saves[] = {{0, "Cindral Bank U-1"}, {4, "Cindral Bank F-5"}};
    for (const auto& [bank, proposed] : saves) {
        SCOPED_TRACE(bank);
        emit window->ButB(int(bank))->Changed();
        dialogs.calls.clear();
        emit window->Button("but_Bank_SAVE")->Changed();
        window->Handlers().Run("Bank_SaveUserBank");
        // One call comes from the button and one from the menu item. The count is asserted before
        // the loop, because a road that opened no dialog would otherwise pass unnoticed.
        ASSERT_EQ(dialogs.calls.size(), 2);
        for (const auto& call : dialogs.calls) EXPECT_EQ(call.suggested, proposed);
    }
}

TEST_F(BankManager, BankProgramsIntoTheLibrary) {
    // One row: into its own category, which is then shown; byte 40 goes to 0
    // and is repaired in the bank too.
    store().Put(0, 10, withCat(SimInstrument::makeImage(10, "FORTY"), 40));
    struct One {
        int row;
        int cat;
    };
    // Row 7 has a category the library can take as it stands. Row 10 carries the byte 40 set
    // above, which is out of range, so it must arrive in category 0.
    for (const One& c : {One{7, 7}, One{10, 0}}) {
        SCOPED_TRACE(c.row);
        // Growth is compared rather than a fixed size, so the check does not depend on what the
        // category held at the start.
        const qint64 before = library().getCatSize(c.cat);
        selectBankRows({c.row});
        emit window->ArrowToLib()->Action();
        EXPECT_EQ(library().getCatSize(c.cat), before + 1);
        EXPECT_EQ(library().CurrentCat(), c.cat);
        EXPECT_EQ(window->CurCLab()->text(), library().CatLabel(c.cat));
    }
    EXPECT_EQ(store().Image(0, 10)->Byte(ProgramFields::CategoryByte), 0);
    EXPECT_TRUE(boxes.boxes.isEmpty()) << "one program asks nothing";

    // Three rows (categories 1, 2, 4): OK each its own, NO all into 0, Cancel none.
    struct Many {
        int answer;
        QList<int> grown;  // categories that grew by one each
        int into0;
    };
    // The scripted answers are 1 for OK, 2 for NO and 0 for Cancel. For rows 1, 2 and 4, OK adds
    // one program to each of those categories, NO puts three into category 0, and Cancel leaves
    // them all empty.
    const Many cases[] = {{1, {1, 2, 4}, 0}, {2, {}, 3}, {0, {}, 0}};
    for (const Many& c : cases) {
        SCOPED_TRACE(c.answer);
        library().ClearAll();
        boxes.boxes.clear();
        // The answer must be in place before the command runs, since the question is asked and
        // answered inside that call.
        boxes.answers = {c.answer};
        selectBankRows({1, 2, 4});
        window->Bank().Add_FromBankToLib();
        ASSERT_EQ(boxes.texts(), QStringList{"Sort programs into corresponding library categories?"});
        for (int cat : {1, 2, 4}) EXPECT_EQ(library().getCatSize(cat), c.grown.contains(cat) ? 1 : 0) << cat;
        EXPECT_EQ(library().getCatSize(0), c.into0);
    }

    // The whole bank ("Load From User 1 Bank Data"): bank program p has
    // category p % 30 (program 10 now 0), so OK puts 4 into category 3, 3
    // into 20 and into 0 the 17 of categories 0 and 26-29; NO all 99 into
    // 0; Cancel none.
    struct Bank {
        int answer;
        qint64 in0, in3, in20;
    };
    // For OK, category 3 gets programs 3, 33, 63 and 93, and category 20 gets 20, 50 and 80.
    // Category 0 gets 0, 30, 60, 90 and the repaired 10, plus three programs from each of 26 to
    // 29: 5 + 12 = 17.
    for (const Bank& c : {Bank{1, 17, 4, 3}, Bank{2, 99, 0, 0}, Bank{0, 0, 0, 0}}) {
        SCOPED_TRACE(c.answer);
        library().ClearAll();
        boxes.boxes.clear();
        boxes.answers = {c.answer};
        window->Handlers().Run("Librarian_LoadFromUserBank");
        ASSERT_EQ(boxes.texts(), QStringList{"Sort bank programs into corresponding library categories?"});
        EXPECT_EQ(library().getCatSize(0), c.in0);
        EXPECT_EQ(library().getCatSize(3), c.in3);
        EXPECT_EQ(library().getCatSize(20), c.in20);
    }
    // In the library this program was filed under 0 on OK, but its bank byte still says 27.
    // Program 10 is different: its 40 was rewritten in the store when it was moved on its own.
    EXPECT_EQ(store().Image(0, 27)->Byte(ProgramFields::CategoryByte), 27) << "the bank keeps its category bytes";

    // Nothing reached the store, the edit buffer or the instrument.
    EXPECT_EQ(store().Image(0, 1)->Name(), QByteArray("BANK P1").leftJustified(20, ' '));
    EXPECT_TRUE(wire.sent().isEmpty());
}

TEST_F(BankManager, TopOffspringAndCurrentProgram) {
    // Nothing has been kept yet, so the command must end at its message. The box is cleared
    // afterwards because the last check of this test expects none.
    window->Library().CopyFromTopToLib();
    EXPECT_EQ(boxes.texts(), QStringList{"Nothing to paste!"});
    boxes.boxes.clear();
    Offspring& kids = services->Generators().Kids();
    for (int i = 0; i < 3; ++i) kids.KeepTop(*ProgramImage::From(SimInstrument::makeImage(300 + i, "KID")));
    const QByteArray edit = editImage();
    // The bytes are taken before the copy. If filing under category 6 wrote the category into the
    // kept program instead of a copy, the comparison below would show it.
    const QByteArray kid0 = kids.Top(0)->ToByteArray();
    // The current category is the target of both commands here: three kept programs make its size
    // 3, and the current program added by the button makes it 4.
    library().SetCurrentCat(6);
    window->Library().CopyFromTopToLib();
    EXPECT_EQ(library().getCatSize(6), 3);
    EXPECT_EQ(kids.Top(0)->ToByteArray(), kid0) << "the kept programs are not changed";
    // "Add Current Program" into the shown category; the edit buffer stays.
    emit window->Button("but_Lib_AddCur")->Changed();
    EXPECT_EQ(library().getCatSize(6), 4);
    EXPECT_EQ(editImage(), edit);
    EXPECT_TRUE(boxes.boxes.isEmpty());
}

TEST_F(BankManager, WritesGoToTheSendWindow) {
    ProgramImage initialImage = InitProgram::Initial();
    ProgramFields initial(initialImage);
    ASSERT_TRUE(window->Rows().EXE_Initialize_Programs_In_Bank(0, "A", "B", {3, 10}));
    // Taking the queue out also empties the list, so the later checks for one queue, or for none,
    // count just what came after this point.
    Sends::SendQueue q = queues.takeLast();
    ASSERT_EQ(q.steps.size(), 2);
    EXPECT_EQ(q.lineA, "A");
    for (int i : {0, 1}) {
        const int slot = i == 0 ? 3 : 10;
        EXPECT_EQ(q.steps[i].dump.size(), 1178);
        // The sixth byte of each dump is the program number as it stands, 3 and then 10 (0x0A). It
        // follows the row asked for and not the step's index.
        EXPECT_EQ(q.steps[i].dump.left(6), QByteArray::fromHex("F0012A0200") + char(slot));
        // The window lists "To:  " and the place before the caption.
        EXPECT_TRUE(q.steps[i].line.endsWith(QStringLiteral("Transmitting... U-1: %1  ").arg(slot, 3, 10, QChar('0')) +
                                             QString::fromLatin1(initialImage.Name())))
            << q.steps[i].line.toStdString();
    }
    // Three clipboard programs pasted at 97: two writes.
    library().Clip().ReplaceBytes({SimInstrument::makeImage(1, "C0"), SimInstrument::makeImage(2, "C1"),
                                   SimInstrument::makeImage(3, "C2")});
    selectBankRows({97});
    ASSERT_TRUE(window->Rows().Bank_Paste());
    q = queues.takeLast();
    // The paste starts at 97 and the last program of a bank is 98, so C0 and C1 find a place and
    // C2 is dropped. It must not wrap round or run into the next bank.
    ASSERT_EQ(q.steps.size(), 2);
    EXPECT_EQ(q.steps[1].slot, 98);
    EXPECT_EQ(q.steps[1].program->Name().trimmed(), "C1");
    EXPECT_EQ(q.lineA, "Write/Replace Programs: ");
    // Library items 5, 2, 9 into programs 10-12, by the arrow.
    library().ClearCat(3);
    // The names count from 0 in an emptied category, so row r holds "ITEM r" and a name read from
    // a step tells which row it came from.
    for (int i = 0; i < 10; ++i) library().AddItem(SimInstrument::makeImage(i, "ITEM " + QByteArray::number(i)), 3);
    {
        // The hold lasts to the end of this block, so it is released before the bank row is set
        // and the writes are run.
        const Declarations::LoadingHold quiet;
        QItemSelectionModel* s = window->LibGrid()->selectionModel();
        s->clearSelection();
        for (int r : {5, 2, 9}) s->select(window->LibGrid()->model()->index(r, 0), QItemSelectionModel::Select);
    }
    window->PrgGrid()->setListindex(10);
    // The order of the list is kept, not sorted: item 5 goes to program 10, item 2 to 11 and item
    // 9 to 12.
    ASSERT_TRUE(window->Rows().EXE_WriteProgramsFromLib(10, 12, 3, "A", "B", {5, 2, 9}));
    q = queues.takeLast();
    ASSERT_EQ(q.steps.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(q.steps[i].slot, 10 + i);
        EXPECT_EQ(q.steps[i].program->Name().trimmed(), "ITEM " + QByteArray::number(QList<int>{5, 2, 9}[i]));
    }
    emit window->ArrowToBank()->Action();
    ASSERT_EQ(queues.size(), 1);
    EXPECT_EQ(queues.takeLast().steps.size(), 3) << "the arrow writes the selected items from the bank row";
    // Only banks 0-7 and programs 0-98.
    EXPECT_FALSE(window->Rows().EXE_Initialize_Programs_In_Bank(8, "A", "B", {3}));
    // The two rows lie just outside either end of the range. With no valid row left the call must
    // return false and hand over no queue, not an empty one.
    EXPECT_FALSE(window->Rows().EXE_Initialize_Programs_In_Bank(0, "A", "B", {-1, 99}));
    EXPECT_TRUE(queues.isEmpty());
    // Building a queue stores and sends nothing: that is the window's, after OK.
    EXPECT_EQ(store().Image(0, 3)->Name().trimmed(), "BANK P3");
    EXPECT_TRUE(wire.sent().isEmpty());
}

TEST_F(BankManager, BankRowMenu) {
    selectBankRows({});
    // The list keeps a place for each of the nine items, and an empty text means the item is not
    // offered. The index is thus also the item's number for RunBankMenu: 0 copies and 3
    // initializes.
    EXPECT_EQ(window->Rows().BankMenuTexts(), QStringList(9));
    library().Clip().ReplaceBytes({});
    selectBankRows({4});
    QStringList texts = window->Rows().BankMenuTexts();
    const QString label = BankNames::Format_BankProg(0, 4) + "  " + QString("BANK P4").leftJustified(20, ' ');
    EXPECT_EQ(texts[0], "Copy: " + label);
    EXPECT_TRUE(texts[1].isEmpty()) << "no paste with an empty clipboard";
    EXPECT_EQ(texts[2], "Rename: " + label);
    EXPECT_EQ(texts[3], "Initialize: " + label);
    selectBankRows({4, 5, 9});
    texts = window->Rows().BankMenuTexts();
    EXPECT_TRUE(texts[0].startsWith("Copy: "));
    EXPECT_TRUE(texts[3].startsWith("Initialize: "));
    EXPECT_TRUE(texts[1].isEmpty());
    EXPECT_TRUE(texts[2].isEmpty());
    // Copy, then Initialize of the three rows with its question's texts.
    window->Rows().RunBankMenu(0);
    EXPECT_EQ(library().Clip().Count(), 3);
    window->Rows().RunBankMenu(3);
    ASSERT_EQ(queues.size(), 1);
    EXPECT_EQ(queues.last().lineB, BankNames::Format_BankProg(0, 4) + "  . . . " +
                                       BankNames::Format_BankProg(0, 9) + " in the Bank?");
    // The question names just the first and last selected rows, 4 and 9, but the rows between them
    // that were not selected are left alone: three steps, not six.
    EXPECT_EQ(queues.last().steps.size(), 3);
    EXPECT_EQ(library().Clip().Count(), 3) << "the clipboard is not used by a write";
}

TEST_F(BankManager, FactoryPresets) {
    QTemporaryDir dir;
    ResourceFiles::setFolder(dir.path());
    struct Case {
        const char* what;
        int banks;  // whole banks in the section; -1: no file
        bool loaded;
    };
    const Case cases[] = {{"four banks", 4, true}, {"more", 5, true}, {"short", 3, false}, {"missing", -1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The file of the case before is removed first, or the "missing" case would still find the
        // short one.
        QFile::remove(dir.filePath("R12banksCat"));
        if (c.banks >= 0) {
            QByteArray section;
            for (int b = 0; b < c.banks; ++b)
                for (int p = 0; p < 99; ++p)
                    section += SimInstrument::makeImage(1000 + b * 99 + p, "FACTORY " + QByteArray::number(b));
            // The short section ends in 98 blocks of 1024 bytes where a fourth bank needs 99
            // programs. The load has to refuse a partial last bank and leave the banks it could
            // have filled untouched.
            if (c.what == QLatin1String("short")) section += QByteArray(98 * 1024, '\0');
            // The file object ends with this block, which closes the file and flushes its content
            // before the load reads it.
            QFile f(dir.filePath("R12banksCat"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("R12 factory data header " "Vedav12 Data>" + section + "<Vedav12 Data");
        }
        ResourceFiles::setFolder(dir.path());  // read anew
        // Program 0 of each factory bank is marked anew for each case. Without this a refused load
        // would find the names left by the successful one before it.
        for (int b = 4; b < 8; ++b) store().Put(b, 0, SimInstrument::makeImage(b, "KEPT"));
        boxes.boxes.clear();
        EXPECT_EQ(window->Bank().ProgLib_Load_Factory_Presets(0), c.loaded);
        for (int b = 4; b < 8; ++b)
            EXPECT_EQ(store().Image(b, 0)->Name().trimmed(),
                      c.loaded ? "FACTORY " + QByteArray::number(b - 4) : QByteArray("KEPT"));
        EXPECT_EQ(boxes.boxes.size(), c.loaded ? 0 : 1);
    }
    EXPECT_EQ(store().Image(0, 0)->Name().trimmed(), "BANK P0") << "user banks stay";
    EXPECT_TRUE(wire.sent().isEmpty());
    // The folder is set by a static call and outlives this test, while the temporary directory is
    // deleted at its end. It must not stay pointed there.
    ResourceFiles::setFolder(QString());
}

TEST_F(BankManager, NewBankAsksAndSavesFirst) {
    QTemporaryDir dir;
    struct Case {
        const char* what;
        QList<int> answers;
        QStringList paths;  // the save dialog's answer
        bool replaced;
    };
    // The bank may be replaced only after the question and, on OK, after a completed save.
    // Cancelling the save dialog therefore stops the command just as Cancel to the question does.
    const Case cases[] = {
        {"Cancel", {0}, {}, false},
        {"NO", {2}, {}, true},
        {"OK, saved", {1}, {dir.filePath("bank.syx")}, true},
        {"OK, save cancelled", {1}, {QString()}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The bank is refilled for each case, since NO and a completed save have replaced it by
        // then.
        for (int p = 0; p < 99; ++p) store().Put(0, p, SimInstrument::makeImage(p, "OLD"));
        boxes.boxes.clear();
        boxes.answers = c.answers;
        dialogs.calls.clear();
        dialogs.answers = c.paths;
        window->Bank().NewBank();
        ASSERT_FALSE(boxes.texts().isEmpty());
        EXPECT_EQ(boxes.texts().first(), "Would you like to save changes to the  Rodazed 12  Bank?");
        EXPECT_EQ(dialogs.calls.size(), c.answers.first() == 1 ? 1 : 0);
        EXPECT_EQ(store().Image(0, 50)->Name().trimmed() != "OLD", c.replaced);
    }
    EXPECT_TRUE(QFile::exists(dir.filePath("bank.syx")));
    EXPECT_TRUE(wire.sent().isEmpty()) << "a new bank is stored, not sent";
}

TEST_F(BankManager, CategoryNames) {
    const QString e = QString::fromUtf8("\xC3\xA9");  // two bytes
    struct Case {
        QString typed;
        std::optional<QString> stored;
    };
    // The limit is 20 UTF-8 bytes and not characters. Nineteen x and the two-byte letter make 21,
    // and as a cut at 20 would split the letter, it is dropped whole and 19 remain. A single
    // character is too short, and a tab is removed without a space in its place.
    const Case cases[] = {
        {"", std::nullopt},
        {"A", std::nullopt},
        {"Ab", QString("Ab")},
        {"Twenty Bytes Exactly", QString("Twenty Bytes Exactly")},
        {"Twenty-five Bytes Here..", QString("Twenty-five Bytes He")},
        {QString(19, 'x') + e, QString(19, 'x')},
        {"Tab\there", QString("Tabhere")},
        {"My CATEGORY07", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(BankManagerCategories::CategoryName(c.typed), c.stored) << c.typed.toStdString();

    // In place: the rename item opens the field over box 5, Return stores it.
    window->Categories().RunCatMenu(5, 6);
    ASSERT_TRUE(window->CatText()->isVisible());
    // The field is 170 wide over a box of 210, so the last 40 pixels, where the count is, stay
    // uncovered.
    EXPECT_EQ(window->CatText()->geometry(), QRect(425, 70 + 23 * 5, 170, 20));
    window->CatText()->setText("Glass Keys");
    shot("bank_manager_renaming");
    QTest::keyClick(window->CatText(), Qt::Key_Return);
    EXPECT_FALSE(window->CatText()->isVisible());
    EXPECT_EQ(library().CatLabel(5), "Glass Keys");
    // Box 0 never gets the field; a refused name keeps the old one.
    window->Categories().RunCatMenu(0, 6);
    EXPECT_FALSE(window->CatText()->isVisible());
    EXPECT_FALSE(window->Categories().RenameCategory("x", 5));
    EXPECT_EQ(library().CatLabel(5), "Glass Keys");
}

TEST_F(BankManager, BoxMenu) {
    // Category 3 holds five programs and has its default name.
    library().Clip().ReplaceBytes({});
    // As in the bank's row menu, the index is the item's number for RunCatMenu: 1 pastes, 2
    // clears, 6 renames and 7 resets the name. An empty text marks an item that does not apply.
    QStringList texts = window->Categories().CatMenuTexts(3);
    EXPECT_TRUE(texts[1].isEmpty());
    EXPECT_EQ(texts[2], "Clear " + library().CatLabel(3) + " Category");
    EXPECT_EQ(texts[6], "Rename -" + library().CatLabel(3) + "- Category");
    EXPECT_TRUE(texts[7].isEmpty());
    library().SetCatLabel(1, library().CatLabel(1).toUpper());
    EXPECT_TRUE(window->Categories().CatMenuTexts(1)[7].isEmpty()) << "letter case alone is no other name";
    library().SetCatLabel(8, "Mine");
    EXPECT_EQ(window->Categories().CatMenuTexts(8)[7], "Reset Category Name to -" + CategoryNames::Default_Category(8) + "-");
    EXPECT_TRUE(window->Categories().CatMenuTexts(8)[2].isEmpty());
    // One program pasted: that category becomes current.
    library().Clip().ReplaceBytes({SimInstrument::makeImage(1, "CLIP ONE")});
    EXPECT_EQ(window->Categories().CatMenuTexts(8)[1], "Paste: CLIP ONE");
    // The script chooses the first item by its tag, as a user's click would. For the empty
    // category 8 that is the paste, as its size of 1 below confirms.
    popup.fn = [](const Popup::MenuItem& root, const Popup::PopupPlace&) {
        return std::optional<qint64>(root.Children.first().Tag);
    };
    QTest::mouseClick(window->CatBox(8), Qt::RightButton, {}, QPoint(20, 8));
    EXPECT_EQ(library().getCatSize(8), 1);
    EXPECT_EQ(library().CurrentCat(), 8);
    EXPECT_EQ(quint8(library().getItem(0, 8)[ProgramFields::CategoryByte]), 8);
    EXPECT_EQ(library().Clip().Count(), 1) << "the clipboard keeps its programs";
    window->Categories().RunCatMenu(8, 7);
    EXPECT_EQ(library().CatLabel(8), CategoryNames::Default_Category(8));
    window->Categories().RunCatMenu(3, 2);
    EXPECT_EQ(library().getCatSize(3), 0);
    // A click on a name shows that category.
    QTest::mouseClick(window->CatBox(2), Qt::LeftButton, {}, QPoint(20, 8));
    EXPECT_EQ(library().CurrentCat(), 2);
    EXPECT_EQ(window->Categories().Cur_MoveTo, 2);
    // At x 190 the click lies past the name, which takes the first 170 pixels. The move target
    // changes while the shown category stays.
    QTest::mouseClick(window->CatBox(4), Qt::LeftButton, {}, QPoint(190, 8));
    EXPECT_EQ(library().CurrentCat(), 2) << "a click on the count only sets the move target";
    EXPECT_EQ(window->Categories().Cur_MoveTo, 4);
}

TEST_F(BankManager, EveryMenuItemHasAHandler) {
    // With every window there and every link given, every command item of
    // the bar is bound.
    RecordingToolWindows all;
    for (int t = 0; t < ToolCount; ++t) all.present << Tool(t);
    int helps = 0;
    BankManagerWindow::Links links;
    App::SelectionAndFiles(links);
    links.transmitBank = [](qint64) {};
    links.sendQueue = [](Sends::SendQueue) { return true; };
    links.helpOnLine = [&helps] { ++helps; };
    CommandsOver commands(services->State(), all);
    // The window gets a reference to the commands, so they are declared outside the block below
    // and outlive the window that uses them.
    links.commands = std::ref(commands.commands);
    {
        BankManagerWindow full(App::BankManagerParts(*services), all, std::move(links));
        for (const Menus::MenuItem* item : full.Bar().Items()) {
            if (item->Role() != Menus::ItemRole::Command) continue;
            EXPECT_TRUE(full.Handlers().Has(item->Name())) << item->Name().toStdString();
        }
        full.Handlers().Run("Help_HelpOnLine");
        EXPECT_EQ(helps, 1);
        // "Rename Program": the rename window for the current library row, in its library mode.
        full.LibGrid()->setCurrentIndex(full.LibGrid()->model()->index(2, 0));
        full.Handlers().Run("Librarian_Rename");
        EXPECT_EQ(all.calls.last(), QStringLiteral("open %1 for 3 2 ").arg(int(Tool::Rename)));
    }
    // Here only the voice editor, "Receive" and About exist and no bank is
    // transmitted nor help opened: those items wait, disabled; the rest work.
    // The loads stage what they read in the "Bank Loader", as the main
    // window's do: they wait for it too.
    const QStringList waiting = {"File_LoadAll", "File_LoadSysexFile", "LibrarianLoadSysexFile", "File_ProgramBanks", "File_PhantomProgramBanks", "Bank_Rename", "Bank_Search",
                                 "Librarian_Rename", "MIDI_MidiSetup", "MIDI_GlobalSettings", "MIDI_TransmitUserBank",
                                 "Generator_Genetics", "Generator_Morpher", "Options_Piano", "Options_XYPad",
                                 "Help_HelpOnLine", "Help_OSUpdate"};
    for (const Menus::MenuItem* item : window->Bar().Items()) {
        if (item->Role() != Menus::ItemRole::Command) continue;
        const std::string name = item->Name().toStdString();
        // Equality is checked in both directions: an item missing from the list must be bound, and
        // a listed item that gains a handler fails here until it is taken off.
        EXPECT_EQ(window->Handlers().Has(item->Name()), !waiting.contains(item->Name())) << name;
        EXPECT_EQ(Menus::IsEnabled(*item, window->Handlers()), !waiting.contains(item->Name())) << name;
    }
}

TEST_F(BankManager, MenuHandlersAndCloseBox) {
    const QStringList bound = window->Handlers().Names();
    for (const char* name : {"Bank_NewBank", "Librarian_AddTopOffspring", "MIDI_ReceiveUserBank", "ViewNameOnly",
                             "Help_About", "Librarian_Copy", "File_Quit"})
        EXPECT_TRUE(bound.contains(QString::fromLatin1(name))) << name;
    // Tools that do not exist here leave their items disabled.
    EXPECT_FALSE(bound.contains("Options_XYPad"));
    EXPECT_FALSE(bound.contains("MIDI_TransmitUserBank"));
    window->Handlers().Run("MIDI_ReceiveUserBank");
    EXPECT_EQ(toolWindows.calls.last(), QStringLiteral("open %1 for -1 -1 ").arg(int(Tool::ReceiveWindow)));
    // A typed key is a note for the computer keyboard (through the filter the
    // registry's hook puts on the window), and counts as handled.
    PianoServices piano(services->Midi(), nullptr);
    piano.PlayKeysTypedIn(*window);
    // Earlier messages are dropped so that the first one found below comes from the key.
    wire.clear();
    QKeyEvent z(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
    QApplication::sendEvent(window.get(), &z);
    EXPECT_TRUE(z.isAccepted());
    ASSERT_FALSE(wire.sent().isEmpty());
    // The mask removes the channel, so a note-on on any of the 16 channels (0x90 to 0x9F) passes.
    // The cast is needed because char may be signed.
    EXPECT_EQ(quint8(wire.sent().first()[0]) & 0xF0, 0x90) << "no note-on";
    window->close();
    EXPECT_FALSE(window->isVisible()) << "the close box hides the window";
}

TEST_F(BankManager, Screenshots) {
    library().SetCurrentCat(3);
    for (const auto& [mode, name] : {std::pair{0, "bank_manager_expanded"}, std::pair{1, "bank_manager_names"},
                                     std::pair{2, "bank_manager_names_categories"}}) {
        window->Handlers().Run(mode == 0 ? "ViewExpanded" : mode == 1 ? "ViewNameOnly" : "ViewNamesandCategory");
        QCoreApplication::processEvents();
        // The mode is just this loop's own index. The browser's pop-up numbers the same three
        // views in another order, with 0 for the 20-pixel rows.
        EXPECT_EQ(window->PrgGrid()->RowHeight(), mode == 0 ? 48 : mode == 1 ? 20 : 32);
        shot(name);
    }
}

// After redisplays that repaint only what changed, the screen shows what a
// fresh paint of the whole window draws: no box, count or name left behind.
TEST_F(BankManager, RedisplaysLeaveNothingStaleOnScreen) {
    // Several rounds of events are run because handling one round can post further paints.
    const auto settle = [&] {
        window->Categories().DISPLAY_CATS();
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    };
    settle();
    // The changes build on each other. The first adds to the shown category, so grid and count
    // change; the second touches a count elsewhere; the third moves the mark and the grid to 9;
    // the last empties category 3 when it is no longer shown.
    const std::function<void()> changes[] = {
        [&] { library().AddItem(SimInstrument::makeImage(1, "ADDED"), 3); },
        [&] { library().AddItem(SimInstrument::makeImage(2, "ELSEWHERE"), 9); },
        [&] { library().SetCurrentCat(9); },
        [&] { EXPECT_TRUE(window->Categories().RenameCategory("Glass Keys", 7)); },
        [&] { library().ClearCat(3); },
    };
    int step = 0;
    for (const auto& change : changes) {
        SCOPED_TRACE(step++);
        change();
        settle();
        // One image reads the pixels already on the screen and the other has the window draw
        // itself again. Both are converted to one format, since images of different formats do not
        // compare equal.
        const QImage screen = window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage fresh = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(screen.size(), fresh.size());
        EXPECT_TRUE(screen == fresh);
    }
    QDir().mkpath(R12_SHOT_DIR);
    EXPECT_TRUE(window->screen()->grabWindow(window->winId()).save(R12_SHOT_DIR "/bank_manager_on_screen.png"));
}

}  // namespace
