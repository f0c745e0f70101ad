// Bank transfers end to end over a JACK server, the simulated instrument as
// its own process: "Transmit Bank" > U2 and a bank object's write to U3 reach
// it whole (through each layer), Close at program 40 stops the writes, "Receive Bank" > U3 brings
// back what was written, an instrument falling silent mid-receive brings
// the question, whose refusal names what arrived, and once refused, the
// instrument's late answer neither restarts the receive nor is stored.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include "EventLoopIdle.h"
#include "JackServer.h"
#include "QStringPrinter.h"
#include "SimInstrument.h"
#include "TransferEndToEnd.h"
#include "app/R12Services.h"
#include "app/ToolRegistry.h"
#include "core/MidiOut.h"
#include "model/ModelSenders.h"
#include "core/R12Sysex.h"
#include "midi/MidiService.h"
#include "model/ModelState.h"
#include "model/ProgramStore.h"
#include "protocol/ProtocolSeams.h"
#include "protocol/BankQueue.h"
#include "transfer/BankTransfer.h"
#include "transfer/QueueTransmitWindow.h"
#include "transfer/ReceiveWindow.h"
#include "transfer/Transfers.h"
#include "transfer/TransmitWindow.h"

namespace {

TEST_P(TransferOverEachLayer, BanksWrittenReachTheInstrumentAndComeBackAsStored) {
    ASSERT_NO_FATAL_FAILURE(start());
    // "Transmit Bank" > "Program Bank U2": the queued dumps.
    auto* queue = queuedTransmit(1);
    ASSERT_TRUE(queue);
    queue->StartCom_Click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return queue->Stat->text() == "Program Bank 2 Sent!"; }, Patience))
        << queue->Stat->text().toStdString();
    EXPECT_TRUE(sim->WaitFor("WRITE 1 98"));
    EXPECT_EQ(writesTo(1), 99);
    queue->close();

    // A bank object writes store bank 2 to U3.
    Transfer::Transfers& transfers = services->Transfers();
    transfers.SetSpoolPeriod(15);
    QByteArray written[99];
    for (int p = 0; p < 99; ++p) written[p] = store().Image(2, p)->ToByteArray();
    bool closed = false;
    ASSERT_TRUE(transfers.ShowAndSend(Transfer::BankRuns::Write_Bank(transfers.Staging(), store(), 2, 2, true),
                                      [&] { closed = true; }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return closed; }, Patience));
    EXPECT_TRUE(sim->WaitFor("WRITE 2 98"));
    EXPECT_EQ(writesTo(2), 99);

    // "Receive Bank" > U3 brings the instrument's bank 2 into the store:
    // what was written, whole.
    for (int p = 0; p < 99; ++p) store().Put(2, p, SimInstrument::makeImage(p, "OVERWRITTEN"));
    ToolRequest request;
    request.kind = 3;
    services->Tools().OpenFor(Tool::ReceiveWindow, request);
    auto* receive = qobject_cast<ReceiveWindow*>(services->Tools().Window(Tool::ReceiveWindow));
    ASSERT_TRUE(receive);
    receive->StartCom->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return services->Transfer().GetState() == BankTransfer::State::Finished; },
                                Patience))
        << services->Transfer().LastStatus().toStdString();
    for (int p = 0; p < 99; ++p) EXPECT_EQ(store().Image(2, p)->ToByteArray(), written[p]) << p;
    EXPECT_TRUE(questions.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Layers, TransferOverEachLayer, EachLayer(), LayerName);

// "Transmit" of U1 to U2, one dump each 40 ms, closed once the window has
// 40 written. The press is timed and counted by what the editor says, not
// by the instrument's word on it, which may come any time later: what had
// left the editor for the MIDI system by then reaches the instrument, so
// does one a cycle was sending, those still waiting in the editor are given
// up, and nothing handed after the press follows. The store, which takes
// each dump that left, then says exactly what the instrument holds.
TEST_F(TransferEndToEnd, CloseAtProgramFortyStopsTheWrites) {
    ASSERT_NO_FATAL_FAILURE(start());
    Transfer::Transfers& transfers = services->Transfers();
    transfers.SetSpoolPeriod(40);
    QByteArray before[99], written[99];
    for (int p = 0; p < 99; ++p) {
        before[p] = store().Image(1, p)->ToByteArray();
        written[p] = store().Image(0, p)->ToByteArray();
    }
    ASSERT_TRUE(transfers.ShowAndSend(Transfer::BankRuns::Write_Bank(transfers.Staging(), store(), 0, 1, true)));
    const QPointer<TransmitWindow> tx = qobject_cast<TransmitWindow*>(services->Tools().Window(Tool::Transmit));
    ASSERT_TRUE(tx);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tx || tx->Sender().TakenCount() >= 40; }, Patience));
    ASSERT_TRUE(tx) << "the run ended before 40 were written";
    // The dumps that had left by the press, and those handed to the MIDI
    // layer: the status line names the last one handed ("Writing  to: U2 P 41 ...").
    const int left = tx->Sender().TakenCount();
    static const QRegularExpression lastHanded(QStringLiteral("U2 P (\\d+)"));
    const QRegularExpressionMatch m = lastHanded.match(tx->Stat->text());
    ASSERT_TRUE(m.hasMatch()) << tx->Stat->text().toStdString();
    const int handed = m.captured(1).toInt();
    tx->PushClose->click();
    ASSERT_TRUE(tx.isNull() || !tx->Sender().Running()) << "the run goes on after the close";

    // Once every message the editor had handed to the MIDI layer by now has
    // left or been given up, the store counts the dumps written.
    bool out = false;
    services->Midi().Sends().WhenOut(0, [&](const SendOutcome&) {
        out = true;
        return QString();
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return out; }, Patience)) << "the dumps handed never left";
    int n = 0;
    while (n < 99 && store().Image(1, n)->ToByteArray() == written[n]) ++n;
    EXPECT_GE(n, left);
    EXPECT_LE(n, handed);
    for (int p = n; p < 99; ++p) EXPECT_EQ(store().Image(1, p)->ToByteArray(), before[p]) << p;
    // All of them, and no other, have reached the instrument once a round
    // trip came back; and none follows: no spool period is due any more.
    ASSERT_TRUE(harness->RoundTrip());
    EXPECT_EQ(writesTo(1), n) << sim->Seen().right(400).constData();
    ASSERT_TRUE(EventLoopIdle()) << "the event loop never went idle";
    ASSERT_TRUE(harness->RoundTrip());
    EXPECT_EQ(writesTo(1), n);
}

TEST_F(TransferEndToEnd, SilenceMidReceiveIsAskedAboutAndDecliningNamesWhatArrived) {
    ASSERT_NO_FATAL_FAILURE(start({QStringLiteral("--answer-requests"), QStringLiteral("37")}));
    ToolRequest request;
    request.kind = 4;
    services->Tools().OpenFor(Tool::ReceiveWindow, request);
    auto* receive = qobject_cast<ReceiveWindow*>(services->Tools().Window(Tool::ReceiveWindow));
    ASSERT_TRUE(receive);
    receive->StartCom->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !questions.isEmpty(); }, Patience));
    EXPECT_EQ(questions.value(0), BankTransfer::TimeoutQuestion);
    EXPECT_EQ(receive->Stat->text(), "U4: 1-37 received, 38-99 not");
    EXPECT_EQ(store().Image(3, 36)->Name().left(3), "SIM");
    EXPECT_EQ(store().Image(3, 37)->Name().left(3), "E2E");
}

// Receive U1; the instrument stops (SIGSTOP) when asked for program 21; the
// question comes and the user answers Cancel; then the instrument goes on
// and answers late. The receive is over: nothing more is asked for, the late
// program is not stored, and the window's text stays true.
TEST_F(TransferEndToEnd, ACancelledReceiveStaysOverWhenTheInstrumentAnswersLate) {
    constexpr int Before = 20;  // programs that came before the instrument stopped
    ASSERT_NO_FATAL_FAILURE(start({QStringLiteral("--pause-at-request"), QString::number(Before + 1)}));
    holdAnswers = true;
    QList<std::pair<int, int>> dumpsIn;  // program dumps from the instrument: (bank, program)
    QObject::connect(&MidiService::instance(), &MidiService::sysexReceived, services, [&](const QByteArray& m) {
        if (m.size() == R12Sysex::ProgramDumpSize) dumpsIn << std::pair{int(m[4]), int(m[5])};
    });
    ToolRequest request;
    request.kind = 1;
    services->Tools().OpenFor(Tool::ReceiveWindow, request);
    const QPointer<ReceiveWindow> receive = qobject_cast<ReceiveWindow*>(services->Tools().Window(Tool::ReceiveWindow));
    ASSERT_TRUE(receive);
    receive->StartCom->click();
    ASSERT_TRUE(sim->WaitFor("PAUSED")) << sim->Seen().constData();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !heldAnswers.isEmpty(); }, Patience));
    EXPECT_EQ(questions, QStringList{BankTransfer::TimeoutQuestion});

    heldAnswers.takeFirst()(false);  // Cancel
    const QString said = QStringLiteral("U1: 1-20 received, 21-99 not");
    EXPECT_EQ(receive->Stat->text(), said);

    sim->Continue();
    ASSERT_TRUE(sim->WaitFor("REQUEST 0 20"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return dumpsIn.contains(std::pair{0, Before}); }, Patience))
        << "the instrument's late answer never came";
    EXPECT_EQ(store().Image(0, Before)->Name().left(3), QByteArray("E2E")) << "the late answer was stored";
    const qsizetype requests = sim->Lines("REQUEST").size();
    EXPECT_EQ(requests, Before + 1);
    EXPECT_FALSE(QTest::qWaitFor([&] { return sim->Lines("REQUEST").size() > requests; },
                                 BankTransfer::ReplyTimeoutMs))
        << "a request left after Cancel:\n" << sim->Seen().right(400).constData();
    ASSERT_TRUE(harness->RoundTrip());
    EXPECT_EQ(sim->Lines("REQUEST").size(), requests);

    for (int p = 0; p < 99; ++p)
        EXPECT_EQ(store().Image(0, p)->Name().left(3), QByteArray(p < Before ? "SIM" : "E2E")) << "slot " << p;
    ASSERT_TRUE(receive) << "the window closed by itself";
    EXPECT_EQ(receive->Stat->text(), said);
    EXPECT_EQ(questions.size(), 1);
}

// "Transmit Bank" > U1 over a JACK server of the test's own that stops
// answering (SIGSTOP) once 20 dumps have reached the instrument. While the
// dumps wait for it the window neither counts them nor says "Sent!". When
// it answers again within the run's patience the run goes on and the
// instrument holds the whole bank; when it does not, or it is killed, the
// run fails, the count of programs written its text gives is what the
// instrument holds, and nothing more of the run reaches it.
enum class Server { AnswersAgain, StaysStopped, Killed };

class ServerStopsMidTransmit : public TransferEndToEnd, public testing::WithParamInterface<Server> {};

TEST_P(ServerStopsMidTransmit, TheWindowCountsOnlyWhatReachedTheInstrument) {
    constexpr int Before = 20;
    const auto ownServer = onOwnServer();
    JackServer server;
    ASSERT_TRUE(server.Start()) << server.Log().constData();
    ASSERT_NO_FATAL_FAILURE(start());
    QueueTransmitWindow* queue = queuedTransmit(0);
    ASSERT_TRUE(queue);
    const Transfer::BankSend& run = queue->Sender();
    const auto said = [&] { return queue->Stat->text().toStdString(); };
    queue->StartCom_Click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return writesTo(0) >= Before; }, Patience)) << sim->Seen().constData();
    server.Pause(3 * MidiOut::PatienceMs);
    // What left before the server stopped has reached the instrument, and
    // the window counts that, no more.
    const auto counted = [&] { return QTest::qWaitFor([&] { return writesTo(0) == run.TakenCount(); }, Patience); };
    ASSERT_TRUE(counted()) << writesTo(0) << " written, " << run.TakenCount() << " counted; " << said();
    const int reached = writesTo(0);

    if (GetParam() == Server::AnswersAgain) {
        // Longer than the run took to count all 99 when it counted what
        // waited: nothing more counts (but what a cycle the server had
        // begun may still have taken), and the run is not over.
        EXPECT_FALSE(QTest::qWaitFor(
            [&] { return run.TakenCount() > reached + 1 || run.GetState() != Transfer::BankSend::State::Sending; },
            2000))
            << said();
        server.Resume();
        EXPECT_TRUE(QTest::qWaitFor([&] { return queue->Stat->text() == "Program Bank 1 Sent!"; }, Patience)) << said();
        EXPECT_TRUE(sim->WaitFor("WRITE 0 98"));
        EXPECT_EQ(writesTo(0), 99);
    } else {
        if (GetParam() == Server::Killed) server.Kill();
        ASSERT_TRUE(QTest::qWaitFor([&] { return run.GetState() == Transfer::BankSend::State::Failed; },
                                    MidiOut::PatienceMs + Patience))
            << said();
        ASSERT_TRUE(counted()) << writesTo(0) << " written, " << run.TakenCount() << " counted; " << said();
        const int written = writesTo(0);
        EXPECT_LE(written, reached + 1);
        static const QRegularExpression failed(QStringLiteral("^U1 P (\\d+) not sent; (\\d+) of 99 written$"));
        const QRegularExpressionMatch m = failed.match(queue->Stat->text());
        ASSERT_TRUE(m.hasMatch()) << said();
        EXPECT_EQ(m.captured(1).toInt(), written + 1) << said();
        EXPECT_EQ(m.captured(2).toInt(), written) << said();
        if (GetParam() == Server::StaysStopped) {
            // What the run gave up never reaches the instrument once the
            // server answers again.
            server.Resume();
            ASSERT_TRUE(harness->RoundTrip());
            EXPECT_EQ(writesTo(0), written) << sim->Seen().right(400).constData();
        }
    }
    queue->close();
    harness.reset();  // before its server goes
}

// The editor over a JACK server of the test's own, which the test stops
// (SIGSTOP) as a server that hangs; what the editor tells in notices that
// wait for nothing is kept.
class OverAServerThatStops : public TransferEndToEnd {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.Start()) << server.Log().constData();
        ASSERT_NO_FATAL_FAILURE(start());
        QObject::connect(services, &R12Services::notice, services, [this](const QString& t) { notices << t; });
    }
    void TearDown() override { harness.reset(); }  // before its server goes

    decltype(onOwnServer()) ownServer = onOwnServer();
    JackServer server;
    QStringList notices;
};

// Write Program over a JACK server of the test's own that stops answering
// (SIGSTOP): once the MIDI system took nothing for the patience the write is
// given up, and the user is told which program, where and why; the store
// keeps what it held, and once the server answers again the dump never
// reaches the instrument.
TEST_F(OverAServerThatStops, AWriteEndsToldAndNeverArrives) {
    const QByteArray before = store().Image(0, 2)->ToByteArray();
    const ProgramImage written = *ProgramImage::From(SimInstrument::makeImage(4242, "STOPPED WRITE"));
    server.Pause(3 * MidiOut::PatienceMs);
    ASSERT_TRUE(services->Senders().WriteProgram(written, 0, 2, true));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !notices.isEmpty(); }, MidiOut::PatienceMs + Patience))
        << "nothing was told";
    EXPECT_EQ(notices, QStringList{"U1 P 3 \"STOPPED WRITE\" not written: the MIDI system took nothing for 8 seconds."});
    EXPECT_EQ(store().Image(0, 2)->ToByteArray(), before);
    server.Resume();
    ASSERT_TRUE(harness->RoundTrip());
    EXPECT_FALSE(sim->Seen().contains("WRITE 0 2")) << sim->Seen().right(400).constData();
    EXPECT_EQ(store().Image(0, 2)->ToByteArray(), before);
}

// Close on a "Transmit" while its server does not answer (SIGSTOP), some
// dumps handed and waiting: they are given up without a word, so that once
// the server answers again none of them reaches the instrument, and the
// store shows at every place what the instrument holds.
TEST_F(OverAServerThatStops, ATransmitClosedLeavesTheStoreAsTheInstrumentHoldsIt) {
    Transfer::Transfers& transfers = services->Transfers();
    transfers.SetSpoolPeriod(40);
    QByteArray before[99], written[99];
    for (int p = 0; p < 99; ++p) {
        before[p] = store().Image(1, p)->ToByteArray();
        written[p] = store().Image(0, p)->ToByteArray();
    }
    ASSERT_TRUE(transfers.ShowAndSend(Transfer::BankRuns::Write_Bank(transfers.Staging(), store(), 0, 1, true)));
    const QPointer<TransmitWindow> tx = qobject_cast<TransmitWindow*>(services->Tools().Window(Tool::Transmit));
    ASSERT_TRUE(tx);
    ASSERT_TRUE(sim->WaitFor("WRITE 1 4"));
    server.Pause(3 * MidiOut::PatienceMs);
    // A dump handed once the server stopped: it waits.
    const QString handed = tx->Stat->text();
    ASSERT_TRUE(QTest::qWaitFor([&] { return tx->Stat->text() != handed; }, Patience)) << handed.toStdString();
    tx->PushClose->click();
    server.Resume();
    ASSERT_TRUE(harness->RoundTrip());
    const int n = writesTo(1);
    EXPECT_GE(n, 5);
    for (int p = 0; p < 99; ++p) EXPECT_EQ(store().Image(1, p)->ToByteArray(), p < n ? written[p] : before[p]) << p;
    EXPECT_TRUE(notices.isEmpty()) << notices.join(" | ").toStdString();
}

std::string serverName(const testing::TestParamInfo<Server>& info) {
    const char* names[] = {"AnswersAgain", "StaysStopped", "Killed"};
    return names[int(info.param)];
}

INSTANTIATE_TEST_SUITE_P(StoppedServer, ServerStopsMidTransmit,
                         testing::Values(Server::AnswersAgain, Server::StaysStopped, Server::Killed), serverName);

}  // namespace
