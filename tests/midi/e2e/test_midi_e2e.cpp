// End to end over a running JACK server: the simulated instrument runs as its
// own process behind real JACK MIDI ports; the editor's MIDI layer (JACK's,
// and the RtMidi layer over RtMidi's JACK back end) finds it by name,
// connects, receives the edit buffer, writes a program and changes a
// parameter that the instrument stores, reports on line; then the instrument
// vanishes and the editor reports off line and shuts down cleanly. Then the
// JACK server itself goes away under the running editor (a server of the
// test's own, killed as a crash would, or stopped) and comes back.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QTest>
#include <QThread>
#include <csignal>
#include <optional>

#include "ChildProcess.h"
#include "EditorHarness.h"
#include "JackServer.h"
#include "LogLines.h"
#include "Patience.h"
#include "QStringPrinter.h"
#include "core/PreferencesFolder.h"
#include "model/ModelAccess.h"
#include "midi/MidiAccess.h"
#include "midi/MidiClient.h"
#include "midi/MidiService.h"
#include "midi/OnLineCheck.h"
#include "core/R12Sysex.h"
#include "model/ProgramFields.h"
#include "model/R12Module.h"
#include "midi/JackMidiLayer.h"
#include "midi/RtMidiLayer.h"
#include "app/R12Services.h"
#include "protocol/ProgramSends.h"
#include "protocol/SysexExchange.h"
#include "core/SevenInEight.h"

namespace {

constexpr int Patience = Patient(5000);  // ms for anything that crosses the server
// The stopped simulator closes its client; should it die instead, the server
// drops it after its client time-out (run_e2e.sh).
constexpr int GonePatience = Patient(10000);

class MidiEndToEnd : public EditorTest {
protected:
    // The layer MIDI starts over (a fixture over both layers sets it first).
    E2eLayer over = E2eLayer::Jack;
    QList<QByteArray> received;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(
            Start(EditorHarness::Builder().WithEditBuffer(QByteArray(1024, 0)).Over(over).Patience(Patience)));
        QObject::connect(&MidiService::instance(), &MidiService::sysexReceived, services,
                         [this](const QByteArray& m) { received << m; });
    }
    // MIDI started over JACK.
    void startMidi() { harness->StartMidiOverJack(); }
    // Waits for a received message with this command byte and length.
    QByteArray waitForMessage(quint8 command, int size) {
        QByteArray found;
        (void)QTest::qWaitFor(
            [&] {
                for (const QByteArray& m : received)
                    if (m.size() == size && quint8(m[3]) == command) found = m;
                return !found.isEmpty();
            },
            Patience);
        return found;
    }

    // Asks for the edit buffer; the answer as unpacked image.
    QByteArray editBuffer() {
        received.clear();
        EXPECT_TRUE(SysexExchange::Dump_Request(6, 0, 0));
        const QByteArray dump = waitForMessage(0x03, 1176);
        EXPECT_EQ(dump.size(), 1176);
        return SevenInEight::UnPackData(dump);
    }

    // Over a JACK server of the test's own, started here: the simulator on
    // it, MIDI started, and the editor on line.
    void onLineOver(JackServer& server, std::optional<SimProcess>& sim) {
        ASSERT_TRUE(server.Start()) << server.Log().constData();
        sim.emplace(Patience);
        ASSERT_TRUE(sim->WaitReady()) << sim->Seen().constData();
        startMidi();
        ASSERT_TRUE(QTest::qWaitFor([] { return OnLineCheck::ON_LINE(); }, Patience));
    }

    static bool showsAfterTheCount(const QString& text) {
        return QTest::qWaitFor([&] { return !OnLineCheck::TimerONLINE().IsRunning(); }, Patience) &&
               OnLineCheck::StatusShown() == text;
    }
};

// The same over each layer: the test's parameter is the layer.
class MidiOverEachLayer : public MidiEndToEnd, public testing::WithParamInterface<E2eLayer> {
protected:
    MidiOverEachLayer() { over = GetParam(); }
};

TEST_P(MidiOverEachLayer, FindsTheInstrumentTalksToItAndNoticesItGoing) {
    ASSERT_TRUE(harness->StartSimulator());
    SimProcess& sim = harness->Sim();

    startMidi();
    MidiLayer* layer = MidiClient::Layer();
    ASSERT_TRUE(layer && layer->IsOpen());
    EXPECT_EQ(layer->ApiName(), "JACK");
    for (const QString& n : layer->Sources() + layer->Destinations())
        EXPECT_FALSE(n.startsWith(QLatin1String("CoreMIDI"))) << "our own port is listed: " << n.toStdString();
    MidiService::instance().Connection().SetupWindowOpened(QStringLiteral("Important: first text"));

    // The port search one second after start finds the simulator by name and
    // probes it; the global dump's answer puts the editor on line.
    ASSERT_TRUE(QTest::qWaitFor([] { return OnLineCheck::ON_LINE(); }, Patience));
    EXPECT_TRUE(MidiAccess::MIDI_IN_STRING().startsWith(QLatin1String("Rodazed 12 Sim")));
    EXPECT_TRUE(MidiAccess::MIDI_OUT_STRING().startsWith(QLatin1String("Rodazed 12 Sim")));
    EXPECT_EQ(MidiService::instance().Connection().Status().text, MidiConnection::OnLineText());
    EXPECT_TRUE(showsAfterTheCount("ON-LINE"));

    // The edit buffer: a whole 1176-byte dump, applied to the editor's.
    const QByteArray image = editBuffer();
    ASSERT_EQ(image.size(), 1024);
    EXPECT_EQ(image.mid(ProgramFields::NameA, 8), "SIM EDIT");
    EXPECT_EQ(ModelAccess::EditedProgram()->ToByteArray(), image);
    EXPECT_TRUE(showsAfterTheCount("ON-LINE"));

    // A program write, stored by the instrument and read back.
    QByteArray written = image;
    written.replace(ProgramFields::NameA, 10, "E2E WRITE ");
    ProgramImage program = ProgramImage::From(written).value();
    const QByteArray dump = R12Sysex::BuildProgramDump(program.Bytes(), 1, 2);
    ASSERT_TRUE(MidiAccess::Send_sysex(true, dump));
    ASSERT_TRUE(sim.WaitFor("WRITE 1 2")) << sim.Seen().constData();
    received.clear();
    ASSERT_TRUE(SysexExchange::Dump_Request(5, 1, 2));
    EXPECT_EQ(waitForMessage(0x02, 1178), dump);

    // A parameter change, applied by the instrument to its edit buffer.
    const int nrpn = 8;
    const int pos = *R12Module::PositionOfNRPN(nrpn);
    const int value = int(R12Module::ClampToRange(pos, image[pos] == 1 ? 2 : 1));
    ASSERT_TRUE(MidiAccess::Send_NRPN(nrpn, value));
    ASSERT_TRUE(sim.WaitFor("NRPN " + QByteArray::number(nrpn) + ' ' + QByteArray::number(value) + " 0"))
        << sim.Seen().constData();
    EXPECT_EQ(quint8(editBuffer()[pos]), value);

    // The instrument vanishes: the editor closes the port it had, a request
    // then finds none and is refused, no answer comes, OFF-LINE; the endpoint
    // lists show it gone at the next look.
    sim.Stop();
    ASSERT_TRUE(QTest::qWaitFor([] { return MidiAccess::MIDI_OUT_NUMBER() == -1; }, GonePatience));
    received.clear();
    EXPECT_FALSE(SysexExchange::Dump_Request(6, 0, 0));
    EXPECT_TRUE(showsAfterTheCount("OFF-LINE"));
    EXPECT_FALSE(OnLineCheck::ON_LINE());
    EXPECT_TRUE(received.isEmpty());

    MidiAccess::Poll();
    EXPECT_EQ(MidiService::instance().Connection().Status().text, MidiConnection::NotConnectedText());
    // The server drops the dead client's ports one after the other.
    const auto simListed = [layer] {
        for (const QString& n : layer->Sources() + layer->Destinations())
            if (n.startsWith(QLatin1String("Rodazed 12 Sim"))) return true;
        return false;
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return !simListed(); }, GonePatience));
    EXPECT_TRUE(showsAfterTheCount("OFF-LINE"));

    // Shutdown writes the port file with the instrument's names.
    MidiClient::Stop();
    const QStringList file = PreferencesFolder::ReadSettingsLines(QStringLiteral("qordsiph12.ini"));
    ASSERT_GE(file.size(), 6);
    EXPECT_TRUE(file[3].startsWith(QLatin1String("Rodazed 12 Sim")));
}

INSTANTIATE_TEST_SUITE_P(Layers, MidiOverEachLayer, EachLayer(), LayerName);

// A whole bank (99 program dumps, 116,622 bytes) handed to the sender at
// once, several times over: every dump reaches the instrument whole and is
// stored, and reads back as it was sent. (A port buffer takes 27 such dumps
// in one period; the rest must wait for later periods, not be lost. Not over
// the RtMidi layer: RtMidi's JACK back end empties its ring into the port
// while it is filled again, and drops without a word what the period's
// buffer has no room for; ALSA's pool refuses instead, and the layer tries
// again.)
TEST_F(MidiEndToEnd, WholeBanksSentAtOnceAreStoredWhole) {
    ASSERT_TRUE(harness->StartSimulator());
    SimProcess& sim = harness->Sim();
    startMidi();
    ASSERT_TRUE(QTest::qWaitFor([] { return OnLineCheck::ON_LINE(); }, Patience));

    constexpr int Rounds = 4;
    QList<QByteArray> sent[Rounds];
    for (int bank = 0; bank < Rounds; ++bank) {
        QByteArray block;
        for (int prog = 0; prog < 99; ++prog) {
            QByteArray image(1024, 0);
            for (int i = 0; i < image.size(); ++i) image[i] = char((i * 7 + bank * 31 + prog * 13) & 0xFF);
            image.replace(ProgramFields::NameA, 12, "BANK " + QByteArray::number(bank) + " P" +
                                                       QByteArray::number(prog).rightJustified(2, '0') + "  ");
            ProgramImage programImage = ProgramImage::From(image).value();
            ProgramFields program(programImage);
            sent[bank] << R12Sysex::BuildProgramDump(programImage.Bytes(), bank, prog);
            block += sent[bank].last();
        }
        ASSERT_EQ(block.size(), 116622);
        ASSERT_TRUE(MidiAccess::Send_sysex(true, block)) << "round " << bank;
    }
    for (int bank = 0; bank < Rounds; ++bank)
        for (int prog = 0; prog < 99; ++prog)
            ASSERT_TRUE(sim.WaitFor("WRITE " + QByteArray::number(bank) + ' ' + QByteArray::number(prog)))
                << "bank " << bank << " program " << prog << "\n" << sim.Seen().right(400).constData();
    EXPECT_FALSE(sim.Seen().contains("REJECTED")) << sim.Seen().constData();

    // Read back: all requests of a bank at once, every answer as it was sent.
    for (int bank = 0; bank < Rounds; ++bank) {
        received.clear();
        for (int prog = 0; prog < 99; ++prog) ASSERT_TRUE(SysexExchange::Dump_Request(5, bank, prog));
        ASSERT_TRUE(QTest::qWaitFor([&] { return received.size() >= 99; }, Patience))
            << "bank " << bank << ": " << received.size() << " answers";
        for (int prog = 0; prog < 99; ++prog) EXPECT_EQ(received.value(prog), sent[bank][prog]) << bank << ' ' << prog;
    }
}

// RtMidi's JACK output copies each message into a ring buffer of its own,
// and drops one longer than the ring takes without a word: the RtMidi layer
// refuses such a message (nothing of it is sent), and the longest it takes
// arrives whole, in order with what follows, also when sent right after the
// output was connected.
TEST(RtMidiLayerOverJack, AMessageLongerThanItsOutputTakesIsRefusedAndTheLongestArrivesWhole) {
    SimProcess sim(Patience, {QStringLiteral("--trace")});
    ASSERT_TRUE(sim.WaitReady()) << sim.Seen().constData();
    RtMidiLayer layer(QStringLiteral("r12 layer"), RtMidiLayer::Api::Jack);
    ASSERT_TRUE(layer.IsOpen()) << "no JACK server runs";
    const QStringList instrument = layer.Destinations().filter(QRegularExpression(QStringLiteral("^Rodazed 12 Sim")));
    ASSERT_EQ(instrument.size(), 1) << layer.Destinations().join(" | ").toStdString();
    const auto sysex = [](qsizetype size) {
        QByteArray m(size, '\x01');
        m[0] = char(0xF0);
        m[size - 1] = char(0xF7);
        return m;
    };
    const qsizetype longest = 16384 - 1 - 4;  // the ring's room, less the length before each message

    ASSERT_TRUE(layer.OpenDestination(instrument[0]));
    EXPECT_FALSE(layer.Send(sysex(longest + 1)));
    ASSERT_TRUE(layer.Send(sysex(longest)));
    ASSERT_TRUE(layer.Send(QByteArray::fromHex("903C64")));
    ASSERT_TRUE(sim.WaitFor("IN 3 90 3c 64")) << sim.Seen().right(400).constData();
    EXPECT_EQ(sim.Lines("IN "), (QList<QByteArray>{"IN " + QByteArray::number(longest) + " f0 01 01 01 01 01",
                                                   "IN 3 90 3c 64"}));
    const std::optional<SendOutcome> fate = layer.Fate(1, layer.TakenCount() + 1);
    ASSERT_TRUE(fate) << "a message still waits";
    EXPECT_EQ(fate->givenUp, 0u);
}

// Without a JACK server the layer over RtMidi's JACK back end is not open
// (RtMidi makes its objects all the same, and says so only as a warning).
TEST(RtMidiLayerOverJack, IsNotOpenWithoutAServer) {
    const auto ownServer = onOwnServer();  // not started
    RtMidiLayer layer(QStringLiteral("r12 layer"), RtMidiLayer::Api::Jack);
    EXPECT_FALSE(layer.IsOpen());
    EXPECT_EQ(layer.ApiName(), "none");
}

// Dumps sent one at a time with pauses between them, some longer than the
// server's client time-out (run_e2e.sh: 500 ms): each reaches the instrument,
// and nothing stays queued behind a pause.
TEST_F(MidiEndToEnd, DumpsAfterPausesArriveEach) {
    ASSERT_TRUE(harness->StartSimulator());
    SimProcess& sim = harness->Sim();
    startMidi();
    ASSERT_TRUE(QTest::qWaitFor([] { return OnLineCheck::ON_LINE(); }, Patience));
    auto* layer = dynamic_cast<JackMidiLayer*>(MidiClient::Layer());
    ASSERT_NE(layer, nullptr);
    const int pausesMs[] = {0, 100, 430, 450, 600, 1200, 450};
    int prog = 0;
    for (const int pause : pausesMs) {
        SCOPED_TRACE(testing::Message() << "after a pause of " << pause << " ms");
        QTest::qWait(pause);
        QByteArray image(1024, 0);
        for (int i = 0; i < image.size(); ++i) image[i] = char((i * 5 + prog * 11) & 0x7F);
        ProgramImage programImage = ProgramImage::From(image).value();
        ProgramFields program(programImage);
        ASSERT_TRUE(MidiAccess::Send_sysex(true, R12Sysex::BuildProgramDump(programImage.Bytes(), 3, prog)));
        ASSERT_TRUE(sim.WaitFor("WRITE 3 " + QByteArray::number(prog))) << sim.Seen().right(400).constData();
        ++prog;
    }
    EXPECT_TRUE(layer->Flush(Patient(1000)));
}

// The JACK server is killed under the connected editor: the lamp goes
// "OFF-LINE" at once, not at the next send, and the status line says why,
// once. With the server and the instrument back, the editor opens its client
// by itself, finds the instrument by name and is on line again.
TEST_F(MidiEndToEnd, TheServerGoingAwayIsShownAtOnceAndTheEditorComesBackByItself) {
    const auto ownServer = onOwnServer();
    QStringList statusTexts;
    QObject::connect(&MidiService::instance().Connection(), &MidiConnection::statusLineChanged, services,
                     [&] { statusTexts << MidiService::instance().Connection().Status().text; });

    JackServer server;
    ASSERT_TRUE(server.Start()) << server.Log().constData();
    auto sim = std::make_unique<SimProcess>(Patience);
    ASSERT_TRUE(sim->WaitReady()) << sim->Seen().constData();
    startMidi();
    // As in the editor: the "MIDI Setup" window is there (hidden), so the
    // answer makes its status line "ON-LINE" and nothing watches the ports.
    MidiService::instance().Connection().SetupWindowOpened(QStringLiteral("Important: first text"));
    ASSERT_TRUE(QTest::qWaitFor([] { return OnLineCheck::StatusShown() == "ON-LINE"; }, Patience));
    ASSERT_EQ(MidiService::instance().Connection().Status().text, MidiConnection::OnLineText());

    // Killed: the lamp goes off at once, not at the next send (none comes),
    // and the status line says why. At once is the machine's time: libjack
    // hears of the server's end on a thread of its own, which tells the
    // main thread.
    statusTexts.clear();
    server.Kill();
    EXPECT_TRUE(QTest::qWaitFor([] { return OnLineCheck::StatusShown() == "OFF-LINE"; }, Patient(3000)));
    EXPECT_FALSE(OnLineCheck::ON_LINE());
    EXPECT_EQ(statusTexts.count(MidiConnection::SystemGoneText()), 1);
    // The instrument's client goes with its server: one left behind would
    // upset the next server of that name.
    EXPECT_TRUE(sim->WaitFor("SERVER GONE")) << sim->Seen().constData();
    sim->Stop();
    sim.reset();
    // Time passes: the editor tries again meanwhile, once a second by its
    // own count (the same in every build), and says nothing more.
    QTest::qWait(2500);
    EXPECT_EQ(statusTexts.count(MidiConnection::SystemGoneText()), 1);
    EXPECT_EQ(statusTexts.size(), 1) << statusTexts.join(" | ").toStdString();

    // Back, with the instrument: the editor opens its client by itself,
    // finds the instrument by name and is on line again.
    ASSERT_TRUE(server.Start()) << server.Log().constData();
    sim = std::make_unique<SimProcess>(Patience);
    ASSERT_TRUE(sim->WaitReady()) << sim->Seen().constData();
    ASSERT_TRUE(QTest::qWaitFor([] { return OnLineCheck::ON_LINE(); }, 2 * GonePatience));
    EXPECT_TRUE(QTest::qWaitFor([] { return OnLineCheck::StatusShown() == "ON-LINE"; }, Patience));
    EXPECT_FALSE(MidiService::instance().Connection().SystemIsGone());
    received.clear();
    ASSERT_TRUE(SysexExchange::Dump_Request(5, 1, 2));
    EXPECT_EQ(waitForMessage(0x02, 1178).size(), 1178);
}

// Waits for `done` without handling the main thread's events: what the MIDI
// system's threads posted meanwhile stays unhandled.
bool waitUnhandled(const std::function<bool()>& done, int ms) {
    const QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QThread::yieldCurrentThread();
    }
    return true;
}

// The server goes while a Write Program waits for it (stopped, then killed),
// and a Poll comes after the server's shutdown reached the layer and before
// its news was handled on the main thread (the user's "Poll", the try of
// every second): the Write Program is told given up in its own words, the
// status line says that the server went, each once, and the give-up gets
// one log line.
TEST_F(MidiEndToEnd, AServerGoneFoundByAPollBeforeItsNewsWasHandledIsToldOnce) {
    const auto ownServer = onOwnServer();
    JackServer server;
    std::optional<SimProcess> sim;
    ASSERT_NO_FATAL_FAILURE(onLineOver(server, sim));
    QStringList statusTexts, notices;
    QObject::connect(&MidiService::instance().Connection(), &MidiConnection::statusLineChanged, services,
                     [&] { statusTexts << MidiService::instance().Connection().Status().text; });
    QObject::connect(services, &R12Services::notice, services, [&](const QString& t) { notices << t; });
    MidiLayer* layer = MidiClient::Layer();
    QByteArray image(1024, 0);
    image.replace(ProgramFields::NameA, ProgramFields::NameLength,
                  QByteArray("E2E GONE").leftJustified(ProgramFields::NameLength));
    const ProgramImage program = ProgramImage::From(image).value();

    server.Pause();
    int slot = -1;
    ASSERT_TRUE(SendUntilOneWaits([&] { return ProgramSends::Send_Write_Program(program, 0, ++slot, false); },
                                  [&] { return layer->Fate(layer->TakenCount(), layer->TakenCount() + 1).has_value(); }))
        << "nothing waits for the stopped server";
    statusTexts.clear();
    const LogLines log("r12.midi");
    server.Kill();
    ASSERT_TRUE(waitUnhandled([&] { return layer->Gone(); }, Patience)) << "the server's shutdown never came";
    MidiAccess::Poll();

    const QString told =
        QStringLiteral("U1 P %1 \"E2E GONE\" not written: the MIDI server has gone away.").arg(slot + 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !notices.isEmpty(); }, Patience)) << "the Write Program never heard";
    EXPECT_TRUE(QTest::qWaitFor([&] { return statusTexts.contains(MidiConnection::SystemGoneText()); }, Patience));
    EXPECT_TRUE(sim->WaitFor("SERVER GONE")) << sim->Seen().constData();
    EXPECT_EQ(notices, QStringList{told});
    EXPECT_EQ(statusTexts.count(MidiConnection::SystemGoneText()), 1);
    EXPECT_EQ(log.Lines().filter(QStringLiteral("not written")), QStringList{told});
    EXPECT_TRUE(log.Lines().filter(QStringLiteral("were not sent")).isEmpty()) << log.Lines().join(" | ").toStdString();
}

// The editor started before any JACK server (a server started in the
// background a moment before, not up yet): it says once that it has no MIDI
// and keeps looking; when the server and the instrument come, it opens its
// client, finds the instrument by its name, connects it and is on line.
TEST_F(MidiEndToEnd, AnEditorStartedBeforeTheServerConnectsWhenItComes) {
    const auto ownServer = onOwnServer();
    // The start's box waits for nothing, and goes by itself once it is no
    // longer true.
    QStringList messages, boxes, withdrawn;
    QObject::connect(services, &R12Services::userMessage, services, [&](const QString& m) { messages << m; });
    QObject::connect(services, &R12Services::notice, services, [&](const QString& m) { boxes << m; });
    QObject::connect(services, &R12Services::noticeWithdrawn, services, [&](const QString& m) { withdrawn << m; });
    startMidi();
    ASSERT_FALSE(MidiClient::Layer()->IsOpen());
    EXPECT_EQ(boxes, QStringList{"Couldn't create a MIDI Client..."});

    JackServer server;
    ASSERT_TRUE(server.Start()) << server.Log().constData();
    SimProcess sim(Patience);
    ASSERT_TRUE(sim.WaitReady()) << sim.Seen().constData();
    ASSERT_TRUE(QTest::qWaitFor([] { return OnLineCheck::ON_LINE(); }, 2 * GonePatience));
    EXPECT_TRUE(QTest::qWaitFor([] { return OnLineCheck::StatusShown() == "ON-LINE"; }, Patience));
    const auto connects = [&](const QByteArray& from, const QByteArray& to) {
        return QTest::qWaitFor([&] { return server.Connects(from, to); }, Patience);
    };
    EXPECT_TRUE(connects("CoreMIDI:outport", "Rodazed 12 Sim:inport"));
    EXPECT_TRUE(connects("CoreMIDI:inport", "Rodazed 12 Sim:outport"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
    EXPECT_EQ(boxes, QStringList{"Couldn't create a MIDI Client..."});
    EXPECT_EQ(withdrawn, QStringList{"Couldn't create a MIDI Client..."});
}

// A server that comes and does not answer (stopped at once): the editor's
// tries to open its client hold no call of the main thread, and once the
// server answers the editor opens its client and finds the instrument.
TEST_F(MidiEndToEnd, AServerThatComesAndDoesNotAnswerHoldsNoCallOfTheMainThread) {
    const auto ownServer = onOwnServer();
    startMidi();
    ASSERT_FALSE(MidiClient::Layer()->IsOpen());
    // The editor's try of every second waits for the stop: while the server
    // comes up it could open the client before the stop.
    ServiceTimer& retries = services->Midi().TimerReopen;
    retries.SetMode(ServiceTimer::Off);
    JackServer server;
    ASSERT_TRUE(server.Start()) << server.Log().constData();
    server.Pause();
    retries.SetMode(ServiceTimer::Repeating);
    MidiAccess::Poll();  // as "Poll", and as the try of every second
    EXPECT_FALSE(MidiClient::Reopen());
    EXPECT_TRUE(server.Paused()) << "the main thread waited for the server";
    EXPECT_FALSE(MidiClient::Layer()->IsOpen());

    server.Resume();
    SimProcess sim(Patience);
    ASSERT_TRUE(sim.WaitReady()) << sim.Seen().constData();
    EXPECT_TRUE(QTest::qWaitFor([] { return OnLineCheck::ON_LINE(); }, 2 * GonePatience));
}

// The quit while the server has stopped answering (SIGSTOP) under the
// connected editor: MIDI's step writes the port file and returns, and the
// layer's end waits a bounded time for its client's close, then leaves it.
TEST_F(MidiEndToEnd, TheQuitOverAServerThatStoppedAnsweringWritesThePortFileAndEnds) {
    const auto ownServer = onOwnServer();
    JackServer server;
    std::optional<SimProcess> sim;
    ASSERT_NO_FATAL_FAILURE(onLineOver(server, sim));

    server.Pause();
    MidiClient::Stop();
    EXPECT_TRUE(server.Paused()) << "MIDI's step of the quit waited for the server";
    const QStringList file = PreferencesFolder::ReadSettingsLines(QStringLiteral("qordsiph12.ini"));
    ASSERT_GE(file.size(), 6);
    EXPECT_TRUE(file[5].startsWith(QLatin1String("Rodazed 12 Sim")));
    services->Midi().ResetForTests();  // the layer's end, as the root's
    EXPECT_TRUE(server.Paused()) << "the layer's end waited for the server";
    server.Resume();
}

// The server stops answering (SIGSTOP) under the connected editor: nothing
// can leave, and the lamp shows "OFF-LINE" while it stands, though no request
// went unanswered; once it runs again the editor probes by itself and the
// lamp shows "ON-LINE".
TEST_F(MidiEndToEnd, TheLampIsOffLineWhileTheServerTakesNoTurnsAndOnLineOnceItRunsAgain) {
    const auto ownServer = onOwnServer();
    JackServer server;
    std::optional<SimProcess> sim;
    ASSERT_NO_FATAL_FAILURE(onLineOver(server, sim));
    const auto shows = [](const char* text) {
        return QTest::qWaitFor([text] { return OnLineCheck::StatusShown() == QLatin1String(text); }, Patience);
    };
    ASSERT_TRUE(shows("ON-LINE"));

    server.Pause();
    EXPECT_TRUE(shows("OFF-LINE"));
    EXPECT_TRUE(server.Paused()) << "not while the server stood";
    server.Resume();
    EXPECT_TRUE(shows("ON-LINE"));
    EXPECT_TRUE(OnLineCheck::ON_LINE());
}

// The simulator started before its server (both in the background, the
// server not up yet) waits for it rather than ending, and opens its ports
// when it comes.
TEST(SimInstrumentProcess, WaitsForAServerNotUpYet) {
    const auto ownServer = onOwnServer();
    SimProcess sim(Patience);
    ASSERT_TRUE(sim.WaitFor("WAITING JACK")) << sim.Seen().constData();
    JackServer server;
    ASSERT_TRUE(server.Start()) << server.Log().constData();
    EXPECT_TRUE(sim.WaitReady()) << sim.Seen().constData();
}

// A simulator whose client name is still taken on the server (here by a
// running one) says at once that it waits for it, and stops when asked
// meanwhile, closing what it opened.
TEST(SimInstrumentProcess, SaysAtOnceThatItWaitsForItsNameAndStopsWhenAsked) {
    SimProcess first(Patience);
    ASSERT_TRUE(first.WaitReady()) << first.Seen().constData();
    SimProcess second(Patience);
    ASSERT_TRUE(second.WaitFor("WAITING NAME")) << second.Seen().constData();
    second.Stop();
    EXPECT_EQ(second.ExitCode(), 0);
    EXPECT_TRUE(second.Seen().endsWith("STOPPED\n")) << second.Seen().constData();
}

// Stopped while its server does not answer, the simulator cannot close its
// client: it says so and ends with an exit code of its own, not "STOPPED".
TEST(SimInstrumentProcess, SaysWhenItsClientDidNotClose) {
    const auto ownServer = onOwnServer();
    JackServer server;
    ASSERT_TRUE(server.Start()) << server.Log().constData();
    SimProcess sim(GonePatience);  // its end waits for the close, then the layer's
    ASSERT_TRUE(sim.WaitReady()) << sim.Seen().constData();
    server.Pause();
    sim.Stop();
    EXPECT_EQ(sim.ExitCode(), 5);
    EXPECT_FALSE(sim.Seen().contains("STOPPED")) << sim.Seen().constData();
}

// The simulator's JACK server goes away under it, killed or stopped: it says
// so and ends with an exit code of its own, without aborting (JACK's library
// cancels the threads that run the client's callbacks as it closes).
TEST(SimInstrumentProcess, EndsWithACodeOfItsOwnWhenItsServerGoes) {
    const auto ownServer = onOwnServer();
    for (const int signal : {SIGKILL, SIGTERM}) {
        SCOPED_TRACE(signal == SIGKILL ? "SIGKILL" : "SIGTERM");
        JackServer server;
        ASSERT_TRUE(server.Start()) << server.Log().constData();
        SimProcess sim(Patience);
        ASSERT_TRUE(sim.WaitReady()) << sim.Seen().constData();
        if (signal == SIGKILL)
            server.Kill();
        else
            server.Stop();
        ASSERT_TRUE(sim.WaitEnded()) << sim.Seen().constData();
        EXPECT_EQ(sim.ExitCode(), 4);
        EXPECT_TRUE(sim.Seen().endsWith("SERVER GONE\n")) << sim.Seen().constData();
    }
}

// A simulator whose test died (a crash, a time-out) does not stay behind on
// the server: it ends with the process that started it.
TEST(SimInstrumentProcess, EndsWithTheProcessThatStartedIt) {
    ChildProcess shell;
    ASSERT_TRUE(shell.Start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("\"$0\" --jack & echo PID $!; wait"),
                                                   SimProcess::Executable()}));
    QByteArray seen;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            seen += shell.Read();
            return seen.contains("READY JACK\n");
        },
        Patience))
        << seen.constData();
    const int start = seen.indexOf("PID ") + 4;
    const qint64 simPid = seen.mid(start, seen.indexOf('\n', start) - start).toLongLong();
    ASSERT_GT(simPid, 0) << seen.constData();
    shell.Signal(SIGKILL);  // the shell can pass nothing on
    shell.WaitEnded(Patience);
    // Gone, or a zombie waiting for whoever adopted it.
    EXPECT_TRUE(QTest::qWaitFor([simPid] { return ProgressOf(pid_t(simPid)).Ended(); }, Patience));
}

}  // namespace
