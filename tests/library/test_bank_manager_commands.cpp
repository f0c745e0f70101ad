// The bank manager's commands offscreen: programs brought in from files by
// "Import", "Load File" and the library's "Load"; renames from both grids;
// the row menu of the bank grid on a contextual click; the view mode chosen
// in the browser pane; the small commands (Paste, Copy, Edit Program From
// Lib, New Library); and the grid's mark after a program chosen elsewhere.
#include "bank_manager_fixture.h"

#include <QContextMenuEvent>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTemporaryDir>

#include "browser/BrowserPane.h"
#include "core/R12Sysex.h"
#include "core/R12_FileTypes.h"
#include "library/LibraryFile.h"
#include "library/LibraryCommands.h"
#include "library/SearchWindow.h"
#include "QStringPrinter.h"
#include "WindowActivation.h"

namespace {

QByteArray named(const QByteArray& name, int cat) {
    QByteArray image = SimInstrument::makeImage(cat + 40, name);
    image[ProgramFields::CategoryByte] = char(cat);
    return image;
}

// Files brought in through a road of the window: the Import button, the
// Librarian menu's "Load File" or the library's Load button.
class BankManagerFiles : public BankManager {
protected:
    inline static const QString Import = "but_Lib_IMPORT", LoadFile = "Librarian_LoadFile", Load = "but_Lib_LOAD";
    // The file chosen in the open dialog that the road shows.
    void bring(const QString& road, const QByteArray& content) {
        const QString path = dir.filePath("in.syx");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
        f.close();
        dialogs.calls.clear();
        dialogs.answers = {path};
        boxes.boxes.clear();
        boxes.beeps = 0;
        if (road == LoadFile)
            window->Handlers().Run(road);
        else
            emit window->Button(road)->Changed();
    }
    QTemporaryDir dir;
};

TEST_F(BankManagerFiles, ProgramsComeInFromFiles) {
    // A library file with two programs in category 9, which it names "Glass".
    ProgramLibrary other;
    for (const char* name : {"LIBFILE A", "LIBFILE B"}) other.AddItem(named(name, 9), 9);
    other.SetCatLabel(9, "Glass");
    const QByteArray libraryFile = LibraryFile::Collect(other);
    QByteArray bank;  // three dumps of categories 1, 2 and 4
    for (int cat : {1, 2, 4}) bank += R12Sysex::BuildProgramDump(named("DUMP", cat), 0, cat);
    const QByteArray dump = R12Sysex::BuildProgramDump(named("SINGLE", 5), 0, 0);
    QByteArray other05 = R12Sysex::BuildProgramDump(named("OTHER", 5), 0, 0);
    other05[3] = 0x05;
    struct Case {
        const char* what;
        QString road;
        QByteArray file;
        QList<int> answers;
        bool asked;
        QList<std::pair<int, int>> grown;  // category, programs added
        int current;                       // the category shown afterwards (7 before)
        QString name9 = CategoryNames::Default_Category(9);  // category 9's name afterwards
    };
    const Case cases[] = {
        {"one program, Import", Import, named("SINGLE", 3), {}, false, {{3, 1}}, 3},
        {"one program, Load File", LoadFile, named("SINGLE", 3), {}, false, {{3, 1}}, 3},
        {"a program dump, Import", Import, dump, {}, false, {{5, 1}}, 5},
        {"a library file, Import", Import, libraryFile, {}, false, {{9, 2}}, 7, "Glass"},
        {"a library file, Load", Load, libraryFile, {}, false, {{9, 2}}, 7, "Glass"},
        {"a bank of dumps, Load File, OK", LoadFile, bank, {1}, true, {{1, 1}, {2, 1}, {4, 1}}, 7},
        {"a bank of dumps, Import, NO", Import, bank, {2}, true, {{7, 3}}, 7},
        {"a program dump, Load, OK", Load, dump, {1}, true, {{5, 1}}, 7},
        // Cancel to the sort question: the program reader still takes it.
        {"a program dump, Load, Cancel", Load, dump, {0}, true, {{5, 1}}, 5},
        // Cancel to it over several dumps: nothing added, nothing shown.
        {"a bank of dumps, Import, Cancel", Import, bank, {0}, true, {}, 7},
        {"a bank of dumps, Load, Cancel", Load, bank, {0}, true, {}, 7},
        {"only other messages, Import", Import, other05 + other05, {1}, true, {}, 7},
        {"nothing readable, Import", Import, QByteArray(1010, 'x'), {}, false, {}, 7},
    };
    const QList<FileType> all = {FileTypes::RawSysex, FileTypes::Vx_SingleProgram, FileTypes::Vx_ProgramBank,
                                 FileTypes::Vx_Library};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        library().ClearAll();
        library().SetCatLabel(9, CategoryNames::Default_Category(9));
        library().SetCurrentCat(7);
        boxes.answers = c.answers;
        bring(c.road, c.file);
        ASSERT_EQ(dialogs.calls.size(), 1);
        EXPECT_EQ(dialogs.calls[0].title, "Load Rodazed 12 Programs");
        EXPECT_EQ(dialogs.calls[0].types, c.road == Load ? QList<FileType>{FileTypes::Vx_Library} : all);
        EXPECT_EQ(boxes.texts(), c.asked ? QStringList{"Sort bank programs into corresponding library categories?"}
                                         : QStringList{});
        qint64 total = 0;
        for (const auto& [cat, n] : c.grown) {
            EXPECT_EQ(library().getCatSize(cat), n) << cat;
            total += n;
        }
        EXPECT_EQ(library().Total(), total);
        EXPECT_EQ(library().CurrentCat(), c.current);
        EXPECT_EQ(window->CurCLab()->text(), library().CatLabel(c.current));
        // Nothing added is shown by nothing, not even a beep.
        EXPECT_EQ(boxes.beeps, 0);
        EXPECT_EQ(library().CatLabel(9), c.name9);
    }
}

TEST_F(BankManagerFiles, OneProgramIsShownLastInItsCategory) {
    const int before = int(library().getCatSize(3));  // the fixture's five
    library().SetCurrentCat(7);
    bring(Import, named("FIRST", 3));
    EXPECT_EQ(library().CurrentCat(), 3);
    ASSERT_EQ(window->LibGrid()->model()->rowCount(), before + 1);
    EXPECT_EQ(library().get_Name(3, before).trimmed(), "FIRST");
}

TEST_F(BankManager, RenamesFromBothGrids) {
    activate();
    toolWindows.present << Tool::Rename;
    const QString rename = QStringLiteral("open %1 for ").arg(int(Tool::Rename));
    // A double-click renames: a library row in the library's mode (its
    // category and row), a bank row as the bank program, made current first.
    services->State().Current().Program = 12;
    struct Case {
        const char* what;
        QAbstractItemView* grid;
        int row;
        QString opened;
    };
    LibraryGrid* lib = window->LibGrid();
    const Case cases[] = {{"library row", lib, 4, rename + "3 4 "},
                          {"bank row", window->PrgGrid(), 9, rename + "0 9 BANK P9"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        toolWindows.calls.clear();
        // Clear of the library rows' send buttons.
        const QRect r = c.grid->visualRect(c.grid->model()->index(c.row, 0));
        const QPoint at(r.left() + 20, r.center().y());
        QTest::mouseClick(c.grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(c.grid->viewport(), Qt::LeftButton, {}, at);
        ASSERT_FALSE(toolWindows.calls.isEmpty());
        EXPECT_EQ(toolWindows.calls.last(), c.opened);
    }
    EXPECT_EQ(services->State().Current().Program, 9);

    // The library row menu offers "Rename: ", enabled.
    lib->setCurrentIndex(lib->model()->index(2, 0));
    const QPoint at = lib->visualRect(lib->model()->index(2, 0)).center();
    QContextMenuEvent press(QContextMenuEvent::Mouse, at, lib->viewport()->mapToGlobal(at));
    QApplication::sendEvent(lib->viewport(), &press);
    QMenu* menu = lib->findChild<QMenu*>();
    ASSERT_TRUE(menu);
    QAction* item = nullptr;
    for (QAction* a : menu->actions())
        if (a->text().startsWith("Rename: ")) item = a;
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->isEnabled());
    menu->close();
}

TEST_F(BankManager, AContextualClickMakesTheSelectedRowCurrentAndKeepsTheSelection) {
    activate();
    services->State().Current().Program = 12;
    selectBankRows({4});
    QStringList shown;
    popup.fn = [&](const Popup::MenuItem& root, const Popup::PopupPlace&) {
        for (const Popup::MenuItem& item : root.Children) shown << item.Text;
        return std::optional<qint64>();
    };
    BankGrid* grid = window->PrgGrid();
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, grid->visualRect(grid->model()->index(9, 0)).center());
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown.first().startsWith("Copy: " + BankNames::Format_BankProg(0, 4) + "  BANK P4"))
        << shown.first().toStdString();
    EXPECT_EQ(services->State().Current().Program, 4);
    EXPECT_EQ(grid->get_Selected(), QList<qint64>{4});
    // Chosen on the instrument: bank select, program change, request.
    EXPECT_TRUE(wire.sent().contains(QByteArray::fromHex("F0012A050004F7")));
}

TEST_F(BankManager, AViewModeChosenInTheBrowserReachesBothGrids) {
    BrowserPane pane(services->Browser());
    const std::pair<qint64, qint64> items[] = {{0, 20}, {1, 32}, {2, 48}};  // the VIEW pop-up's items
    for (const auto& [item, height] : items) {
        SCOPED_TRACE(item);
        popup.fn = [item](const Popup::MenuItem&, const Popup::PopupPlace&) {
            return std::optional<qint64>(item);
        };
        pane.BUT_VIEW_Changed();
        EXPECT_EQ(window->PrgGrid()->RowHeight(), height);
        EXPECT_EQ(window->LibGrid()->RowHeight(), height);
        EXPECT_EQ(window->LibGrid()->height(), 5 * height + 4) << "the library grid as tall as its rows";
    }
}

TEST_F(BankManager, SmallCommands) {
    // "Paste" with no bank row selected writes nothing.
    library().Clip().ReplaceBytes({SimInstrument::makeImage(1, "CLIP")});
    selectBankRows({});
    window->Handlers().Run("Bank_Paste");
    EXPECT_TRUE(queues.isEmpty());
    // "Copy" with no row selected leaves the clipboard empty.
    window->Handlers().Run("Bank_Copy");
    EXPECT_EQ(library().Clip().Count(), 0);

    // "Edit Program From Lib" shows the main window as it is; the button
    // brings up the voice editor.
    struct Edit {
        const char* what;
        std::function<void()> run;
        Tool shown;
    };
    const Edit edits[] = {{"menu", [&] { window->Handlers().Run("Librarian_EditProgramFromLib"); }, Tool::MainWindow},
                          {"button", [&] { emit window->Button("PushEdL")->Changed(); }, Tool::VoiceEditor}};
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.what);
        window->show();
        toolWindows.calls.clear();
        window->LibGrid()->setCurrentIndex(window->LibGrid()->model()->index(1, 0));
        e.run();
        EXPECT_EQ(toolWindows.calls, QStringList{QStringLiteral("open %1").arg(int(e.shown))});
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(editImage(), library().getItem(1, 3));
    }

    // "New Library" answered NO: empty, category 0 shown, names kept.
    library().SetCatLabel(3, "Kept");
    boxes.answers = {2};
    window->Handlers().Run("Librarian_New");
    EXPECT_FALSE(library().hasData());
    EXPECT_EQ(library().CurrentCat(), 0);
    EXPECT_EQ(library().CatLabel(3), "Kept");
}

}  // namespace

// A program chosen while the bank manager is not in front (the search window
// opened over it, or another window) may lie in another bank than the grid
// shows: when the window comes back its grid shows that bank with that
// program selected, never the same row of the bank shown before.
TEST_F(BankManager, AProgramChosenElsewhereIsTheOneTheGridMarks) {
    store().Put(2, 40, QByteArrayView(SimInstrument::makeImage(7, "FOUND IT")));
    store().Put(5, 8, QByteArrayView(SimInstrument::makeImage(8, "FOUND ELSEWHERE")));
    struct Case {
        const char* what;
        std::function<void()> choose;
        qint64 bank, program;
    };
    const Case cases[] = {
        {"search window",
         [&] {
             QPointer<SearchWindow> search = new SearchWindow(store(), App::SelectAndSend(), window.get());
             search->show();
             // The editor's active window, the bank manager no longer: Qt
             // calls the search active as soon as the window it stands over is.
             ASSERT_TRUE(ActivationArrived(search.data()));
             QTest::keyClicks(search->SearchBox()->lineEdit(), "found it");
             QTest::keyClick(search->SearchBox()->lineEdit(), Qt::Key_Return);
             ASSERT_TRUE(QTest::qWaitFor([&] { return search.isNull(); }));
         },
         2, 40},
        {"another window",
         [&] {
             QWidget other;
             other.resize(100, 100);
             other.show();
             other.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
             BankSelection::SelectBankProgram(5, 8, true);
         },
         5, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        emit window->ButB(0)->Changed();
        activate();
        selectBankRows({3});
        c.choose();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        EXPECT_EQ(services->State().Current().Bank, c.bank);
        EXPECT_EQ(services->State().Current().Program, c.program);
        BankGrid* grid = window->PrgGrid();
        ASSERT_EQ(grid->get_Selected(), QList<qint64>{c.program});
        EXPECT_EQ(grid->get_BankNo(int(c.program)), c.bank) << "the grid marks a program of another bank";
        EXPECT_EQ(window->Button("but_Bank_SAVE")->toolTip(),
                  "Save " + BankNames::Bank_Name_Long(c.bank) + " Bank");
    }
}
