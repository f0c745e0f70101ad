// The phantom banks and the snapshots over a JACK server, the simulated
// instrument as its own process: "Dump to User" writes the shown bank
// through the paced "Transmit" window into the instrument's bank, byte for
// byte; a send cell fills its edit buffer and silences every channel; "Add
// Current Program" takes its edit buffer into the selected slot; a
// snapshot's Send column sends the snapshot.
#include <gtest/gtest.h>

#include <QDir>
#include <QPointer>
#include <QTest>

#include "EditorHarness.h"
#include "EventLoopIdle.h"
#include "Patience.h"
#include "SimInstrument.h"
#include "app/R12Services.h"
#include "app/ToolRegistry.h"
#include "model/ModelState.h"
#include "phantom/PhantomBanks.h"
#include "model/ProgramStore.h"
#include "phantom/SnapShots.h"
#include "phantom/PhantomCommands.h"
#include "phantom/SnapCommands.h"
#include "transfer/BankTransfer.h"
#include "protocol/FileServices.h"
#include "transfer/Transfers.h"
#include "core/ServiceTimer.h"
#include "protocol/SysexExchange.h"
#include "transfer/ReceiveWindow.h"
#include "transfer/TransmitWindow.h"

namespace {

constexpr int Patience = Patient(15000);

class PhantomEndToEnd : public EditorTest {
protected:
    QStringList told;
    struct Yes : MessageBoxService {
        int ask(const QString& message, bool, bool, bool) override {
            asked << message;
            return 1;
        }
        QStringList asked;
    } box;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Start(EditorHarness::Builder()
                                          .WithMessages(&box)
                                          .WithTransferWindows()
                                          .WithPhantomWindows()
                                          .WithSimulator()
                                          .Patience(Patience)));
        QObject::connect(services, &R12Services::userMessage, [this](const QString& t) { told << t; });
        QObject::connect(services, &R12Services::notice, [this](const QString& t) { told << t; });
        banks().SetActive(true);
    }
    PhantomBanks& banks() { return services->Phantom(); }
    PhantomCommands& acts() { return services->PhantomActs(); }
    ProgramStore& store() { return services->State().Store(); }
    int count(const QByteArray& prefix) { return int(sim->Lines(prefix).size()); }
    // A bank of distinct whole programs, "PH <s>".
    static QByteArray phantomBank() {
        QByteArray bank;
        for (int s = 0; s < PhantomBanks::Slots; ++s)
            bank.append(SimInstrument::makeImage(5000 + s, "PH " + QByteArray::number(s)));
        return bank;
    }
    // The slot's image after "Add Current Program" into it.
    QByteArray takeCurrentInto(int slot) {
        banks().SelectSlots({slot});
        const QByteArray before = banks().Shown(slot) ? banks().Shown(slot)->ToByteArray() : QByteArray();
        acts().AddCurrentProgram();
        const bool came = QTest::qWaitFor(
            [&] { return banks().Shown(slot) && banks().Shown(slot)->ToByteArray() != before; }, Patience);
        EXPECT_TRUE(came) << slot;
        return banks().Shown(slot) ? banks().Shown(slot)->ToByteArray() : QByteArray();
    }
};

TEST_F(PhantomEndToEnd, DumpToUserWritesTheShownBankThroughTheTransmitWindow) {
    const QByteArray bank = phantomBank();
    ASSERT_EQ(banks().AddBank(bank, "TO U2"), PhantomBanks::Added::Yes);
    banks().SelectBank(banks().Count() - 1);
    services->Transfers().SetSpoolPeriod(5);
    ASSERT_TRUE(acts().DumpBank(1));
    // The window may close and go by itself once the job has ended.
    const QPointer<TransmitWindow> tx = qobject_cast<TransmitWindow*>(services->Tools().Window(Tool::Transmit));
    ASSERT_NE(tx, nullptr);
    // Shown, not started: the run waits for the user, and nothing went.
    ASSERT_TRUE(EventLoopIdle()) << "the event loop never went idle";
    EXPECT_EQ(tx->Sender().GetState(), Transfer::BankSend::State::Waiting);
    ASSERT_TRUE(harness->RoundTrip());
    EXPECT_EQ(count("WRITE "), 0);
    QDir().mkpath(QStringLiteral(R12_SHOT_DIR));
    EXPECT_TRUE(tx->grab().save(QStringLiteral(R12_SHOT_DIR "/phantom_dump_transmit.png")));
    tx->StartCom->click();
    ASSERT_TRUE(sim->WaitFor("WRITE 1 98")) << sim->Seen().constData();
    EXPECT_EQ(count("WRITE 1 "), 99);
    EXPECT_EQ(count("WRITE "), 99);
    // The store follows, each dump once it has left.
    EXPECT_TRUE(QTest::qWaitFor([&] { return store().Image(1, 98)->ToByteArray() == bank.mid(98 * 1024, 1024); },
                                Patience));
    for (int s = 0; s < 99; ++s) EXPECT_EQ(store().Image(1, s)->ToByteArray(), bank.mid(s * 1024, 1024)) << s;
    if (tx) tx->close();

    // What the instrument holds comes back byte for byte.
    for (int s = 0; s < 99; ++s) store().Put(1, s, SimInstrument::makeImage(s, "OVERWRITTEN"));
    ToolRequest request;
    request.kind = 2;
    services->Tools().OpenFor(Tool::ReceiveWindow, request);
    auto* receive = qobject_cast<ReceiveWindow*>(services->Tools().Window(Tool::ReceiveWindow));
    ASSERT_NE(receive, nullptr);
    receive->StartCom->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return services->Transfer().GetState() == BankTransfer::State::Finished; },
                                Patience))
        << services->Transfer().LastStatus().toStdString();
    for (int s = 0; s < 99; ++s) EXPECT_EQ(store().Image(1, s)->ToByteArray(), bank.mid(s * 1024, 1024)) << s;
}

TEST_F(PhantomEndToEnd, SendCellAndAddCurrentProgramGoThroughTheInstrumentsEditBuffer) {
    // "Add Current Program": the instrument's own edit buffer into slot 4.
    banks().AddInitializedBank();
    banks().SelectBank(banks().Count() - 1);
    EXPECT_EQ(takeCurrentInto(4), SimInstrument::makeImage(7777, "SIM EDIT"));
    ASSERT_NE(banks().Shown(4), nullptr);
    EXPECT_EQ(banks().Shown(4)->TrimmedName(), "SIM EDIT");

    // A send-cell click: slot 9's program fills the instrument's edit buffer,
    // and all notes end on the 16 channels.
    const QByteArray bank = phantomBank();
    ASSERT_EQ(banks().AddBank(bank, "SEND"), PhantomBanks::Added::Yes);
    banks().SelectBank(banks().Count() - 1);
    acts().Click(9, PhantomClick::SendColumn, false, false);
    ASSERT_TRUE(sim->WaitFor("EDIT")) << sim->Seen().constData();
    ASSERT_TRUE(sim->WaitFor("CC 123 0 15"));
    for (int ch = 0; ch < 16; ++ch)
        EXPECT_EQ(sim->Seen().split('\n').count("CC 123 0 " + QByteArray::number(ch)), 1) << ch;
    // Taken back into slot 20, it is slot 9's program.
    EXPECT_EQ(takeCurrentInto(20), bank.mid(9 * 1024, 1024));
    EXPECT_EQ(box.asked, QStringList{QStringLiteral("Replace PH 20?")});
    // The requests' watchdog has stopped: every answer came, or it told.
    EXPECT_TRUE(QTest::qWaitFor([] { return !SysexExchange::Watchdog().IsRunning(); }, Patience));
    EXPECT_FALSE(told.contains(QStringLiteral("Check connection."))) << told.join('|').toStdString();
}

TEST_F(PhantomEndToEnd, ASnapshotsSendColumnSendsIt) {
    services->Snaps().Add(*ProgramImage::From(SimInstrument::makeImage(4242, "SNAP SENT")));
    services->Tools().Open(Tool::Snapshots);
    const int row = services->Snaps().Count() - 1;
    ASSERT_TRUE(services->SnapActs().Click(row, SnapShots::SendColumn, false, false));
    ASSERT_TRUE(sim->WaitFor("EDIT")) << sim->Seen().constData();
    banks().AddInitializedBank();
    banks().SelectBank(banks().Count() - 1);
    EXPECT_EQ(takeCurrentInto(0), SimInstrument::makeImage(4242, "SNAP SENT"));
}

}  // namespace
