#include "midi/JackMidiLayer.h"

#include <QDeadlineTimer>
#include <QThread>
#include <atomic>
#include <jack/jack.h>
#include <jack/midiport.h>
#include <vector>

#include "midi/JackPortNews.h"
#include "midi/MidiInbox.h"
#include "midi/MidiLog.h"
#include "midi/OutputQueue.h"

namespace {

void quietJack(const char*) {}

// JACK's MIDI port buffer of this period as a sink of the output queue.
struct PortBuffer {
    void* buffer;
    std::size_t MaxEventSize() const noexcept { return jack_midi_max_event_size(buffer); }
    std::uint8_t* Reserve(std::size_t size) noexcept { return jack_midi_event_reserve(buffer, 0, size); }
};

// What an input passes on: the instrument's clock and sensing are not wanted,
// nor the keyboard's system-exclusive messages.
bool wanted(MidiInput input, std::uint8_t status) noexcept {
    if (input == MidiInput::Instrument) return status != 0xF1 && status != 0xF8 && status != 0xFE;
    return status != 0xF0;
}

struct Listed {
    QString display;
    QByteArray full;
};

}  // namespace

struct JackMidiLayer::Impl {
    jack_client_t* client = nullptr;
    QString ownName;  // the client's name as the server knows it
    jack_port_t* out = nullptr;
    std::atomic<jack_port_t*> in[2] = {nullptr, nullptr};
    QByteArray connectedDest;
    QByteArray connectedSource[2];
    std::atomic<bool> virtualPorts{false};
    std::atomic<bool> serverGone{false};
    // The output's connection stands: the process callback sends only then.
    // Cleared on JACK's notification thread as soon as it goes.
    std::atomic<bool> destLive{false};
    // A new connection joins the server's graph only at the start of a cycle:
    // in the cycle running when jack_connect returns, this client's callback
    // may still be to come and would send into nothing. The connections made
    // so far are in the graph once this many of its cycles have completed
    // (two more than when the last was made); until then nothing is sent.
    std::atomic<quint64> inGraphFrom{0};
    std::atomic<bool> portsMoved{false};  // set on the notification thread
    JackPortNews news;

    MidiInbox inbox;
    OutputQueue queue{OutputQueueBytes};
    // The longest event an empty port buffer takes (learnt each period).
    std::atomic<std::size_t> largestEvent{0};
    std::atomic<quint64> dropped{0};  // never fitted: counted on the process thread
    // Process cycles completed: what a cycle took from the queue has left
    // the port once the next cycle began.
    std::atomic<quint64> cycles{0};
    quint64 droppedReported = 0;
    FailureNotice notice;
    PortsNotice portsNotice;
    GoneNotice goneNotice;
    bool goneTold = false;
    QString requestedName;

    // Opens the client with its ports and starts it; false (no client) when
    // no server runs or the client can't be set up.
    bool open() {
        jack_status_t status;
        client = jack_client_open(requestedName.toUtf8().constData(), JackNoStartServer, &status);
        if (!client) return false;
        serverGone.store(false);
        goneTold = false;
        ownName = QString::fromUtf8(jack_get_client_name(client));
        out = jack_port_register(client, "outport", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
        in[0] = jack_port_register(client, "inport", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
        in[1] = nullptr;
        const std::size_t bufferSize = jack_port_type_get_buffer_size(client, JACK_DEFAULT_MIDI_TYPE);
        largestEvent = bufferSize > 64 ? bufferSize - 64 : 0;
        jack_on_shutdown(client, &Impl::shutdown, this);
        if (!out || !in[0].load() || jack_set_process_callback(client, &Impl::process, this) != 0 ||
            jack_set_client_registration_callback(client, &Impl::clientRegistered, this) != 0 ||
            jack_set_port_registration_callback(client, &Impl::portRegistered, this) != 0 ||
            jack_set_port_connect_callback(client, &Impl::portConnected, this) != 0 || jack_activate(client) != 0) {
            qCWarning(lcMidi) << "cannot set up the JACK client";
            jack_client_close(client);
            client = nullptr;
            return false;
        }
        return true;
    }

    // Lets go of a client whose server went away (its threads are gone; the
    // library's side of it is freed), and of what was connected through it.
    void dropDeadClient() {
        if (client) jack_client_close(client);
        client = nullptr;
        in[0] = in[1] = nullptr;
        out = nullptr;
        connectedDest.clear();
        connectedSource[0].clear();
        connectedSource[1].clear();
        inbox.NewConnection(MidiInput::Instrument);
        inbox.NewConnection(MidiInput::Keyboard);
        // What waited to leave was meant for ports that are gone (told as
        // lost when the server went away).
        queue.Reset();
        destLive = false;
        news.Clear();
    }

    // The messages waiting for a destination that is gone are told as lost.
    void tellLost(const char* why) {
        const QList<QByteArray> lost = queue.GiveUp();
        if (lost.isEmpty()) return;
        const QString text =
            QStringLiteral("%1 MIDI message(s) were not sent: %2.").arg(lost.size()).arg(QLatin1String(why));
        qCWarning(lcMidi).noquote() << text;
        if (notice) notice(text, lost);
    }

    // Makes the output's connection to `dest` (by `connect`) before the
    // inputs' from the same client, which are made again after it. Of two
    // connections that close a loop through the instrument (its output
    // comes back into ours), the server reads the later one a cycle late;
    // the instrument must read each message in the cycle it leaves, so that
    // one that left while its port was connected has reached it.
    template <class Connect>
    int beforeInputsFrom(const QByteArray& dest, Connect connect) {
        const QByteArray client = dest.left(dest.indexOf(':') + 1);
        bool again[2] = {false, false};
        for (int k = 0; k < 2; ++k) {
            jack_port_t* port = in[k].load();
            again[k] = port && !client.isEmpty() && connectedSource[k].startsWith(client) &&
                       jack_disconnect(this->client, connectedSource[k].constData(), jack_port_name(port)) == 0;
        }
        const int r = connect();
        for (int k = 0; k < 2; ++k)
            if (again[k]) jack_connect(this->client, connectedSource[k].constData(), jack_port_name(in[k].load()));
        return r;
    }

    // A connection was just made (main thread).
    void connected() { inGraphFrom.store(cycles.load(std::memory_order_acquire) + 2, std::memory_order_release); }
    // Whether the connection of ours from `own` to the port named `other` is
    // gone: the port was told gone or is gone, or the connection is not in
    // the server's graph though it had the time to join it.
    bool connectionGone(jack_port_t* own, const QByteArray& other) const {
        if (news.Gone(other)) return true;
        if (jack_port_connected_to(own, other.constData())) return false;
        return cycles.load(std::memory_order_acquire) >= inGraphFrom.load() ||
               !jack_port_by_name(client, other.constData());
    }

    // Main thread, after the notification thread said the ports moved: a
    // connection whose endpoint is gone is let go, then the notice is told.
    void followPorts() {
        if (!usable()) return;
        if (!connectedDest.isEmpty() && !virtualPorts) {
            if (!connectionGone(out, connectedDest)) {
                // Another connection of the output went, or this one is
                // still joining the graph.
                destLive = true;
            } else {
                qCWarning(lcMidi) << "the MIDI destination" << connectedDest << "has gone";
                connectedDest.clear();
                destLive = false;
                tellLost("the MIDI port they were for has gone");
            }
        }
        for (int k = 0; k < 2; ++k) {
            jack_port_t* port = in[k].load();
            if (connectedSource[k].isEmpty() || !port || !connectionGone(port, connectedSource[k]))
                continue;
            qCWarning(lcMidi) << "the MIDI source" << connectedSource[k] << "has gone";
            connectedSource[k].clear();
            inbox.NewConnection(static_cast<MidiInput>(k));
        }
        if (portsNotice) portsNotice();
    }

    void onEvent() {
        if (serverGone.load()) return serverWentAway();
        if (!portsMoved.exchange(false)) return;
        news.Take();
        followPorts();
    }

    // Main thread, after the shutdown callback: the layer says once that the
    // server went away.
    void serverWentAway() {
        if (!serverGone.load() || goneTold) return;
        goneTold = true;
        tellLost("the MIDI server has gone away");
        connectedDest.clear();
        connectedSource[0].clear();
        connectedSource[1].clear();
        qCWarning(lcMidi) << "the JACK server has gone away";
        if (goneNotice) goneNotice();
    }

    static int process(jack_nframes_t frames, void* arg) noexcept {
        auto* self = static_cast<Impl*>(arg);
        for (int k = 0; k < 2; ++k) {
            jack_port_t* port = self->in[k].load(std::memory_order_acquire);
            if (!port) continue;
            void* buffer = jack_port_get_buffer(port, frames);
            const jack_nframes_t count = jack_midi_get_event_count(buffer);
            for (jack_nframes_t i = 0; i < count; ++i) {
                jack_midi_event_t ev;
                if (jack_midi_event_get(&ev, buffer, i) != 0 || ev.size == 0) continue;
                const auto input = static_cast<MidiInput>(k);
                if (wanted(input, ev.buffer[0])) self->inbox.Post(input, ev.buffer, ev.size);
            }
        }
        void* buffer = jack_port_get_buffer(self->out, frames);
        jack_midi_clear_buffer(buffer);
        self->largestEvent.store(jack_midi_max_event_size(buffer), std::memory_order_relaxed);
        // What the main thread gave up (its destination went) is dropped;
        // the rest leaves only while the output's connection stands in this
        // cycle's graph, which it has had the time to join.
        const bool virtualPorts = self->virtualPorts.load(std::memory_order_relaxed);
        const bool live = virtualPorts || self->destLive.load(std::memory_order_acquire);
        const quint64 done = self->cycles.load(std::memory_order_relaxed);
        bool send = live && done >= self->inGraphFrom.load(std::memory_order_acquire);
        if (send && !virtualPorts && jack_port_connected(self->out) <= 0) {
            // The connection has left the graph: nothing leaves into nothing,
            // and the main thread hears of it now.
            send = false;
            self->destLive.store(false, std::memory_order_release);
            self->moved();
        }
        PortBuffer sink{buffer};
        const PaceResult r = self->queue.Period(sink, send);
        if (r.dropped) self->dropped.fetch_add(static_cast<quint64>(r.dropped), std::memory_order_relaxed);
        self->cycles.fetch_add(1, std::memory_order_release);
        return 0;
    }

    // JACK's notification thread: a client or port came or went, a
    // connection was made or broken. The output stops at once when its
    // connection went; a port's name is kept as it comes or goes (a killed
    // client's ports are told gone long before the server stops listing
    // them); the main thread hears of the rest through the inbox.
    static void clientRegistered(const char*, int, void* arg) noexcept { static_cast<Impl*>(arg)->moved(); }
    static void portRegistered(jack_port_id_t id, int registered, void* arg) noexcept {
        auto* self = static_cast<Impl*>(arg);
        if (jack_port_t* port = self->client ? jack_port_by_id(self->client, id) : nullptr)
            self->news.Post(jack_port_name(port), registered != 0);
        self->moved();
    }
    static void portConnected(jack_port_id_t a, jack_port_id_t b, int connect, void* arg) noexcept {
        auto* self = static_cast<Impl*>(arg);
        if (!connect && self->client &&
            (jack_port_by_id(self->client, a) == self->out || jack_port_by_id(self->client, b) == self->out))
            self->destLive.store(false, std::memory_order_release);
        self->moved();
    }
    void moved() noexcept {
        portsMoved.store(true, std::memory_order_release);
        inbox.PostEvent();
    }

    // JACK's shutdown callback (the server went away): only async-safe work
    // here; the main thread hears of it through the inbox.
    static void shutdown(void* arg) noexcept {
        auto* self = static_cast<Impl*>(arg);
        self->serverGone.store(true);
        self->inbox.PostEvent();
    }

    bool usable() const { return client && !serverGone.load(); }

    std::vector<Listed> list(unsigned long flags) const {
        std::vector<Listed> out;
        if (!usable()) return out;
        const char** names = jack_get_ports(client, nullptr, JACK_DEFAULT_MIDI_TYPE, flags);
        if (!names) return out;
        const QString own = ownName + u':';
        for (const char** n = names; *n; ++n) {
            const QString raw = QString::fromUtf8(*n);
            if (raw.startsWith(own) || news.Gone(QByteArray(*n))) continue;
            const QString display = CleanPortName(raw);
            if (!display.isEmpty()) out.push_back({display, QByteArray(*n)});
        }
        jack_free(names);
        return out;
    }

    static QByteArray find(const std::vector<Listed>& entries, const QString& name, int occurrence) {
        int seen = 0;
        for (const Listed& e : entries)
            if (e.display == name && seen++ == occurrence) return e.full;
        return {};
    }

    // Reports messages the process thread had to drop (main thread).
    void reportDrops() {
        const quint64 n = dropped.load();
        if (n == droppedReported) return;
        const QString text = QStringLiteral("%1 MIDI message(s) too long for the JACK port were not sent.")
                                 .arg(n - droppedReported);
        droppedReported = n;
        qCWarning(lcMidi).noquote() << text;
        if (notice) notice(text, {});  // counted on the process thread, not kept
    }
};

JackMidiLayer::JackMidiLayer(const QString& clientName) : d(std::make_unique<Impl>()) {
    // JACK prints a page of complaints when no server runs; the layer says
    // itself what it found.
    jack_set_error_function(quietJack);
    jack_set_info_function(quietJack);
    d->requestedName = clientName;
    d->inbox.SetEventHandler([impl = d.get()] { impl->onEvent(); });
    d->open();
}

JackMidiLayer::~JackMidiLayer() { Shutdown(); }

bool JackMidiLayer::OpenVirtualPorts() {
    d->virtualPorts = d->usable();
    return d->virtualPorts;
}

bool JackMidiLayer::IsOpen() const { return d->client != nullptr; }

QString JackMidiLayer::ClientName() const { return d->client ? d->ownName : QString(); }

bool JackMidiLayer::Gone() const { return d->client && d->serverGone.load(); }

void JackMidiLayer::SetGoneNotice(GoneNotice notice) { d->goneNotice = std::move(notice); }

void JackMidiLayer::SetPortsNotice(PortsNotice notice) { d->portsNotice = std::move(notice); }

bool JackMidiLayer::Reopen() {
    if (d->usable()) return true;
    d->dropDeadClient();
    if (!d->open()) return false;
    qCInfo(lcMidi) << "JACK client open again as" << d->ownName;
    return true;
}

QString JackMidiLayer::ApiName() const { return d->client ? QStringLiteral("JACK") : QStringLiteral("none"); }

QStringList JackMidiLayer::Sources() {
    QStringList names;
    for (const Listed& e : d->list(JackPortIsOutput)) names << e.display;
    return names;
}

QStringList JackMidiLayer::Destinations() {
    QStringList names;
    for (const Listed& e : d->list(JackPortIsInput)) names << e.display;
    return names;
}

bool JackMidiLayer::OpenSource(MidiInput input, const QString& name, int occurrence) {
    if (!d->usable()) return false;
    CloseSource(input);
    const QByteArray full = Impl::find(d->list(JackPortIsOutput), name, occurrence);
    if (full.isEmpty()) return false;
    const int k = static_cast<int>(input);
    jack_port_t* port = d->in[k].load();
    if (!port) {
        port = jack_port_register(d->client, "kbdport", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
        if (!port) return false;
        d->in[k].store(port, std::memory_order_release);
    }
    const int r = jack_connect(d->client, full.constData(), jack_port_name(port));
    if (r != 0 && r != EEXIST) {
        qCWarning(lcMidi) << "cannot connect" << name;
        return false;
    }
    d->connectedSource[k] = full;
    d->connected();
    return true;
}

void JackMidiLayer::CloseSource(MidiInput input) {
    const int k = static_cast<int>(input);
    d->inbox.NewConnection(input);
    jack_port_t* port = d->in[k].load();
    // A connection already let go (its source gone) asks nothing of the
    // server, which may be busy for seconds closing a killed client.
    if (d->usable() && port && !d->connectedSource[k].isEmpty()) jack_port_disconnect(d->client, port);
    d->connectedSource[k].clear();
}

bool JackMidiLayer::SourceOpen(MidiInput input) const {
    return d->usable() && !d->connectedSource[static_cast<int>(input)].isEmpty();
}

bool JackMidiLayer::OpenDestination(const QString& name, int occurrence) {
    if (!d->usable()) return false;
    CloseDestination();
    const QByteArray full = Impl::find(d->list(JackPortIsInput), name, occurrence);
    if (full.isEmpty()) return false;
    const int r =
        d->beforeInputsFrom(full, [&] { return jack_connect(d->client, jack_port_name(d->out), full.constData()); });
    if (r != 0 && r != EEXIST) {
        qCWarning(lcMidi) << "cannot connect" << name;
        return false;
    }
    d->connectedDest = full;
    d->connected();
    d->destLive = true;
    return true;
}

void JackMidiLayer::CloseDestination() {
    // What was queued for this destination leaves before it is let go
    // (bounded wait).
    if (DestinationOpen() && !Flush(3000)) {
        if (d->queue.Empty())
            qCWarning(lcMidi) << "the JACK server stopped running the editor's cycles: the last MIDI output may not "
                                 "have reached the destination";
        else
            qCWarning(lcMidi) << "MIDI output still queued for the destination was lost";
    }
    d->destLive = false;
    // As for a source: a connection let go asks nothing of the server.
    if (d->usable() && !d->virtualPorts && !d->connectedDest.isEmpty()) jack_port_disconnect(d->client, d->out);
    d->connectedDest.clear();
    // What could not leave is not kept for the next destination.
    d->queue.GiveUp();
}

bool JackMidiLayer::DestinationOpen() const {
    return d->usable() && (d->virtualPorts || !d->connectedDest.isEmpty());
}

bool JackMidiLayer::Send(const QByteArray& message) {
    d->reportDrops();
    if (!DestinationOpen() || message.isEmpty()) return false;
    const auto size = static_cast<std::size_t>(message.size());
    if (size > d->largestEvent.load()) {
        qCWarning(lcMidi) << "refused to send" << size << "bytes: longer than a JACK port buffer takes";
        return false;
    }
    if (!d->queue.Push(message)) {
        qCWarning(lcMidi) << "refused to send" << size << "bytes: the output queue is full";
        return false;
    }
    return true;
}

bool JackMidiLayer::Flush(int ms) {
    const QDeadlineTimer deadline(ms);
    // A destination that has gone takes nothing more.
    while (d->usable() && !d->queue.Empty() && (d->virtualPorts || d->destLive)) {
        if (deadline.hasExpired()) return false;
        QThread::msleep(1);
    }
    // The last messages were taken by a cycle that may still be running:
    // they reach the connected port only when that cycle ends, so wait for
    // two more to complete before the port is let go.
    const quint64 taken = d->cycles.load(std::memory_order_acquire);
    while (d->usable() && d->cycles.load(std::memory_order_acquire) < taken + 2) {
        if (deadline.hasExpired()) return false;
        QThread::msleep(1);
    }
    d->reportDrops();
    return d->queue.Empty() || !d->usable();
}

void JackMidiLayer::SetReceiver(Receiver receiver) { d->inbox.SetReceiver(std::move(receiver)); }

void JackMidiLayer::SetFailureNotice(FailureNotice notice) { d->notice = std::move(notice); }

void JackMidiLayer::Shutdown() noexcept {
    if (!d || !d->client) return;
    try {
        d->virtualPorts = false;
        CloseDestination();
    } catch (...) {
    }
    if (!d->serverGone.load()) jack_deactivate(d->client);
    jack_client_close(d->client);
    d->client = nullptr;
    d->in[0] = d->in[1] = nullptr;
    d->out = nullptr;
    d->connectedDest.clear();
    d->connectedSource[0].clear();
    d->connectedSource[1].clear();
    d->virtualPorts = false;
}

// The inbox wakes the thread it lives in; JACK's threads only post into it.
void JackMidiLayer::MoveToThread(QThread* thread) { d->inbox.moveToThread(thread); }
