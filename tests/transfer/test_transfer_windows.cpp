// The transfer windows opened through the registry over the root's transfers,
// the in-memory MIDI layer and the stepped clock: what leaves, when, what the
// store takes, what the windows say, and how each ends. Screenshots go to
// /tmp/shots/transfers.
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPointer>
#include <QTreeWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>

#include "app/ToolsPiano.h"
#include "app/PianoServices.h"
#include "app/ToolRegistry.h"
#include "midi/KeyCodes.h"
#include "files/DataFiles.h"
#include "library/LibraryGrid.h"
#include "commands/ModPop.h"
#include "model/Library_Class.h"
#include "model/PhantomBanks.h"
#include "model/SnapShots.h"
#include "phantom/SnapCommands.h"
#include "controls/DisplayTableView.h"
#include "model/ProgramStore.h"
#include "TransferFixture.h"
#include "protocol/OsUpdateFile.h"
#include "protocol/Transfers.h"
#include "loader/PstLoader.h"
#include "loader/PstSaver.h"
#include "transfer/OsUpdateWindow.h"
#include "transfer/QueueTransmitWindow.h"
#include "transfer/ReceiveWindow.h"
#include "transfer/SendWindow.h"
#include "transfer/TransmitWindow.h"
#include "transfer/renwin.h"
#include "transfer/writesnd.h"

namespace {

TEST_F(TransferWindows, TheSendIntervalIsSharedByBothWindows) {
    EXPECT_EQ(transfers().SpoolPeriod(), 0);
    transfers().ShowAndSend(Transfer::BankRuns::Write_Bank(transfers().Staging(), store(), 1, 1, false));
    auto* tx = window<TransmitWindow>(Tool::Transmit);
    ASSERT_TRUE(tx);
    EXPECT_EQ(tx->TM->value(), 250);
    EXPECT_EQ(tx->ButTM->text(), "250 mS");
    EXPECT_EQ(tx->SType->text(), "Transmit Program  Bank User 2");
    EXPECT_EQ(tx->Stat->text(), ":");
    tx->close();  // Close before Start: nothing sent
    settle();
    EXPECT_TRUE(wire.sent().isEmpty());

    transfers().ShowSendQueue(Sends::SendJobs::Initialize_Programs_In_Bank(0, *store().Program(0, 0), {3}, "a", "b"));
    auto* send = window<SendWindow>(Tool::SendWindow);
    ASSERT_TRUE(send);
    EXPECT_EQ(send->TM->value(), 250);
    send->TM->setValue(40);
    send->close();
    settle();
    transfers().ShowAndSend(Transfer::BankRuns::Write_Bank(transfers().Staging(), store(), 1, 1, false));
    tx = window<TransmitWindow>(Tool::Transmit);
    EXPECT_EQ(tx->ButTM->text(), "40 mS");
    tx->close();
    settle();
}

TEST_F(TransferWindows, TransmitWritesTheBankAndClosesOnlyAtItsEnd) {
    transfers().SetSpoolPeriod(10);
    Transfer::StagingBanks& staging = transfers().Staging();
    Transfer::BankClass* b = staging.Renew(2);
    for (int i = 0; i < 50; ++i) b->PRG[size_t(i)] = program(SimInstrument::makeImage(5000 + i, "STAGED"));
    bool closed = false;
    ASSERT_TRUE(transfers().ShowAndSend(Transfer::BankRuns::Send_Bank(staging, 2, 1, true), [&] { closed = true; }));
    auto* tx = window<TransmitWindow>(Tool::Transmit);
    ASSERT_TRUE(tx);
    tx->show();
    wire.advance(205);
    EXPECT_EQ(dumps().size(), 21);
    EXPECT_TRUE(tx->Stat->text().startsWith("Writing  to: U2 P 21   STAGED"));
    EXPECT_FALSE(tx->StartCom->isEnabled());
    shot(tx, "transmit_mode0_running");
    wire.advance(1000);
    EXPECT_EQ(tx->Stat->text(), "...");
    EXPECT_EQ(tx->PBar->value(), 98);
    wire.advance(300);
    settle();  // the close's follow-up comes once the event loop comes round
    EXPECT_TRUE(closed);
    EXPECT_EQ(dumps().size(), 50);
    EXPECT_EQ(store().Program(1, 49)->GetData(), b->PRG[49].GetData());  // what left is stored
    EXPECT_EQ(store().Program(1, 50)->Name().left(2), "ST");                // the rest as it was
    EXPECT_TRUE(updatedBanks.contains(1));

    // Mode 4 over two staging banks; Close mid-run: nothing leaves after it.
    staging.CopyFromBank(0, store());
    staging.CopyFromBank(5, store());
    wire.clear();
    ASSERT_TRUE(transfers().ShowAndSend(Transfer::BankRuns::Send_Selected(staging, {0, 5}, {0, 5}, false)));
    tx = window<TransmitWindow>(Tool::Transmit);
    tx->show();
    EXPECT_EQ(tx->SType->text(), "Transmit Programs to Banks  U:1 ,  F:2 , ");
    tx->StartCom->click();
    wire.advance(395);
    shot(tx, "transmit_mode4_running");
    tx->PushClose->click();
    settle();
    wire.advance(5000);
    EXPECT_EQ(dumps().size(), 40);
    EXPECT_FALSE(services->Tools().IsOpen(Tool::Transmit));
}

TEST_F(TransferWindows, TransmitWithoutAPortSendsNothing) {
    wire.layer().CloseDestination();
    transfers().ShowAndSend(Transfer::BankRuns::Write_Bank(transfers().Staging(), store(), 3, 3, true));
    auto* tx = window<TransmitWindow>(Tool::Transmit);
    ASSERT_TRUE(tx);
    EXPECT_EQ(tx->Stat->text(), "Check connection.");
    EXPECT_TRUE(tx->StartCom->isEnabled());
    wire.advance(5000);
    EXPECT_TRUE(wire.sent().isEmpty());
    tx->close();
    settle();
}

TEST_F(TransferWindows, TheQueuedTransmitSendsItsQueue) {
    auto* w = queuedTransmit(2);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->SType->text(), "Transmit Program Bank U3");
    EXPECT_EQ(w->HSms->value(), 1);
    EXPECT_EQ(w->SSms->text(), "10 mS");
    w->HSms->setValue(0);
    EXPECT_EQ(w->SSms->text(), "0 mS");
    w->StartCom_Click();
    EXPECT_EQ(w->PBar->maximum(), 100);
    wire.advance(1);
    ASSERT_EQ(dumps().size(), 1);
    EXPECT_TRUE(wire.sent()[0].startsWith(hex("F0012A020200")));
    EXPECT_EQ(w->Stat->text(), "Transmiting Program: U3 :01 " + QString::fromLatin1(store().Program(2, 0)->Name()));
    // A dump the instrument sends meanwhile takes its ordinary way.
    EXPECT_FALSE(Program_Module::Receive_ON());
    wire.advance(97);
    EXPECT_EQ(w->Stat->text(), "Transmiting Program: U3 :98 " + QString::fromLatin1(store().Program(2, 97)->Name()));
    wire.advance(1);
    EXPECT_TRUE(wire.sent().last().startsWith(hex("F0012A020262")));
    shot(w, "transmit_queue_running");
    wire.advance(1);
    EXPECT_EQ(w->Stat->text(), "Program Bank 3 Sent!");
    EXPECT_EQ(w->PBar->value(), 0);
    EXPECT_EQ(dumps().size(), 99);
    EXPECT_TRUE(w->StartCom->isEnabled());

    // All user banks; another transfer window's close stops it; Start again.
    wire.clear();
    transfers().SetReceiveType(10);
    for (int b = 0; b < 4; ++b) VOD_Format::Format_Program_Bank(b, b == 0);
    w->StartCom_Click();
    EXPECT_EQ(w->PBar->maximum(), 397);
    wire.advance(10);
    transfers().WindowClosed(nullptr);
    wire.advance(1000);
    EXPECT_EQ(dumps().size(), 10);
    EXPECT_TRUE(w->StartCom->isEnabled());
    w->StartCom_Click();
    wire.advance(397);  // 396 dumps, and the tick that ends the run
    EXPECT_EQ(w->Stat->text(), "Program Banks Sent!");
    EXPECT_EQ(dumps().size(), 10 + 396);
    w->close();
    settle();
    EXPECT_EQ(transfers().ReceiveType(), 0);
    EXPECT_EQ(updatedBanks, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(TransferWindows, ReceiveRunsAndADeclinedTimeOutSaysWhatArrived) {
    SimInstrument sim;
    ToolRequest request;
    request.kind = 2;
    services->Tools().OpenFor(Tool::ReceiveWindow, request);
    auto* w = window<ReceiveWindow>(Tool::ReceiveWindow);
    ASSERT_TRUE(w);
    EXPECT_EQ(transfers().ReceiveType(), 2);
    EXPECT_EQ(w->SType->text(), "Receive Program Bank U2");
    EXPECT_EQ(w->HScroll1->value(), 1);
    EXPECT_EQ(w->SSPanel1->text(), "10 mS");
    w->StartCom->click();
    // The instrument answers 37 requests, then falls silent.
    qsizetype seen = 0;
    for (int round = 0; round < 200; ++round) {
        for (; seen < wire.sent().size(); ++seen) {
            const QByteArray out = wire.sent()[seen];
            if (out.size() == 7 && out[5] < 37)
                for (const QByteArray& r : sim.feed(out)) wire.receive(r);
        }
        wire.advance(11);
    }
    EXPECT_EQ(w->PBar->value(), 37);
    shot(w, "receive_after_declined_timeout");
    ASSERT_EQ(questions, QStringList{BankTransfer::TimeoutQuestion});
    EXPECT_EQ(w->Stat->text(), "U2: 1-37 received, 38-99 not");
    EXPECT_EQ(updatedBanks, QList<int>{1});
    for (int p = 0; p < 37; ++p) EXPECT_EQ(store().Program(1, p)->GetData(), sim.program(1, p));
    EXPECT_EQ(store().Program(1, 37)->Name().left(2), "ST");
    w->close();
    settle();
    EXPECT_EQ(transfers().ReceiveType(), 0);
    EXPECT_EQ(ProtocolSeams::Receiver(), nullptr);
}

TEST_F(TransferWindows, SendWindowStoresWhatLeftAtItsQueuesBank) {
    transfers().SetSpoolPeriod(10);
    const std::vector<QOR_PROGRAM> clip{program(SimInstrument::makeImage(1, "CLIP ONE")),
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
        for (int s = 10; s <= 12; ++s) store().Put(2, s, program(SimInstrument::makeImage(s, "OLD")));
        Program_Module::Cur_SBn() = 2;
        transfers().ShowSendQueue(Sends::SendJobs::PasteToProgramBank(2, 10, c.last, clip, "Write/Replace Programs: ",
                                                                         "U-3: 010 ... in the Bank?"));
        auto* w = window<SendWindow>(Tool::SendWindow);
        ASSERT_TRUE(w);
        w->show();
        if (c.panel) w->PushMORE->click();
        if (c.ok) w->PushOK->click();
        Program_Module::Cur_SBn() = 5;  // another bank chosen meanwhile
        if (c.againAt >= 0) {
            wire.advance(c.againAt);
            w->PushOK->click();
            EXPECT_EQ(w->LB->count(), 1);  // the log starts anew
            wire.advance(c.wait - c.againAt);
            EXPECT_EQ(dumps().mid(2), (QList<std::pair<int, int>>{{2, 10}, {2, 11}, {2, 12}}));
            EXPECT_TRUE(w->ButDone->isVisible());
        }
        wire.advance(c.wait);
        if (c.panel && c.wait >= 30) {
            EXPECT_TRUE(w->ButDone->isVisible());
            EXPECT_EQ(w->LB->count(), 3);
            shot(w, "send_panel_open_done");
        }
        if (c.cancel) w->PushCAN->click();
        settle();
        EXPECT_EQ(dumps().size(), c.dumps);
        int stored = 0;
        for (int s = 10; s <= 12; ++s) stored += store().Program(2, s)->GetData() == clip[size_t(s - 10)].GetData();
        EXPECT_EQ(stored, c.stored);
        EXPECT_EQ(services->Tools().IsOpen(Tool::SendWindow), c.open);
        if (c.open) {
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
    Library_Class& library = services->State().Library();
    for (int i = 0; i < 4; ++i) library.AddItem(SimInstrument::makeImage(40 + i, "LIB " + QByteArray::number(i)), 2);
    library.SetCurrentCat(2);
    ListBox_ProgLib_Class grid(services->State(), services->Tools());
    const auto clipOf = [](int n) {
        std::vector<QOR_PROGRAM> clip;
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
    const Case cases[] = {
        {"paste 3 at 97: two writes", 3, [] { return ModPop::ProgramListMenu(4, 1, 97); }, {97, 98},
         {"CLIP 0", "CLIP 1"}, "Write/Replace Programs: "},
        {"paste 1 at 0", 1, [] { return ModPop::ProgramListMenu(4, 1, 0); }, {0}, {"CLIP 0"},
         "Write/Replace Program: "},
        {"the library grid's rows 3 and 1 at 20", 0,
         [&] {
             grid.selectionModel()->select(grid.model()->index(1, 0), QItemSelectionModel::Select);
             grid.selectionModel()->select(grid.model()->index(3, 0), QItemSelectionModel::Select);
             return grid.fun_WriteProgramsFromLib(1, 20);
         },
         {20, 21}, {"LIB 1", "LIB 3"}, "Write/Replace Programs: "},
        {"nothing on the clipboard: no window", 0, [] { return ModPop::ProgramListMenu(4, 1, 5); }, {}, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<QOR_PROGRAM> clip = clipOf(c.clipped);
        std::vector<ProgramImage> images;
        for (const QOR_PROGRAM& p : clip) images.push_back(p.Image());
        library.Clip().Replace(images);
        wire.clear();
        EXPECT_EQ(c.write(), !c.places.isEmpty());
        auto* w = window<SendWindow>(Tool::SendWindow);
        ASSERT_EQ(w != nullptr, !c.places.isEmpty());
        if (!w) continue;
        const Sends::SendQueue& q = w->Queue();
        EXPECT_EQ(q.bank, 1);
        EXPECT_EQ(q.lineA, c.caption);
        ASSERT_EQ(q.steps.size(), c.places.size());
        for (int i = 0; i < c.places.size(); ++i) {
            EXPECT_EQ(q.steps[i].slot, c.places[i]);
            EXPECT_EQ(q.steps[i].program->Name().trimmed(), c.names[i].toLatin1());
        }
        // Cancel: nothing leaves, the bank keeps its programs.
        w->PushCAN->click();
        settle();
        EXPECT_TRUE(wire.sent().isEmpty());
        EXPECT_EQ(store().Program(1, c.places.front())->Name().trimmed(), "ST" + QByteArray::number(99 + c.places.front()));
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
            wire.advance(40000);
            EXPECT_TRUE(wire.sent().isEmpty());
            EXPECT_TRUE(MIDI_Module::Send_CC(0xB0, 7, 100));  // nothing held after a no
            send->close();
            settle();
            continue;
        }
        EXPECT_EQ(send->Stat->text(), OsSendWindow::SendingText);
        wire.advance(500);
        QByteArray out;
        for (const QByteArray& m : wire.sent()) out += m;
        EXPECT_EQ(out, c.sent ? c.data : QByteArray());
        wire.advance(15000);
        shot(send, "os_update_counting_down");
        // Nothing else leaves while it waits: every other sender is held back.
        const qsizetype before = wire.sent().size();
        EXPECT_FALSE(MIDI_Module::Send_CC(0xB0, 7, 100));
        EXPECT_FALSE(transfers().Port().Send(ours));
        EXPECT_EQ(wire.sent().size(), before);
        send->close();  // can't be closed while it counts
        settle();
        EXPECT_TRUE(send->isVisible());
        wire.advance(15000 + 1999);
        EXPECT_FALSE(send->DoneCom->isVisibleTo(send));
        wire.advance(1);  // 32.5 s after Start
        EXPECT_TRUE(send->DoneCom->isVisibleTo(send));
        EXPECT_EQ(send->Stat->text().startsWith("OS sent"), c.sent);
        send->DoneCom->click();
        settle();
        EXPECT_FALSE(services->Tools().IsOpen(Tool::OsUpdate));
        EXPECT_TRUE(MIDI_Module::Send_CC(0xB0, 7, 100));  // free again after Done
    }
    services->Tools().Open(Tool::OsUpdate);
    auto* up = window<OsUpdateWindow>(Tool::OsUpdate);
    up->show();
    shot(up, "os_update_choose");
    up->close();
    settle();
}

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
        edit.Program().SetData(image);
        const QOR_PROGRAM before = *store().Program(c.bank, c.slot);
        Program_Module::Cur_SBn() = c.currentBank;
        Program_Module::Cur_SPr() = c.currentSlot;
        if (!c.port) wire.layer().CloseDestination();
        wire.clear();
        updatedBanks.clear();
        services->Tools().Open(Tool::WriteProgram);
        auto* w = window<writesnd>(Tool::WriteProgram);
        ASSERT_TRUE(w);
        w->Event_Activate();
        EXPECT_EQ(w->sper->text(), "EDIT BUFFER" + QString(9, QLatin1Char(' ')));  // as stored, blanks kept
        EXPECT_EQ(w->Category(), 0);
        EXPECT_EQ(w->Combo2->currentIndex(), c.bank);
        EXPECT_EQ(w->BankCombo->FirstSelectedRow(), c.slot);
        EXPECT_EQ(w->BankCombo->model()->index(c.slot, 1).data().toString(),
                  QString::fromUtf8(before.Name()));
        EXPECT_TRUE(w->oks->isEnabled());
        w->sper->setText(c.typed);
        w->oks->click();
        settle();
        if (!c.port) {
            EXPECT_TRUE(dumps().isEmpty());
            EXPECT_EQ(store().Program(c.bank, c.slot)->GetData(), before.GetData());
            EXPECT_EQ(edit.Program().Name(), "EDIT BUFFER" + QByteArray(9, ' '));
            ASSERT_TRUE(services->Tools().IsOpen(Tool::WriteProgram));
            EXPECT_EQ(w->sper->text(), c.typed);
            w->close();
            settle();
            wire.layer().OpenDestination(Wire::PortName);
            continue;
        }
        EXPECT_EQ(dumps(), (QList<std::pair<int, int>>{{c.bank, c.slot}}));
        const auto kept = store().Program(c.bank, c.slot);
        EXPECT_EQ(kept->Name(), c.name);
        EXPECT_EQ(kept->Cat(), 0);
        EXPECT_EQ(edit.Program().Name(), c.name);
        EXPECT_EQ(updatedBanks, QList<int>{c.bank});
        EXPECT_FALSE(services->Tools().IsOpen(Tool::WriteProgram));
    }
    // Taller: the list and the buttons follow the height.
    Program_Module::Cur_SBn() = 1;
    services->Tools().Open(Tool::WriteProgram);
    auto* w = window<writesnd>(Tool::WriteProgram);
    w->Event_Activate();
    w->resize(writesnd::Width, 400);
    EXPECT_EQ(w->BankCombo->height(), 286);
    EXPECT_EQ(w->scl->y(), 320);
    EXPECT_EQ(w->oks->y(), 354);
    w->resize(writesnd::Width, writesnd::DesignHeight);
    shot(w, "write_program");
    // No slot chosen: no OK.
    w->BankCombo->clearSelection();
    EXPECT_FALSE(w->oks->isEnabled());
    w->close();
    settle();
}

// The places other windows keep, as recorders.
struct RenameRecorder : Transfer::LibraryNames, Transfer::PhantomRows, Transfer::SnapshotRows {
    QOR_PROGRAM held;
    QList<std::pair<qint64, QByteArray>> names;     // (entry, name) of the library
    QList<std::pair<qint64, QOR_PROGRAM>> written;  // (row or index, program) of phantom or snapshot
    QByteArray Name(qint64, qint64) const override { return "  LIB NAME          "; }
    void SetName(qint64, qint64 entry, const QByteArray& name) override { names << std::pair{entry, name}; }
    std::optional<QOR_PROGRAM> Program(qint64) const override { return held; }
    void Update_Row(qint64 row, const QOR_PROGRAM& p) override { written << std::pair{row, p}; }
    void SnapList(qint64 index, const QOR_PROGRAM& p) override { written << std::pair{index, p}; }
};

TEST_F(TransferWindows, RenameWritesToEachKindOfPlace) {
    RenameRecorder places;
    places.held = program(SimInstrument::makeImage(9, "  HELD"));
    transfers().Renames() = {&places, &places, &places};
    EditBuffer& edit = services->State().Edit();
    const QOR_PROGRAM original = *store().Program(2, 5);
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
        edit.Program().SetData(SimInstrument::makeImage(1, "EDIT"));
        store().Put(2, 5, original);
        const QOR_PROGRAM storedBefore = *store().Program(2, 5);
        const QByteArray editBefore = edit.Program().GetData();
        places.names.clear();
        places.written.clear();
        wire.clear();
        updatedBanks.clear();
        if (!c.port) wire.layer().CloseDestination();
        ToolRequest r;
        r.kind = c.kind;
        r.bank = c.bank;
        r.program = c.entry;
        if (c.kind == RenameKind::Snapshot) r.subject = places.held;
        services->Tools().OpenFor(Tool::Rename, r);
        auto* w = window<renwin>(Tool::Rename);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->EText->text(), c.shown);  // trimmed
        const bool categoryShown = c.kind != RenameKind::Library && c.kind != RenameKind::Phantom;
        EXPECT_EQ(w->Categ->isVisibleTo(w), categoryShown);
        if (c.kind == RenameKind::Bank && c.port && !c.cancel) shot(w, "rename_bn");
        if (c.kind == RenameKind::Library) shot(w, "rename_ll");
        w->EText->setText(c.typed);
        if (c.cancel) {
            w->SetCategory(7, "SEVEN");
            w->PushButton1->click();
        } else {
            w->PushButton2->click();
        }
        settle();
        const QByteArray name = c.typed.toUtf8() + QByteArray(20 - c.typed.size(), ' ');
        EXPECT_EQ(dumps(), c.programDumps);
        int editDumps = 0;
        for (const QByteArray& m : wire.sent()) editDumps += m.size() == R12Sysex::ProgramDumpSize - 2;  // 03: no place
        EXPECT_EQ(editDumps, c.editDumps);
        EXPECT_EQ(int(places.names.size() + places.written.size()), c.recorded);
        EXPECT_EQ(services->Tools().IsOpen(Tool::Rename), !c.port);
        if (!c.port) {
            EXPECT_EQ(w->EText->text(), c.typed);
            w->close();
            settle();
            wire.layer().OpenDestination(Wire::PortName);
        }
        const bool bankRenamed = !c.programDumps.isEmpty();
        EXPECT_EQ(store().Program(2, 5)->Name(), bankRenamed ? name : storedBefore.Name());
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
            EXPECT_EQ(places.written[0].second.Cat(), places.held.Cat());
        }
    }
    transfers().Renames() = {};
}

struct ToldRecorder : MessageBoxService {
    QStringList told;
    int ask(const QString& message, bool, bool, bool) override {
        told << message;
        return 1;
    }
};

TEST_F(TransferWindows, BankLoaderListsWhatAFileStagedAndSendsIt) {
    ToldRecorder boxes;
    FileServices::SetMessages(&boxes);
    transfers().SetSpoolPeriod(1);
    const auto bankDumps = [](int bank) {
        QList<QByteArray> out;
        for (int p = 0; p < 99; ++p) out << R12Sysex::BuildProgramDump(SimInstrument::makeImage(bank * 99 + p, "FILE"), bank, p);
        return out;
    };
    const auto views = [](const QList<QByteArray>& dumps) { return QList<QByteArrayView>(dumps.begin(), dumps.end()); };

    // A sysex file of bank U3: only its source button, nothing preselected.
    const QList<QByteArray> u3 = bankDumps(2);
    transfers().Load_SysexToBanks(views(u3), "/files/u3.syx", -1);
    auto* w = window<PstLoader>(Tool::BankLoader);
    ASSERT_TRUE(w);
    w->show();
    EXPECT_EQ(w->StatC->text(), "/files/u3.syx");
    for (int i = 0; i < 8; ++i) EXPECT_EQ(w->PushL[size_t(i)]->isVisible(), i == 2) << i;
    EXPECT_EQ(w->NoP[2]->text(), "99");
    ASSERT_EQ(w->ContList->topLevelItemCount(), 3);
    EXPECT_EQ(w->ContList->topLevelItem(2)->text(1), "Bank: U-3");
    EXPECT_EQ(w->ContList->topLevelItem(2)->text(2), "99  programs.");
    EXPECT_TRUE(w->PushAll->isVisible());
    EXPECT_EQ(w->source_Bank, -1);
    EXPECT_EQ(w->destin_Bank, -1);
    EXPECT_FALSE(w->PushSend->isVisible());

    // Dumps taken by their frames: one with an eight-bit byte inside stages
    // and shows nothing, the window keeps the file it lists; clean ones are
    // listed as a sysex file's.
    QList<QByteArray> f3 = bankDumps(6);
    f3[50][700] = char(0x90);
    EXPECT_FALSE(transfers().Load_FramedSysexToBanks(views(f3), "/files/bad.syx", -1));
    EXPECT_EQ(w->StatC->text(), "/files/u3.syx");
    EXPECT_EQ(transfers().Staging().Filled(), QList<qint64>{2});
    EXPECT_TRUE(boxes.told.isEmpty());
    f3[50] = bankDumps(6)[50];
    EXPECT_TRUE(transfers().Load_FramedSysexToBanks(views(f3), "/files/f3.syx", -1));
    EXPECT_EQ(w->StatC->text(), "/files/f3.syx");
    EXPECT_EQ(w->ContList->topLevelItem(2)->text(1), "Bank: F-3");
    EXPECT_EQ(transfers().Staging().Wy_Bank(6)->PRG[50].GetData(), SimInstrument::makeImage(6 * 99 + 50, "FILE"));
    transfers().Load_SysexToBanks(views(u3), "/files/u3.syx", -1);

    // SEND: a state table of clicks.
    struct Case {
        const char* what;
        QList<std::pair<char, int>> clicks;  // 'S' source, 'D' destination
        QString told;                         // empty: the bank is sent
    };
    const Case cases[] = {
        {"a destination before any source", {{'D', 0}}, "Please select source."},
        {"a destination, then a source: the destination is cleared", {{'D', 1}, {'S', 2}},
         "Please select destination."},
        {"a source, then a destination: sent", {{'S', 2}, {'D', 0}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        transfers().Load_SysexToBanks(views(u3), "/files/u3.syx", -1);
        boxes.told.clear();
        wire.clear();
        for (const auto& [kind, bank] : c.clicks) (kind == 'S' ? w->PushL : w->PushA)[size_t(bank)]->click();
        EXPECT_TRUE(w->PushSend->isVisible());
        w->PushSend->click();
        EXPECT_EQ(boxes.told, c.told.isEmpty() ? QStringList{} : QStringList{c.told});
        EXPECT_EQ(services->Tools().IsOpen(Tool::Transmit), c.told.isEmpty());
        if (!c.told.isEmpty()) continue;
        EXPECT_EQ(w->PushSend->y(), w->PushA[0]->y());
        shot(w, "bank_loader_source_and_send");
        wire.advance(1000);
        settle();
        EXPECT_EQ(dumps().size(), 99);
        EXPECT_EQ(dumps().first(), (std::pair<int, int>{0, 0}));
        EXPECT_EQ(store().Program(0, 37)->GetData(), SimInstrument::makeImage(2 * 99 + 37, "FILE"));
        EXPECT_FALSE(services->Tools().IsOpen(Tool::Transmit));
    }

    // The context menu of the program list.
    transfers().Load_SysexToBanks(views(bankDumps(0).mid(0, 40) + bankDumps(6).mid(0, 10)), "/files/two.syx", -1);
    EXPECT_TRUE(w->ContextItems().isEmpty());  // no source
    w->PushL[0]->click();
    auto select = [&](std::initializer_list<int> rows) {
        w->LDbank->clearSelection();
        for (int r : rows)
            w->LDbank->selectionModel()->select(w->LDbank->model()->index(r, 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    };
    select({0});
    const QStringList one = w->ContextItems();
    ASSERT_EQ(one.size(), 3);
    EXPECT_EQ(one[0], "Copy  U1 P 1  " + QString::fromUtf8(transfers().Staging().Wy_Bank(0)->PRG[0].Name()));
    EXPECT_EQ(one[2], "Audit - send to edit buffer");
    select({40});  // an empty row
    EXPECT_EQ(w->LDbank->model()->index(40, 2).data().toString(), PstLoader::EmptyRow);
    EXPECT_TRUE(w->ContextItems().isEmpty());
    select({38, 39, 40});
    EXPECT_EQ(w->ContextItems(), QStringList{"Copy  Programs"});
    w->ContextChosen(0);  // the rows without a program are skipped
    EXPECT_EQ(services->State().Library().Clip().Count(), 2);

    // "Send to Oridinal Locations": each staged bank to its own number.
    wire.clear();
    w->PushAll->click();
    wire.advance(3000);
    settle();
    const auto out = dumps();
    ASSERT_EQ(out.size(), 50);
    EXPECT_EQ(out[39], (std::pair<int, int>{0, 39}));
    EXPECT_EQ(out[40], (std::pair<int, int>{6, 0}));

    // A bank file with destination 2: source 0 and destination 2 chosen.
    QByteArray image;
    for (int p = 0; p < 99; ++p) image += SimInstrument::makeImage(p, "BANK");
    transfers().Load_BanksToBanks(image, "/files/one.bnk", 2);
    EXPECT_TRUE(w->PushL[0]->isChecked());
    EXPECT_TRUE(w->PushA[2]->isChecked());
    EXPECT_TRUE(w->LDbank->isVisible());
    EXPECT_FALSE(w->PushAll->isVisible());

    // Data without a whole bank: nothing listed, the user told.
    boxes.told.clear();
    transfers().Load_BanksToBanks(image.left(5000), "/files/short.bnk", -1);
    EXPECT_EQ(boxes.told, QStringList{Transfer::Transfers::NoProgramsText});
    EXPECT_EQ(w->ContList->topLevelItemCount(), 0);
    EXPECT_EQ(w->StatC->text(), "/files/short.bnk");

    w->resize(800, 400 + w->menuBar()->height());  // the content 800 x 400
    EXPECT_EQ(w->ButClose->pos(), QPoint(710, 364));
    EXPECT_EQ(w->PushAll->y(), 364);
    EXPECT_EQ(w->LDbank->height(), 304);
    w->close();
    settle();
    FileServices::SetMessages(nullptr);
}

TEST_F(TransferWindows, SaverWritesChosenBanksThatLoadBack) {
    struct Case {
        const char* what;
        QList<int> pressed;
        bool chosen, written;  // what the save dialog and the file layer do
        qsizetype bytes;       // what was handed to the file layer (-1 nothing)
        bool open;             // the window stays
        QString told;
    };
    const Case cases[] = {
        {"no bank: told, nothing written, closed", {}, true, true, -1, false, PstSaver::NoBanksText},
        {"U1 and F4 saved: 233,244 bytes, closed", {0, 7}, true, true, 233244, false, {}},
        {"a cancelled dialog closes", {3}, false, false, 116622, false, {}},
        {"a failed write keeps the window and its banks", {3}, true, false, 116622, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList told;
        QByteArray saved;
        bool handed = false;
        QPointer<PstSaver> w = new PstSaver(
            services->State(), [&](const QString& m) { told << m; },
            [&](const QByteArray& bytes, bool& chosen) {
                handed = true;
                saved = bytes;
                chosen = c.chosen;
                return c.written;
            });
        w->ShowMe();
        for (int b : c.pressed) w->PushL[size_t(b)]->click();
        if (c.pressed.size() == 2) shot(w, "saver_two_banks");
        w->ButClose->click();
        settle();
        EXPECT_EQ(told, c.told.isEmpty() ? QStringList{} : QStringList{c.told});
        EXPECT_EQ(handed ? saved.size() : -1, c.bytes);
        EXPECT_EQ(!w.isNull(), c.open);
        if (w) {
            EXPECT_EQ(w->Chosen(), QList<qint64>{3});
            w->close();
            settle();
        }
        if (c.bytes != 233244) continue;
        // Bank 0 then bank 7, programs 0-98 each; staged again image for image.
        QList<QByteArrayView> dumps;
        for (qsizetype at = 0; at < saved.size(); at += R12Sysex::ProgramDumpSize)
            dumps << QByteArrayView(saved).sliced(at, R12Sysex::ProgramDumpSize);
        ASSERT_EQ(dumps.size(), 198);
        EXPECT_EQ(dumps[0][4], 0);
        EXPECT_EQ(dumps[98][5], 98);
        EXPECT_EQ(dumps[99][4], 7);
        EXPECT_EQ(dumps[99][5], 0);
        Transfer::StagingBanks staging;
        EXPECT_EQ(staging.LoadSysexColection(dumps), 198);
        for (int b : {0, 7})
            for (int p = 0; p < 99; ++p)
                ASSERT_EQ(staging.Wy_Bank(b)->PRG[size_t(p)].GetData(), store().Program(b, p)->GetData()) << b << p;
    }

    // The context menu acts on the bank the list shows; a release hides it.
    auto* w = new PstSaver(services->State(), [](const QString&) {}, [](const QByteArray&, bool&) { return true; });
    w->ShowMe();
    w->PushL[4]->click();
    w->PushL[1]->click();
    EXPECT_TRUE(w->LDbank->isVisible());
    EXPECT_EQ(w->LDbank->model()->index(3, 0).data().toString(), "U2 P 4");
    w->LDbank->selectionModel()->select(w->LDbank->model()->index(3, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    const QStringList items = w->ContextItems();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0], "Copy  U2 P 4  " + QString::fromUtf8(store().Program(1, 3)->trimName()));
    w->ContextChosen(0);
    ASSERT_EQ(services->State().Library().Clip().Count(), 1);
    EXPECT_EQ(services->State().Library().Clip().Blocks()[0], store().Program(1, 3)->GetData());
    w->PushL[4]->click();  // another bank released: the list goes
    EXPECT_FALSE(w->LDbank->isVisible());
    EXPECT_TRUE(w->ContextItems().isEmpty());
    w->close();
    settle();
}

// A dialog that answers each open with the next path.
struct PathDialogs : FileDialogService {
    QStringList paths;
    QString openPath(const QString&, const QList<FileType>&, const QString&) override {
        return paths.isEmpty() ? QString() : paths.takeFirst();
    }
    QString savePath(const QString&, const QList<FileType>&, const QString&) override { return {}; }
};

QAction* action(QWidget* window, const char* name) {
    for (QAction* a : window->findChildren<QAction*>())
        if (a->objectName() == QLatin1String(name)) return a;
    return nullptr;
}

TEST_F(TransferWindows, TheBankLoadersMenuLoadsEachKindOfFileAndCloses) {
    QTemporaryDir dir;
    ToldRecorder boxes;
    PathDialogs dialogs;
    FileServices::SetMessages(&boxes);
    FileServices::SetDialogs(&dialogs);
    QByteArray u3, bank, users;
    for (int p = 0; p < 99; ++p) {
        u3 += R12Sysex::BuildProgramDump(SimInstrument::makeImage(p, "U3 FILE"), 2, p);
        bank += R12Sysex::BuildProgramDump(SimInstrument::makeImage(p, "BANK FILE"), 0, p);
    }
    for (int b = 0; b < 4; ++b)
        for (int p = 0; p < 99; ++p) users += SimInstrument::makeImage(b * 99 + p, "ALL DATA");
    users = DataFiles::UserFile(users, QByteArray(320, '\0'));
    services->Tools().Open(Tool::BankLoader);
    auto* w = window<PstLoader>(Tool::BankLoader);
    ASSERT_TRUE(w);
    w->show();
    struct Case {
        const char* item;
        QByteArray file;
        QList<int> listed;        // the banks with a source button
        qint64 source, destination;  // preselected
        QString staged;           // the name of staged program 5 of the first bank
    };
    const Case cases[] = {
        {"FileLoadSysexFile", u3, {2}, -1, -1, "U3 FILE"},
        {"FileLoadProgramBank", bank, {0}, 0, 0, "BANK FILE"},
        {"FileLoadAllData", users, {0, 1, 2, 3}, -1, -1, "ALL DATA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        const QString path = dir.filePath(QLatin1String(c.item));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.file);
        f.close();
        dialogs.paths = {path};
        boxes.told.clear();
        QAction* a = action(w, c.item);
        ASSERT_TRUE(a);
        EXPECT_TRUE(a->isEnabled());
        a->trigger();
        settle();
        EXPECT_EQ(boxes.told, QStringList{});
        QList<int> listed;
        for (int i = 0; i < 8; ++i)
            if (!w->PushL[size_t(i)]->isHidden()) listed << i;
        EXPECT_EQ(listed, c.listed);
        EXPECT_EQ(w->source_Bank, c.source);
        EXPECT_EQ(w->destin_Bank, c.destination);
        const Transfer::BankClass* first = transfers().Staging().Wy_Bank(c.listed.first());
        EXPECT_TRUE(first->PRG[5].Name().startsWith(c.staged.toLatin1()));
        if (c.destination < 0) shot(w, qPrintable(QStringLiteral("bank_loader_menu_%1").arg(c.item)));
    }
    EXPECT_TRUE(w->menuBar()->isVisible());
    action(w, "FileClose")->trigger();
    settle();
    EXPECT_FALSE(services->Tools().IsOpen(Tool::BankLoader));

    // The saver's "Quit" closes the saver alone.
    QPointer<PstSaver> saver =
        new PstSaver(services->State(), [](const QString&) {}, [](const QByteArray&, bool&) { return true; });
    saver->ShowMe();
    QAction* quit = action(saver, "FileQuit");
    ASSERT_TRUE(quit);
    EXPECT_TRUE(quit->isEnabled());
    EXPECT_EQ(quit->menuRole(), QAction::QuitRole);
    saver->PushL[0]->click();
    saver->PushL[5]->click();
    shot(saver, "saver_menu_two_banks");
    quit->trigger();
    settle();
    EXPECT_TRUE(saver.isNull());
    FileServices::SetDialogs(nullptr);
    FileServices::SetMessages(nullptr);
}

// A key typed in the write dialog, the Bank Loader or the saver plays on the
// computer keyboard's player; its release ends the note at the next tick.
TEST_F(TransferWindows, KeysTypedInTheWriteAndBankWindowsPlayUntilReleased) {
    PianoServices piano(services->Midi(), nullptr);
    KeyCodes held;
    services->Midi().SetKeyState(&held);
    App::RegisterPianoWindows(services->Tools(), *services, piano);
    const auto notes = [this] {
        QStringList out;
        for (const QByteArray& m : wire.sent())
            if (m.size() == 3 && (uchar(m[0]) & 0xE0) == 0x80) out << QString::fromLatin1(m.toHex(' ').toUpper());
        return out;
    };
    const auto type = [](QWidget* w, QEvent::Type kind) {
        QKeyEvent e(kind, Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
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
        EXPECT_EQ(notes()[1].mid(0, 5), "8" + notes()[0].mid(1, 4));  // that note ends
        w->close();
        settle();
    }
    services->Midi().SetKeyState(nullptr);
}

// The root installs the library's, the phantom banks' and the snapshots'
// rename places; the library grid's and the snapshot list's "Rename" items
// open the rename window for their row.
TEST_F(TransferWindows, RenamesReachTheLibraryPhantomAndSnapshotOwners) {
    Library_Class& library = services->State().Library();
    library.AddItem(SimInstrument::makeImage(1, "LIB ONE"), 4);
    library.AddItem(SimInstrument::makeImage(2, "LIB TWO"), 4);
    library.SetCurrentCat(4);
    ListBox_ProgLib_Class grid(services->State(), services->Tools());
    services->Snaps().Add(program(SimInstrument::makeImage(3, "SNAP")));
    QByteArray phantomBank;
    for (int p = 0; p < 99; ++p) phantomBank += SimInstrument::makeImage(p, "PHANTOM " + QByteArray::number(p));
    services->Phantom().SetActive(true);
    services->Phantom().AddBank(phantomBank, "RENAMED ROWS");
    const int phantomCat = services->Phantom().Shown(3).Cat();
    const QString phantomName = QString::fromUtf8(services->Phantom().Shown(3).trimName());
    struct Case {
        const char* what;
        std::function<void()> open;
        QString shown;
        std::function<QByteArray()> name;  // the place's name afterwards
        std::function<int()> category;
        int expectedCategory;
    };
    const Case cases[] = {
        {"the library grid's Rename: on the current row",
         [&] {
             grid.setCurrentIndex(grid.model()->index(1, 0));
             grid.RunMenu(4);
         },
         "LIB TWO", [&] { return library.get_Name(4, 1).toLatin1(); }, [&] { return library.Item(4, 1)->Cat(); }, 4},
        {"the snapshot list's Rename",
         [&] {
             services->SnapActs().SetCurrent(0);
             EXPECT_FALSE(services->SnapActs().RunContext(SnapCommands::RenameTag, {0}));
         },
         "SNAP", [&] { return services->Snaps().At(0).Name(); }, [&] { return int(services->Snaps().At(0).Cat()); }, 7},
        {"a row of the shown phantom bank",
         [&] {
             ToolRequest r;
             r.kind = RenameKind::Phantom;
             r.program = 3;
             services->Tools().OpenFor(Tool::Rename, r);
         },
         phantomName, [&] { return services->Phantom().Shown(3).Name(); },
         [&] { return int(services->Phantom().Shown(3).Cat()); }, phantomCat},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wire.clear();
        c.open();
        auto* w = window<renwin>(Tool::Rename);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->EText->text(), c.shown);
        w->EText->setText("RENAMED");
        if (w->Categ->isVisibleTo(w)) w->SetCategory(7, "SEVEN");
        w->PushButton2->click();
        settle();
        EXPECT_FALSE(services->Tools().IsOpen(Tool::Rename));
        EXPECT_EQ(c.name(), QByteArray("RENAMED").leftJustified(20, ' '));
        EXPECT_EQ(c.category(), c.expectedCategory);
        EXPECT_TRUE(wire.sent().isEmpty());
    }
    // The phantom bank itself holds the new name.
    EXPECT_EQ(services->Phantom().BankImage(0).mid(3 * 1024, 1024), services->Phantom().Shown(3).GetData());
}

}  // namespace
