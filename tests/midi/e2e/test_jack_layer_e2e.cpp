// The JACK layer against plain JACK clients on a running server: what is sent
// at once after the output was connected reaches the destination, also when
// the connection is made in the middle of a server cycle in which the
// layer's own cycle is still to come (the instrument found again and probed
// at once must hear the probe).
#include <gtest/gtest.h>

#include <QTest>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>
#include <jack/jack.h>
#include <jack/midiport.h>
#include <unistd.h>
#include <vector>

#include "midi/JackMidiLayer.h"

namespace {

constexpr int Patience = 5000;  // ms for anything that crosses the server
constexpr useconds_t HeldCycleUs = 200000;

// A JACK client of the test's own with one MIDI port; `cycle` runs in each
// of its cycles with the port's buffer.
class PlainClient {
public:
    PlainClient(const char* name, const char* port, unsigned long flags, std::function<void(void*)> cycle)
        : m_cycle(std::move(cycle)) {
        m_client = jack_client_open(name, JackNoStartServer, nullptr);
        if (!m_client) return;
        m_port = jack_port_register(m_client, port, JACK_DEFAULT_MIDI_TYPE, flags, 0);
        jack_set_process_callback(m_client, &PlainClient::process, this);
        if (!m_port || jack_activate(m_client) != 0) close();
    }
    ~PlainClient() { close(); }
    bool Open() const { return m_client != nullptr; }
    QString PortName() const { return QString::fromUtf8(jack_port_name(m_port)); }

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
    std::atomic<bool> play{false};
    PlainClient player("r12 player", "out", JackPortIsOutput, [&](void* buffer) {
        jack_midi_clear_buffer(buffer);
        if (!play.exchange(false)) return;
        const jack_midi_data_t note[] = {0x90, 0x3C, 0x64};
        jack_midi_event_write(buffer, 0, note, sizeof note);
    });
    ASSERT_TRUE(player.Open());
    // The player's port shows through the server's notice, told on the
    // thread that holds the layer.
    bool portsTold = false;
    layer->SetPortsNotice([&] { portsTold = QThread::currentThread() == main || portsTold; });
    std::vector<QThread*> heardOn;
    layer->SetReceiver([&](MidiInput, const QByteArray&) { heardOn.push_back(QThread::currentThread()); });
    ASSERT_TRUE(layer->OpenSource(MidiInput::Instrument, player.PortName()));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        play = true;
        return !heardOn.empty();
    }, Patience));
    EXPECT_EQ(heardOn.front(), main);
    EXPECT_TRUE(QTest::qWaitFor([&] { return portsTold; }, Patience));
}

}  // namespace
