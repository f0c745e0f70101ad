// The instrument going away in the middle of a transfer and coming back, end
// to end over a JACK server, the simulated instrument as its own process: a
// Bank Loader SEND and a queued Transmit cut short by the instrument's going
// end saying what was written, the store holds only that, and the lamp shows
// "OFF-LINE" within a second; a Transmit started without the instrument
// fails; the instrument started again under the same port names is connected
// by itself, on line, and answers a request.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include "TransferEndToEnd.h"
#include "core/R12Sysex.h"
#include "midi/MIDI_OSX_Module.h"
#include "midi/MidiService.h"
#include "midi/On_line_module.h"
#include "protocol/VOD_MIDI_Module.h"
#include "transfer/BankLoaderWindow.h"
#include "transfer/QueueTransmitWindow.h"
#include "transfer/Transfers.h"
#include "transfer/TransmitWindow.h"

namespace {

constexpr int LampMs = 1000;      // the lamp follows the ports' going within this
constexpr int ComeBackMs = 5000;  // and is on line again within this once they are back

class PortLossEndToEnd : public TransferEndToEnd {
protected:
    QStringList statusLines;  // the set-up window's status line, each change
    QByteArrayList received;  // sysex from the instrument

    // Run as ASSERT_NO_FATAL_FAILURE(startOnLine()).
    void startOnLine() {
        ASSERT_NO_FATAL_FAILURE(start());
        QObject::connect(&MidiService::instance(), &MidiService::statusLineChanged, services,
                         [this] { statusLines << MidiService::instance().Status().text; });
        QObject::connect(&MidiService::instance(), &MidiService::sysexReceived, services,
                         [this](const QByteArray& m) { received << m; });
        ASSERT_TRUE(QTest::qWaitFor([] { return On_line_module::StatusShown() == "ON-LINE"; }, Patience));
    }
    // The instrument stops (its client closes, its ports go): the lamp says
    // so within a second, the status line once, and nothing is connected.
    void stopInstrument() {
        statusLines.clear();
        harness->StopSimulator();
        EXPECT_TRUE(QTest::qWaitFor(
            [] { return On_line_module::StatusShown() == "OFF-LINE" && !On_line_module::ON_LINE(); }, LampMs));
        EXPECT_TRUE(MIDI_OSX_Module::currentDest().IsNone());
        EXPECT_EQ(statusLines.count(MidiService::InstrumentGoneText()), 1) << statusLines.join(" | ").toStdString();
    }
    // Started again under the same names: with no user action the editor
    // connects it, is on line, and a program request is answered.
    void restartInstrument() {
        ASSERT_TRUE(harness->StartSimulator({QStringLiteral("--trace")}));
        EXPECT_TRUE(QTest::qWaitFor(
            [] { return On_line_module::ON_LINE() && On_line_module::StatusShown() == "ON-LINE"; }, ComeBackMs))
            << "answered: " << On_line_module::ON_LINE()
            << ", shown: " << On_line_module::StatusShown().toStdString() << ", the instrument saw:\n"
            << sim->Read().constData();
        received.clear();
        ASSERT_TRUE(VOD_MIDI_Module::Dump_Request(5, 1, 7));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                for (const QByteArray& m : received)
                    if (m.size() == R12Sysex::ProgramDumpSize && quint8(m[3]) == 0x02) return true;
                return false;
            },
            Patience));
    }
    // "U1 P 22 not sent; 21 of 99 written" (or "... lost; ..."): how many
    // the end text says were written, -1 for another text.
    static int writtenIn(const QString& text) {
        static const QRegularExpression end(QStringLiteral("^U1 P \\d+ (not sent|lost); (\\d+) of 99 written$"));
        const QRegularExpressionMatch m = end.match(text);
        return m.hasMatch() ? m.captured(2).toInt() : -1;
    }
    QByteArray stored(int bank, int slot) { return store().Image(bank, slot)->ToByteArray(); }
    // The program each store slot of U1 held before the transfer.
    static QByteArray before(int slot) { return SimInstrument::makeImage(9000 + slot, "E2E " + QByteArray::number(slot)); }
};

TEST_F(PortLossEndToEnd, ABankLoaderSendCutShortSaysWhatWasWrittenAndStoresOnlyThat) {
    ASSERT_NO_FATAL_FAILURE(startOnLine());
    QList<QByteArray> dumps;
    QByteArray images[99];
    for (int p = 0; p < 99; ++p) {
        images[p] = SimInstrument::makeImage(7000 + p, "LOADED " + QByteArray::number(p));
        dumps << R12Sysex::BuildProgramDump(images[p], 2, p);
    }
    services->Transfers().Load_SysexToBanks(QList<QByteArrayView>(dumps.begin(), dumps.end()), "u3.syx", -1);
    auto* loader = qobject_cast<BankLoaderWindow*>(services->Tools().Window(Tool::BankLoader));
    ASSERT_TRUE(loader);
    services->Transfers().SetSpoolPeriod(15);
    loader->PushL[2]->click();  // source U3, destination U1, SEND
    loader->PushA[0]->click();
    loader->PushSend->click();
    auto* tx = qobject_cast<TransmitWindow*>(services->Tools().Window(Tool::Transmit));
    ASSERT_TRUE(tx);
    ASSERT_TRUE(sim->WaitFor("WRITE 0 20")) << sim->Seen().right(400).constData();

    stopInstrument();
    ASSERT_TRUE(QTest::qWaitFor([&] { return tx->Sender().GetState() == Transfer::BankSend::State::Failed; }, Patience))
        << tx->Stat->text().toStdString();
    const int written = writtenIn(tx->Stat->text());
    ASSERT_GE(written, 21) << tx->Stat->text().toStdString();
    EXPECT_TRUE(services->Tools().IsOpen(Tool::Transmit));  // a failure stays on its status line
    // The instrument stored no more than that; the store holds exactly that.
    EXPECT_LE(writesTo(0), written);
    for (int p = 0; p < 99; ++p) ASSERT_EQ(stored(0, p), p < written ? images[p] : before(p)) << "slot " << p;
    tx->close();

    restartInstrument();
}

TEST_F(PortLossEndToEnd, AQueuedTransmitCutShortFailsAndOneWithoutTheInstrumentNeverSaysSent) {
    ASSERT_NO_FATAL_FAILURE(startOnLine());
    auto* queue = queuedTransmit(0);
    ASSERT_TRUE(queue);
    queue->StartCom_Click();
    ASSERT_TRUE(sim->WaitFor("WRITE 0 20")) << sim->Seen().right(400).constData();

    stopInstrument();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return queue->Sender().GetState() == Transfer::BankSend::State::Failed; }, Patience))
        << queue->Stat->text().toStdString();
    const int written = writtenIn(queue->Stat->text());
    EXPECT_GE(written, 21) << queue->Stat->text().toStdString();
    EXPECT_LE(writesTo(0), written);
    for (int p = 0; p < 99; ++p) ASSERT_EQ(stored(0, p), before(p)) << "slot " << p;  // this window stores nothing

    // Started again with no instrument: it fails at once and never says "Sent!".
    queue->StartCom_Click();
    EXPECT_EQ(queue->Stat->text(), Transfer::BankSend::NoPortText);
    EXPECT_FALSE(queue->Sender().Running());
    EXPECT_FALSE(queue->Stat->text().contains("Sent!"));
    queue->close();

    restartInstrument();
}

}  // namespace
