#include "midi/JackClient.h"

#include <QDeadlineTimer>
#include <QSet>
#include <QStringList>
#include <QThread>
#include <cerrno>
#include <jack/jack.h>
#include <jack/midiport.h>
#include <pthread.h>
#include <type_traits>

#include "midi/MidiLayer.h"
#include "midi/MidiLog.h"

namespace {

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

std::vector<QByteArray> portNames(jack_client_t* client, unsigned long flags) {
    std::vector<QByteArray> names;
    const char** listed = jack_get_ports(client, nullptr, JACK_DEFAULT_MIDI_TYPE, flags);
    if (!listed) return names;
    for (const char** n = listed; *n; ++n) names.emplace_back(*n);
    jack_free(listed);
    return names;
}

int process(jack_nframes_t frames, void* arg) noexcept {
    auto* shared = static_cast<JackShared*>(arg);
    for (int k = 0; k < 2; ++k) {
        jack_port_t* port = shared->in[k].load(std::memory_order_acquire);
        if (!port) continue;
        void* buffer = jack_port_get_buffer(port, frames);
        const jack_nframes_t count = jack_midi_get_event_count(buffer);
        for (jack_nframes_t i = 0; i < count; ++i) {
            jack_midi_event_t ev;
            if (jack_midi_event_get(&ev, buffer, i) != 0 || ev.size == 0) continue;
            const auto input = static_cast<MidiInput>(k);
            if (wanted(input, ev.buffer[0])) shared->inbox.Post(input, ev.buffer, ev.size);
        }
    }
    jack_port_t* out = shared->out.load(std::memory_order_acquire);
    void* buffer = jack_port_get_buffer(out, frames);
    jack_midi_clear_buffer(buffer);
    shared->largestEvent.store(jack_midi_max_event_size(buffer), std::memory_order_relaxed);
    // What the main thread gave up (its destination went) is dropped; the
    // rest leaves only while the output's connection stands in this cycle's
    // graph, which it has had the time to join.
    const bool virtualPorts = shared->virtualPorts.load(std::memory_order_relaxed);
    const bool live = virtualPorts || shared->destLive.load(std::memory_order_acquire);
    const quint64 done = shared->cycles.load(std::memory_order_relaxed);
    bool send = live && done >= shared->inGraphFrom.load(std::memory_order_acquire);
    if (send && !virtualPorts && jack_port_connected(out) <= 0) {
        // The connection has left the graph: nothing leaves into nothing,
        // and the main thread hears of it now.
        send = false;
        shared->destLive.store(false, std::memory_order_release);
        shared->Moved();
    }
    PortBuffer sink{buffer};
    const PaceResult r = shared->queue.Period(sink, send);
    if (r.dropped) shared->dropped.fetch_add(static_cast<quint64>(r.dropped), std::memory_order_relaxed);
    shared->cycles.fetch_add(1, std::memory_order_release);
    // What waited on them hears at the main thread's next turn.
    if (r.sent) shared->inbox.PostEvent();
    return 0;
}

// JACK's notification thread: a client or port came or went, a connection
// was made or broken. The output stops at once when its connection went; a
// port's name is kept as it comes or goes (a killed client's ports are told
// gone long before the server stops listing them); the main thread hears of
// the rest through the inbox.
void clientRegistered(const char*, int, void* arg) noexcept { static_cast<JackShared*>(arg)->Moved(); }

void portRegistered(jack_port_id_t id, int registered, void* arg) noexcept {
    auto* shared = static_cast<JackShared*>(arg);
    jack_client_t* client = shared->client.load(std::memory_order_acquire);
    if (jack_port_t* port = client ? jack_port_by_id(client, id) : nullptr)
        shared->news.Post(jack_port_name(port), registered != 0);
    shared->Moved();
}

void portConnected(jack_port_id_t a, jack_port_id_t b, int connect, void* arg) noexcept {
    auto* shared = static_cast<JackShared*>(arg);
    jack_client_t* client = shared->client.load(std::memory_order_acquire);
    jack_port_t* out = shared->out.load(std::memory_order_acquire);
    if (!connect && client && out && (jack_port_by_id(client, a) == out || jack_port_by_id(client, b) == out))
        shared->destLive.store(false, std::memory_order_release);
    shared->Moved();
}

// The server went away: only async-safe work here; the main thread hears of
// it through the inbox.
void shutdown(void* arg) noexcept {
    auto* shared = static_cast<JackShared*>(arg);
    shared->serverGone.store(true);
    shared->inbox.PostEvent();
}

// JACK's library ends the threads that run a client's callbacks by
// cancelling them (pthread_cancel) when the client is closed, and lets them
// be cancelled at any instruction. A thread cancelled inside one of the
// callbacks above would unwind through code that may not throw, and the
// process would abort ("terminate called without an active exception"): a
// close after the server went away, while its thread was still telling of
// it, did. So each callback runs with cancellation off; one asked for
// meanwhile takes the thread once the callback is done, from this frame,
// which unwinds back into the library.
template <auto Callback>
struct Uncancelled;
template <class R, class... Args, R (*Callback)(Args...) noexcept>
struct Uncancelled<Callback> {
    static R Run(Args... args) {
        int state = PTHREAD_CANCEL_ENABLE;
        pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, &state);
        if constexpr (std::is_void_v<R>) {
            Callback(args...);
            pthread_setcancelstate(state, nullptr);
        } else {
            const R result = Callback(args...);
            pthread_setcancelstate(state, nullptr);
            return result;
        }
    }
};

// libjack's status of an opening, by the names of its bits.
QString jackStatusText(jack_status_t status) {
    static constexpr struct {
        unsigned bit;
        const char* name;
    } bits[] = {{JackFailure, "JackFailure"},
                {JackInvalidOption, "JackInvalidOption"},
                {JackNameNotUnique, "JackNameNotUnique"},
                {JackServerStarted, "JackServerStarted"},
                {JackServerFailed, "JackServerFailed"},
                {JackServerError, "JackServerError"},
                {JackNoSuchClient, "JackNoSuchClient"},
                {JackLoadFailure, "JackLoadFailure"},
                {JackInitFailure, "JackInitFailure"},
                {JackShmFailure, "JackShmFailure"},
                {JackVersionError, "JackVersionError"},
                {JackBackendError, "JackBackendError"},
                {JackClientZombie, "JackClientZombie"}};
    QStringList names;
    for (const auto& b : bits)
        if (status & b.bit) names << QLatin1String(b.name);
    return QStringLiteral("libjack's status 0x%1: %2")
        .arg(unsigned(status), 0, 16)
        .arg(names.isEmpty() ? QStringLiteral("none") : names.join(QStringLiteral(", ")));
}

// A flush that did not end, told once no cycle can take what is still
// queued: a line that calls lost what may still leave is not true.
void tellUnflushed(bool lost) {
    if (lost)
        qCWarning(lcMidi) << "MIDI output still queued for the destination was lost";
    else
        qCWarning(lcMidi) << "the JACK server stopped running the editor's cycles: the last MIDI output may not "
                             "have reached the destination";
}

}  // namespace

void JackShared::Moved() noexcept {
    portsMoved.store(true, std::memory_order_release);
    inbox.PostEvent();
}

bool JackShared::Flush(int ms) const {
    const QDeadlineTimer deadline(ms);
    // A destination that has gone takes nothing more.
    while (Usable() && !queue.Empty() && (virtualPorts.load() || destLive.load())) {
        if (deadline.hasExpired()) return false;
        QThread::msleep(1);
    }
    // The last messages were taken by a cycle that may still be running:
    // they reach the connected port only when that cycle ends, so wait for
    // two more to complete before the port is let go.
    const quint64 taken = cycles.load(std::memory_order_acquire);
    while (Usable() && cycles.load(std::memory_order_acquire) < taken + 2) {
        if (deadline.hasExpired()) return false;
        QThread::msleep(1);
    }
    return queue.Empty() || !Usable();
}

QList<OutputQueue::Held> JackShared::GiveUpQueued(bool flushed) {
    QList<OutputQueue::Held> lost = queue.GiveUp();
    if (!flushed) tellUnflushed(!lost.isEmpty());
    return lost;
}

bool JackClient::Open() {
    jack_status_t status = jack_status_t(0);
    jack_client_t* client = jack_client_open(m_requestedName.toUtf8().constData(), JackNoStartServer, &status);
    // libjack says JackServerFailed when no server answered at all; every
    // other failure comes from a server that answered.
    m_refused = !client && !(status & JackServerFailed);
    m_failure = client ? QString() : jackStatusText(status);
    if (!client) return false;
    m_shared.serverGone.store(false);
    m_name = QString::fromUtf8(jack_get_client_name(client));
    jack_port_t* out = jack_port_register(client, "outport", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
    jack_port_t* in = jack_port_register(client, "inport", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
    const std::size_t bufferSize = jack_port_type_get_buffer_size(client, JACK_DEFAULT_MIDI_TYPE);
    m_shared.largestEvent.store(bufferSize > 64 ? bufferSize - 64 : 0);
    // Published before any callback of the client can run.
    m_shared.out.store(out, std::memory_order_release);
    m_shared.in[0].store(in, std::memory_order_release);
    m_shared.in[1].store(nullptr, std::memory_order_release);
    m_shared.client.store(client, std::memory_order_release);
    jack_on_shutdown(client, &Uncancelled<shutdown>::Run, &m_shared);
    if (!out || !in || jack_set_process_callback(client, &Uncancelled<process>::Run, &m_shared) != 0 ||
        jack_set_client_registration_callback(client, &Uncancelled<clientRegistered>::Run, &m_shared) != 0 ||
        jack_set_port_registration_callback(client, &Uncancelled<portRegistered>::Run, &m_shared) != 0 ||
        jack_set_port_connect_callback(client, &Uncancelled<portConnected>::Run, &m_shared) != 0 ||
        jack_activate(client) != 0) {
        qCWarning(lcMidi) << "cannot set up the JACK client";
        jack_client_close(client);
        forget();
        m_refused = true;
        m_failure = QStringLiteral("its ports could not be registered or it could not be activated");
        return false;
    }
    return true;
}

bool JackClient::OpenTrying(int tries, int pauseMs) {
    for (int tried = 1;; ++tried) {
        if (Open()) return true;
        if (!m_refused) return false;
        qCWarning(lcMidi).noquote() << "the JACK server refused the client (" + m_failure + "), try" << tried << "of"
                                    << tries;
        if (tried >= tries) return false;
        QThread::msleep(static_cast<unsigned long>(pauseMs));
    }
}

void JackClient::forget() {
    m_shared.client.store(nullptr, std::memory_order_release);
    m_shared.out.store(nullptr, std::memory_order_release);
    m_shared.in[0].store(nullptr, std::memory_order_release);
    m_shared.in[1].store(nullptr, std::memory_order_release);
    m_shared.destLive.store(false);
    m_dest.clear();
    m_destTicket = 0;
    for (int k = 0; k < 2; ++k) {
        m_source[k].clear();
        m_sourceTicket[k] = 0;
        m_shared.inbox.NewConnection(static_cast<MidiInput>(k));
    }
}

void JackClient::DropDead() {
    if (jack_client_t* client = m_shared.client.load()) jack_client_close(client);
    forget();
    m_shared.news.Clear();
}

void JackClient::Close(int flushMs) {
    jack_client_t* client = m_shared.client.load();
    if (!client) return;
    // What the simulated instrument still had queued does not hold up its end.
    m_shared.virtualPorts.store(false);
    const bool flushed = StopOutput(flushMs);
    DisconnectDestination();
    if (!m_shared.serverGone.load()) jack_deactivate(client);
    // No cycle runs any more: what is still queued never leaves.
    if (!flushed) tellUnflushed(!m_shared.queue.Empty());
    jack_client_close(client);
    forget();
}

void JackClient::connected() {
    m_shared.inGraphFrom.store(m_shared.cycles.load(std::memory_order_acquire) + 2, std::memory_order_release);
}

// The output's connection is made before the inputs' from the same client,
// which are made again after it. Of two connections that close a loop
// through the instrument (its output comes back into ours), the server reads
// the later one a cycle late; the instrument must read each message in the
// cycle it leaves, so that one that left while its port was connected has
// reached it.
bool JackClient::ConnectDestination(const QByteArray& full, quint64 ticket) {
    jack_client_t* client = m_shared.client.load();
    jack_port_t* out = m_shared.out.load();
    if (!m_shared.Usable() || !out) return false;
    const QByteArray peer = JackPortNews::ClientOf(full);
    bool again[2] = {false, false};
    for (int k = 0; k < 2; ++k) {
        jack_port_t* port = m_shared.in[k].load();
        again[k] = port && !peer.isEmpty() && m_source[k].startsWith(peer) &&
                   jack_disconnect(client, m_source[k].constData(), jack_port_name(port)) == 0;
    }
    const int r = jack_connect(client, jack_port_name(out), full.constData());
    for (int k = 0; k < 2; ++k)
        if (again[k]) jack_connect(client, m_source[k].constData(), jack_port_name(m_shared.in[k].load()));
    if (r != 0 && r != EEXIST) {
        qCWarning(lcMidi) << "cannot connect" << full;
        return false;
    }
    m_dest = full;
    m_destTicket = ticket;
    connected();
    return true;
}

bool JackClient::StopOutput(int flushMs) {
    const bool flushed = (!m_shared.virtualPorts.load() && m_dest.isEmpty()) || m_shared.Flush(flushMs);
    // No cycle that begins from here sends; one under way may still take
    // what is queued, so what is lost is known only once it is given up.
    m_shared.destLive.store(false);
    return flushed;
}

void JackClient::DisconnectDestination() {
    // A connection already let go asks nothing of the server, which may be
    // busy for seconds closing a killed client.
    if (m_shared.Usable() && !m_shared.virtualPorts.load() && !m_dest.isEmpty())
        jack_port_disconnect(m_shared.client.load(), m_shared.out.load());
    m_dest.clear();
    m_destTicket = 0;
}

bool JackClient::ConnectSource(int input, const QByteArray& full, quint64 ticket) {
    jack_client_t* client = m_shared.client.load();
    if (!m_shared.Usable()) return false;
    jack_port_t* port = m_shared.in[input].load();
    if (!port) {
        port = jack_port_register(client, "kbdport", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
        if (!port) return false;
        m_shared.in[input].store(port, std::memory_order_release);
    }
    const int r = jack_connect(client, full.constData(), jack_port_name(port));
    if (r != 0 && r != EEXIST) {
        qCWarning(lcMidi) << "cannot connect" << full;
        return false;
    }
    m_source[input] = full;
    m_sourceTicket[input] = ticket;
    connected();
    return true;
}

void JackClient::DisconnectSource(int input) {
    jack_port_t* port = m_shared.in[input].load();
    if (m_shared.Usable() && port && !m_source[input].isEmpty())
        jack_port_disconnect(m_shared.client.load(), port);
    m_source[input].clear();
    m_sourceTicket[input] = 0;
    // What the source sent until it was disconnected is not handed on.
    m_shared.inbox.NewConnection(static_cast<MidiInput>(input));
}

// Whether the connection of ours from `own` to the port named `other` is
// gone: the port was told gone or is gone, or the connection is not in the
// server's graph though it had the time to join it.
bool JackClient::connectionGone(jack_port_t* own, const QByteArray& other) const {
    if (m_shared.news.Gone(other)) return true;
    if (jack_port_connected_to(own, other.constData())) return false;
    return m_shared.cycles.load(std::memory_order_acquire) >= m_shared.inGraphFrom.load() ||
           !jack_port_by_name(m_shared.client.load(), other.constData());
}

std::vector<JackEndpoint> JackClient::list(const std::vector<QByteArray>& names,
                                           const QSet<QByteArray>& dying) const {
    std::vector<JackEndpoint> listed;
    const QByteArray own = m_name.toUtf8() + ':';
    for (const QByteArray& n : names) {
        if (n.startsWith(own) || dying.contains(JackPortNews::ClientOf(n))) continue;
        const QString display = CleanPortName(QString::fromUtf8(n));
        if (!display.isEmpty()) listed.push_back({display, n});
    }
    return listed;
}

JackView JackClient::Look() {
    JackView view;
    view.came = m_shared.news.Take();
    if (!m_shared.Usable()) return view;
    jack_client_t* client = m_shared.client.load();
    const std::vector<QByteArray> outputs = portNames(client, JackPortIsOutput);
    const std::vector<QByteArray> inputs = portNames(client, JackPortIsInput);
    // None of a dying client's ports is offered, lest its other port, not
    // told gone yet, be connected into the server's hold.
    std::vector<QByteArray> all = outputs;
    all.insert(all.end(), inputs.begin(), inputs.end());
    const QSet<QByteArray> dying = m_shared.news.DyingClients(all);
    view.sources = list(outputs, dying);
    view.destinations = list(inputs, dying);
    jack_port_t* out = m_shared.out.load();
    if (!m_dest.isEmpty() && !m_shared.virtualPorts.load()) {
        if (!connectionGone(out, m_dest)) {
            view.destStands = m_destTicket;
        } else {
            qCWarning(lcMidi) << "the MIDI destination" << m_dest << "has gone";
            view.destLost = m_destTicket;
            m_dest.clear();
            m_destTicket = 0;
        }
    }
    for (int k = 0; k < 2; ++k) {
        jack_port_t* port = m_shared.in[k].load();
        if (m_source[k].isEmpty() || !port || !connectionGone(port, m_source[k])) continue;
        qCWarning(lcMidi) << "the MIDI source" << m_source[k] << "has gone";
        view.sourceLost[k] = m_sourceTicket[k];
        m_source[k].clear();
        m_sourceTicket[k] = 0;
    }
    return view;
}
