// "Write Program" and "Rename" opened through the registry over the root's
// transfers, the in-memory MIDI layer and the stepped clock: the named copy
// written once its dump was taken, and each kind of place a rename writes to
// (the store and the instrument, the library, the phantom banks, the
// snapshots).
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include "TestSeams.h"
#include "app/LibraryParts.h"
#include "app/LibraryRoot.h"
#include "app/PianoServices.h"
#include "app/ToolRegistry.h"
#include "midi/KeyCodes.h"
#include "library/LibraryGrid.h"
#include "library/ProgramLibrary.h"
#include "model/ProgramFields.h"
#include "model/ModelState.h"
#include "phantom/PhantomBanks.h"
#include "phantom/SnapShots.h"
#include "phantom/SnapCommands.h"
#include "controls/DisplayTableView.h"
#include "model/ProgramStore.h"
#include "TransferFixture.h"
#include "transfer/OsUpdateFile.h"
#include "transfer/Transfers.h"
#include "transfer/OsUpdateWindow.h"
#include "transfer/QueueTransmitWindow.h"
#include "transfer/ReceiveWindow.h"
#include "transfer/SendWindow.h"
#include "transfer/TransmitWindow.h"
#include "transfer/RenameWindow.h"
#include "transfer/WriteProgramWindow.h"

namespace {

// These tests open "Write Program" and "Rename" with a known edit buffer and store, type a name,
// press a button and compare what left on the wire with what was kept. A name is stored as exactly
// 20 bytes, cut or filled up with blanks. When the port refuses the dump, the store and the edit
// buffer stay as they were and the window stays open with the typed text, so the tests close it by
// hand and open the port again. The places a rename can write to are swapped for recorders or
// filled with real owners, depending on the test.
TEST_F(TransferWindows, WriteProgramWritesANamedCopyOnceItsDumpWasTaken) {
    EditBuffer& edit = services->State().Edit();
    QByteArray image = SimInstrument::makeImage(77, "EDIT BUFFER");
    image[426] = 30;  // a category beyond the list reads and writes as 0
    struct Case {
        const char* what;
        QString typed;
        QByteArray name;  // as written (20 bytes)
        qint64 currentBank, currentSlot;
        int bank, slot;   // where the dialog writes
        bool port = true;
    };
    const QString e = QString::fromUtf8("\u00e9");
    // The limit counts UTF-8 bytes, not characters: 19 x and an e acute make 21 bytes, so only the
    // first byte of the accented letter is kept. Factory banks aren't written to: with bank 6,
    // slot 12 current, the dialog proposes bank 0 and keeps slot 12.
    const Case cases[] = {
        {"25 characters: the first 20", "ABCDEFGHIJKLMNOPQRSTUVWXY", "ABCDEFGHIJKLMNOPQRST", 1, 5, 1, 5},
        {"3 characters and 17 blanks", "ABC", "ABC" + QByteArray(17, ' '), 3, 98, 3, 98},
        {"empty: 20 blanks", "", QByteArray(20, ' '), 0, 0, 0, 0},
        {"a two-byte character cut at byte 20", QString(19, QLatin1Char('x')) + e, QByteArray(19, 'x') + e.toUtf8().left(1), 2, 4,
         2, 4},
        {"a factory bank current: U1 at the current number", "F", "F" + QByteArray(19, ' '), 6, 12, 0, 12},
        {"no port: nothing written, the dialog stays", "GONE", {}, 1, 5, 1, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A successful write also renames the edit buffer, so it is loaded afresh for each case.
        edit.Program() = *ProgramImage::From(image);
        // A copy, not the store's pointer, because the write is about to replace what the slot
        // holds.
        const ProgramImage before = *store().Image(c.bank, c.slot);
        CurrentProgram::Bank() = c.currentBank;
        CurrentProgram::Program() = c.currentSlot;
        if (!c.port) wire.layer().CloseDestination();
        wire.clear();
        updatedBanks.clear();
        services->Tools().Open(Tool::WriteProgram);
        auto* w = window<WriteProgramWindow>(Tool::WriteProgram);
        ASSERT_TRUE(w);
        // Called directly, so that filling the fields doesn't depend on the platform really
        // activating the window.
        w->Event_Activate();
        EXPECT_EQ(w->sper->text(), "EDIT BUFFER" + QString(9, QLatin1Char(' ')));  // as stored, blanks kept
        EXPECT_EQ(w->Category(), 0);
        EXPECT_EQ(w->Combo2->currentIndex(), c.bank);
        EXPECT_EQ(w->BankCombo->FirstSelectedRow(), c.slot);
        // The second column of the slot list shows the name of the program about to be replaced.
        EXPECT_EQ(w->BankCombo->model()->index(c.slot, 1).data().toString(),
                  QString::fromUtf8(before.Name()));
        EXPECT_TRUE(w->oks->isEnabled());
        w->sper->setText(c.typed);
        w->oks->click();
        settle();
        if (!c.port) {
            EXPECT_TRUE(dumps().isEmpty());
            // The whole program is compared here, not just its name, so a changed category would
            // be noticed as well.
            EXPECT_EQ(*store().Image(c.bank, c.slot), before);
            EXPECT_EQ(edit.Program().Name(), "EDIT BUFFER" + QByteArray(9, ' '));
            ASSERT_TRUE(services->Tools().IsOpen(Tool::WriteProgram));
            EXPECT_EQ(w->sper->text(), c.typed);
            w->close();
            settle();
            // Opened again so that a case added after this one would find a port.
            wire.layer().OpenDestination(Wire::PortName);
            continue;
        }
        EXPECT_EQ(dumps(), (QList<std::pair<int, int>>{{c.bank, c.slot}}));
        const auto kept = store().Image(c.bank, c.slot);
        EXPECT_EQ(kept->Name(), c.name);
        // The 30 set in the image must not reach the store; the program is written with category
        // 0.
        EXPECT_EQ(kept->Cat(), 0);
        EXPECT_EQ(edit.Program().Name(), c.name);
        // Exactly one report, for the bank written to, which for the factory case is bank 0 and
        // not the current bank 6.
        EXPECT_EQ(updatedBanks, QList<int>{c.bank});
        EXPECT_FALSE(services->Tools().IsOpen(Tool::WriteProgram));
    }
}

// "Write Program" opened with U-2 current, as its activation fills it.
class WriteProgramWindowTest : public TransferWindows {
protected:
    void SetUp() override {
        TransferWindows::SetUp();
        // The bank has to be current before the window opens and is activated, because the fields
        // are filled from it.
        CurrentProgram::Bank() = 1;
        services->Tools().Open(Tool::WriteProgram);
        w = window<WriteProgramWindow>(Tool::WriteProgram);
        // A fatal failure in SetUp makes googletest skip the test body, so the tests can use w
        // without checking it.
        ASSERT_TRUE(w);
        w->Event_Activate();
    }
    void TearDown() override {
        // TearDown runs even when SetUp failed, and the QPointer turns null once its window is
        // deleted, hence the check.
        if (w) w->close();
        // The window is deleted here, while the services set up by the base fixture still exist.
        settle();
        TransferWindows::TearDown();
    }
    QPointer<WriteProgramWindow> w;
};

TEST_F(WriteProgramWindowTest, TheListAndTheButtonsFollowItsHeight) {
    // At a height of 400 the list is 286 high, the row with scl begins 80 pixels above the bottom
    // edge and the one with OK 46 above it.
    w->resize(WriteProgramWindow::Width, 400);
    EXPECT_EQ(w->BankCombo->height(), 286);
    EXPECT_EQ(w->scl->y(), 320);
    EXPECT_EQ(w->oks->y(), 354);
    // Back to the design height, so the screenshot shows the window as it normally opens.
    w->resize(WriteProgramWindow::Width, WriteProgramWindow::DesignHeight);
    shot(w, "write_program");
}

TEST_F(WriteProgramWindowTest, WithoutAChosenSlotThereIsNoOK) {
    EXPECT_TRUE(w->oks->isEnabled());
    // The activation has chosen the current slot, so OK starts enabled; with the selection gone
    // there is no place to write to.
    w->BankCombo->clearSelection();
    EXPECT_FALSE(w->oks->isEnabled());
}

// The places other windows keep, as recorders.
struct RenameRecorder : Transfer::LibraryNames, Transfer::PhantomRows, Transfer::SnapshotRows {
    ProgramImage held;
    QList<std::pair<qint64, QByteArray>> names;     // (entry, name) of the library
    QList<std::pair<qint64, ProgramImage>> written;  // (row or index, program) of phantom or snapshot
    // The blanks on both sides let the test see that the window trims a name before showing it.
    QByteArray Name(qint64, qint64) const override { return "  LIB NAME          "; }
    void SetName(qint64, qint64 entry, const QByteArray& name) override { names << std::pair{entry, name}; }
    // Any row yields the same held program; which row was meant shows only in what is written
    // back.
    std::optional<ProgramImage> Program(qint64) const override { return held; }
    void Update_Row(qint64 row, const ProgramImage& p) override { written << std::pair{row, p}; }
    void SnapList(qint64 index, const ProgramImage& p) override { written << std::pair{index, p}; }
};

// One table covers the five kinds of place. A bank or the edit buffer is changed only if its dump
// was taken; a snapshot, a library entry or a phantom row is renamed without sending anything.
TEST_F(TransferWindows, RenameWritesToEachKindOfPlace) {
    RenameRecorder places;
    places.held = program(SimInstrument::makeImage(9, "  HELD"));
    // The same object plays the three roles, so recorded below counts a write no matter which of
    // them received it.
    transfers().Renames() = {&places, &places, &places};
    EditBuffer& edit = services->State().Edit();
    const ProgramImage original = *store().Image(2, 5);
    struct Case {
        const char* what;
        qint64 kind;
        int bank, entry;
        QString shown;      // the field as opened
        QString typed;
        bool port = true;
        bool cancel = false;  // Cancel after choosing category 7
        QList<std::pair<int, int>> programDumps = {};
        int editDumps = 0;
        int recorded = 0;
    };
    const Case cases[] = {
        {"BN at (2, 5): one program dump, that bank redrawn", RenameKind::Bank, 2, 5, "ST203", "NEW BN", true, false,
         {{2, 5}}},
        {"ED: one edit-buffer dump", RenameKind::EditBuffer, 0, 0, "EDIT", "NEW ED", true, false, {}, 1},
        {"BN refused: nothing renamed", RenameKind::Bank, 2, 5, "ST203", "LOST", false},
        {"ED refused: nothing renamed", RenameKind::EditBuffer, 0, 0, "EDIT", "LOST", false},
        {"SN: nothing sent, the snapshot renamed", RenameKind::Snapshot, 0, 3, "HELD", "NEW SN", true, false, {}, 0, 1},
        {"LL: nothing sent, the entry renamed", RenameKind::Library, 4, 6, "LIB NAME", "NEW LL", true, false, {}, 0, 1},
        {"PHAN: the row renamed, its category kept", RenameKind::Phantom, 0, 8, "HELD", "NEW PH", true, false, {}, 0, 1},
        {"Cancel after a category: nothing changes", RenameKind::Bank, 2, 5, "ST203", "NOT", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        edit.Program() = *ProgramImage::From(SimInstrument::makeImage(1, "EDIT"));
        // The program kept from the start is put back, so the first case's new name doesn't reach
        // the later bank cases, which expect ST203.
        store().Put(2, 5, original);
        const ProgramImage storedBefore = *store().Image(2, 5);
        const QByteArray editBefore = edit.Program().ToByteArray();
        places.names.clear();
        places.written.clear();
        wire.clear();
        updatedBanks.clear();
        if (!c.port) wire.layer().CloseDestination();
        ToolRequest r;
        r.kind = c.kind;
        r.bank = c.bank;
        r.program = c.entry;
        // A snapshot travels with the request itself, while for the other kinds the window finds
        // the program by kind, bank and entry.
        if (c.kind == RenameKind::Snapshot) r.subject = places.held;
        services->Tools().OpenFor(Tool::Rename, r);
        auto* w = window<RenameWindow>(Tool::Rename);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->EText->text(), c.shown);  // trimmed
        // For a library entry or a phantom row only the name can be changed, so the category label
        // must be hidden.
        const bool categoryShown = c.kind != RenameKind::Library && c.kind != RenameKind::Phantom;
        EXPECT_EQ(w->Categ->isVisibleTo(w), categoryShown);
        if (c.kind == RenameKind::Bank && c.port && !c.cancel) shot(w, "rename_bn");
        if (c.kind == RenameKind::Library) shot(w, "rename_ll");
        w->EText->setText(c.typed);
        if (c.cancel) {
            // The category is changed before Cancel, to show that a choice made in the window
            // doesn't reach the program by itself.
            w->SetCategory(7, "SEVEN");
            w->PushButton1->click();
        } else {
            w->PushButton2->click();
        }
        settle();
        // The typed names are plain ASCII, so their number of characters is also their number of
        // bytes and the sum is 20.
        const QByteArray name = c.typed.toUtf8() + QByteArray(20 - c.typed.size(), ' ');
        EXPECT_EQ(dumps(), c.programDumps);
        int editDumps = 0;
        // An edit-buffer dump carries no bank and no slot, so it is two bytes shorter than a
        // program dump; the length alone tells them apart.
        for (const QByteArray& m : wire.sent()) editDumps += m.size() == R12Sysex::ProgramDumpSize - 2;  // 03: no place
        EXPECT_EQ(editDumps, c.editDumps);
        EXPECT_EQ(int(places.names.size() + places.written.size()), c.recorded);
        // The window stays open only after a refusal; both Cancel and a successful rename close
        // it.
        EXPECT_EQ(services->Tools().IsOpen(Tool::Rename), !c.port);
        if (!c.port) {
            EXPECT_EQ(w->EText->text(), c.typed);
            w->close();
            settle();
            wire.layer().OpenDestination(Wire::PortName);
        }
        const bool bankRenamed = !c.programDumps.isEmpty();
        // Two cases must leave the name alone here for different reasons: the refused dump and the
        // Cancel. The other kinds must not touch this slot at all.
        EXPECT_EQ(store().Image(2, 5)->Name(), bankRenamed ? name : storedBefore.Name());
        if (bankRenamed) {
            EXPECT_EQ(updatedBanks, QList<int>{2});
        }
        EXPECT_EQ(edit.Program().Name(), c.editDumps ? name : program(editBefore).Name());
        if (!places.names.isEmpty()) {
            EXPECT_EQ(places.names[0], (std::pair<qint64, QByteArray>{c.entry, name}));
        }
        if (!places.written.isEmpty()) {
            EXPECT_EQ(places.written[0].first, c.entry);
            EXPECT_EQ(places.written[0].second.Name(), name);
            // No category was chosen in these cases, so the written program must carry the one it
            // was read with.
            EXPECT_EQ(places.written[0].second.Cat(), places.held.Cat());
        }
    }
    // The recorder is local to this test, so the pointers to it are taken out before it goes out
    // of scope.
    transfers().Renames() = {};
}

// The root installs the library's, the phantom banks' and the snapshots'
// rename places; the library grid's and the snapshot list's "Rename" items
// open the rename window for their row.
TEST_F(TransferWindows, RenamesReachTheLibraryPhantomAndSnapshotOwners) {
    ProgramLibrary& library = services->Library().Library();
    library.AddItem(SimInstrument::makeImage(1, "LIB ONE"), 4);
    library.AddItem(SimInstrument::makeImage(2, "LIB TWO"), 4);
    library.SetCurrentCat(4);
    LibraryGrid grid(App::LibraryGridParts(*services), services->Tools());
    services->Snaps().Add(program(SimInstrument::makeImage(3, "SNAP")));
    QByteArray phantomBank;
    for (int p = 0; p < 99; ++p) phantomBank += SimInstrument::makeImage(p, "PHANTOM " + QByteArray::number(p));
    // The phantom banks are switched on before the bank is added, so that Shown(3) has a row to
    // return, as the assertion below requires.
    services->Phantom().SetActive(true);
    services->Phantom().AddBank(phantomBank, "RENAMED ROWS");
    // The program is looked up at each use, because a rename may replace it and leave an earlier
    // pointer stale.
    const auto shown3 = [&] { return services->Phantom().Shown(3); };
    ASSERT_NE(shown3(), nullptr);
    // Category and name are noted before the rename; afterwards the row would already show the new
    // name.
    const int phantomCat = shown3()->Cat();
    const QString phantomName = QString::fromUtf8(shown3()->TrimmedName());
    struct Case {
        const char* what;
        std::function<void()> open;
        QString shown;
        std::function<QByteArray()> name;  // the place's name afterwards
        std::function<int()> category;
        int expectedCategory;
    };
    // The expected categories follow from the label: the library entry keeps 4 and the phantom row
    // its own, since their windows hide it, while the snapshot takes the 7 chosen below.
    const Case cases[] = {
        {"the library grid's Rename: on the current row",
         [&] {
             // Row 1 is the second entry of category 4, so a menu that worked on the first row
             // would show LIB ONE instead.
             grid.setCurrentIndex(grid.model()->index(1, 0));
             grid.RunMenu(4);
         },
         "LIB TWO", [&] { return library.get_Name(4, 1).toLatin1(); }, [&] { return library.Item(4, 1)->Cat(); }, 4},
        {"the snapshot list's Rename",
         [&] {
             services->SnapActs().SetCurrent(0);
             // The call returns false even though it opens the window, so the result says nothing
             // about whether the rename began.
             EXPECT_FALSE(services->SnapActs().RunContext(SnapCommands::RenameTag, {0}));
         },
         "SNAP", [&] { return services->Snaps().At(0)->Name(); }, [&] { return int(services->Snaps().At(0)->Cat()); }, 7},
        {"a row of the shown phantom bank",
         [&] {
             ToolRequest r;
             r.kind = RenameKind::Phantom;
             r.program = 3;
             services->Tools().OpenFor(Tool::Rename, r);
         },
         phantomName, [&] { return shown3() ? shown3()->Name() : QByteArray(); },
         [&] { return shown3() ? shown3()->Cat() : -1; }, phantomCat},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wire.clear();
        c.open();
        auto* w = window<RenameWindow>(Tool::Rename);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->EText->text(), c.shown);
        w->EText->setText("RENAMED");
        // Asked of the window itself, so the choice is made only where a user could make it.
        if (w->Categ->isVisibleTo(w)) w->SetCategory(7, "SEVEN");
        w->PushButton2->click();
        settle();
        EXPECT_FALSE(services->Tools().IsOpen(Tool::Rename));
        EXPECT_EQ(c.name(), QByteArray("RENAMED").leftJustified(20, ' '));
        EXPECT_EQ(c.category(), c.expectedCategory);
        // None of these three places lives in the instrument, so a rename there must leave the
        // wire silent.
        EXPECT_TRUE(wire.sent().isEmpty());
    }
    // The phantom bank itself holds the new name.
    ASSERT_NE(shown3(), nullptr);
    // A program takes 1024 bytes, so row 3 is found at bytes 3072 to 4095 of the bank.
    EXPECT_EQ(services->Phantom().BankImage(0).mid(3 * 1024, 1024), shown3()->ToByteArray());
}

// The category label of either window pops up the categories: a choice
// becomes the window's category with its label; a menu closed without one,
// or answering a tag it did not offer, changes nothing.
TEST_F(TransferWindows, TheCategoryLabelChoosesTheCategory) {
    struct Case {
        const char* what;
        std::optional<qint64> answer;
        qint64 category;  // the window's category after the click (it starts at 3)
    };
    // Both sides of the limit are tried: MaxCategory is the last valid tag and MaxCategory + 1 the
    // first that must be ignored. The window is set to 3 first, so 3 afterwards means unchanged.
    const Case cases[] = {
        {"a category chosen", 5, 5},
        {"the last one offered", ProgramFields::MaxCategory, ProgramFields::MaxCategory},
        {"closed without a choice", std::nullopt, 3},
        {"a tag not offered", ProgramFields::MaxCategory + 1, 3},
    };
    Model::State& state = services->State();
    ScriptedPopup popups;
    state.Popups = &popups;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The script answers inside the call, without showing a menu, so the choice is already in
        // place when mouseClick returns.
        popups.fn = [&](const Popup::MenuItem& root, const Popup::PopupPlace&) {
            // The categories run from 0 to MaxCategory, so the menu has one item more than the
            // highest number.
            EXPECT_EQ(root.Children.size(), ProgramFields::MaxCategory + 1);
            return c.answer;
        };
        // Each window on its own (both are modal): the label clicked.
        const auto check = [&](Tool tool, QLabel* (*label)(QWidget*), qint64 (*category)(QWidget*),
                               void (*set)(QWidget*, qint64, const QString&)) {
            services->Tools().Open(tool);
            QWidget* w = services->Tools().Window(tool);
            // A failed assertion leaves only this lambda, not the test, so the other window is
            // still tried.
            ASSERT_TRUE(w);
            set(w, 3, state.CategoryLabels()[3]);
            QTest::mouseClick(label(w), Qt::LeftButton);
            EXPECT_EQ(category(w), c.category);
            // Label and number must change together; a new number under the old text would mislead
            // the user.
            EXPECT_EQ(label(w)->text(), state.CategoryLabels()[size_t(c.category)]);
            w->close();
            settle();
        };
        // The accessors are lambdas without captures, so they convert to the plain function
        // pointers that check takes. Their casts rely on the registry returning the window type
        // that belongs to the tool named beside them.
        check(
            Tool::WriteProgram, [](QWidget* w) -> QLabel* { return static_cast<WriteProgramWindow*>(w)->Categ; },
            [](QWidget* w) { return static_cast<WriteProgramWindow*>(w)->Category(); },
            [](QWidget* w, qint64 n, const QString& l) { static_cast<WriteProgramWindow*>(w)->SetCategory(n, l); });
        check(
            Tool::Rename, [](QWidget* w) -> QLabel* { return static_cast<RenameWindow*>(w)->Categ; },
            [](QWidget* w) { return static_cast<RenameWindow*>(w)->Category(); },
            [](QWidget* w, qint64 n, const QString& l) { static_cast<RenameWindow*>(w)->SetCategory(n, l); });
    }
    // The popup script is a local object, so the state must let go of it before the test ends.
    state.Popups = nullptr;
}

}  // namespace
