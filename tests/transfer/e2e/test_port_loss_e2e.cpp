// The instrument going away in the middle of a transfer and coming back, end
// to end over a JACK server, the simulated instrument as its own process. It
// goes as a clean stop takes it (SIGTERM: its client closes) or as a crash or
// a pulled cable does (SIGKILL: the server finds the client dead and drops
// its ports), during a Bank Loader SEND, a queued Transmit or a Receive. The
// run ends, and its end text counts what the instrument stored (a send) or
// what the store took (a receive); the store holds only that; the lamp shows
// "OFF-LINE" within a second; a queued Transmit started again without the
// instrument fails at once; and the instrument started again under the same
// port names is connected by itself, on line, answers a request, and hears
// nothing of the run it left. The output changed to another instrument in the
// middle of a send sends it nothing of the run. Through each layer: the JACK
// layer and the RtMidi layer over RtMidi's JACK back end.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTest>
#include <iostream>
#include <tuple>
#include <vector>

#include "TransferEndToEnd.h"
#include "core/R12Sysex.h"
#include "core/ServiceTimer.h"
#include "midi/MidiClient.h"
#include "midi/MidiService.h"
#include "midi/MidiState.h"
#include "midi/OnLineCheck.h"
#include "protocol/SysexExchange.h"
#include "transfer/BankLoaderWindow.h"
#include "transfer/BankTransfer.h"
#include "transfer/QueueTransmitWindow.h"
#include "transfer/ReceiveWindow.h"
#include "transfer/Transfers.h"
#include "transfer/TransmitWindow.h"

namespace {

// The lamp follows the ports' going within a second: the editor's word,
// held as it is in the ordinary build. A sanitizer build runs every thread
// of the road there (JACK's notice, the request thread's look, the main
// thread) several times slower, and is held to it times its factor.
constexpr int LampMs = Patient(1000);
// On line again once the ports are back: the server's time (a killed
// client holds it for ten client time-outs), then the probe's answer.
constexpr int ComeBackMs = Patient(5000);
constexpr int Before = 20;  // programs that went (or came) before the instrument goes
// The pace before the instrument goes, in ms (the Transmit's and Receive's
// sliders stop at a second): slow enough that a killed instrument's ports
// are gone before the next dump is due, so that what it stored is known.
constexpr int SlowMs = Patient(400);

enum class Going { Stopped, Killed };  // SIGTERM, SIGKILL
enum class Road { LoaderSend, QueuedTransmit, Receive };

// The Bank Loader's SEND of 99 programs (a file of U3, staged here) into U1 at
// a quick pace; the window that sends them.
TransmitWindow* loaderSendsToU1(R12Services& services, QByteArray (&staged)[99]) {
    QList<QByteArray> dumps;
    for (int p = 0; p < 99; ++p) {
        staged[p] = SimInstrument::makeImage(7000 + p, "LOADED " + QByteArray::number(p));
        dumps << R12Sysex::BuildProgramDump(staged[p], 2, p);
    }
    services.Transfers().Load_SysexToBanks(QList<QByteArrayView>(dumps.begin(), dumps.end()), "u3.syx", -1);
    auto* loader = qobject_cast<BankLoaderWindow*>(services.Tools().Window(Tool::BankLoader));
    if (!loader) return nullptr;
    services.Transfers().SetSpoolPeriod(15);
    loader->PushL[2]->click();  // source U3, destination U1, SEND
    loader->PushA[0]->click();
    loader->PushSend->click();
    return qobject_cast<TransmitWindow*>(services.Tools().Window(Tool::Transmit));
}

// The program each store slot of U1 held before a transfer.
QByteArray storedBefore(int slot) { return SimInstrument::makeImage(9000 + slot, "E2E " + QByteArray::number(slot)); }

std::string nameOf(const testing::TestParamInfo<std::tuple<Going, Road, E2eLayer>>& info) {
    const auto [going, road, layer] = info.param;
    const char* roads[] = {"BankLoaderSend", "QueuedTransmit", "Receive"};
    return std::string(going == Going::Stopped ? "Stopped" : "Killed") + "During" + roads[int(road)] + NameOf(layer);
}

class InstrumentGoesMidTransfer : public TransferEndToEnd,
                                  public testing::WithParamInterface<std::tuple<Going, Road, E2eLayer>> {
protected:
    InstrumentGoesMidTransfer() { over = std::get<2>(GetParam()); }
    Going going() const { return std::get<0>(GetParam()); }
    Road road() const { return std::get<1>(GetParam()); }

    QStringList statusLines;  // the set-up window's status line, each change
    QByteArrayList received;  // sysex from the instrument
    QByteArray staged[99];    // the Bank Loader's programs
    TransmitWindow* transmit = nullptr;
    QueueTransmitWindow* queue = nullptr;
    ReceiveWindow* receive = nullptr;

    // Run as ASSERT_NO_FATAL_FAILURE(startOnLine()).
    void startOnLine() {
        ASSERT_NO_FATAL_FAILURE(start());
        QObject::connect(&MidiService::instance().Connection(), &MidiConnection::statusLineChanged, services,
                         [this] { statusLines << MidiService::instance().Connection().Status().text; });
        QObject::connect(&MidiService::instance(), &MidiService::sysexReceived, services,
                         [this](const QByteArray& m) { received << m; });
        ASSERT_TRUE(QTest::qWaitFor([] { return OnLineCheck::StatusShown() == "ON-LINE"; }, Patience));
    }

    // The road's run begins, into (or from) U1, at a quick pace. Run as
    // ASSERT_NO_FATAL_FAILURE(begin()).
    void begin() {
        switch (road()) {
        case Road::LoaderSend:
            transmit = loaderSendsToU1(*services, staged);
            ASSERT_TRUE(transmit);
            break;
        case Road::QueuedTransmit:
            queue = queuedTransmit(0);
            ASSERT_TRUE(queue);
            queue->StartCom_Click();
            break;
        case Road::Receive: {
            ToolRequest request;
            request.kind = 1;
            services->Tools().OpenFor(Tool::ReceiveWindow, request);
            receive = qobject_cast<ReceiveWindow*>(services->Tools().Window(Tool::ReceiveWindow));
            ASSERT_TRUE(receive);
            receive->StartCom->click();
            break;
        }
        }
    }
    // The pace from the next program on.
    void slowDown() {
        if (transmit) services->Transfers().SetSpoolPeriod(SlowMs);
        if (queue) queue->HSms->setValue(SlowMs / 10);
        if (receive) receive->HScroll1->setValue(SlowMs / 10);
    }
    // The programs the instrument stored (a send) or the store took from it
    // (a receive) so far.
    int arrived() {
        if (road() != Road::Receive) return writesTo(0);
        int n = 0;
        for (int p = 0; p < 99; ++p) n += stored(0, p) == simProgram(p);
        return n;
    }
    const Transfer::BankSend* sender() const {
        return transmit ? &transmit->Sender() : queue ? &queue->Sender() : nullptr;
    }
    // Every dump the send handed to its port has left the editor and been
    // stored: none is on its way, in the layer's queue or between the ports.
    bool nothingUnderway() {
        const MidiLayer* layer = MidiClient::Layer();
        return !sender() || (layer->LastLeft() == layer->TakenCount() && writesTo(0) == sender()->TakenCount());
    }
    // What nothingUnderway compares (of a send).
    std::string underway() {
        const MidiLayer* layer = MidiClient::Layer();
        return QStringLiteral("the send counts %1 dump(s) left, the instrument stored %2; the layer took %3 "
                              "message(s), the last that left is %4; the instrument said:\n%5")
            .arg(sender() ? sender()->TakenCount() : 0)
            .arg(writesTo(0))
            .arg(layer->TakenCount())
            .arg(layer->LastLeft())
            .arg(QString::fromUtf8(sim->Seen()))
            .toStdString();
    }

    // The instrument goes; the lamp says so within a second, the status line
    // once, and nothing is connected.
    void instrumentGoes() {
        statusLines.clear();
        QElapsedTimer since;
        since.start();
        if (going() == Going::Killed)
            harness->KillSimulator();
        else
            harness->StopSimulator();
        EXPECT_TRUE(QTest::qWaitFor(
            [] { return OnLineCheck::StatusShown() == "OFF-LINE" && !OnLineCheck::ON_LINE(); }, LampMs))
            << "the lamp still shows " << OnLineCheck::StatusShown().toStdString() << " after " << since.elapsed()
            << " ms";
        EXPECT_LE(since.elapsed(), LampMs);
        EXPECT_TRUE(QTest::qWaitFor([] { return MidiClient::currentDest().IsNone(); }, LampMs));
        EXPECT_EQ(statusLines.count(MidiConnection::InstrumentGoneText()), 1) << statusLines.join(" | ").toStdString();
    }
    // Whether the run is over, and its end text.
    bool ended() const {
        if (road() == Road::Receive) return services->Transfer().GetState() != BankTransfer::State::Receiving;
        return sender()->GetState() == Transfer::BankSend::State::Failed;
    }
    QString endText() const {
        return transmit ? transmit->Stat->text() : queue ? queue->Stat->text() : receive->Stat->text();
    }
    // How many programs the end text says were written (a send: "U1 P 22 not
    // sent; 21 of 99 written", or "U1 P 22, U1 P 23 lost; ...": each dump
    // still queued when the port went) or received (a receive: "U1: 1-21
    // received, 22-99 not"); -1 for another text.
    int countIn(const QString& text) const {
        static const QRegularExpression sent(
            QStringLiteral("^U1 P \\d+(, U1 P \\d+)* (not sent|lost); (?<count>\\d+) of 99 written$"));
        static const QRegularExpression got(QStringLiteral("^U1: 1-(?<count>\\d+) received, \\d+-99 not$"));
        const QRegularExpressionMatch m = (road() == Road::Receive ? got : sent).match(text);
        return m.hasMatch() ? m.captured(QStringLiteral("count")).toInt() : -1;
    }

    // Started again under the same names: with no user action the editor
    // connects it and probes it, and the instrument answers. The lamp shows
    // "ON-LINE" when the count of the probe it answered runs out; an answer
    // that came after that count (the MIDI system, busy, ran the request's
    // cycles late) shows at the lamp's next repaint. Everything the editor
    // sent since has arrived, and none of it is of the old run; a program
    // request is answered.
    void restartInstrument() {
        // When each probe began, each answer came and each count ran out,
        // since the restart; and whether an answer came since the last count
        // ran out.
        QStringList timeline;
        bool answerSinceCount = false;
        QElapsedTimer since;
        since.start();
        const QObject watch;
        const auto note = [&](const char* what) {
            timeline << QStringLiteral("%1 %2 ms").arg(QLatin1String(what)).arg(since.elapsed());
        };
        QObject::connect(&MidiService::instance(), &MidiService::globalsRequested, &watch, [&] { note("probe"); });
        QObject::connect(&MidiService::instance().OnLine(), &OnLineStatus::onLineChanged, &watch, [&](bool on) {
            if (!on) return;
            answerSinceCount = true;
            note("answer");
        });
        QObject::connect(&MidiService::instance().OnLine(), &OnLineStatus::shown, &watch, [&] {
            answerSinceCount = false;
            note(OnLineCheck::StatusShown() == "ON-LINE" ? "counted ON-LINE" : "counted OFF-LINE");
        });
        const auto told = [&] { return timeline.join(QStringLiteral(", ")).toStdString(); };

        ASSERT_TRUE(harness->StartSimulator({QStringLiteral("--trace")}));
        EXPECT_TRUE(QTest::qWaitFor(
            [] { return OnLineCheck::ON_LINE() && !OnLineCheck::TimerONLINE().IsRunning(); }, ComeBackMs))
            << "answered: " << OnLineCheck::ON_LINE() << ", shown: " << OnLineCheck::StatusShown().toStdString()
            << "; since the restart: " << told() << "; the instrument saw:\n"
            << sim->Read().constData();
        std::cout << "since the instrument's restart: " << told() << std::endl;
        if (answerSinceCount)
            std::cout << "the answer came after its probe's count: the lamp shows it at its next repaint" << std::endl;
        else
            EXPECT_EQ(OnLineCheck::StatusShown(), "ON-LINE") << "answered within the count";
        ASSERT_TRUE(harness->RoundTrip());
        EXPECT_TRUE(sim->Lines("WRITE").isEmpty() && sim->Lines("REQUEST").isEmpty())
            << "the old run reached the instrument:\n"
            << sim->Read().constData();
        received.clear();
        ASSERT_TRUE(SysexExchange::Dump_Request(5, 1, 7));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                for (const QByteArray& m : received)
                    if (m.size() == R12Sysex::ProgramDumpSize && quint8(m[3]) == 0x02) return true;
                return false;
            },
            Patience));
    }

    QByteArray stored(int bank, int slot) { return store().Image(bank, slot)->ToByteArray(); }
    // The instrument's own program in slot p of U1.
    static QByteArray simProgram(int p) {
        return SimInstrument::makeImage(p + 1, "SIM B0 P" + QByteArray::number(p));
    }
};

TEST_P(InstrumentGoesMidTransfer, TheRunEndsCountingWhatArrivedTheLampFollowsAndNothingOfItComesBack) {
    ASSERT_NO_FATAL_FAILURE(startOnLine());
    ASSERT_NO_FATAL_FAILURE(begin());
    // A clean stop stores all that reached the instrument: it stops in the
    // middle of the quick pace. Killed, whatever reached its port unhandled
    // is lost with it: it goes at a slow pace with nothing on its way, in
    // the turn of the event loop that found so (the next dump is handed
    // later). So too over the RtMidi layer: RtMidi's JACK output counts a
    // dump as left once it is in its ring buffer, a cycle before it leaves.
    const bool slowly = going() == Going::Killed || over == E2eLayer::RtMidi;
    if (slowly) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return arrived() >= Before - 2; }, Patience)) << sim->Seen().constData();
        slowDown();
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return arrived() >= Before; }, Patience)) << sim->Seen().constData();
    if (slowly) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return nothingUnderway(); }, Patience)) << underway();
    }

    instrumentGoes();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended(); }, Patience)) << "the run goes on: " << endText().toStdString();
    const int count = countIn(endText());
    ASSERT_GE(count, Before) << endText().toStdString();
    EXPECT_EQ(count, arrived()) << endText().toStdString() << "\n" << sim->Seen().right(600).constData();
    for (int p = 0; p < 99; ++p) {
        const QByteArray now = stored(0, p);
        switch (road()) {
        case Road::LoaderSend: ASSERT_EQ(now, p < count ? staged[p] : storedBefore(p)) << "slot " << p; break;
        case Road::QueuedTransmit: ASSERT_EQ(now, storedBefore(p)) << "slot " << p; break;  // it stores nothing
        case Road::Receive: ASSERT_EQ(now, p < count ? simProgram(p) : storedBefore(p)) << "slot " << p; break;
        }
    }
    // A run that is over asks nothing; its window shows how it ended.
    EXPECT_TRUE(questions.isEmpty()) << questions.join(" | ").toStdString();
    if (transmit) {
        EXPECT_TRUE(services->Tools().IsOpen(Tool::Transmit));
    }
    if (queue) {
        // Started again with no instrument: it fails at once and never says "Sent!".
        queue->StartCom_Click();
        EXPECT_EQ(queue->Stat->text(), Transfer::BankSend::NoPortText);
        EXPECT_FALSE(queue->Sender().Running());
    }

    restartInstrument();
}

// Every road, the instrument stopped or killed, over the JACK layer; over the
// RtMidi layer only stopped. RtMidi's JACK back end hears of ports only by
// listing them, and the server lists a killed client's ports, its graph
// stalled, for ten client time-outs: meanwhile that output counts as left
// what it copied for cycles that do not run, and once its ring is full holds
// the main thread in its send. (ALSA drops a killed client's ports at once,
// as a stopped one's.)
std::vector<std::tuple<Going, Road, E2eLayer>> goings() {
    std::vector<std::tuple<Going, Road, E2eLayer>> all;
    for (const Going going : {Going::Stopped, Going::Killed})
        for (const Road road : {Road::LoaderSend, Road::QueuedTransmit, Road::Receive})
            for (const E2eLayer layer : {E2eLayer::Jack, E2eLayer::RtMidi})
                if (layer == E2eLayer::Jack || going == Going::Stopped) all.emplace_back(going, road, layer);
    return all;
}

INSTANTIATE_TEST_SUITE_P(PortLoss, InstrumentGoesMidTransfer, testing::ValuesIn(goings()), nameOf);

// Another output chosen in "MIDI Setup" in the middle of a Bank Loader SEND,
// right after a dump was handed to the layer (a cycle may not have taken it
// yet), and the Transmit closed: what the layer took for the instrument
// reaches it or is given up, and nothing of it reaches the new output; the
// store holds, slot by slot, what reached the instrument.
class OutputChosenMidSend : public TransferOverEachLayer {
protected:
    // The output (or input) whose name begins so, chosen as "MIDI Setup" does.
    void choose(bool output, const QString& client) {
        MidiState& s = services->Midi().State();
        const QStringList& names = output ? s.MIDIPORT_OUT_NAME : s.MIDIPORT_IN_NAME;
        qint64 at = -1;
        for (qsizetype k = 1; k < names.size(); ++k)
            if (names[k].startsWith(client)) at = k - 1;
        ASSERT_GE(at, 0) << client.toStdString() << " is not listed";
        if (output) {
            s.MIDI_OUT_NUMBER = at;
            MidiClient::ConnectOutput();
        } else {
            s.MIDI_IN_NUMBER = at;
            MidiClient::ConnectInput();
        }
    }
};

TEST_P(OutputChosenMidSend, NothingTakenForTheInstrumentReachesTheNewOutputAndTheStoreSaysWhatArrived) {
    ASSERT_NO_FATAL_FAILURE(start());
    const QString instrument = QStringLiteral("Rodazed 12 Sim"), other = QStringLiteral("R12 Other");
    SimProcess otherSim(Patience, {QStringLiteral("--name"), other});
    ASSERT_TRUE(otherSim.WaitReady()) << otherSim.Seen().constData();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const MidiState& s = services->Midi().State();
            return s.MIDIPORT_OUT_NAME.filter(other).size() == 1 && s.MIDIPORT_IN_NAME.filter(other).size() == 1;
        },
        Patience));

    QByteArray staged[99];
    const QPointer<TransmitWindow> transmit = loaderSendsToU1(*services, staged);
    ASSERT_TRUE(transmit);
    ASSERT_TRUE(QTest::qWaitFor([&] { return writesTo(0) >= 20; }, Patience)) << sim->Seen().constData();
    MidiLayer* layer = MidiClient::Layer();
    const quint64 taken = layer->TakenCount();
    ASSERT_TRUE(QTest::qWaitFor([&] { return layer->TakenCount() > taken; }, Patience));
    ASSERT_NO_FATAL_FAILURE(choose(true, other));
    transmit->PushClose->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return transmit.isNull() || !transmit->Sender().Running(); }, Patience));

    // Everything the other instrument was sent has reached it once it
    // answered a request; the same for the instrument, connected again.
    ASSERT_NO_FATAL_FAILURE(choose(false, other));
    ASSERT_TRUE(harness->RoundTrip());
    EXPECT_TRUE(otherSim.Lines("WRITE").isEmpty()) << otherSim.Seen().constData();
    ASSERT_NO_FATAL_FAILURE(choose(true, instrument));
    ASSERT_NO_FATAL_FAILURE(choose(false, instrument));
    ASSERT_TRUE(harness->RoundTrip());
    const int written = writesTo(0);
    EXPECT_GE(written, 20);
    for (int p = 0; p < 99; ++p) {
        EXPECT_EQ(sim->Seen().contains("WRITE 0 " + QByteArray::number(p) + '\n'), p < written) << "slot " << p;
        EXPECT_EQ(store().Image(0, p)->ToByteArray(), p < written ? staged[p] : storedBefore(p)) << "slot " << p;
    }
}

INSTANTIATE_TEST_SUITE_P(PortLoss, OutputChosenMidSend, EachLayer(), LayerName);

}  // namespace
