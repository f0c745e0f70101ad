// The library grid (the bank manager's): which clicks audition a program
// (counted on the MIDI wire), the context menu's texts and commands, the send
// button's bounds, drops, the grid in its three view modes; and beside it the
// library's "New Library", the search window and the program commands'
// clipboard.
#include "HandWheel.h"
#include "Patience.h"
#include "QStringPrinter.h"
#include "proto_fixture.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QItemSelectionModel>
#include <QTemporaryDir>
#include <QScrollBar>
#include <QTest>

#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QSignalSpy>
#include <QUrl>

#include "app/LibraryParts.h"
#include "app/LibraryRoot.h"
#include "app/ToolRegistry.h"
#include "commands/CommandService.h"
#include "commands/ProgramCommands.h"
#include "controls/CommandButton.h"
#include "core/R12Sysex.h"
#include "library/LibraryFile.h"
#include "library/LibraryGrid.h"
#include "library/LibraryCommands.h"
#include "library/SearchWindow.h"
#include "library/RowsView.h"
#include "library/DragBroker.h"
#include "library/ProgramLibrary.h"
#include "controls/ProgramRows.h"
#include "protocol/FileServices.h"
#include "protocol/ProtocolState.h"
#include "test_datafiles_support.h"

namespace {

class LibraryGrid : public ProtoTest {
protected:
    EditorHarness::Builder& Prepare(EditorHarness::Builder& builder) override {
        QList<QByteArray> programs;
        for (int i = 0; i < 12; ++i) programs << SimInstrument::makeImage(i, "LIB " + QByteArray::number(i));
        return builder.WithDialogs(&dialogs).WithMessages(&boxes).WithLibrary(programs, 3);
    }
    void SetUp() override {
        ProtoTest::SetUp();
        view = std::make_unique<::LibraryGrid>(App::LibraryGridParts(*services), services->Tools());
        view->SetRowHeight(services->State().View().RowHeight());
        view->resize(400, 560);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        wire.clear();
    }
    void TearDown() override {
        view.reset();
        ProtoTest::TearDown();
    }
    ProgramLibrary& library() { return services->Library().Library(); }
    // The library's file commands over the installed boxes and dialogs.
    LibraryCommands files() { return {library(), Protocol::Current().Messages, Protocol::Current().Dialogs}; }
    ::LibraryGrid& grid() { return *view; }
    // The programs of the eight banks named "N0" to "N791", bank by bank.
    ProgramStore& nameEveryProgram() {
        ProgramStore& store = services->State().Store();
        for (int b = 0; b < 8; ++b)
            for (int p = 0; p < 99; ++p)
                store.Put(b, p, QByteArrayView(SimInstrument::makeImage(b * 99 + p, "N" + QByteArray::number(b * 99 + p))));
        return store;
    }
    // Edit-buffer dumps sent so far.
    int dumps() const {
        int n = 0;
        for (const QByteArray& m : wire.sent()) n += m.size() > 4 && quint8(m[3]) == 0x03;
        return n;
    }
    QPoint inRow(int row, QPoint at) { return grid().visualRect(grid().model()->index(row, 0)).topLeft() + at; }
    void select(const QList<int>& rows) {
        QItemSelectionModel* s = grid().selectionModel();
        const Declarations::LoadingHold quiet;
        s->clearSelection();
        for (int r : rows) s->select(grid().model()->index(r, 0), QItemSelectionModel::Select);
    }

    filetest::ScriptedDialogs dialogs;
    filetest::ScriptedMessages boxes;
    std::unique_ptr<::LibraryGrid> view;
};

TEST_F(LibraryGrid, WhatSendsAProgram) {
    const QPoint button(250, 12);  // inside the expanded row's send button
    const QPoint elsewhere(100, 12);
    struct Case {
        const char* what;
        bool autoOn;
        std::function<void()> act;
        int sent;
    };
    const Case cases[] = {
        {"click on a row, auto", true, [&] { QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, inRow(2, elsewhere)); }, 1},
        {"click on a row, manual", false, [&] { QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, inRow(2, elsewhere)); }, 0},
        {"button of another row, auto", true, [&] { QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, inRow(4, button)); }, 1},
        {"button of another row, manual", false, [&] { QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, inRow(4, button)); }, 1},
        {"button of the current row, auto", true, [&] {
             grid().setCurrentIndex(grid().model()->index(1, 0));
             wire.clear();
             QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, inRow(1, button));
         }, 0},
        {"button of the current row, manual", false, [&] {
             grid().setCurrentIndex(grid().model()->index(1, 0));
             wire.clear();
             QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, inRow(1, button));
         }, 1},
        {"select all, auto", true, [&] { select({0}); grid().RunMenu(6); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        grid().SetAutoAudition(c.autoOn);
        {
            const Declarations::LoadingHold quiet;
            grid().selectionModel()->clear();
        }
        wire.clear();
        c.act();
        EXPECT_EQ(dumps(), c.sent);
    }
    // What was sent is the row's program, now in the edit buffer.
    grid().SetAutoAudition(false);
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, inRow(7, button));
    EXPECT_EQ(services->State().Edit().Program().ToByteArray(), library().getItem(7, 3));
}

TEST_F(LibraryGrid, TheSendButtonsBounds) {
    struct Case {
        int height;
        QRectF bounds;
    };
    grid().resize(307, 400);
    const int w = grid().viewport()->width();
    for (const Case& c : {Case{48, QRectF(240, 7, 43, 16)}, Case{20, QRectF(w - 80, 2.5, 43, 15)},
                          Case{32, QRectF(w - 80, 8.5, 43, 15)}}) {
        grid().SetRowHeight(c.height);
        EXPECT_EQ(grid().SendButton(w), c.bounds) << c.height;
    }
}

TEST_F(LibraryGrid, TheMenuNamesTheSelection) {
    const QString n2 = library().get_Name(3, 2), n9 = library().get_Name(3, 9), n4 = library().get_Name(3, 4);
    select({});
    EXPECT_TRUE(grid().MenuTexts()[0].isEmpty());
    select({4});
    EXPECT_EQ(grid().MenuTexts()[0], "Copy: 5  " + n4);
    EXPECT_TRUE(grid().MenuTexts()[1].isEmpty());  // nothing copied yet
    select({2, 5, 9});
    const QStringList texts = grid().MenuTexts();
    const QString label = "3  " + n2 + " ... 10  " + n9;
    EXPECT_EQ(texts.mid(0, 7), (QStringList{"Copy: " + label, "", "Cut: " + label, "Delete: " + label,
                                            "Rename: " + label, "-", "Select All"}));
    // Copy, then paste into another category; the copies are the clipboard's own.
    grid().RunMenu(0);
    EXPECT_EQ(grid().MenuTexts()[1], "Paste: " + library().Clip().Copy_RangeString(true));
    library().set_Name(3, 2, "Renamed");
    library().SetCurrentCat(5);
    grid().fun_Add_FromCopyToLib(5);
    EXPECT_EQ(library().getCatSize(5), 3);
    EXPECT_EQ(library().get_Name(5, 0), n2);
    // Cut takes them away.
    library().SetCurrentCat(3);
    select({0, 1});
    grid().RunMenu(2);
    EXPECT_EQ(library().getCatSize(3), 10);
    EXPECT_EQ(library().Clip().Count(), 2);
}

TEST_F(LibraryGrid, ANewLibraryAsksFirst) {
    QTemporaryDir dir;
    struct Case {
        const char* what;
        int answer;      // 0 Cancel, 1 OK, 2 NO
        QString path;    // the save dialog's answer
        bool emptied;
        bool written;
    };
    const Case cases[] = {
        {"OK, saved", 1, dir.filePath("saved.r12l"), true, true},
        {"OK, save cancelled", 1, QString(), false, false},
        {"NO", 2, QString(), true, false},
        {"Cancel", 0, QString(), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        library().ClearAll();
        library().AddItem(SimInstrument::makeImage(1, "ONE"), 28);  // categories 26-30 count too
        boxes.boxes.clear();
        boxes.answers = {c.answer};
        dialogs.answers = {c.path};
        files().fun_New_Library();
        ASSERT_EQ(boxes.texts(), QStringList{"Would you like to save changes to the library?"});
        EXPECT_EQ(library().Total() == 0, c.emptied);
        EXPECT_EQ(!c.path.isEmpty() && QFile::exists(c.path), c.written);
    }
    // An empty library goes without a question.
    library().ClearAll();
    boxes.boxes.clear();
    files().fun_New_Library();
    EXPECT_TRUE(boxes.boxes.isEmpty());
}

TEST_F(LibraryGrid, ShownInItsThreeViews) {
    library().ClearCat(3);
    for (int i = 0; i < 10'000; ++i) {
        QByteArray p = SimInstrument::makeImage(i, "Program " + QByteArray::number(i + 1));
        p[ProgramLibrary::ArpAt] = char(i % 2);
        p[ProgramLibrary::UnisonAt] = char(i % 3 == 0);
        library().AddItem(p, 3);
    }
    EXPECT_EQ(grid().model()->rowCount(), 10'000);
    select({1});
    grid().scrollTo(grid().model()->index(9'990, 0));
    for (auto [height, name, autoOn] : {std::tuple{48, "library_expanded", false}, {32, "library_names_categories", false},
                                        {20, "library_names", true}}) {
        grid().SetRowHeight(height);
        grid().SetAutoAudition(autoOn);
        if (height == 48) grid().scrollToTop();
        QApplication::processEvents();
        QDir().mkpath(R12_SHOT_DIR);
        EXPECT_TRUE(grid().grab().save(QStringLiteral(R12_SHOT_DIR "/%1.png").arg(name)));
    }
}

// Rows lie where arithmetic puts them, scrolled or not: a click selects the
// row under the pointer, shift extends it, keys move the current row, a new
// row height keeps the top row, and fewer rows shrink the scroll range.
TEST_F(LibraryGrid, TheGridsRowsFollowScrollClicksAndKeys) {
    library().ClearCat(3);
    for (int i = 0; i < 200; ++i) library().AddItem(SimInstrument::makeImage(i, "ROW " + QByteArray::number(i)), 3);
    QApplication::processEvents();
    QWidget* port = grid().viewport();
    QScrollBar* bar = grid().verticalScrollBar();
    const auto rowAt = [&](QPoint p) { return grid().indexAt(p).row(); };
    const QPoint left(40, 5);  // away from the send button
    grid().scrollTo(grid().model()->index(150, 0), QAbstractItemView::PositionAtTop);
    EXPECT_EQ(rowAt(QPoint(40, 1)), 150);
    EXPECT_EQ(grid().visualRect(grid().model()->index(151, 0)).top(), 48);
    QTest::mouseClick(port, Qt::LeftButton, Qt::NoModifier, inRow(151, left));
    QTest::mouseClick(port, Qt::LeftButton, Qt::ShiftModifier, inRow(153, left));
    EXPECT_EQ(grid().get_Selected(), (QList<qint64>{151, 152, 153}));
    struct Key {
        Qt::Key key;
        int current;
    };
    for (const Key& k : {Key{Qt::Key_Down, 154}, Key{Qt::Key_Up, 153}, Key{Qt::Key_End, 199}, Key{Qt::Key_Home, 0}}) {
        QTest::keyClick(&grid(), k.key);
        EXPECT_EQ(grid().currentIndex().row(), k.current) << k.key;
        EXPECT_TRUE(port->rect().contains(grid().visualRect(grid().currentIndex()))) << k.key;
    }
    EXPECT_EQ(bar->value(), 0);
    EXPECT_TRUE(wire.sent().isEmpty()) << "without automatic audition nothing is sent";
    grid().scrollTo(grid().model()->index(100, 0), QAbstractItemView::PositionAtTop);
    grid().SetRowHeight(20);
    EXPECT_EQ(rowAt(QPoint(40, 1)), 100);
    EXPECT_EQ(bar->maximum(), 200 * 20 - port->height());
    QList<qint64> gone;
    for (qint64 r = 10; r < 200; ++r) gone << r;
    library().DeleteItemS(gone, 3);
    QApplication::processEvents();
    EXPECT_EQ(bar->maximum(), 0);
    EXPECT_FALSE(grid().indexAt(QPoint(40, 10 * 20 + 5)).isValid()) << "below the last row";
    EXPECT_EQ(rowAt(QPoint(40, 9 * 20 + 5)), 9);
    grid().SetRowHeight(48);
}

TEST_F(LibraryGrid, DropsOnTheGrid) {
    DragBroker& broker = services->Library().Drags();
    auto drop = [&](const QMimeData& item, int row) {
        const QPoint at = inRow(row, QPoint(60, 10));
        QDragEnterEvent enter(at, Qt::CopyAction, &item, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid().viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &item, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid().viewport(), &move);
        QDropEvent dropped(QPointF(at), Qt::CopyAction, &item, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid().viewport(), &dropped);
    };
    // Two bank programs dragged from the browser are appended, as copies.
    services->State().Store().Put(0, 1, QByteArrayView(SimInstrument::makeImage(51, "BANK ONE")));
    services->State().Store().Put(0, 2, QByteArrayView(SimInstrument::makeImage(52, "BANK TWO")));
    ASSERT_TRUE(broker.drag_row_PRG(DragBroker::TagBrowser, 0, {1, 2}, 1));
    std::unique_ptr<QMimeData> item(broker.DragItem());
    drop(*item, 0);
    ASSERT_EQ(library().getCatSize(3), 14);
    EXPECT_EQ(library().get_Name(3, 13).trimmed(), "BANK TWO");
    EXPECT_EQ(library().get_Cat(3, 13), 3);
    // One library row dropped on another changes their places.
    const QString n1 = library().get_Name(3, 1), n4 = library().get_Name(3, 4);
    ASSERT_TRUE(broker.drag_row_LIBLIST(3, {1}, 1));
    item.reset(broker.DragItem());
    drop(*item, 4);
    EXPECT_EQ(library().get_Name(3, 4), n1);
    EXPECT_EQ(library().get_Name(3, 1), n4);
    // Another program's text adds nothing.
    QMimeData text;
    text.setText(DragBroker::TagBrowser);
    drop(text, 0);
    EXPECT_EQ(library().getCatSize(3), 14);
    // A program file dropped on the grid is handed on; the library's drop
    // command puts it in its own category, shown.
    QSignalSpy handed(&grid(), &::LibraryGrid::FilesDropped);
    QObject::connect(&grid(), &::LibraryGrid::FilesDropped, &grid(), [this](const QStringList& paths) {
        for (const QString& path : paths) files().Drop_File_toLib(path);
    });
    QTemporaryDir dir;
    QByteArray one = SimInstrument::makeImage(60, "FILE PROGRAM");
    one[ProgramLibrary::CategoryAt] = 5;
    const struct {
        const char* what;
        QByteArray bytes;
        qint64 cat, size, current;
    } files[] = {
        {"an image", one, 5, 1, 5},
        {"a program dump", R12Sysex::BuildProgramDump(one, 0, 0), 5, 2, 5},
        {"too short", QByteArray(1010, 'x'), 5, 2, 3},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.what);
        QFile file(dir.filePath(QString::fromLatin1(f.what)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(f.bytes);
        file.close();
        library().SetCurrentCat(3);
        QMimeData urls;
        urls.setUrls({QUrl::fromLocalFile(file.fileName())});
        drop(urls, 0);
        ASSERT_FALSE(handed.isEmpty());
        EXPECT_EQ(handed.takeLast().at(0).toStringList(), QStringList{file.fileName()});
        EXPECT_EQ(library().getCatSize(f.cat), f.size);
        EXPECT_EQ(library().CurrentCat(), f.current);  // shown where it went
    }
}

TEST_F(LibraryGrid, MovesToAnotherCategory) {
    const QString n2 = library().get_Name(3, 2);
    select({2});
    grid().fun_MoveFromCurCatToOtherCat(3);  // the current one: nothing
    EXPECT_EQ(library().getCatSize(3), 12);
    grid().fun_MoveFromCurCatToOtherCat(7);  // one program: followed there
    EXPECT_EQ(library().CurrentCat(), 7);
    EXPECT_EQ(library().get_Name(7, 0), n2);
    EXPECT_EQ(library().get_Cat(7, 0), 7);
    library().SetCurrentCat(3);
    select({0, 1, 2});
    grid().fun_MoveFromCurCatToOtherCat(27);  // several: the grid stays
    EXPECT_EQ(library().CurrentCat(), 3);
    EXPECT_EQ(library().getCatSize(3), 8);
    EXPECT_EQ(library().getCatSize(27), 3);
    EXPECT_EQ(library().get_Cat(27, 0), 0);
    // The bank write waits for the bank manager's queue.
    select({0});
    EXPECT_FALSE(grid().fun_WriteProgramsFromLib(0, 4));
}

TEST_F(LibraryGrid, TheDragPicture) {
    DragBroker& broker = services->Library().Drags();
    for (auto [rows, name] : {std::pair{QList<qint64>{0}, "drag_one"}, std::pair{QList<qint64>{0, 5, 6}, "drag_three"}}) {
        ASSERT_TRUE(broker.drag_row_LIBLIST(3, rows, 0));
        const QImage picture = DragPicture(broker.Held());
        EXPECT_EQ(picture.size(), QSize(160, 48));
        QDir().mkpath(R12_SHOT_DIR);
        EXPECT_TRUE(picture.save(QStringLiteral(R12_SHOT_DIR "/%1.png").arg(name)));
    }
    broker.DragEnded();
}

TEST_F(LibraryGrid, TheSearchWindowFindsAndCloses) {
    ProgramStore& store = nameEveryProgram();
    store.Put(1, 9, QByteArrayView(SimInstrument::makeImage(5, "Brass Stab")));
    store.Put(6, 0, QByteArrayView(SimInstrument::makeImage(6, "Brass Stab")));
    struct Case {
        const char* what;
        std::function<void(SearchWindow&)> close;
    };
    const Case cases[] = {
        {"Backspace", [](SearchWindow& w) { QTest::keyClick(w.SearchBox()->lineEdit(), Qt::Key_Backspace); }},
        {"Return", [](SearchWindow& w) { QTest::keyClick(w.SearchBox()->lineEdit(), Qt::Key_Return); }},
        {"Tab", [](SearchWindow& w) { QTest::keyClick(w.SearchBox()->lineEdit(), Qt::Key_Tab); }},
        {"Esc", [](SearchWindow& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
        {"OK", [](SearchWindow& w) { emit w.OK()->Changed(); }},
    };
    bool shot = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QPointer<SearchWindow> w = new SearchWindow(store, App::SelectAndSend());
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.data()));
        EXPECT_EQ(w->SearchBox()->count(), 792);
        wire.clear();
        QTest::keyClicks(w->SearchBox()->lineEdit(), "bRASS sTAB");
        EXPECT_EQ(w->Stat()->text(), "U2 P 10   Brass Stab");
        EXPECT_EQ(services->State().Current().Bank, 1);
        EXPECT_EQ(services->State().Current().Program, 9);
        const QList<QByteArray> sent = wire.sent();  // one copy: begin and end of the same list
        EXPECT_TRUE(std::any_of(sent.begin(), sent.end(),
                                [](const QByteArray& m) { return m.startsWith(QByteArray("\xF0\x01\x2A\x05", 4)); }))
            << [&] {
                   QByteArray heads;  // what went instead, the head of each message
                   for (const QByteArray& m : sent) heads += m.left(6).toHex(' ') + " | ";
                   return heads.toStdString();
               }();
        if (!shot) {
            QDir().mkpath(R12_SHOT_DIR);
            EXPECT_TRUE(w->grab().save(QStringLiteral(R12_SHOT_DIR "/search_found.png")));
            shot = true;
        }
        // A trailing blank matches nothing: the label stays.
        services->State().Current() = {};
        QTest::keyClick(w->SearchBox()->lineEdit(), Qt::Key_Space);
        EXPECT_EQ(services->State().Current().Bank, 0);
        c.close(*w);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.isNull() || !w->isVisible(); }, Patient(5000)))
            << "the search window stayed open";
        delete w.data();
    }
}

// A key as the window system brings it to the search window: to the
// completion pop-up while one shows, else to the control with the keys.
void press(SearchWindow& w, Qt::Key key) { QTest::keyClick(w.windowHandle(), key); }
void type(SearchWindow& w, const char* text) {
    for (const char* c = text; *c; ++c) QTest::keyClick(w.windowHandle(), *c);
}
void clickRow(QAbstractItemView& rows, int row) {
    QTest::mouseClick(rows.viewport(), Qt::LeftButton, {}, rows.visualRect(rows.model()->index(row, 0)).center());
}
QAbstractItemView& completion(SearchWindow& w) { return *w.SearchBox()->completer()->popup(); }

// What went to the instrument, in words: "BANK b", "PROGRAM p" and
// "REQUEST b p" (a program request), anything else in hex.
QString heard(const QList<QByteArray>& sent) {
    QStringList words;
    for (const QByteArray& m : sent) {
        const int status = m.isEmpty() ? 0 : quint8(m[0]) & 0xF0;
        if (status == 0xB0 && m.size() == 3 && m[1] == 32)
            words << QStringLiteral("BANK %1").arg(int(m[2]));
        else if (status == 0xC0 && m.size() == 2)
            words << QStringLiteral("PROGRAM %1").arg(int(m[1]));
        else if (m.size() == 7 && m.startsWith(QByteArray("\xF0\x01\x2A\x05", 4)))
            words << QStringLiteral("REQUEST %1 %2").arg(int(m[4])).arg(int(m[5]));
        else
            words << QString::fromLatin1(m.toHex(' '));
    }
    return words.join(QStringLiteral(", "));
}

// Every road by which a hand chooses a program in the search box selects it
// on the instrument once, and closing the window afterwards, by any key or
// its close box, selects nothing more. A text changed by typing or by the
// completion's keys takes the first program of that name; a row chosen from
// a list takes the program of that row.
TEST_F(LibraryGrid, OneChoiceInTheSearchBoxSelectsItsProgramOnce) {
    ProgramStore& store = nameEveryProgram();
    // Two programs of one name: the name finds the one of the lower bank, a
    // row the one it stands for.
    store.Put(2, 5, QByteArrayView(SimInstrument::makeImage(7, "Zither Pad")));
    store.Put(6, 7, QByteArrayView(SimInstrument::makeImage(8, "Zither Pad")));
    struct Road {
        const char* what;
        std::function<void(SearchWindow&)> choose;
        int bank, program;
    };
    const Road roads[] = {
        {"a whole name typed", [](SearchWindow& w) { type(w, "Zither Pad"); }, 2, 5},
        {"a whole name typed in small letters", [](SearchWindow& w) { type(w, "zither pad"); }, 2, 5},
        {"a whole name typed in capitals", [](SearchWindow& w) { type(w, "ZITHER PAD"); }, 2, 5},
        {"Down in the completion until a whole name shows",
         [](SearchWindow& w) {
             type(w, "zit");
             ASSERT_TRUE(QTest::qWaitFor([&] { return completion(w).isVisible(); }, Patient(5000)));
             for (int downs = 0; downs < 3 && w.SearchBox()->FindSelected(w.SearchBox()->currentText()) < 0; ++downs)
                 press(w, Qt::Key_Down);
         },
         2, 5},
        {"a click on the second row of the completion",
         [](SearchWindow& w) {
             type(w, "zit");
             ASSERT_TRUE(QTest::qWaitForWindowExposed(completion(w).window()));
             clickRow(completion(w), 1);
         },
         6, 7},
        {"a click on a row of the drop-down list",
         [](SearchWindow& w) {
             SearchCombo& box = *w.SearchBox();
             const QPoint arrow(box.width() - 4, box.height() / 2);
             QTest::mouseMove(&box, arrow);
             QTest::mouseClick(&box, Qt::LeftButton, {}, arrow);
             QAbstractItemView& rows = *box.view();
             ASSERT_TRUE(QTest::qWaitForWindowExposed(rows.window()));
             // The pointer goes down to the row first, which the list then
             // marks: a release too near the press that opened it is no choice.
             QTest::mouseMove(rows.viewport(), rows.visualRect(box.model()->index(3, 0)).center());
             ASSERT_TRUE(QTest::qWaitFor([&] { return rows.currentIndex().row() == 3; }, Patient(5000)));
             clickRow(rows, 3);
         },
         0, 3},
        {"a wheel notch on the closed box", [](SearchWindow& w) { WheelAt(w, w.SearchBox()->geometry().center()); }, 0, 1},
        {"the Down key on the closed box", [](SearchWindow& w) { press(w, Qt::Key_Down); }, 0, 1},
    };
    struct Closing {
        const char* what;
        std::function<void(SearchWindow&)> close;
    };
    const Closing closings[] = {
        {"Esc, twice while the completion shows",
         [](SearchWindow& w) {
             const bool completing = completion(w).isVisible();
             press(w, Qt::Key_Escape);
             if (!completing) return;
             EXPECT_FALSE(completion(w).isVisible());
             EXPECT_TRUE(w.isVisible()) << "the first Esc closes only the completion";
             press(w, Qt::Key_Escape);
         }},
        {"Return", [](SearchWindow& w) { press(w, Qt::Key_Return); }},
        {"Tab", [](SearchWindow& w) { press(w, Qt::Key_Tab); }},
        {"Backspace", [](SearchWindow& w) { press(w, Qt::Key_Backspace); }},
        {"OK", [](SearchWindow& w) { QTest::mouseClick(w.OK(), Qt::LeftButton, {}, w.OK()->rect().center()); }},
        {"the close box",
         [](SearchWindow& w) {
             QCloseEvent close;  // what the window manager sends
             QCoreApplication::sendEvent(w.windowHandle(), &close);
         }},
    };
    for (const Road& road : roads) {
        for (const Closing& closing : closings) {
            SCOPED_TRACE(std::string(road.what) + ", then " + closing.what);
            QPointer<SearchWindow> w = new SearchWindow(store, App::SelectAndSend());
            w->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(w.data()));
            wire.clear();
            road.choose(*w);
            EXPECT_EQ(heard(wire.sent()), QStringLiteral("BANK %1, PROGRAM %2, REQUEST %1 %2").arg(road.bank).arg(road.program));
            EXPECT_EQ(w->Stat()->text(), ModelAccess::FormatPrg(road.bank, road.program) + "   " +
                                             QString::fromLatin1(store.Image(road.bank, road.program)->TrimmedName()));
            wire.clear();
            closing.close(*w);
            EXPECT_TRUE(QTest::qWaitFor([&] { return w.isNull(); }, Patient(5000))) << "the search window stayed";
            EXPECT_EQ(heard(wire.sent()), QString()) << "closing chose again";
            delete w.data();
        }
    }
}

TEST_F(LibraryGrid, TheProgramCommandsShareTheLibrarysClipboard) {
    ProgramStore& store = services->State().Store();
    store.Put(0, 4, QByteArrayView(SimInstrument::makeImage(44, "BANK FOUR")));
    ASSERT_TRUE(services->Commands().Programs().Run(1, 0, 4));  // "Copy"
    EXPECT_EQ(library().Clip().RangeString(true), "BANK FOUR");
    EXPECT_EQ(&services->Clipboard(), &library().Clip());  // the phantom banks and snapshots use it too
    // The copy is the clipboard's own: a later change of the slot stays out.
    store.Put(0, 4, QByteArrayView(SimInstrument::makeImage(45, "OTHER")));
    EXPECT_EQ(library().Clip().RangeString(true), "BANK FOUR");
    // "Paste Program" to the edit buffer: shown and sent.
    wire.clear();
    ASSERT_TRUE(services->Commands().Programs().Run(3, 0, 0));
    EXPECT_EQ(dumps(), 1);
    EXPECT_EQ(services->State().Edit().Program().Name().trimmed(), "BANK FOUR");
    // "Copy Program" of the edit buffer asks the instrument for it.
    wire.clear();
    ASSERT_TRUE(services->Commands().Programs().Run(2, 0, 0));
    ASSERT_EQ(wire.sent().size(), 1);
    EXPECT_TRUE(wire.sent().front().startsWith(QByteArray("\xF0\x01\x2A", 3)));
}

}  // namespace
