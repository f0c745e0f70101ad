// The bank manager over objects built by hand, without the editor's root:
// the bank it shows and changes is the selection handed in, its writes go to
// the senders and the write queue handed in, its messages to the boxes
// handed in, and what it starts beyond its feature to the links.
#include <gtest/gtest.h>

#include <QFile>
#include <QApplication>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "FilledProgram.h"
#include "controls/CommandButton.h"
#include "core/CoreState.h"
#include "library/BankGrid.h"
#include "library/DragBroker.h"
#include "library/LibraryGrid.h"
#include "library/LibraryTransfers.h"
#include "library/ProgramLibrary.h"
#include "library/BankManagerLibrary.h"
#include "library/BankManagerRows.h"
#include "library/BankManagerWindow.h"
#include "model/ModelState.h"
#include "model/ModelSenders.h"
#include "protocol/FileServices.h"
#include "toolwin/ToolWindows.h"

namespace {

// Every tool counts as absent and closed, and requests to open, raise or close one are dropped, so
// no tool window can appear during these tests.
struct NoTools final : ToolWindows {
    bool Exists(Tool) const override { return false; }
    bool IsOpen(Tool) const override { return false; }
    void Open(Tool) override {}
    void OpenFor(Tool, const ToolRequest&) override {}
    void Raise(Tool) override {}
    void Close(Tool) override {}
};

// Answers at once with 1 and keeps the text, so no case waits for a user and the messages can be
// compared afterwards.
struct Boxes final : MessageBoxService {
    int ask(const QString& message, bool, bool, bool) override {
        told << message;
        return 1;
    }
    QStringList told;
};

// Each write is noted as "bank slot" and reported as done, but nothing is put into the store. An
// accepted edit leaves no trace here.
struct Senders final : ModelSenders::ProgramSenders {
    bool EditProgram(const ProgramImage&, bool) override { return true; }
    bool WriteProgram(const ProgramImage&, int bank, int slot, bool) override {
        writes << QStringLiteral("%1 %2").arg(bank).arg(slot);
        return true;
    }
    QStringList writes;
};

// Notes the range as "bank first-last", both ends included, and accepts it without carrying it
// out.
struct Writes final : BankWriteQueue {
    bool Queue(const LibraryTransfers::BankWrite& write) override {
        queued << QStringLiteral("%1 %2-%3").arg(write.bank).arg(write.first).arg(write.last);
        return true;
    }
    QStringList queued;
};

class HandBuiltBankManager : public ::testing::Test {
protected:
    void SetUp() override {
        // Slot p is built from p + 1, so the values run from 1 to 99 and slot 4 gets 5. The
        // category test below depends on that when it renames entry 5.
        for (int p = 0; p < 99; ++p) state.Store().Put(2, p, imageOf(char(p + 1)));
        // Two programs in category 4: selecting all library rows therefore gives a range of two
        // slots.
        library.AddItem(imageOf('L').ToByteArray(), 4);
        library.AddItem(imageOf('M').ToByteArray(), 4);
        library.SetCurrentCat(4);
        current.Bank = 2;
        current.Program = 7;
        // The links only note what they were asked to start; no program is selected, loaded or
        // saved.
        links.selectProgram = [this](qint64 bank, qint64 program) {
            started << QStringLiteral("select %1 %2").arg(bank).arg(program);
        };
        links.loadBank = [this](qint64 bank) { started << QStringLiteral("load %1").arg(bank); };
        links.saveBank = [this](qint64 bank, const QString& name) {
            started << QStringLiteral("save %1 %2").arg(bank).arg(name);
            return true;
        };
        links.viewMode = [this](qint64 mode) { started << QStringLiteral("view %1").arg(mode); };
        // Built last, when the bank, the library, the selection and the links are already filled.
        window = std::make_unique<BankManagerWindow>(BankManagerWindow::Parts{library, state.Store(), state.Edit(), current, drags, writes,
                                                        state.Events(), view, state.CategoryLabels(), popups,
                                                        messages, dialogs, senders, loading},
                                          tools, links);
    }

    // No state is attached while the window lives: whatever it reached
    // other than what it is handed would throw.
    struct Detached {
        // Initialized before the constructor body runs, so it holds the attached state from before
        // the detaching, and the destructor can put that one back.
        Model::State* previous = Model::Attached();
        Detached() { Model::Attach(nullptr); }
        ~Detached() { Model::Attach(previous); }
    } detached;
    Model::State state;  // the store, the edit buffer and the events handed in
    ProgramLibrary library;
    // Has to stay below the store and the library, since members are constructed in declaration
    // order and it takes both.
    DragBroker drags{state.Store(), library};
    Model::Selection current;
    Writes writes;
    BankNames::ListView view{BankNames::NamesOnly};
    Popup::PopupMenu* popups = nullptr;
    Boxes boxes;
    MessageBoxService* messages = &boxes;
    FileDialogService* dialogs = nullptr;
    Senders sending;
    ModelSenders::ProgramSenders* senders = &sending;
    Core::State::Loading loading;
    NoTools tools;
    BankManagerWindow::Links links;
    QStringList started;
    QTemporaryDir folder;
    // Declared last so that it is destroyed first, while everything handed to it still exists and
    // the state is still detached.
    std::unique_ptr<BankManagerWindow> window;
};

TEST_F(HandBuiltBankManager, WorksOnWhatItIsHanded) {
    struct Case {
        const char* what;
        std::function<void(BankManagerWindow&)> act;
        // What each recorder must hold after the act. An empty list is a check too: nothing may
        // have gone that way.
        QStringList started, writes, queued, told;
        qint64 bank;
    };
    const Case cases[] = {
        {"a bank row chosen", [](BankManagerWindow& w) { emit w.PrgGrid()->ACTION(2, 5); }, {"select 2 5"}, {}, {}, {}, 2},
        {"bank button U-4", [](BankManagerWindow& w) { w.ButB(3)->Changed(); }, {}, {}, {}, {}, 3},
        {"Load of the bank", [](BankManagerWindow& w) { w.Button("but_Bank_LOAD")->Changed(); }, {"load 2"}, {}, {}, {}, 2},
        {"Save of the bank", [](BankManagerWindow& w) { w.Button("but_Bank_SAVE")->Changed(); }, {"save 2 Cindral Bank U-3"}, {},
         {}, {}, 2},
        {"the names-only view", [](BankManagerWindow& w) { w.Handlers().Run("ViewNameOnly"); }, {"view 1"}, {}, {}, {}, 2},
        {"Initialize of the current program", [](BankManagerWindow& w) { w.Rows().Bank_Initialize(); }, {}, {"2 7"}, {}, {}, 2},
        {"library rows into the bank",
         [](BankManagerWindow& w) {
             // Both rows of category 4 go to slot 10 onwards, so slots 10 and 11 are expected as
             // one queued range "2 10-11", with nothing at the program sender.
             w.LibGrid()->selectAll();
             w.LibGrid()->fun_WriteProgramsFromLib(2, 10);
         },
         {}, {}, {"2 10-11"}, {}, 2},
        {"no top offspring to add", [](BankManagerWindow& w) { w.Library().CopyFromTopToLib(); }, {}, {}, {}, {"Nothing to paste!"}, 2},
    };
    EXPECT_EQ(window->PrgGrid()->RowHeight(), view.RowHeight());  // the view mode handed in
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one window and one selection. The U-4 button leaves bank 3 selected, and
        // without this reset the next case would not get its "load 2".
        current.Bank = 2;
        current.Program = 7;
        started.clear();
        sending.writes.clear();
        writes.queued.clear();
        boxes.told.clear();
        // The results are compared right after the act with no event processing between, so each
        // action must have reached its recorder by the time it returns.
        c.act(*window);
        EXPECT_EQ(started, c.started);
        EXPECT_EQ(sending.writes, c.writes);
        EXPECT_EQ(writes.queued, c.queued);
        EXPECT_EQ(boxes.told, c.told);
        EXPECT_EQ(current.Bank, c.bank);
    }
}

// The bank grid's rows name categories from the names handed in: a name
// changed there is painted at the next paint, and nothing else changes.
TEST_F(HandBuiltBankManager, TheBankGridNamesCategoriesFromTheNamesHandedIn) {
    BankGrid& grid = *window->PrgGrid();
    grid.SetRowHeight(32);
    window->ButB(2)->Changed();
    ASSERT_EQ(grid.count(), 99);
    window->show();
    QApplication::processEvents();
    ASSERT_TRUE(grid.isVisible());
    // Grabbing renders the viewport anew, so a changed name shows without an update request or
    // another turn of the event loop.
    const auto shown = [&grid] { return grid.viewport()->grab().toImage(); };
    const QImage before = shown();
    const QString kept = state.CategoryLabels()[5];
    state.CategoryLabels()[5] = QStringLiteral("Handed Five");  // the program in row 4
    EXPECT_NE(shown(), before);
    state.CategoryLabels()[5] = kept;
    // Getting the first picture back shows that the difference came from the name alone.
    EXPECT_EQ(shown(), before);
}

TEST_F(HandBuiltBankManager, FilesDroppedOnTheLibraryGridGoIntoTheLibrary) {
    QByteArray one = imageOf('P').ToByteArray();
    // The current category is 4 from the setup, but the program is expected in 6, the category in
    // its own bytes, and 6 becomes the current one.
    one[ProgramLibrary::CategoryAt] = 6;
    const QString path = folder.filePath("one program");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(one);
    // Closing flushes the bytes to disk before the drop has the file read by its path.
    file.close();
    emit window->LibGrid()->FilesDropped({path});
    ASSERT_EQ(library.getCatSize(6), 1);
    EXPECT_EQ(library.CurrentCat(), 6);
    EXPECT_TRUE(boxes.told.isEmpty());
}

}  // namespace
