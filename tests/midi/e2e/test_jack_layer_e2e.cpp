// The JACK layer against plain JACK clients on a running server: what is sent
// at once after the output was connected reaches the destination, also when
// the connection is made in the middle of a server cycle in which the
// layer's own cycle is still to come (the instrument found again and probed
// at once must hear the probe). No call of the layer waits on a server that
// does not answer (stopped by SIGSTOP), and what was asked of it is done
// once it answers again.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <jack/jack.h>
#include <jack/midiport.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

#include "JackServer.h"
#include "LogLines.h"
#include "Patience.h"
#include "Progress.h"
#include "midi/JackMidiLayer.h"
#include "midi/PlatformMidi.h"

namespace {

constexpr int Patience = Patient(5000);  // ms for anything that crosses the server
constexpr useconds_t HeldCycleUs = 200000;

// A JACK client of the test's own with one MIDI port; `cycle` runs in each
// of its cycles with the port's buffer. Made inactive, it has its port
// before it is activated, as JACK clients commonly do.
class PlainClient {
public:
    enum class Start { Active, Inactive };
    PlainClient(const char* name, const char* port, unsigned long flags, std::function<void(void*)> cycle,
                Start start = Start::Active)
        : m_cycle(std::move(cycle)) {
        m_client = jack_client_open(name, JackNoStartServer, nullptr);
        if (!m_client) return;
        m_port = jack_port_register(m_client, port, JACK_DEFAULT_MIDI_TYPE, flags, 0);
        jack_set_process_callback(m_client, &PlainClient::process, this);
        if (!m_port || (start == Start::Active && !Activate())) close();
    }
    ~PlainClient() { close(); }
    bool Activate() { return jack_activate(m_client) == 0; }
    bool Open() const { return m_client != nullptr; }
    QString PortName() const { return QString::fromUtf8(jack_port_name(m_port)); }
    int Connections() const { return jack_port_connected(m_port); }
    // Whether the server lists a port of that full name.
    bool Lists(const char* port) const { return jack_port_by_name(m_client, port) != nullptr; }

private:
    static int process(jack_nframes_t frames, void* arg) {
        auto* self = static_cast<PlainClient*>(arg);
        self->m_cycle(jack_port_get_buffer(self->m_port, frames));
        return 0;
    }
    void close() {
        if (m_client) jack_client_close(m_client);
        m_client = nullptr;
    }
    std::function<void(void*)> m_cycle;
    jack_client_t* m_client = nullptr;
    jack_port_t* m_port = nullptr;
};

// A plain client whose output plays a note in its next cycle each time it
// is asked to.
struct Player {
    std::atomic<bool> play{false};
    PlainClient client{"r12 player", "out", JackPortIsOutput, [this](void* buffer) {
                           jack_midi_clear_buffer(buffer);
                           if (!play.exchange(false)) return;
                           const jack_midi_data_t note[] = {0x90, 0x3C, 0x64};
                           jack_midi_event_write(buffer, 0, note, sizeof note);
                       }};
};

// The layer lists the ports it has heard of.
bool listed(JackMidiLayer& layer, const PlainClient& source, const PlainClient& destination) {
    return layer.Sources().contains(source.PortName()) && layer.Destinations().contains(destination.PortName());
}

TEST(JackLayer, WhatIsSentAtOnceAfterConnectingInTheMiddleOfACycleArrives) {
    JackMidiLayer layer(QStringLiteral("r12 layer"));
    ASSERT_TRUE(layer.IsOpen()) << "no JACK server runs";
    // The holder feeds the layer's input, so that the server runs it before
    // the layer in each cycle; asked to, it holds one cycle open for a while,
    // the layer's part of that cycle still to come.
    std::atomic<bool> hold{false}, holding{false};
    PlainClient holder("r12 cycle holder", "out", JackPortIsOutput, [&](void* buffer) {
        jack_midi_clear_buffer(buffer);
        if (!hold.exchange(false)) return;
        holding = true;
        ::usleep(HeldCycleUs);
        holding = false;
    });
    std::atomic<int> heard{0};
    PlainClient listener("r12 listener", "in", JackPortIsInput,
                         [&](void* buffer) { heard += static_cast<int>(jack_midi_get_event_count(buffer)); });
    ASSERT_TRUE(holder.Open() && listener.Open());
    ASSERT_TRUE(QTest::qWaitFor([&] { return listed(layer, holder, listener); }, Patience));
    ASSERT_TRUE(layer.OpenSource(MidiInput::Instrument, holder.PortName()));

    // Connected and sent while the cycle is held: the layer's callback runs
    // in that same cycle, whose graph does not have the connection yet.
    hold = true;
    ASSERT_TRUE(QTest::qWaitFor([&] { return holding.load(); }, Patience));
    ASSERT_TRUE(layer.OpenDestination(listener.PortName()));
    ASSERT_TRUE(layer.Send(QByteArray::fromHex("903C64")));
    const bool sentWithinTheHeldCycle = holding.load();

    EXPECT_TRUE(QTest::qWaitFor([&] { return heard.load() > 0; }, Patience))
        << (sentWithinTheHeldCycle ? "" : "(the send came after the held cycle: the machine was too busy to show it)");
    EXPECT_EQ(heard.load(), 1);
    EXPECT_TRUE(layer.DestinationOpen());
    EXPECT_TRUE(layer.SourceOpen(MidiInput::Instrument));
}

// A client's port listed before the client is active refuses a connection
// (JACK connects only the ports of active clients); once the client is
// active, the same port takes it. Each way: the layer's output to the
// client's input, the client's output to the layer's input.
TEST(JackLayer, APortThatRefusedBeforeItsClientWasActiveIsConnectedOnceItIs) {
    JackMidiLayer layer(QStringLiteral("r12 layer"));
    ASSERT_TRUE(layer.IsOpen()) << "no JACK server runs";
    std::atomic<int> heard{0};
    int received = 0;
    layer.SetReceiver([&](MidiInput, const QByteArray&) { ++received; });
    const auto playNote = [](void* buffer) {
        jack_midi_clear_buffer(buffer);
        const jack_midi_data_t note[] = {0x90, 0x3C, 0x64};
        jack_midi_event_write(buffer, 0, note, sizeof note);
    };
    const auto count = [&](void* buffer) { heard += static_cast<int>(jack_midi_get_event_count(buffer)); };
    struct Way {
        const char* name;
        const char* port;
        unsigned long flags;
        std::function<void(void*)> cycle;
        std::function<bool(const QString&)> connect;
        std::function<bool()> open;
        std::function<bool()> arrived;
    };
    const Way ways[] = {
        {"the layer's output", "in", JackPortIsInput, count,
         [&](const QString& port) { return layer.OpenDestination(port) && layer.Send(QByteArray::fromHex("903C64")); },
         [&] { return layer.DestinationOpen(); }, [&] { return heard > 0; }},
        {"the layer's input", "out", JackPortIsOutput, playNote,
         [&](const QString& port) { return layer.OpenSource(MidiInput::Instrument, port); },
         [&] { return layer.SourceOpen(MidiInput::Instrument); }, [&] { return received > 0; }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        PlainClient late("r12 late", way.port, way.flags, way.cycle, PlainClient::Start::Inactive);
        ASSERT_TRUE(late.Open());
        // Another client coming makes the layer look at the server's ports.
        PlainClient prompt("r12 prompt", "in", JackPortIsInput, [](void*) {});
        ASSERT_TRUE(prompt.Open());
        ASSERT_TRUE(QTest::qWaitFor([&] { return (layer.Sources() + layer.Destinations()).contains(late.PortName()); },
                                    Patience));
        ASSERT_TRUE(way.connect(late.PortName()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !way.open(); }, Patience)) << "connected to an inactive client";

        ASSERT_TRUE(late.Activate());
        EXPECT_TRUE(QTest::qWaitFor([&] { return way.open() || way.connect(late.PortName()); }, Patience))
            << "the port that refused is not offered again";
        EXPECT_TRUE(QTest::qWaitFor(way.arrived, Patience));
        layer.CloseDestination();
        layer.CloseSource(MidiInput::Instrument);
    }
}

// The editor makes its layer off the main thread (opening the client may wait
// on a busy server) and hands it over: what the layer receives, and what its
// server tells, then reaches the main thread.
TEST(JackLayer, ALayerMadeOnAnotherThreadAndHandedOverDeliversOnTheMainThread) {
    std::unique_ptr<JackMidiLayer> layer;
    QThread* main = QThread::currentThread();
    std::unique_ptr<QThread> maker(QThread::create([&] {
        layer = std::make_unique<JackMidiLayer>(QStringLiteral("r12 made aside"));
        layer->MoveToThread(main);
    }));
    maker->start();
    ASSERT_TRUE(maker->wait(Patience));
    ASSERT_TRUE(layer->IsOpen()) << "no JACK server runs";
    Player playing;
    PlainClient& player = playing.client;
    std::atomic<bool>& play = playing.play;
    ASSERT_TRUE(player.Open());
    // The player's port shows through the server's notice, told on the
    // thread that holds the layer.
    bool portsTold = false;
    layer->SetPortsNotice([&] { portsTold = QThread::currentThread() == main || portsTold; });
    std::vector<QThread*> heardOn;
    layer->SetReceiver([&](MidiInput, const QByteArray&) { heardOn.push_back(QThread::currentThread()); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return layer->Sources().contains(player.PortName()); }, Patience));
    ASSERT_TRUE(layer->OpenSource(MidiInput::Instrument, player.PortName()));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        play = true;
        return !heardOn.empty();
    }, Patience));
    EXPECT_EQ(heardOn.front(), main);
    EXPECT_TRUE(QTest::qWaitFor([&] { return portsTold; }, Patience));
}

// Each call the editor's main thread makes, with the server stopped: it
// returns while the server is still stopped, and what it asked for is done
// once the server answers again. In order: each row stands on the ones
// before.
TEST(JackLayer, NoCallWaitsOnAServerThatDoesNotAnswer) {
    const auto ownServer = onOwnServer();
    JackServer server;
    ASSERT_TRUE(server.Start()) << server.Log().constData();
    JackMidiLayer layer(QStringLiteral("r12 layer"));
    ASSERT_TRUE(layer.IsOpen());
    Player playing;
    PlainClient& player = playing.client;
    std::atomic<bool>& play = playing.play;
    std::atomic<int> heard{0};
    PlainClient listener("r12 listener", "in", JackPortIsInput,
                         [&](void* buffer) { heard += static_cast<int>(jack_midi_get_event_count(buffer)); });
    ASSERT_TRUE(player.Open() && listener.Open());
    ASSERT_TRUE(QTest::qWaitFor([&] { return listed(layer, player, listener); }, Patience));
    int received[2] = {0, 0};
    layer.SetReceiver([&](MidiInput input, const QByteArray&) { ++received[static_cast<int>(input)]; });
    const auto hears = [&](MidiInput input) {
        play = true;
        return received[static_cast<int>(input)] > 0;
    };

    struct Call {
        const char* name;
        std::function<bool()> call;
        std::function<bool()> done;
    };
    const Call calls[] = {
        {"connect the output and send",
         [&] { return layer.OpenDestination(listener.PortName()) && layer.Send(QByteArray::fromHex("903C64")); },
         [&] { return heard > 0; }},
        {"connect the instrument's input", [&] { return layer.OpenSource(MidiInput::Instrument, player.PortName()); },
         [&] { return hears(MidiInput::Instrument); }},
        {"connect the keyboard's input (its port made first)",
         [&] { return layer.OpenSource(MidiInput::Keyboard, player.PortName()); },
         [&] { return hears(MidiInput::Keyboard); }},
        {"list the ports", [&] { return listed(layer, player, listener); }, [] { return true; }},
        {"disconnect the output", [&] { return layer.CloseDestination(), !layer.DestinationOpen(); },
         [&] { return listener.Connections() == 0; }},
        {"disconnect the inputs",
         [&] {
             layer.CloseSource(MidiInput::Instrument);
             layer.CloseSource(MidiInput::Keyboard);
             return !layer.SourceOpen(MidiInput::Instrument);
         },
         [&] { return player.Connections() == 0; }},
        {"close", [&] { return layer.Shutdown(), !layer.IsOpen(); },
         [&] { return !player.Lists("r12 layer:outport"); }},
    };
    for (const Call& c : calls) {
        SCOPED_TRACE(c.name);
        server.Pause();
        EXPECT_TRUE(c.call());
        EXPECT_TRUE(server.Paused()) << "the call returned only once the server answered again";
        server.Resume();
        EXPECT_TRUE(QTest::qWaitFor(c.done, Patience)) << "not done once the server answered";
    }
}

// A layer on a server of the test's own, its output connected to a plain
// client that counts what it hears; what the layer tells lost is kept.
class ListenedLayer : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.Start()) << server.Log().constData();
        layer = std::make_unique<JackMidiLayer>(QStringLiteral("r12 layer"));
        listener = std::make_unique<PlainClient>("r12 listener", "in", JackPortIsInput, [this](void* buffer) {
            heard += static_cast<int>(jack_midi_get_event_count(buffer));
            ++listened;
        });
        ASSERT_TRUE(layer->IsOpen() && listener->Open());
        ASSERT_TRUE(QTest::qWaitFor([&] { return layer->Destinations().contains(listener->PortName()); }, Patience));
        layer->SetFailureNotice([this](const QString&, const QList<QByteArray>& messages) { lost += messages; });
        ASSERT_TRUE(layer->OpenDestination(listener->PortName()));
    }
    // What became of the last message sent (none while it waits).
    std::optional<SendOutcome> last() const { return layer->Fate(layer->TakenCount(), layer->TakenCount() + 1); }

    decltype(onOwnServer()) ownServer = onOwnServer();
    JackServer server;
    std::unique_ptr<JackMidiLayer> layer;
    std::atomic<int> heard{0};
    std::atomic<int> listened{0};  // the listener's cycles
    std::unique_ptr<PlainClient> listener;
    QList<QByteArray> lost;
    const QByteArray note = QByteArray::fromHex("903C64");
};

// What the layer took left only once a process cycle took it from the
// queue: over a server that does not answer it waits, and leaves once the
// server answers again. What waits can be given up, all of it or some by
// name: it is told lost, its fate says so, and it never arrives; what waited
// between the named ones arrives. The server killed: what waited is told
// lost, and given up.
TEST_F(ListenedLayer, WhatWaitsForAServerThatDoesNotAnswerIsOutOnlyOnceACycleTookIt) {
    const auto allOut = [&] { return layer->Fate(1, layer->TakenCount() + 1).has_value(); };

    // Answering: out once a cycle took it, and heard.
    ASSERT_TRUE(layer->Send(note));
    EXPECT_EQ(layer->TakenCount(), 1u);
    EXPECT_TRUE(QTest::qWaitFor(allOut, Patience));
    EXPECT_EQ(last()->givenUp, 0u);
    EXPECT_EQ(layer->LastLeft(), 1u);
    EXPECT_TRUE(QTest::qWaitFor([&] { return heard == 1; }, Patience));

    // Stopped: what is sent now waits. (A cycle the server began before it
    // stopped may still take one: then the next one waits.)
    const auto sendWhileStopped = [&] { return SendUntilOneWaits([&] { return layer->Send(note); }, allOut); };
    server.Pause(30000);
    ASSERT_TRUE(sendWhileStopped());
    EXPECT_FALSE(last());
    int before = heard;
    server.Resume();
    EXPECT_TRUE(QTest::qWaitFor(allOut, Patience));
    EXPECT_TRUE(QTest::qWaitFor([&] { return heard == before + 1; }, Patience));

    // Given up while it waits: told lost, out, and never heard; the next
    // message, sent once the server answers again, is the one heard.
    server.Pause(30000);
    ASSERT_TRUE(sendWhileStopped());
    layer->GiveUpWaiting(QStringLiteral("the test gave it up"));
    EXPECT_EQ(lost, QList<QByteArray>{note});
    ASSERT_TRUE(last());
    EXPECT_EQ(last()->givenUp, 1u);
    EXPECT_EQ(last()->why, "the test gave it up");
    server.Resume();
    before = heard;
    ASSERT_TRUE(layer->Send(QByteArray::fromHex("903D64")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return allOut() && heard > before; }, Patience));
    EXPECT_EQ(heard, before + 1);

    // Some of what waits given up by name (a sender's own): those never
    // arrive, the one between them waits on and arrives once the server
    // answers again.
    lost.clear();
    server.Pause(30000);
    ASSERT_TRUE(sendWhileStopped());
    const quint64 first = layer->TakenCount();
    const QByteArray other = QByteArray::fromHex("903E64"), own = QByteArray::fromHex("903F64");
    ASSERT_TRUE(layer->Send(other) && layer->Send(own));
    layer->GiveUpWaiting(QStringLiteral("the test gave them up"), {{first, first + 1}, {first + 2, first + 3}});
    EXPECT_EQ(lost, (QList<QByteArray>{note, own}));
    EXPECT_FALSE(layer->Fate(first + 1, first + 2));
    before = heard;
    server.Resume();
    EXPECT_TRUE(QTest::qWaitFor(allOut, Patience));
    EXPECT_TRUE(QTest::qWaitFor([&] { return heard == before + 1; }, Patience));
    EXPECT_EQ(layer->Fate(first, first + 3)->givenUp, 2u);
    EXPECT_EQ(layer->LastLeft(), first + 1);

    // Killed while it waits: told lost, out.
    lost.clear();
    server.Pause(30000);
    ASSERT_TRUE(sendWhileStopped());
    server.Kill();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !lost.isEmpty(); }, Patience));
    EXPECT_EQ(lost, QList<QByteArray>{note});
    ASSERT_TRUE(last());
    EXPECT_EQ(last()->givenUp, 1u);
    EXPECT_EQ(last()->why, "the MIDI server has gone away");
}

// The output closed while a message waits for a server that does not
// answer: what the close's flush could not send leaves for nothing once the
// server answers again. It is given up and told lost, its fate says why, and
// the destination never hears it. The line that calls it lost is true
// however long the thread that wrote it is kept from going on (a busy
// machine takes its processor there): here it is held after the line until
// the server, answering again, has run its cycles.
TEST_F(ListenedLayer, WhatWaitsForAnOutputClosedMeanwhileIsGivenUp) {
    ASSERT_TRUE(layer->Send(note));
    ASSERT_TRUE(QTest::qWaitFor([&] { return last() && heard == 1; }, Patience));

    server.Pause(30000);
    ASSERT_TRUE(SendUntilOneWaits([&] { return layer->Send(note); }, [&] { return last().has_value(); }))
        << "nothing waits for the stopped server";
    const int before = heard;
    const QString lostLine = QStringLiteral("MIDI output still queued for the destination was lost");
    std::atomic<int> cyclesAfterTheLine{-1};
    const LogLines log("r12.midi", [&](const QString& line) {
        if (!line.contains(lostLine)) return;
        server.Resume();
        const int from = listened;
        const QDeadlineTimer deadline(Patience);
        while (listened < from + 4 && !deadline.hasExpired()) QThread::msleep(1);
        cyclesAfterTheLine = listened - from;
    });
    layer->CloseDestination();
    // The close's flush gives up on the server that does not answer.
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.Lines().join('\n').contains(lostLine); },
                                JackMidiLayer::DisconnectFlushMs + Patience)) << log.Lines().join(" / ").toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return cyclesAfterTheLine >= 0 && last().has_value(); }, Patience));
    EXPECT_GE(cyclesAfterTheLine, 4) << "the server ran no cycles while the thread was held after the line";
    EXPECT_EQ(last()->givenUp, 1u);
    EXPECT_EQ(last()->why, "the MIDI output was closed");
    EXPECT_EQ(lost, QList<QByteArray>{note});
    // Cycles run again, and the listener hears nothing of it.
    const quint64 turns = layer->Turns().value_or(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return layer->Turns().value_or(0) > turns + 4; }, Patience));
    EXPECT_EQ(heard, before);
}

// Starts r12_jack_names on `holder` for `count` clients of the name and waits
// while they open, however slowly a busy machine opens them; empty once it
// holds them all, else how many it held when it stopped or stood still.
std::string holdNames(ChildProcess& holder, const QString& name, int count) {
    if (!holder.Start(QCoreApplication::applicationDirPath() + QStringLiteral("/r12_jack_names"),
                      {name, QString::number(count)}))
        return "r12_jack_names did not start";
    QByteArray said;
    const auto take = [&] { return said += holder.Read(); };
    const bool stopped = WaitOnProgress([&] { return take().contains("HELD ") || !holder.Running(); },
                                        [&] { return take().size(); }, Patience);
    take();
    if (said.endsWith("HELD " + QByteArray::number(count) + '\n')) return {};
    const std::string held = "r12_jack_names held " + std::to_string(said.count("OPENED ")) + " of " +
                             std::to_string(count) + " clients of \"" + name.toStdString() + "\"";
    if (!stopped) return held + " and opened none more for " + std::to_string(Patience) + " ms";
    if (said.contains("HELD ")) return held + ", then the server refused one";
    return held + ", then ended (exit code " + std::to_string(holder.ExitCode()) + ")";
}

// A server that answers and refuses the editor's client (as a busy one does
// now and then, when telling its other clients of the newcomer fails; here
// every name it would give the client is taken, by a hundred clients of that
// name in two other processes, the last name in a process of its own) is
// asked again, a pause apart, before the editor's MIDI counts as not open: a
// name freed as the first refusal is logged is taken at the next try; with
// none freed, it gives up after its tries and says that the server refused,
// in libjack's words, never that there is none.
TEST(JackLayer, AServerThatRefusesTheClientIsAskedAgainBeforeTheEditorGivesUp) {
    if (::access("/dev/snd/seq", R_OK | W_OK) == 0) GTEST_SKIP() << "the editor's MIDI is the ALSA sequencer here";
    const auto ownServer = onOwnServer();
    const QString name = QStringLiteral("r12 refused");
    for (const bool freed : {true, false}) {
        SCOPED_TRACE(freed ? "a name freed after the first refusal" : "no name freed");
        JackServer server;
        ASSERT_TRUE(server.Start()) << server.Log().constData();
        ChildProcess most, last;
        ASSERT_EQ(holdNames(most, name, 99), "");
        ASSERT_EQ(holdNames(last, name, 1), "");
        const QByteArray lastName = name.toUtf8() + "-99:hold";
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.Lists(lastName); }, Patience));
        QStringList refusals;
        bool gone = false;
        const LogLines log({"r12.midi", "default"}, [&](const QString& line) {
            if (!line.contains("refused the client")) return;
            refusals << line;
            if (!freed || refusals.size() != 1) return;
            // Its process ended, and the server has let go of its client.
            last.Signal(SIGTERM);
            const QDeadlineTimer deadline(Patience);
            while (!(gone = last.WaitEnded(0) && !server.Lists(lastName)) && !deadline.hasExpired())
                QThread::msleep(5);
        });
        const std::unique_ptr<MidiLayer> layer = OpenPlatformMidi(name);
        EXPECT_EQ(gone, freed) << "the name was not freed";
        EXPECT_EQ(layer->IsOpen(), freed);
        for (const QString& line : refusals) EXPECT_TRUE(line.contains("JackServerError")) << line.toStdString();
        const QString told = log.Lines().join('\n');
        if (freed) {
            EXPECT_EQ(refusals.size(), 1) << told.toStdString();
        } else {
            EXPECT_EQ(refusals.size(), JackMidiLayer::OpenTries + 1) << "its tries and the platform's line:\n"
                                                                     << told.toStdString();
            EXPECT_TRUE(told.contains("MIDI: the JACK server refused the client")) << told.toStdString();
            EXPECT_FALSE(told.contains("neither the ALSA sequencer nor a JACK server")) << told.toStdString();
        }
        layer->Shutdown();
    }
}

// A layer made while no server ran, asked to open its client when a server
// has come and stopped answering: false at once; once the server answers,
// the client opens and the open notice says so.
TEST(JackLayer, AClientAskedOfAServerThatDoesNotAnswerOpensWhenItDoes) {
    const auto ownServer = onOwnServer();
    JackMidiLayer layer(QStringLiteral("r12 layer"));
    ASSERT_FALSE(layer.IsOpen());
    int told = 0;
    layer.SetOpenNotice([&] { ++told; });
    JackServer server;
    ASSERT_TRUE(server.Start()) << server.Log().constData();
    server.Pause();
    EXPECT_FALSE(layer.Reopen());
    EXPECT_FALSE(layer.Reopen());  // asked once
    EXPECT_TRUE(server.Paused()) << "Reopen returned only once the server answered again";
    EXPECT_EQ(told, 0);
    server.Resume();
    EXPECT_TRUE(QTest::qWaitFor([&] { return told > 0; }, Patience));
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(layer.IsOpen());
    EXPECT_TRUE(layer.Reopen());
}

// The layer's end with its server stopped: it waits a bounded time for its
// client's close, then leaves it to close once the server answers.
TEST(JackLayer, ItsEndWaitsOnlyABoundedTimeForAServerThatDoesNotAnswer) {
    const auto ownServer = onOwnServer();
    JackServer server;
    ASSERT_TRUE(server.Start()) << server.Log().constData();
    auto layer = std::make_unique<JackMidiLayer>(QStringLiteral("r12 layer"));
    ASSERT_TRUE(layer->IsOpen());
    PlainClient watcher("r12 watcher", "in", JackPortIsInput, [](void*) {});
    ASSERT_TRUE(watcher.Open() && watcher.Lists("r12 layer:outport"));
    server.Pause();
    layer.reset();
    EXPECT_TRUE(server.Paused()) << "the layer's end waited for the server";
    server.Resume();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !watcher.Lists("r12 layer:outport"); }, Patience))
        << "the client left behind never closed";
}

// A test sees a server of its own through one client that stays: its checks
// make no client come and go, for one that leaves while another process is
// opening its client can stop the server's graph (tests/common/jack_watch_main.cpp).
TEST(JackServerOfATest, ItsChecksMakeNoClientComeAndGo) {
    const auto ownServer = onOwnServer();
    JackServer server;
    ASSERT_TRUE(server.Start()) << server.Log().constData();
    struct News {
        std::mutex mutex;
        QStringList seen;  // "+name" as a client came, "-name" as it went
    } news;
    jack_client_t* observer = jack_client_open("r12 observer", JackNoStartServer, nullptr);
    ASSERT_TRUE(observer);
    const auto closeObserver = qScopeGuard([observer] { jack_client_close(observer); });
    jack_set_client_registration_callback(
        observer,
        [](const char* name, int came, void* arg) {
            auto* n = static_cast<News*>(arg);
            const std::lock_guard<std::mutex> lock(n->mutex);
            n->seen << (came ? u'+' : u'-') + QString::fromUtf8(name);
        },
        &news);
    ASSERT_EQ(jack_activate(observer), 0);

    EXPECT_TRUE(server.Lists("system:capture_1"));
    EXPECT_FALSE(server.Lists("r12 nobody:in"));
    {
        PlainClient marker("r12 marker", "in", JackPortIsInput, [](void*) {});
        ASSERT_TRUE(marker.Open());
        EXPECT_TRUE(QTest::qWaitFor([&] { return server.Lists("r12 marker:in"); }, Patience));
    }
    // The server tells of clients in the order they came and went: once the
    // marker's going is told, whatever the checks did before is too.
    const auto seen = [&] {
        const std::lock_guard<std::mutex> lock(news.mutex);
        return news.seen;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen().contains(QStringLiteral("-r12 marker")); }, Patience));
    EXPECT_EQ(seen().join(u' ').toStdString(), "+r12 marker -r12 marker");
}

// What the kernel tells of a process after `key` ("PPid:", "Name:"...) in
// /proc/PID/status; empty once it is gone.
QByteArray statusOf(pid_t pid, const QByteArray& key) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return {};
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key)) return line.mid(key.size()).trimmed();
    return {};
}

// A process killed inside libjack while it opens its client can leave the
// lock of libjack's metadata store taken: a database all of the user's JACK
// processes share, so that every later client of every test waits on it.
// The watching client, which opens again and again while its server is not
// up, is therefore asked to end, and ends between two looks, on a server or
// still looking for one.
TEST(JackServerOfATest, ItsWatchingClientAskedToEndLeavesBetweenTwoLooks) {
    struct Case {
        const char* name;
        const char* server;
        bool listed;  // it is on the server and has listed its ports
    };
    const QByteArray runServer = qgetenv("JACK_DEFAULT_SERVER");
    for (const Case c : {Case{"still looking for a server that is not up", "r12-e2e-absent", false},
                         Case{"on the run's server", runServer.constData(), true}}) {
        SCOPED_TRACE(c.name);
        ChildProcess watch;
        ASSERT_TRUE(watch.Start(QCoreApplication::applicationDirPath() + QStringLiteral("/r12_jack_watch"),
                                {QString::fromLatin1(c.server), QStringLiteral("60000")}));
        // Until it holds SIGTERM back to take it between two looks, the
        // signal's default would end it.
        const auto takesTerm = [&] {
            return ((statusOf(watch.Pid(), "SigBlk:").toULongLong(nullptr, 16) >> (SIGTERM - 1)) & 1) != 0;
        };
        QByteArray said;
        const auto ready = [&] { return takesTerm() && (!c.listed || (said += watch.Read()).contains("END\n")); };
        ASSERT_TRUE(QTest::qWaitFor(ready, Patience)) << said.constData();
        ASSERT_TRUE(watch.Signal(SIGTERM));
        ASSERT_TRUE(watch.WaitEnded(Patience));
        EXPECT_EQ(watch.ExitCode(), 3) << "killed by the signal rather than ended of itself";
    }
}

// A busy machine can keep the watching client from its looks for longer
// than the patience while the server starts and runs: the start is waited
// for while the server works, and answers once the client looks again. Here
// the client is held stopped (SIGSTOP) from its first looks, between two of
// them (outside libjack, whose metadata store the server's start takes too),
// for longer than the patience, as a machine that gives it no processor
// holds it.
TEST(JackServerOfATest, ItsStartIsWaitedForWhileTheServerWorksThoughItsWatchingClientIsHeldBack) {
    const QByteArray self = QByteArray::number(::getpid());
    const auto watching = [&]() -> pid_t {
        for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            const pid_t pid = entry.toInt();
            if (pid > 0 && statusOf(pid, "PPid:") == self && statusOf(pid, "Name:") == "r12_jack_watch") return pid;
        }
        return 0;
    };
    // In its pause between two looks, where it waits for a request to end
    // (jack_watch_main.cpp); a stopped process shows the call it was in.
    const auto betweenLooks = [](pid_t pid) {
        QFile call(QStringLiteral("/proc/%1/syscall").arg(pid));
        return call.open(QIODevice::ReadOnly) && call.readAll().split(' ').value(0).toLong() == SYS_rt_sigtimedwait;
    };
    std::atomic<bool> held{false}, letGo{false};
    std::thread holder([&] {
        const QDeadlineTimer deadline(Patience);
        pid_t watch = 0;
        while (!(watch = watching()) && !deadline.hasExpired()) QThread::usleep(200);
        while (watch && !held && !deadline.hasExpired()) {
            if (betweenLooks(watch) && ::kill(watch, SIGSTOP) == 0) {
                while (!statusOf(watch, "State:").startsWith('T') && !deadline.hasExpired()) QThread::usleep(200);
                held = betweenLooks(watch);
                if (!held) ::kill(watch, SIGCONT);
            }
            QThread::usleep(200);
        }
        if (!held) return;
        QThread::msleep(JackServer::Patience + Patient(2000));
        letGo = true;
        ::kill(watch, SIGCONT);
    });
    JackServer server;
    const bool started = server.Start();
    const bool afterTheHold = letGo;
    holder.join();
    ASSERT_TRUE(held) << "the watching client was not held between two looks";
    ASSERT_TRUE(started) << server.Log().constData();
    EXPECT_TRUE(afterTheHold) << "the server answered the watching client before it was held";
}

}  // namespace
