// The transfer windows opened through the registry over the root's transfers,
// the in-memory MIDI layer and the stepped clock: what leaves, when, what the
// store takes, what the windows say, and how each ends. Screenshots go to
// the build's screenshots/transfers.
#include <malloc.h>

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
#include <utility>

#include "app/ToolsPiano.h"
#include "app/LibraryParts.h"
#include "app/LibraryRoot.h"
#include "app/PianoServices.h"
#include "app/ToolRegistry.h"
#include "midi/KeyCodes.h"
#include "library/LibraryGrid.h"
#include "commands/CommandService.h"
#include "commands/ProgramCommands.h"
#include "library/ProgramLibrary.h"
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

namespace {

// These tests drive the transfer windows from opening to close and compare three records: the
// messages on the in-memory wire, the programs in the store and the banks reported for redrawing.
// Sending is paced by the stepped clock, so a number of milliseconds fixes exactly how many dumps
// have left. The send interval lives in the shared transfers object, not in a window. Here it
// starts at 0, which the windows show as 250 ms, and a value set in "Send" turns up in the next
// "Transmit". Closed windows must be settled before the same tool is opened again.
TEST_F(TransferWindows, TheSendIntervalIsSharedByBothWindows) {
    EXPECT_EQ(transfers().SpoolPeriod(), 0);
    transfers().ShowAndSend(Transfer::BankRuns::Write_Bank(transfers().Staging(), store(), 1, 1, false));
    auto* tx = window<TransmitWindow>(Tool::Transmit);
    ASSERT_TRUE(tx);
    EXPECT_EQ(tx->IntervalSlider->value(), 250);
    EXPECT_EQ(tx->ButTM->text(), "250 mS");
    // Banks count from 0 in the code and from 1 in the captions, so bank 1 reads "User 2".
    EXPECT_EQ(tx->SType->text(), "Transmit Program  Bank User 2");
    EXPECT_EQ(tx->Stat->text(), ":");
    tx->close();  // Close before Start: nothing sent
    settle();
    EXPECT_TRUE(wire.sent().isEmpty());

    transfers().ShowSendQueue(Sends::SendJobs::Initialize_Programs_In_Bank(0, *store().Image(0, 0), {3}, "a", "b"));
    auto* send = window<SendWindow>(Tool::SendWindow);
    ASSERT_TRUE(send);
    EXPECT_EQ(send->IntervalSlider->value(), 250);
    send->IntervalSlider->setValue(40);
    // The window closes without OK, so the interval of 40 must survive even when nothing was sent.
    send->close();
    settle();
    transfers().ShowAndSend(Transfer::BankRuns::Write_Bank(transfers().Staging(), store(), 1, 1, false));
    // The pointer is fetched again because the first Transmit window was deleted by settle().
    tx = window<TransmitWindow>(Tool::Transmit);
    EXPECT_EQ(tx->ButTM->text(), "40 mS");
    tx->close();
    settle();
}

TEST_F(TransferWindows, TransmitWritesTheBankAndClosesOnlyAtItsEnd) {
    transfers().SetSpoolPeriod(10);
    Transfer::StagingBanks& staging = transfers().Staging();
    Transfer::StagedBank* b = staging.Renew(2);
    // Only 50 of the bank's 99 places are filled; the empty ones must produce no dump and leave
    // the store's programs alone.
    for (int i = 0; i < 50; ++i) b->PRG[size_t(i)] = program(SimInstrument::makeImage(5000 + i, "STAGED"));
    bool closed = false;
    // Staging bank 2 goes to store bank 1. The last argument, true, starts the run as the window
    // opens, so Start is never clicked here.
    ASSERT_TRUE(transfers().ShowAndSend(Transfer::BankRuns::Send_Bank(staging, 2, 1, true), [&] { closed = true; }));
    auto* tx = window<TransmitWindow>(Tool::Transmit);
    ASSERT_TRUE(tx);
    tx->show();
    wire.advance(205);
    // The first dump leaves at 0 ms and then one every 10 ms: 0, 10, ... 200 makes 21 within 205
    // ms.
    EXPECT_EQ(dumps().size(), 21);
    EXPECT_TRUE(tx->Stat->text().startsWith("Writing  to: U2 P 21   STAGED"));
    EXPECT_FALSE(tx->StartCom->isEnabled());
    shot(tx, "transmit_mode0_running");
    wire.advance(1000);
    EXPECT_EQ(tx->Stat->text(), "...");
    // The bar counts places, not dumps: it ends at 98, the last place counted from 0, although
    // only 50 programs were staged.
    EXPECT_EQ(tx->PBar->value(), 98);
    // The window is still open with its bar full at 1205 ms; by 1505 ms it has closed by itself.
    wire.advance(300);
    settle();  // the close's follow-up comes once the event loop comes round
    EXPECT_TRUE(closed);
    EXPECT_EQ(dumps().size(), 50);
    EXPECT_EQ(store().Image(1, 49)->ToByteArray(), b->PRG[49].GetData());  // what left is stored
    EXPECT_EQ(store().Image(1, 50)->Name().left(2), "ST");                // the rest as it was
    EXPECT_TRUE(updatedBanks.contains(1));

    // Mode 4 over two staging banks; Close mid-run: nothing leaves after it.
    staging.CopyFromBank(0, store());
    staging.CopyFromBank(5, store());
    wire.clear();
    // Banks 0 to 3 are the user banks and 4 to 7 the factory banks, so 5 is shown as F:2. With
    // false as the last argument the run waits for the click on Start.
    ASSERT_TRUE(transfers().ShowAndSend(Transfer::BankRuns::Send_Selected(staging, {0, 5}, {0, 5}, false)));
    tx = window<TransmitWindow>(Tool::Transmit);
    tx->show();
    EXPECT_EQ(tx->SType->text(), "Transmit Programs to Banks  U:1 ,  F:2 , ");
    tx->StartCom->click();
    // Dumps leave at 0, 10, ... 390 ms, which makes 40, still inside the first of the two banks.
    wire.advance(395);
    shot(tx, "transmit_mode4_running");
    tx->PushClose->click();
    settle();
    // Far longer than the rest of the run would take, so a timer left running after the close
    // would show up as extra dumps.
    wire.advance(5000);
    EXPECT_EQ(dumps().size(), 40);
    EXPECT_FALSE(services->Tools().IsOpen(Tool::Transmit));
}

TEST_F(TransferWindows, TransmitWithoutAPortSendsNothing) {
    // The port is closed before the window opens, so the automatic start asked for by the last
    // argument fails at once and Start stays enabled for another try.
    wire.layer().CloseDestination();
    transfers().ShowAndSend(Transfer::BankRuns::Write_Bank(transfers().Staging(), store(), 3, 3, true));
    auto* tx = window<TransmitWindow>(Tool::Transmit);
    ASSERT_TRUE(tx);
    EXPECT_EQ(tx->Stat->text(), "Check connection.");
    EXPECT_TRUE(tx->StartCom->isEnabled());
    // Time alone must not start the run again, even though the window is still open.
    wire.advance(5000);
    EXPECT_TRUE(wire.sent().isEmpty());
    tx->close();
    settle();
}

TEST_F(TransferWindows, TheQueuedTransmitSendsItsQueue) {
    auto* w = queuedTransmit(2);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->SType->text(), "Transmit Program Bank U3");
    // The slider counts in steps of 10 ms: 1 means 10 ms and 0 means no pause beyond the clock's
    // own tick.
    EXPECT_EQ(w->HSms->value(), 1);
    EXPECT_EQ(w->SSms->text(), "10 mS");
    w->HSms->setValue(0);
    EXPECT_EQ(w->SSms->text(), "0 mS");
    w->StartCom_Click();
    // The maximum is one more than the 99 programs, matching the extra tick that ends the run.
    EXPECT_EQ(w->PBar->maximum(), 100);
    // Unlike the other Transmit window, this one sends its first dump at the first tick after
    // Start, not in the click itself. At 0 mS each further millisecond sends one more.
    wire.advance(1);
    ASSERT_EQ(dumps().size(), 1);
    // The fifth byte is the bank and the sixth the slot, both counted from 0, so U3 :01 leaves as
    // 02 00.
    EXPECT_TRUE(wire.sent()[0].startsWith(hex("F0012A020200")));
    EXPECT_EQ(w->Stat->text(), "Transmiting Program: U3 :01 " + QString::fromLatin1(store().Image(2, 0)->Name()));
    // A dump the instrument sends meanwhile takes its ordinary way.
    EXPECT_FALSE(CurrentProgram::Receiving());
    // One tick plus 97 makes 98 dumps; the text shows 98, while the store's index of that program
    // is 97.
    wire.advance(97);
    EXPECT_EQ(w->Stat->text(), "Transmiting Program: U3 :98 " + QString::fromLatin1(store().Image(2, 97)->Name()));
    wire.advance(1);
    // 62 in hex is 98, the bank's last slot.
    EXPECT_TRUE(wire.sent().last().startsWith(hex("F0012A020262")));
    shot(w, "transmit_queue_running");
    // The hundredth tick sends nothing: it puts up the final text, sets the bar back to 0 and
    // enables Start.
    wire.advance(1);
    EXPECT_EQ(w->Stat->text(), "Program Bank 3 Sent!");
    EXPECT_EQ(w->PBar->value(), 0);
    EXPECT_EQ(dumps().size(), 99);
    EXPECT_TRUE(w->StartCom->isEnabled());

    // All user banks; another transfer window's close stops it; Start again.
    wire.clear();
    transfers().SetReceiveType(10);
    for (int b = 0; b < 4; ++b) BankQueue::AppendBank(b, b == 0);
    w->StartCom_Click();
    // Four banks of 99 make 396 dumps, plus one for the closing tick. The bank sent earlier is
    // therefore no longer part of the queue.
    EXPECT_EQ(w->PBar->maximum(), 397);
    wire.advance(10);
    transfers().WindowClosed(nullptr);
    wire.advance(1000);
    EXPECT_EQ(dumps().size(), 10);
    EXPECT_TRUE(w->StartCom->isEnabled());
    // Start begins the queue again from its first dump: 396 more leave, not the 386 that were
    // outstanding when it was stopped.
    w->StartCom_Click();
    wire.advance(397);  // 396 dumps, and the tick that ends the run
    EXPECT_EQ(w->Stat->text(), "Program Banks Sent!");
    EXPECT_EQ(dumps().size(), 10 + 396);
    w->close();
    settle();
    EXPECT_EQ(transfers().ReceiveType(), 0);
    // The exact list shows that closing reports the eight banks once and in order, and that
    // neither the runs nor the stop reported one before.
    EXPECT_EQ(updatedBanks, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

// While a bank is transmitted, its steps are one small block: a block as big
// as the bank, made afresh at each Transmit, lands now and then on pages of
// the heap never written before, and the editor's resident memory grows by
// it. Every block from 32 kB on is mapped on its own here, and so counted
// apart.
TEST_F(TransferWindows, ATransmittedBankIsHeldWithoutABlockOfItsSize) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer's allocator keeps no count of mapped blocks";
#endif
    constexpr int Mapped = 32 * 1024;
    // A bank is 99 * 1024 = 101,376 bytes. That is under glibc's usual threshold of 128 kB, so
    // such a block would come from the heap and not be counted in hblkhd; with 32 kB it is mapped
    // and shows. mallopt returns 1 on success.
    ASSERT_EQ(mallopt(M_MMAP_THRESHOLD, Mapped), 1);
    auto* w = queuedTransmit(0);
    ASSERT_TRUE(w);
    w->HSms->setValue(0);
    // The two readings enclose nothing but the Start click, so blocks taken while the window was
    // opened don't count.
    const size_t before = mallinfo2().hblkhd;
    w->StartCom_Click();
    const size_t after = mallinfo2().hblkhd;
    // The subtraction is unsigned, but its result is printed only on failure, when after is the
    // larger value.
    EXPECT_LT(after, before + Mapped) << "a Transmit of U1 holds " << (after - before)
                                      << " bytes in blocks of 32 kB or more";
    wire.advance(100);
    EXPECT_EQ(w->Stat->text(), "Program Bank 1 Sent!");
    EXPECT_EQ(dumps().size(), 99);
    // The threshold belongs to the whole process, so it is set back to 128 kB for the tests that
    // follow.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
}

TEST_F(TransferWindows, ReceiveRunsAndADeclinedTimeOutSaysWhatArrived) {
    SimInstrument sim;
    // Receive type 2 stands for U2, which is bank 1 in the store.
    ReceiveWindow* w = receiveWindow(2);
    ASSERT_TRUE(w);
    EXPECT_EQ(transfers().ReceiveType(), 2);
    EXPECT_EQ(w->SType->text(), "Receive Program Bank U2");
    EXPECT_EQ(w->HScroll1->value(), 1);
    EXPECT_EQ(w->SSPanel1->text(), "10 mS");
    w->StartCom->click();
    // The instrument answers 37 requests, then falls silent.
    qsizetype seen = 0;
    // Each round first answers the requests that are new since the last one, then steps 11 ms,
    // just past the 10 ms interval, so the next request can leave. The 200 rounds give 2200 ms, in
    // which the 37 answers and the time-out have to fit.
    for (int round = 0; round < 200; ++round) {
        for (; seen < wire.sent().size(); ++seen) {
            // A copy is taken because an answer may make the window send again while the loop is
            // still using this request.
            const QByteArray out = wire.sent()[seen];
            // A request is 7 bytes long with the slot in its sixth byte: slots 0 to 36 get an
            // answer, and the request for slot 37 runs into the time-out.
            if (out.size() == 7 && out[5] < 37)
                for (const QByteArray& r : sim.feed(out)) wire.receive(r);
        }
        wire.advance(11);
    }
    EXPECT_EQ(w->PBar->value(), 37);
    shot(w, "receive_after_declined_timeout");
    // The list holds the question exactly once, so declining it ends the run without asking again.
    ASSERT_EQ(questions, QStringList{BankTransfer::TimeoutQuestion});
    EXPECT_EQ(w->Stat->text(), "U2: 1-37 received, 38-99 not");
    // The bank is reported once for the whole run, not once per program received.
    EXPECT_EQ(updatedBanks, QList<int>{1});
    for (int p = 0; p < 37; ++p) EXPECT_EQ(store().Image(1, p)->ToByteArray(), sim.program(1, p));
    // Slot 37, the first one not received, still holds the fixture's program, whose name begins
    // with ST.
    EXPECT_EQ(store().Image(1, 37)->Name().left(2), "ST");
    w->close();
    settle();
    EXPECT_EQ(transfers().ReceiveType(), 0);
    // The closed window must also have given up the receiving side, or later dumps would still be
    // directed to it.
    EXPECT_EQ(services->Transfer().Window(), nullptr);
}

// The time-out question answered once the "Receive" window has closed, its
// deletion still to come: neither answer sends a request or asks again.
TEST_F(TransferWindows, ReceiveAnsweredAfterItsWindowClosedSendsNothing) {
    // The answer function is now kept in later instead of being called, so the test chooses the
    // moment of the answer.
    answerLater = true;
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        questions.clear();
        ReceiveWindow* w = receiveWindow(2);
        ASSERT_TRUE(w);
        w->StartCom->click();
        wire.advance(BankTransfer::ReplyTimeoutMs + 10);
        ASSERT_EQ(questions, QStringList{BankTransfer::TimeoutQuestion});
        ASSERT_TRUE(later);
        w->close();
        // Cleared after the close, so that the request sent at Start isn't taken for one caused by
        // the late answer.
        wire.clear();
        // The exchange empties later before the call, so the next round's ASSERT_TRUE(later) can
        // pass only on a newly asked question.
        std::exchange(later, {})(ok);
        // Twice the time-out leaves room for a request to go out and for its own time-out to ask
        // again.
        wire.advance(2 * BankTransfer::ReplyTimeoutMs);
        EXPECT_TRUE(wire.sent().isEmpty());
        EXPECT_EQ(questions.size(), 1);
        // The deletion is let through only now, after both the answer and the waiting have met the
        // closed window.
        settle();
    }
}

// Programs are stored when the window closes, not as each one leaves, and they go to the bank
// named in the queue. With the panel closed, the window closes itself after the last message; with
// it open, a longer queue waits for a button.
TEST_F(TransferWindows, SendWindowStoresWhatLeftAtItsQueuesBank) {
    transfers().SetSpoolPeriod(10);
    const std::vector<ProgramImage> clip{program(SimInstrument::makeImage(1, "CLIP ONE")),
                                        program(SimInstrument::makeImage(2, "CLIP TWO")),
                                        program(SimInstrument::makeImage(3, "CLIP THREE"))};
    struct Case {
        const char* what;
        bool panel;
        bool ok;         // OK pressed
        int wait;        // ms after OK
        bool cancel;     // Cancel pressed at the end
        int dumps;
        int stored;      // programs of the clipboard found at bank 2, slots 10-12
        bool open;       // the window still open
        int last = 12;   // the queue's last slot
        int againAt = -1;  // ms after OK when OK is pressed again
    };
    // At 10 ms per message the first leaves with OK itself, so three messages leave at 0, 10 and
    // 20 ms. At 15 ms two have gone and Cancel doesn't close the window, which is why that row
    // expects 2 dumps and nothing stored. In the last row two leave before the second OK at 15 ms
    // and three after it, which makes 5.
    const Case cases[] = {
        {"Cancel before OK: nothing sent or stored", false, false, 0, true, 0, 0, false},
        {"OK, panel closed: all sent, stored, closed", false, true, 30, false, 3, 3, false},
        {"OK, panel open: DONE waits; Cancel still stores what left", true, true, 30, true, 3, 3, false},
        {"panel open, the spool still going: the window stays", true, true, 15, true, 2, 0, true},
        {"one message, panel open: stored and closed as it left", true, true, 0, false, 1, 1, false, 10},
        {"OK again mid-spool: the queue goes anew from its first message", true, true, 45, false, 5, 0, true, 12, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wire.clear();
        // The target slots get other programs again, so the count of stored ones can't include
        // what an earlier case left there.
        for (int s = 10; s <= 12; ++s) store().Put(2, s, program(SimInstrument::makeImage(s, "OLD")));
        CurrentProgram::Bank() = 2;
        transfers().ShowSendQueue(Sends::SendJobs::PasteToProgramBank(2, 10, c.last, clip, "Write/Replace Programs: ",
                                                                         "U-3: 010 ... in the Bank?"));
        auto* w = window<SendWindow>(Tool::SendWindow);
        ASSERT_TRUE(w);
        w->show();
        if (c.panel) w->PushMORE->click();
        if (c.ok) w->PushOK->click();
        // Storing at the current bank instead of the queue's would put the programs into bank 5
        // and leave the slots checked below unchanged.
        CurrentProgram::Bank() = 5;  // another bank chosen meanwhile
        if (c.againAt >= 0) {
            wire.advance(c.againAt);
            w->PushOK->click();
            EXPECT_EQ(w->LB->count(), 1);  // the log starts anew
            // With 45 and 15 this steps 30 ms from the second OK, enough for the restarted queue
            // to send at 15, 25 and 35 ms.
            wire.advance(c.wait - c.againAt);
            // The first two dumps belong to the interrupted run; what follows must be the complete
            // queue, starting from slot 10 again.
            EXPECT_EQ(dumps().mid(2), (QList<std::pair<int, int>>{{2, 10}, {2, 11}, {2, 12}}));
            EXPECT_TRUE(w->ButDone->isVisible());
        }
        wire.advance(c.wait);
        if (c.panel && c.wait >= 30) {
            EXPECT_TRUE(w->ButDone->isVisible());
            // In the restarted case too the log has 3 lines, not 5, because it was emptied at the
            // second OK.
            EXPECT_EQ(w->LB->count(), 3);
            shot(w, "send_panel_open_done");
        }
        if (c.cancel) w->PushCAN->click();
        settle();
        EXPECT_EQ(dumps().size(), c.dumps);
        int stored = 0;
        // Slot 10 belongs to clip[0], slot 11 to clip[1] and slot 12 to clip[2]; each comparison
        // that holds adds 1.
        for (int s = 10; s <= 12; ++s) stored += store().Image(2, s)->ToByteArray() == clip[size_t(s - 10)].ToByteArray();
        EXPECT_EQ(stored, c.stored);
        EXPECT_EQ(services->Tools().IsOpen(Tool::SendWindow), c.open);
        if (c.open) {
            // The rest of the spool runs out first; after that Cancel closes the window it could
            // not close before.
            wire.advance(100);
            w->PushCAN->click();
            settle();
            EXPECT_FALSE(services->Tools().IsOpen(Tool::SendWindow));
        }
    }
    transfers().ShowSendQueue(Sends::SendJobs::PasteToProgramBank(2, 10, 12, clip, "Write/Replace Programs: ",
                                                                     "U-3: 010 ... U-3: 012 in the Bank?"));
    auto* w = window<SendWindow>(Tool::SendWindow);
    w->show();
    shot(w, "send_panel_closed");
    w->PushCAN->click();
    settle();
}

// Programs written into bank rows from outside the bank manager (the
// browser's "Paste" on a bank row, the library grid's write) reach the
// root's "Send" window, whether or not the bank manager was ever opened.
TEST_F(TransferWindows, PastesIntoBankRowsGoToTheSendWindow) {
    ProgramLibrary& library = services->Library().Library();
    for (int i = 0; i < 4; ++i) library.AddItem(SimInstrument::makeImage(40 + i, "LIB " + QByteArray::number(i)), 2);
    library.SetCurrentCat(2);
    LibraryGrid grid(App::LibraryGridParts(*services), services->Tools());
    const auto clipOf = [](int n) {
        std::vector<ProgramImage> clip;
        for (int i = 0; i < n; ++i) clip.push_back(program(SimInstrument::makeImage(70 + i, "CLIP " + QByteArray::number(i))));
        return clip;
    };
    struct Case {
        const char* what;
        int clipped;  // programs on the clipboard
        std::function<bool()> write;
        QList<int> places;  // of bank 1
        QStringList names;
        const char* caption;
    };
    // A bank ends at slot 98, so three programs pasted at 97 become two writes and the third is
    // dropped. The grid's case has an empty clipboard, which shows that its programs come from the
    // selected rows.
    const Case cases[] = {
        {"paste 3 at 97: two writes", 3, [this] { return services->Commands().Programs().Run(4, 1, 97); }, {97, 98},
         {"CLIP 0", "CLIP 1"}, "Write/Replace Programs: "},
        {"paste 1 at 0", 1, [this] { return services->Commands().Programs().Run(4, 1, 0); }, {0}, {"CLIP 0"},
         "Write/Replace Program: "},
        {"the library grid's rows 3 and 1 at 20", 0,
         [&] {
             // Rows 1 and 3 aren't neighbours, yet their programs go to the neighbouring slots 20
             // and 21, in row order.
             grid.selectionModel()->select(grid.model()->index(1, 0), QItemSelectionModel::Select);
             grid.selectionModel()->select(grid.model()->index(3, 0), QItemSelectionModel::Select);
             return grid.fun_WriteProgramsFromLib(1, 20);
         },
         {20, 21}, {"LIB 1", "LIB 3"}, "Write/Replace Programs: "},
        {"nothing on the clipboard: no window", 0, [this] { return services->Commands().Programs().Run(4, 1, 5); }, {}, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        library.Clip().Replace(clipOf(c.clipped));
        wire.clear();
        // The command's result and the window must agree: true with a "Send" window, false without
        // one.
        EXPECT_EQ(c.write(), !c.places.isEmpty());
        auto* w = window<SendWindow>(Tool::SendWindow);
        ASSERT_EQ(w != nullptr, !c.places.isEmpty());
        if (!w) continue;
        const Sends::SendQueue& q = w->Queue();
        EXPECT_EQ(q.bank, 1);
        EXPECT_EQ(q.lineA, c.caption);
        // A fatal check, because the loop below indexes the steps by the expected places.
        ASSERT_EQ(q.steps.size(), c.places.size());
        for (int i = 0; i < c.places.size(); ++i) {
            EXPECT_EQ(q.steps[i].slot, c.places[i]);
            EXPECT_EQ(q.steps[i].program->Name().trimmed(), c.names[i].toLatin1());
        }
        // Cancel: nothing leaves, the bank keeps its programs.
        w->PushCAN->click();
        settle();
        EXPECT_TRUE(wire.sent().isEmpty());
        // The fixture names programs by their running number, so bank 1, slot 97 is ST196. The
        // bank must still hold it after Cancel.
        EXPECT_EQ(store().Image(1, c.places.front())->Name().trimmed(), "ST" + QByteArray::number(99 + c.places.front()));
        // Without this the rows chosen for one case would stay selected in the shared grid.
        grid.selectionModel()->clearSelection();
    }
}

TEST_F(TransferWindows, OsUpdateSendsTheFileAsItHoldsAfterAYes) {
    QTemporaryDir dir;
    const QString path = dir.filePath("os.syx");
    const QByteArray ours = hex("F0012A7F0102F7");
    struct Case {
        const char* what;
        QByteArray data;
        bool port;
        bool yes;
        bool sent;
        bool warned;
    };
    // The case without a port comes last because it closes the wire's destination, which this loop
    // doesn't open again.
    const Case cases[] = {
        {"whole messages, Yes: sent byte for byte", ours + ours, true, true, true, false},
        {"No: nothing", ours, true, false, false, false},
        {"a stray byte: warned; the port refuses it", ours + hex("00") + ours, true, true, false, true},
        {"no port: no start", ours, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wire.clear();
        questions.clear();
        if (!c.port) wire.layer().CloseDestination();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.data);
        f.close();
        OsSendWindow* send = osSender(path);
        ASSERT_TRUE(send);
        answers = {c.yes};
        send->StartCom->click();
        if (!c.port) {
            // The port is checked before the question is put, so the user isn't asked about a
            // start that can't happen.
            EXPECT_TRUE(questions.isEmpty());
            EXPECT_EQ(send->Stat->text(), "Check connection.");
            send->close();
            settle();
            EXPECT_FALSE(services->Tools().IsOpen(Tool::OsUpdate));
            continue;
        }
        ASSERT_EQ(questions.size(), 1);
        EXPECT_EQ(questions[0].contains(Transfer::OsFile::Warning), c.warned);
        if (!c.yes) {
            // Longer than the 32.5 s of a full run, so a delayed start after a no would be
            // noticed.
            wire.advance(40000);
            EXPECT_TRUE(wire.sent().isEmpty());
            EXPECT_TRUE(MidiAccess::Send_CC(0xB0, 7, 100));  // nothing held after a no
            send->close();
            settle();
            continue;
        }
        EXPECT_EQ(send->Stat->text(), OsSendWindow::SendingText);
        wire.advance(500);
        QByteArray out;
        for (const QByteArray& m : wire.sent()) out += m;
        // The messages are joined before comparing, so how the file was divided doesn't matter,
        // only that no byte was changed, lost or added. For the stray byte nothing at all may have
        // left.
        EXPECT_EQ(out, c.sent ? c.data : QByteArray());
        wire.advance(15000);
        shot(send, "os_update_counting_down");
        // Nothing else leaves while it waits: every other sender is held back.
        const qsizetype before = wire.sent().size();
        EXPECT_FALSE(MidiAccess::Send_CC(0xB0, 7, 100));
        EXPECT_FALSE(transfers().Port().Send(ours));
        EXPECT_EQ(wire.sent().size(), before);
        send->close();  // can't be closed while it counts
        settle();
        EXPECT_TRUE(send->isVisible());
        // Up to here 500 + 15000 + 15000 + 1999 = 32499 ms have passed, one short of the moment
        // when Done appears.
        wire.advance(15000 + 1999);
        EXPECT_FALSE(send->DoneCom->isVisibleTo(send));
        wire.advance(1);  // 32.5 s after Start
        EXPECT_TRUE(send->DoneCom->isVisibleTo(send));
        // The wait runs its full length after a refused file as well, but the final text claims
        // "OS sent" only if it really left.
        EXPECT_EQ(send->Stat->text().startsWith("OS sent"), c.sent);
        send->DoneCom->click();
        settle();
        EXPECT_FALSE(services->Tools().IsOpen(Tool::OsUpdate));
        EXPECT_TRUE(MidiAccess::Send_CC(0xB0, 7, 100));  // free again after Done
    }
    // Opened without a file, the tool shows the window for choosing one instead of the sender.
    services->Tools().Open(Tool::OsUpdate);
    auto* up = window<OsUpdateWindow>(Tool::OsUpdate);
    up->show();
    shot(up, "os_update_choose");
    up->close();
    settle();
}

// A key typed in the write dialog, the Bank Loader or the saver plays on the
// computer keyboard's player; its release ends the note at the next tick.
TEST_F(TransferWindows, KeysTypedInTheWriteAndBankWindowsPlayUntilReleased) {
    PianoServices piano(services->Midi(), nullptr);
    KeyCodes held;
    // Locals are destroyed in reverse order, so this scope ends before the held keys it points to.
    const SeamScope<MidiHooks::KeyState> keys(services->Midi(), &MidiService::SetKeyState, &held);
    App::RegisterPianoWindows(services->Tools(), *services, piano);
    const auto notes = [this] {
        QStringList out;
        for (const QByteArray& m : wire.sent())
            if (m.size() == 3 && (uchar(m[0]) & 0xE0) == 0x80) out << QString::fromLatin1(m.toHex(' ').toUpper());
        return out;
    };
    const auto type = [](QWidget* w, QEvent::Type kind) {
        QKeyEvent e(kind, Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
        // The event goes straight to the window, so the test doesn't depend on which window has
        // the keyboard focus.
        QCoreApplication::sendEvent(w, &e);
    };
    for (Tool tool : {Tool::WriteProgram, Tool::BankLoader, Tool::SysexSaver}) {
        SCOPED_TRACE(int(tool));
        services->Tools().Open(tool);
        QWidget* w = services->Tools().Window(tool);
        ASSERT_TRUE(w);
        wire.clear();
        type(w, QEvent::KeyPress);
        ASSERT_EQ(notes().size(), 1);
        EXPECT_TRUE(notes()[0].startsWith("9"));
        wire.advance(20);
        EXPECT_EQ(notes().size(), 1);  // still held
        type(w, QEvent::KeyRelease);
        wire.advance(20);
        ASSERT_EQ(notes().size(), 2);
        // If the note began as "90 3C 64", its end must begin with "80 3C": same channel and same
        // key, while the velocity is left open.
        EXPECT_EQ(notes()[1].mid(0, 5), "8" + notes()[0].mid(1, 4));  // that note ends
        w->close();
        settle();
    }
}

}  // namespace
