// The bank manager end to end over a JACK server, the simulated instrument
// as its own process: library rows written by the arrow through "Send" reach
// the instrument's slots and the store at the job's bank although the
// instrument selects another bank mid-send (Cancel writes nothing),
// "Initialize" writes the initial program at once, the browser's "Paste"
// of three programs on row 97 writes two, "Receive" brings the
// instrument's bank back into the store, activation with "Use Loaded Data"
// sends nothing, an auditioned library row reaches the edit buffer, and
// "Rename" of the Bank menu writes a user bank's program only.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "EditorHarness.h"
#include "EventLoopIdle.h"
#include "Patience.h"
#include "SimInstrument.h"
#include "app/LibraryRoot.h"
#include "app/R12Services.h"
#include "app/ToolRegistry.h"
#include "commands/CommandService.h"
#include "commands/ProgramCommands.h"
#include "controls/ArrowButton.h"
#include "controls/LedToggle.h"
#include "controls/CommandButton.h"
#include "core/Declarations.h"
#include "library/BankGrid.h"
#include "library/LibraryGrid.h"
#include "library/BankManagerWindow.h"
#include "model/InitProgram.h"
#include "model/ProgramFields.h"
#include "model/EditBuffer.h"
#include "library/ProgramLibrary.h"
#include "model/ModelState.h"
#include "model/ProgramStore.h"
#include "protocol/BankSelection.h"
#include "transfer/BankSend.h"
#include "transfer/BankTransfer.h"
#include "protocol/FileServices.h"
#include "transfer/Transfers.h"
#include "transfer/ReceiveWindow.h"
#include "transfer/RenameWindow.h"
#include "transfer/SendWindow.h"
#include "transfer/TransmitWindow.h"

namespace {

constexpr int Patience = Patient(15000);  // ms for a bank to cross the server

class BankManagerEndToEnd : public EditorTest {
protected:
    BankManagerWindow* window = nullptr;

    void SetUp() override {
        QList<QByteArray> libraryPrograms;
        for (int i = 0; i < 5; ++i)
            libraryPrograms << SimInstrument::makeImage(500 + i, "LIB " + QByteArray::number(i));
        ASSERT_NO_FATAL_FAILURE(
            Start(EditorHarness::Builder()
                      .WithTransferWindows(
                          [](QWidget&, const QString&, std::function<void(bool)> answer, bool) {
                              answer(false);
                              return EditorHarness::EndQuestion();
                          })
                      .WithBankManager()
                      .WithStoreFilled()
                      .WithLibrary(libraryPrograms, 3)
                      .WithSimulator(SimOptions())
                      // The instrument answered the editor's inquiry: the wire works both ways.
                      .OnLine()
                      .Patience(Patience)));
        services->Transfers().SetSpoolPeriod(15);
        services->Tools().Open(Tool::BankManager);
        window = qobject_cast<BankManagerWindow*>(services->Tools().Window(Tool::BankManager));
        ASSERT_TRUE(window);
        // Activation shows the current program again: rows are chosen after it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    // Every message the instrument takes is traced ("IN ...").
    virtual QStringList SimOptions() const { return {"--trace"}; }
    ProgramStore& store() { return services->State().Store(); }
    ProgramLibrary& library() { return services->Library().Library(); }
    // Everything the simulator printed so far.
    QByteArray seen() { return sim->Read(); }
    QList<QByteArray> lines(const QByteArray& start) { return sim->Lines(start); }
    void selectRows(QAbstractItemView* grid, const QList<int>& rows) {
        const Declarations::LoadingHold quiet;
        grid->selectionModel()->clear();
        for (int r : rows) grid->selectionModel()->select(grid->model()->index(r, 0), QItemSelectionModel::Select);
        grid->selectionModel()->setCurrentIndex(grid->model()->index(rows.front(), 0), QItemSelectionModel::NoUpdate);
    }
    SendWindow* sendWindow() { return qobject_cast<SendWindow*>(services->Tools().Window(Tool::SendWindow)); }
    // The "Send" window closed and gone (it is made anew for the next queue).
    bool sendClosed() {
        return QTest::qWaitFor([&] { return !services->Tools().Window(Tool::SendWindow); }, Patience);
    }
};

// The instrument selects bank 5 once it stored its first program.
class BankSelectedMidSend : public BankManagerEndToEnd {
protected:
    QStringList SimOptions() const override { return {"--trace", "--select-bank", "1:5"}; }
};

// Three library rows by the arrow onto U-2 rows 10-12: cancelled, nothing is
// written; sent slowly enough for the instrument's bank select to arrive
// mid-send, they reach the job's bank there and in the store.
TEST_F(BankSelectedMidSend, LibraryRowsByTheArrowReachTheJobsBankOnlyWhenSent) {
    emit window->ButB(1)->Changed();
    const QByteArray old10 = store().Image(1, 10)->ToByteArray();
    selectRows(window->LibGrid(), {0, 1, 2});
    selectRows(window->PrgGrid(), {10});
    emit window->ArrowToBank()->Action();
    ASSERT_TRUE(sendWindow());
    sendWindow()->PushCAN->click();
    ASSERT_TRUE(sendClosed());
    EXPECT_TRUE(lines("WRITE").isEmpty());
    EXPECT_EQ(store().Image(1, 10)->ToByteArray(), old10);

    services->Transfers().SetSpoolPeriod(500);
    emit window->ArrowToBank()->Action();
    ASSERT_TRUE(sendWindow());
    sendWindow()->PushOK->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return services->State().Current().Bank == 5; }, Patience))
        << seen().constData();
    ASSERT_TRUE(sendWindow() && sendWindow()->Sender().Running()) << "the bank select came after the send";
    ASSERT_TRUE(sim->WaitFor("WRITE 1 12")) << seen().constData();
    ASSERT_TRUE(sendClosed());
    EXPECT_EQ(lines("WRITE"), (QList<QByteArray>{"WRITE 1 10", "WRITE 1 11", "WRITE 1 12"}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(store().Image(1, 10 + i)->ToByteArray(), library().getItem(i, 3)) << i;
    EXPECT_EQ(store().Image(5, 10)->TrimmedName(), "E2E 505") << "nothing went to the bank chosen meanwhile";
}

// "Initialize": the current program U-2 22, not the selected rows, is the
// initial program at once: one program dump, no question.
TEST_F(BankManagerEndToEnd, InitializeWritesTheInitialProgramToTheCurrentOneAtOnce) {
    ASSERT_TRUE(BankSelection::SelectBankProgram(1, 21, false));
    selectRows(window->PrgGrid(), {19, 20});
    window->Handlers().Run("Bank_Initialize");
    EXPECT_FALSE(sendWindow()) << "no question";
    ASSERT_TRUE(sim->WaitFor("WRITE 1 21")) << seen().constData();
    ProgramImage initialImage = InitProgram::Initial();
    ProgramFields initial(initialImage);
    // The store takes it once its dump has left.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return store().Image(1, 21)->ToByteArray() == initial.Image().ToByteArray(); }, Patience));
    EXPECT_EQ(store().Image(1, 20)->TrimmedName(), "E2E 119");
    EXPECT_EQ(lines("WRITE").size(), 1) << "one dump";
}

// The browser's "Paste" of three programs on U-2 row 97: rows 97 and 98.
TEST_F(BankManagerEndToEnd, PastingThreeProgramsOnRow97WritesTwo) {
    library().Clip().ReplaceBytes({SimInstrument::makeImage(1, "PASTE 0"), SimInstrument::makeImage(2, "PASTE 1"),
                                   SimInstrument::makeImage(3, "PASTE 2")});
    ASSERT_TRUE(services->Commands().Programs().Run(4, 1, 97));
    ASSERT_TRUE(sendWindow());
    sendWindow()->PushOK->click();
    ASSERT_TRUE(sim->WaitFor("WRITE 1 98")) << seen().constData();
    ASSERT_TRUE(sendClosed());
    EXPECT_EQ(store().Image(1, 97)->TrimmedName(), "PASTE 0");
    EXPECT_EQ(store().Image(1, 98)->TrimmedName(), "PASTE 1");
    EXPECT_EQ(lines("WRITE").size(), 2) << "nothing beyond row 98";
}

// "Receive" of U-2: the instrument's bank in the store.
TEST_F(BankManagerEndToEnd, ReceiveBringsTheInstrumentsBankIntoTheStore) {
    for (int p = 0; p < 99; ++p) store().Put(1, p, SimInstrument::makeImage(p, "OVERWRITTEN"));
    emit window->ButB(1)->Changed();
    emit window->Button("but_Bank_REC")->Changed();
    auto* receive = qobject_cast<ReceiveWindow*>(services->Tools().Window(Tool::ReceiveWindow));
    ASSERT_TRUE(receive);
    receive->StartCom->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return services->Transfer().GetState() == BankTransfer::State::Finished; },
                                Patience))
        << services->Transfer().LastStatus().toStdString();
    for (int p = 0; p < 99; ++p)
        EXPECT_EQ(store().Image(1, p)->ToByteArray(), SimInstrument::makeImage(99 + p + 1, "SIM B1 P" + QByteArray::number(p)))
            << p;
    services->Tools().Close(Tool::ReceiveWindow);
}

// Activation with "Use Loaded Data": nothing goes out.
TEST_F(BankManagerEndToEnd, ActivationWithUseLoadedDataSendsNothing) {
    window->AutoBLD()->SetValue(true);
    QWidget other;
    other.resize(100, 100);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    ASSERT_TRUE(harness->RoundTrip());  // whatever went before has arrived
    const qsizetype before = lines("IN ").size();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // Whatever the activation sent, or posted to send, has left.
    ASSERT_TRUE(EventLoopIdle()) << "the event loop never went idle";
    ASSERT_TRUE(harness->RoundTrip());
    EXPECT_EQ(lines("IN ").size(), before + 1) << "only the round trip's request: "
                                               << seen().mid(seen().size() - 400).constData();
}

// A library row auditioned: the instrument's edit buffer takes it.
TEST_F(BankManagerEndToEnd, AnAuditionedLibraryRowReachesTheEditBuffer) {
    window->LibGrid()->SetAutoAudition(true);
    window->LibGrid()->setCurrentIndex(window->LibGrid()->model()->index(4, 0));
    ASSERT_TRUE(sim->WaitFor("EDIT")) << seen().constData();
    EXPECT_EQ(services->State().Edit().Program().ToByteArray(), library().getItem(4, 3));
}

// "Rename" of the Bank menu: on F-1 P 3 nothing opens and nothing reaches the
// instrument; on U-2 P 3 the name typed reaches that slot of the instrument
// (the only write it takes).
TEST_F(BankManagerEndToEnd, BankRenameWritesToAUserBankOnly) {
    QAction* rename = window->findChild<QAction*>(QStringLiteral("Bank_Rename"));
    ASSERT_TRUE(rename);
    for (int bank : {4, 1}) {
        SCOPED_TRACE(bank);
        ASSERT_TRUE(BankSelection::SelectBankProgram(bank, 2, false));
        selectRows(window->PrgGrid(), {2});
        rename->trigger();
        auto* renaming = qobject_cast<RenameWindow*>(services->Tools().Window(Tool::Rename));
        EXPECT_EQ(renaming != nullptr, bank < 4);
        if (!renaming) continue;  // else renamed as the hand would
        renaming->EText->setText(QStringLiteral("E2E RENAMED"));
        renaming->PushButton2->click();
    }
    ASSERT_TRUE(sim->WaitFor("WRITE 1 2")) << seen().constData();
    EXPECT_EQ(lines("WRITE"), QList<QByteArray>{"WRITE 1 2"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return store().Image(1, 2)->TrimmedName() == "E2E RENAMED"; }, Patience));
    EXPECT_EQ(store().Image(4, 2)->TrimmedName(), "E2E 398");
}

TEST_F(BankManagerEndToEnd, TransmitOfAFactoryBankWaitsForStartThenReachesTheInstrument) {
    emit window->ButB(5)->Changed();
    emit window->Button("but_Bank_TRAN")->Changed();
    auto* transmit = qobject_cast<TransmitWindow*>(services->Tools().Window(Tool::Transmit));
    ASSERT_TRUE(transmit);
    EXPECT_EQ(transmit->windowTitle(), "Transmit");
    EXPECT_TRUE(transmit->SType->text().contains("Factory 2")) << transmit->SType->text().toStdString();
    EXPECT_FALSE(transmit->Sender().Running()) << "it waits for Start";
    EXPECT_TRUE(lines("WRITE").isEmpty());
    transmit->StartCom->click();
    ASSERT_TRUE(sim->WaitFor("WRITE 5 98")) << seen().constData();
    const QList<QByteArray> writes = lines("WRITE");
    ASSERT_EQ(writes.size(), 99);
    EXPECT_EQ(writes.front(), "WRITE 5 0");
    for (int p = 0; p < 99; ++p) EXPECT_EQ(store().Image(5, p)->TrimmedName(), "E2E " + QByteArray::number(5 * 99 + p));
}

}  // namespace
