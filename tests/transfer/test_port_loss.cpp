// The instrument's port going away under the transfer windows (the in-memory
// layer drops and restores it, the clock stepped): each sending road stops at
// once and says what was written and what was not, a receive what arrived;
// the store takes only what left, the lamp goes "OFF-LINE" at once, and once
// the port is back the editor connects it by itself and is on line after the
// instrument's answer. A dump the layer loses after taking it is taken back.
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

#include "QStringPrinter.h"
#include "TransferFixture.h"
#include "dialogs/MessageDialog.h"
#include "midi/MidiClient.h"
#include "midi/MidiSender.h"
#include "protocol/BankSelection.h"
#include "protocol/ProgramSends.h"
#include "protocol/SendQueue.h"
#include "transfer/BankTransfer.h"
#include "transfer/QueueTransmitWindow.h"
#include "transfer/SendWindow.h"
#include "transfer/TransmitWindow.h"

namespace {

class PortLoss : public TransferWindows {
protected:
    void SetUp() override {
        TransferWindows::SetUp();
        goOnLine();
        wire.clear();
    }
    // A probe answered: the lamp shows "ON-LINE" once its count ran out.
    void goOnLine() {
        MidiAccess::Poll();
        wire.receive(hex("F0012A0F") + QByteArray(42, 1) + hex("F7"));
        wire.advance(500);
    }
    static QString lamp() { return OnLineCheck::StatusShown(); }
    // The instrument's port goes: the lamp shows it at once.
    void unplug() {
        wire.layer().DropPort(Wire::PortName);
        EXPECT_EQ(lamp(), "OFF-LINE");
        EXPECT_EQ(MidiService::instance().Connection().Status().text, MidiConnection::InstrumentGoneText());
    }
    // It comes back: connected again by name and probed at once; on line
    // once the instrument answered, not before.
    void plugIn() {
        wire.clear();
        wire.layer().RestorePort(Wire::PortName);
        EXPECT_EQ(wire.layer().DestinationName(), Wire::PortName);
        EXPECT_EQ(wire.layer().SourceName(MidiInput::Instrument), Wire::PortName);
        EXPECT_TRUE(wire.sent().contains(hex("F0012A0EF7")));
        wire.advance(500);
        EXPECT_EQ(lamp(), "OFF-LINE");  // no answer yet
        goOnLine();
        EXPECT_EQ(lamp(), "ON-LINE");
    }
    QByteArray stored(int bank, int slot) { return store().Image(bank, slot)->ToByteArray(); }
    static QByteArray before(int bank, int slot) {
        return SimInstrument::makeImage(bank * 99 + slot, "ST" + QByteArray::number(bank * 99 + slot));
    }
    // Staging bank 2 holding programs 0-49.
    Transfer::StagedBank* staged() {
        Transfer::StagedBank* b = transfers().Staging().Renew(2);
        for (int i = 0; i < 50; ++i) b->PRG[size_t(i)] = program(SimInstrument::makeImage(5000 + i, "STAGED"));
        return b;
    }
};

TEST_F(PortLoss, ATransmitCutShortSaysWhatWasWrittenStoresOnlyThatAndGoesWholeOnceThePortIsBack) {
    transfers().SetSpoolPeriod(10);
    Transfer::StagedBank* b = staged();
    bool closed = false;
    ASSERT_TRUE(transfers().ShowAndSend(Transfer::BankRuns::Send_Bank(transfers().Staging(), 2, 1, true),
                                        [&] { closed = true; }));
    auto* tx = window<TransmitWindow>(Tool::Transmit);
    ASSERT_TRUE(tx);
    wire.advance(205);
    ASSERT_EQ(dumps().size(), 21);

    unplug();
    wire.advance(5000);
    EXPECT_EQ(dumps().size(), 21);
    EXPECT_EQ(tx->Stat->text(), "U2 P 22 not sent; 21 of 50 written");
    EXPECT_EQ(tx->Sender().GetState(), Transfer::BankSend::State::Failed);
    settle();
    EXPECT_FALSE(closed);  // the failure stays on the window
    for (int p = 0; p < 99; ++p) ASSERT_EQ(stored(1, p), p < 21 ? b->PRG[size_t(p)].GetData() : before(1, p)) << p;
    tx->close();
    settle();

    plugIn();
    wire.clear();
    closed = false;
    ASSERT_TRUE(transfers().ShowAndSend(Transfer::BankRuns::Send_Bank(transfers().Staging(), 2, 1, true),
                                        [&] { closed = true; }));
    wire.advance(99 * 10 + 300);
    settle();
    EXPECT_TRUE(closed);
    EXPECT_EQ(dumps().size(), 50);
    for (int p = 0; p < 50; ++p) ASSERT_EQ(stored(1, p), b->PRG[size_t(p)].GetData()) << p;
}

TEST_F(PortLoss, AQueuedTransmitCutShortFailsAndOneStartedWithoutThePortNeverSaysSent) {
    auto* w = queuedTransmit(2);
    ASSERT_TRUE(w);
    w->StartCom_Click();
    wire.advance(30);
    const qsizetype left = dumps().size();
    ASSERT_GT(left, 1);

    unplug();
    wire.advance(5000);
    EXPECT_EQ(dumps().size(), left);
    EXPECT_EQ(w->Stat->text(), QStringLiteral("U3 P %1 not sent; %2 of 99 written").arg(left + 1).arg(left));
    EXPECT_TRUE(w->StartCom->isEnabled());

    w->StartCom_Click();
    EXPECT_EQ(w->Stat->text(), Transfer::BankSend::NoPortText);
    wire.advance(5000);
    EXPECT_EQ(w->Stat->text(), Transfer::BankSend::NoPortText);
    EXPECT_EQ(dumps().size(), left);

    plugIn();
    w->StartCom_Click();
    wire.advance(2000);  // 99 ticks and the one that ends the run
    EXPECT_EQ(w->Stat->text(), "Program Bank 3 Sent!");
    w->close();
    settle();
}

TEST_F(PortLoss, TheSendWindowCutShortStoresOnlyWhatLeft) {
    const ProgramImage initial = program(SimInstrument::makeImage(77, "INITIAL"));
    ASSERT_TRUE(transfers().ShowSendQueue(
        Sends::SendJobs::Initialize_Programs_In_Bank(0, initial, {3, 4, 5, 6}, "Initialize", "U1 4-7")));
    auto* send = window<SendWindow>(Tool::SendWindow);
    ASSERT_TRUE(send);
    transfers().SetSpoolPeriod(10);
    send->PushOK->click();
    wire.advance(15);
    ASSERT_EQ(dumps().size(), 2);

    unplug();
    wire.advance(1000);
    EXPECT_EQ(send->Label_A->text(), "U1 P 6 not sent; 2 of 4 written");
    send->close();
    settle();
    EXPECT_EQ(stored(0, 3), initial.ToByteArray());
    EXPECT_EQ(stored(0, 4), initial.ToByteArray());
    EXPECT_EQ(stored(0, 5), before(0, 5));
    EXPECT_EQ(stored(0, 6), before(0, 6));
}

// The MIDI system stops taking what the editor sends (a JACK server that
// does not answer): the dumps wait in the layer's queue. A Transmit neither
// counts nor stores them, nor says it is done: it holds, and once they leave
// it goes on and ends whole. Stopped for longer than the run can wait, it
// gives up what waits and says what went and what did not; none of it
// leaves afterwards.
TEST_F(PortLoss, DumpsWaitingInTheMidiLayerCountOnlyOnceTheyLeft) {
    transfers().SetSpoolPeriod(10);
    Transfer::StagedBank* b = staged();
    for (const bool queued : {true, false})
        for (const bool answersAgain : {true, false}) {
            SCOPED_TRACE(std::string(queued ? "queued Transmit" : "Transmit") +
                         (answersAgain ? ", the MIDI system answers again" : ", it does not"));
            for (int p = 0; p < 99; ++p) store().Put(1, p, before(1, p));
            BankQueue::Dumps().clear();
            wire.clear();
            QueueTransmitWindow* w = nullptr;
            QPointer<TransmitWindow> tx;
            if (queued) {
                w = queuedTransmit(1);
                ASSERT_TRUE(w);
                w->StartCom_Click();
            } else {
                ASSERT_TRUE(
                    transfers().ShowAndSend(Transfer::BankRuns::Send_Bank(transfers().Staging(), 2, 1, true)));
                tx = window<TransmitWindow>(Tool::Transmit);
                ASSERT_TRUE(tx);
            }
            const Transfer::BankSend& run = queued ? w->Sender() : tx->Sender();
            QLabel* status = queued ? w->Stat : tx->Stat;
            const int dumpsInRun = queued ? 99 : 50;
            // The image the instrument gets for slot p of U2.
            const auto sentImage = [&](int p) { return queued ? before(1, p) : b->PRG[size_t(p)].GetData(); };
            wire.advance(105);
            const int left = int(dumps().size());
            ASSERT_GT(left, 1);

            wire.layer().holdSends = true;
            wire.advance(3000);
            EXPECT_EQ(run.TakenCount(), left);
            EXPECT_EQ(run.GetState(), Transfer::BankSend::State::Sending);
            EXPECT_FALSE(status->text().endsWith("Sent!")) << status->text().toStdString();
            for (int p = 0; p < 99; ++p) ASSERT_EQ(stored(1, p), p < left ? sentImage(p) : before(1, p)) << p;
            if (answersAgain) {
                wire.layer().holdSends = false;
                wire.layer().Release();
                wire.advance(5000);
                settle();
                EXPECT_EQ(dumps().size(), dumpsInRun);
                if (queued) {
                    EXPECT_EQ(w->Stat->text(), "Program Bank 2 Sent!");
                } else {
                    EXPECT_TRUE(tx.isNull()) << "the Transmit window did not close at the end";
                }
                for (int p = 0; p < 99; ++p) ASSERT_EQ(stored(1, p), p < dumpsInRun ? sentImage(p) : before(1, p)) << p;
            } else {
                notices.clear();
                wire.advance(MidiOut::PatienceMs);
                EXPECT_EQ(run.GetState(), Transfer::BankSend::State::Failed);
                EXPECT_EQ(status->text(),
                          QStringLiteral("U2 P %1 not sent; %2 of %3 written").arg(left + 1).arg(left).arg(dumpsInRun));
                EXPECT_EQ(notices, QStringList{QStringLiteral("U2 P %1 not sent (the MIDI system took nothing for 8 "
                                                              "seconds); %2 of %3 written.")
                                                   .arg(left + 1)
                                                   .arg(left)
                                                   .arg(dumpsInRun)});
                wire.layer().holdSends = false;
                wire.layer().Release();
                wire.advance(5000);
                EXPECT_EQ(dumps().size(), left) << "what was given up left after all";
                for (int p = 0; p < 99; ++p) ASSERT_EQ(stored(1, p), p < left ? sentImage(p) : before(1, p)) << p;
            }
            if (queued)
                w->close();
            else if (tx)
                tx->close();
            settle();
        }
}

// A Receive cut short by the instrument's going is over at once: its status
// names what arrived, it asks nothing, and once the instrument is back
// nothing of it is requested, not even by a late OK to its question.
TEST_F(PortLoss, AReceiveCutShortIsOverAtOnceAndRequestsNothingMore) {
    SimInstrument sim;
    ReceiveWindow* w = receiveWindow(2);
    ASSERT_TRUE(w);
    w->StartCom->click();
    const auto programRequests = [&] {
        QList<QByteArray> out;
        for (const QByteArray& m : wire.sent())
            if (m.size() == 7 && m.startsWith(hex("F0012A05"))) out << m;
        return out;
    };
    // The instrument answers the first 37 requests.
    for (int round = 0; round < 100 && w->PBar->value() < 37; ++round) {
        for (const QByteArray& out : programRequests())
            if (out[5] == w->PBar->value())
                for (const QByteArray& r : sim.feed(out)) wire.receive(r);
        wire.advance(11);
    }
    ASSERT_EQ(w->PBar->value(), 37);

    unplug();
    EXPECT_EQ(services->Transfer().GetState(), BankTransfer::State::Failed);
    EXPECT_EQ(w->Stat->text(), "U2: 1-37 received, 38-99 not");
    wire.clear();
    wire.advance(5000);
    EXPECT_TRUE(questions.isEmpty()) << questions.join(" | ").toStdString();
    for (int p = 0; p < 99; ++p) ASSERT_EQ(stored(1, p), p < 37 ? sim.program(1, p) : before(1, p)) << p;

    plugIn();
    wire.clear();
    services->Transfer().Retry();
    wire.advance(5000);
    EXPECT_TRUE(programRequests().isEmpty());
    EXPECT_EQ(w->Stat->text(), "U2: 1-37 received, 38-99 not");
    w->close();
    settle();
}

// The instrument goes while the reply time-out's question stands over the
// "Receive" window: the run is over, and its question goes with it,
// unanswered; nothing more is requested.
TEST_F(PortLoss, TheTimeOutQuestionGoesWhenTheInstrumentGoes) {
    NoticeBox box;
    questionBoxes = &box;
    ReceiveWindow* w = receiveWindow(2);
    ASSERT_TRUE(w && QTest::qWaitForWindowExposed(w));
    click(w->StartCom);
    wire.advance(BankTransfer::ReplyTimeoutMs + 10);
    const QPointer<MessageDialog> question = box.QuestionBox();
    ASSERT_TRUE(question && question->isVisible());
    EXPECT_EQ(question->parentWidget(), w);
    EXPECT_EQ(question->Label->text(), BankTransfer::TimeoutQuestion);

    unplug();
    EXPECT_FALSE(question && question->isVisible()) << "the question of a run that is over stands";
    EXPECT_EQ(box.QuestionBox(), nullptr);
    EXPECT_EQ(w->Stat->text(), "U2: nothing received");
    wire.clear();
    wire.advance(5000);
    EXPECT_TRUE(wire.sent().isEmpty());
    EXPECT_EQ(questions, QStringList{BankTransfer::TimeoutQuestion});
    w->close();
    settle();
    questionBoxes = nullptr;
}

// Another output chosen while dumps wait in the MIDI layer (the user picks
// a port in "MIDI Setup"): what waited is given up, not counted. The run
// fails naming the first dump not sent and why, once; the store takes only
// what left, and nothing waiting reaches the new output. The Send window
// likewise.
TEST_F(PortLoss, DumpsGivenUpWhenTheOutputChangesAreNotStored) {
    const auto otherOutput = [this] {
        wire.layer().PlugIn(QStringLiteral("Other Port"));
        services->Midi().State().MIDI_OUT_NUMBER = 1;
        MidiClient::ConnectOutput();
    };
    transfers().SetSpoolPeriod(10);
    Transfer::StagedBank* b = staged();
    ASSERT_TRUE(transfers().ShowAndSend(Transfer::BankRuns::Send_Bank(transfers().Staging(), 2, 1, true)));
    auto* tx = window<TransmitWindow>(Tool::Transmit);
    ASSERT_TRUE(tx);
    wire.advance(35);
    ASSERT_EQ(dumps().size(), 4);
    wire.layer().holdSends = true;
    wire.advance(20);
    ASSERT_EQ(wire.layer().queued.size(), 2);
    notices.clear();
    otherOutput();
    wire.layer().holdSends = false;
    wire.layer().Release();
    EXPECT_EQ(tx->Stat->text(), "U2 P 5 not sent; 4 of 50 written");
    EXPECT_EQ(notices, QStringList{"U2 P 5 not sent (the MIDI output was closed); 4 of 50 written."});
    wire.advance(1000);
    EXPECT_EQ(dumps().size(), 4);
    for (int p = 0; p < 8; ++p) EXPECT_EQ(stored(1, p), p < 4 ? b->PRG[size_t(p)].GetData() : before(1, p)) << p;
    tx->close();
    settle();

    services->Midi().State().MIDI_OUT_NUMBER = 0;
    MidiClient::ConnectOutput();
    const ProgramImage initial = program(SimInstrument::makeImage(77, "INITIAL"));
    ASSERT_TRUE(transfers().ShowSendQueue(
        Sends::SendJobs::Initialize_Programs_In_Bank(0, initial, {3, 4, 5, 6}, "Initialize", "U1 4-7")));
    auto* send = window<SendWindow>(Tool::SendWindow);
    ASSERT_TRUE(send);
    wire.clear();
    send->PushOK->click();
    wire.advance(5);
    wire.layer().holdSends = true;
    wire.advance(10);
    otherOutput();
    wire.layer().holdSends = false;
    wire.layer().Release();
    EXPECT_EQ(send->Label_A->text(), "U1 P 5 not sent; 1 of 4 written");
    send->close();
    settle();
    EXPECT_EQ(dumps().size(), 1);
    EXPECT_EQ(stored(0, 3), initial.ToByteArray());
    for (int p = 4; p <= 6; ++p) EXPECT_EQ(stored(0, p), before(0, p)) << p;
}

// Close (the window's Cancel) while dumps wait in the MIDI layer, as over a
// JACK server that stopped: what waits is given up without a word, so that
// none of it reaches the instrument once the MIDI system takes again; one a
// running cycle was sending leaves, and the store takes it. The store shows
// what the instrument holds.
TEST_F(PortLoss, ACloseWhileDumpsWaitGivesThemUpQuietly) {
    transfers().SetSpoolPeriod(10);
    Transfer::StagedBank* b = staged();
    for (const bool claimed : {false, true}) {
        SCOPED_TRACE(claimed ? "a cycle sends the first that waits" : "none is being sent");
        for (int p = 0; p < 99; ++p) store().Put(1, p, before(1, p));
        wire.clear();
        ASSERT_TRUE(transfers().ShowAndSend(Transfer::BankRuns::Send_Bank(transfers().Staging(), 2, 1, true)));
        const QPointer<TransmitWindow> tx = window<TransmitWindow>(Tool::Transmit);
        ASSERT_TRUE(tx);
        wire.advance(45);
        ASSERT_EQ(dumps().size(), 5);
        wire.layer().holdSends = true;
        wire.advance(20);
        ASSERT_EQ(wire.layer().queued.size(), 2);
        if (claimed) wire.layer().Claim(1);
        notices.clear();
        tx->PushClose->click();
        settle();
        EXPECT_TRUE(tx.isNull());
        wire.layer().holdSends = false;
        wire.layer().Release();
        wire.advance(1000);
        const int written = claimed ? 6 : 5;
        EXPECT_EQ(dumps().size(), written);
        for (int p = 0; p < 99; ++p)
            ASSERT_EQ(stored(1, p), p < written ? b->PRG[size_t(p)].GetData() : before(1, p)) << p;
        EXPECT_TRUE(notices.isEmpty()) << notices.join(" | ").toStdString();
    }
}

// A Cancel gives up the run's own dumps and nothing else: a Write Program,
// the edit buffer or the playlists sent while the output takes nothing (as
// over a stopped server), before a Transmit started or between the dumps of
// a queued Transmit, are not the run's. Once the run is closed they leave
// when the output takes again, or the patience gives them up and they are
// told in their own words, never in the transfer's.
TEST_F(PortLoss, ACancelGivesUpOnlyTheRunsOwnDumps) {
    transfers().SetSpoolPeriod(10);
    staged();
    const ProgramImage other = program(SimInstrument::makeImage(4242, "OTHER"));
    struct Sender {
        std::function<bool()> send;
        QByteArray bytes;  // what it sends
        QString words;     // what it tells of a give-up, before the reason
    };
    const Sender writeProgram{[&] { return ProgramSends::Send_Write_Program(other, 0, 0, false); },
                              ProgramSends::BuildProgramDump(other, 0, 0), "U1 P 1 \"OTHER\" not written: "};
    const Sender editBuffer{[&] { return ProgramSends::Send_Edit_Program(other, false); },
                            ProgramSends::BuildEditBufferDump(other),
                            "\"OTHER\" not sent to the instrument's edit buffer: "};
    const Sender playlists{[] { return ProgramSends::Send_PlayLists(); }, ProgramSends::MakePlayListSysex(),
                           "The playlists were not sent: "};
    struct Case {
        const char* what;
        const Sender& sender;
        bool queued;      // sent between the dumps of a queued Transmit; else before a Transmit started
        bool takesAgain;  // the output takes again after the close; else the patience runs out
    };
    const Case cases[] = {
        {"a Write Program sent before a Transmit", writeProgram, false, true},
        {"the edit buffer sent before a Transmit", editBuffer, false, false},
        {"the playlists sent while a queued Transmit runs", playlists, true, true},
        {"a Write Program sent while a queued Transmit runs", writeProgram, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BankQueue::Dumps().clear();
        wire.clear();
        notices.clear();
        QPointer<QWidget> shown;
        const Transfer::BankSend* run = nullptr;
        if (c.queued) {
            QueueTransmitWindow* w = queuedTransmit(1);
            ASSERT_TRUE(w);
            w->StartCom_Click();
            wire.advance(35);
            wire.layer().holdSends = true;
            wire.advance(15);
            ASSERT_TRUE(c.sender.send());
            shown = w;
            run = &w->Sender();
        } else {
            wire.layer().holdSends = true;
            ASSERT_TRUE(c.sender.send());
            ASSERT_TRUE(transfers().ShowAndSend(Transfer::BankRuns::Send_Bank(transfers().Staging(), 2, 1, true)));
            auto* tx = window<TransmitWindow>(Tool::Transmit);
            ASSERT_TRUE(tx);
            shown = tx;
            run = &tx->Sender();
        }
        wire.advance(300);
        // The run's dumps wait on either side of the other send.
        const auto waitingDumps = [&] {
            return std::count_if(wire.layer().queued.begin(), wire.layer().queued.end(),
                                 [](const MemoryMidiLayer::Sent& m) {
                                     return m.bytes.size() == R12Sysex::ProgramDumpSize && m.bytes[4] == 1;
                                 });
        };
        ASSERT_GE(waitingDumps(), 2);
        ASSERT_EQ(run->GetState(), Transfer::BankSend::State::Sending);
        shown->close();
        settle();
        EXPECT_EQ(waitingDumps(), 0) << "the run's dumps still wait";
        ASSERT_TRUE(std::any_of(wire.layer().queued.begin(), wire.layer().queued.end(),
                                [&](const MemoryMidiLayer::Sent& m) { return m.bytes == c.sender.bytes; }))
            << "given up with the run: " << notices.join(" | ").toStdString();
        EXPECT_TRUE(notices.isEmpty()) << notices.join(" | ").toStdString();
        if (c.takesAgain) {
            wire.layer().holdSends = false;
            wire.layer().Release();
            EXPECT_TRUE(wire.sent().contains(c.sender.bytes));
            wire.advance(MidiOut::PatienceMs);
            EXPECT_TRUE(notices.isEmpty()) << notices.join(" | ").toStdString();
        } else {
            wire.advance(MidiOut::PatienceMs);
            EXPECT_EQ(notices, QStringList{c.sender.words + MidiSender::PatienceText() + QLatin1Char('.')});
            wire.layer().holdSends = false;
            wire.layer().Release();
            EXPECT_FALSE(wire.sent().contains(c.sender.bytes)) << "what was given up left after all";
        }
        settle();
    }
}

// The OS update says how much of the file went when not all of it did.
TEST_F(PortLoss, AnOsUpdateNotSentWholeSaysHowMuchWent) {
    QTemporaryDir dir;
    const QString path = dir.filePath("os.syx");
    const QByteArray one = hex("F0012A7F0102F7");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(one + one + one);
    f.close();
    struct Case {
        const char* what;
        int sendsLeft;  // messages the port takes (-1 all; -2 all, to wait in its queue)
        bool portGoes;  // the port goes while they wait
        QString done;
    };
    const Case cases[] = {
        {"the port refuses the third message", 2, false,
         "OS not sent whole: 14 of 21 bytes went out; the MIDI port refused the rest."},
        {"the port goes while they wait", -2, true, "OS not sent whole: 3 of 3 messages never left; the MIDI port has gone."},
        {"the MIDI system takes none of it", -2, false,
         "OS not sent whole: 3 of 3 messages never left; the MIDI system took nothing for 8 seconds."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wire.clear();
        wire.layer().sendsLeft = std::max(-1, c.sendsLeft);
        wire.layer().holdSends = c.sendsLeft == -2;
        OsSendWindow* send = osSender(path);
        ASSERT_TRUE(send);
        answers = {true};
        send->StartCom->click();
        wire.advance(500);
        if (c.portGoes) wire.layer().GiveUpWaiting(QStringLiteral("the MIDI port has gone"));
        wire.advance(32000);
        EXPECT_EQ(send->Stat->text(), c.done);
        send->DoneCom->click();
        settle();
        wire.layer().sendsLeft = -1;
        wire.layer().holdSends = false;
        wire.layer().Release();
        EXPECT_TRUE(wire.sent().isEmpty() || c.sendsLeft != -2) << "what was given up left after all";
    }
}

}  // namespace
