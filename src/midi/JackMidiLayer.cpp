#include "midi/JackMidiLayer.h"

#include <QList>
#include <QSet>
#include <deque>
#include <functional>
#include <jack/jack.h>
#include <mutex>
#include <utility>

#include "midi/JackClient.h"
#include "midi/MidiLog.h"
#include "midi/SendLedger.h"
#include "midi/ServerRequests.h"

namespace {

void quietJack(const char*) {}

// A connection the main thread asked for, known by its ticket (0: none).
struct Asked {
    QByteArray full;
    quint64 ticket = 0;
    bool made = false;  // the server made it (the output's: what waits for it may leave)
    bool None() const { return ticket == 0; }
};

QByteArray find(const std::vector<JackEndpoint>& entries, const QString& name, int occurrence) {
    int seen = 0;
    for (const JackEndpoint& e : entries)
        if (e.display == name && seen++ == occurrence) return e.full;
    return {};
}

QStringList displayNames(const std::vector<JackEndpoint>& entries) {
    QStringList names;
    for (const JackEndpoint& e : entries) names << e.display;
    return names;
}

bool sameEndpoints(const std::vector<JackEndpoint>& a, const std::vector<JackEndpoint>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const JackEndpoint& x, const JackEndpoint& y) { return x.full == y.full; });
}

}  // namespace

struct JackMidiLayer::Impl {
    explicit Impl(const QString& clientName) : client(shared, clientName) {}

    // What the request thread and JACK's threads use: left with the request
    // thread when the server keeps it past the layer's end.
    JackShared shared;
    JackClient client;
    std::unique_ptr<ServerRequests> requests;  // started once the first opening is done
    QString openFailure;                       // why the first opening found no client
    bool openRefused = false;

    // --- the main thread --------------------------------------------------------
    bool open = false;     // a client is open (its server may have gone since)
    bool opening = false;  // Reopen asked for one
    bool ended = false;    // Shutdown asked for the close
    bool goneTold = false;
    QString name;
    std::vector<JackEndpoint> sources, destinations;  // as the last look listed them
    Asked dest, source[2];
    quint64 lastTicket = 0;
    // Sent before the destination's connection was made: it joins the queue
    // then.
    QList<OutputQueue::Held> waiting;
    std::size_t waitingBytes = 0;
    // What became of every message Send took: what a process cycle took from
    // the queue left (the queue names the last one), what was given up is
    // written down as it is.
    SendLedger ledger;
    // Endpoints that refused a connection since the port lists last changed
    // or the server last told of them (a client's ports are listed before
    // it is active, and refuse connections until it is).
    QSet<QByteArray> refused;
    std::atomic<bool> lookWaiting{false};
    quint64 droppedReported = 0;
    FailureNotice notice;
    LeftNotice leftNotice;
    PortsNotice portsNotice;
    GoneNotice goneNotice;
    OpenNotice openNotice;
    // Cleared when the layer goes: a result whose notice deleted the layer
    // runs no further.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);

    // What the request thread hands back, run on the main thread in order.
    std::mutex resultsMutex;
    std::deque<std::function<void()>> results;

    // --- the request thread -------------------------------------------------------
    void post(std::function<void()> result) {
        {
            const std::lock_guard<std::mutex> lock(resultsMutex);
            results.push_back(std::move(result));
        }
        shared.inbox.PostEvent();
    }
    void ask(std::function<void()> request) { requests->Ask(std::move(request)); }

    // --- the main thread --------------------------------------------------------
    bool usable() const { return open && !shared.serverGone.load(); }

    void onEvent() {
        std::deque<std::function<void()>> done;
        {
            const std::lock_guard<std::mutex> lock(resultsMutex);
            done.swap(results);
        }
        const std::shared_ptr<bool> living = alive;
        for (std::function<void()>& result : done) {
            result();
            if (!*living) return;
        }
        // A cycle that sent wakes this thread too.
        if (countLeft() && leftNotice) {
            leftNotice();
            if (!*living) return;
        }
        if (shared.serverGone.load()) return serverWentAway();
        if (shared.portsMoved.exchange(false)) askLook();
    }

    void askLook() {
        if (!usable() || lookWaiting.exchange(true)) return;
        ask([this] {
            lookWaiting = false;
            JackView view = client.Look();
            post([this, view = std::move(view)] { take(view); });
        });
    }

    // What the request thread saw: the port lists, the connections let go.
    void take(const JackView& view) {
        if (!usable()) return;
        if (!sameEndpoints(view.sources, sources) || !sameEndpoints(view.destinations, destinations)) refused.clear();
        for (const QByteArray& port : view.came) refused.remove(port);
        sources = view.sources;
        destinations = view.destinations;
        if (!dest.None() && view.destLost == dest.ticket) {
            dest = {};
            shared.destLive = false;
            tellLost(QStringLiteral("the MIDI port has gone"));
        } else if (dest.made && view.destStands == dest.ticket) {
            // Another connection of the output went, or this one is still
            // joining the graph.
            shared.destLive = true;
        }
        for (int k = 0; k < 2; ++k) {
            if (source[k].None() || view.sourceLost[k] != source[k].ticket) continue;
            source[k] = {};
            shared.inbox.NewConnection(static_cast<MidiInput>(k));
        }
        if (portsNotice) portsNotice();
    }

    // What the process cycles took from the queue has left.
    bool countLeft() { return ledger.Left(shared.queue.LastOut()); }

    // What waits to leave (of it, what `which` names) is given up and told
    // as lost; with `abandon` (no cycle ends any more: the server went) all
    // of it, what a cycle was sending too.
    void tellLost(const QString& why, const QList<TakenSpan>& which = {EveryMessage}, bool abandon = false) {
        QList<OutputQueue::Held> crowded;
        QList<OutputQueue::Held> lost = abandon ? shared.queue.Abandon() : shared.queue.GiveUp(which, crowded);
        QList<OutputQueue::Held> still;
        waitingBytes = 0;
        for (const OutputQueue::Held& h : std::exchange(waiting, {})) {
            if (abandon || SpansHold(which, h.number)) {
                lost << h;
                continue;
            }
            still << h;
            waitingBytes += std::size_t(h.bytes.size()) + SpscRing::HeaderSize;
        }
        waiting = still;
        giveUp(lost, why);
        giveUp(crowded, QStringLiteral("the output queue is full"));
    }

    // Messages given up, in order, written down and told as lost (the
    // notice's receiver logs it).
    void giveUp(const QList<OutputQueue::Held>& lost, const QString& why) {
        if (lost.isEmpty()) return;
        countLeft();
        QList<quint64> numbers;
        QList<QByteArray> messages;
        for (const OutputQueue::Held& h : lost) {
            numbers << h.number;
            messages << h.bytes;
        }
        ledger.GiveUp(numbers, why);
        if (notice) notice(NotSentText(lost.size(), why), messages);
    }

    void destinationConnected(quint64 ticket, bool made) {
        if (dest.ticket != ticket) return;  // let go or asked again meanwhile
        if (!made) {
            refused.insert(dest.full);
            dest = {};
            tellLost(QStringLiteral("the MIDI port refused the connection"));
            if (portsNotice) portsNotice();
            return;
        }
        dest.made = true;
        // What was queued for a destination before it has been given up
        // (its disconnection came back first): the output may send again.
        shared.destLive = true;
        // What waited joins the queue in order; what does not fit is given
        // up.
        waitingBytes = 0;
        giveUp(shared.queue.Join(std::exchange(waiting, {})), QStringLiteral("the output queue is full"));
    }

    void sourceConnected(int k, quint64 ticket, bool made) {
        if (source[k].ticket != ticket || made) return;
        refused.insert(source[k].full);
        source[k] = {};
        shared.inbox.NewConnection(static_cast<MidiInput>(k));
        if (portsNotice) portsNotice();
    }

    // The layer says once that the server went away, whichever comes first:
    // the news of its shutdown, or a Reopen asked before that news was
    // handled.
    void serverWentAway() {
        if (!open || goneTold) return;
        goneTold = true;
        tellLost(QStringLiteral("the MIDI server has gone away"), {EveryMessage}, true);
        dest = {};
        source[0] = source[1] = {};
        qCWarning(lcMidi) << "the JACK server has gone away";
        if (goneNotice) goneNotice();
    }

    void opened(bool made, const QString& clientName, const JackView& view) {
        opening = false;
        if (!made || ended) return;
        open = true;
        goneTold = false;
        name = clientName;
        sources = view.sources;
        destinations = view.destinations;
        qCInfo(lcMidi) << "JACK client open as" << name;
        if (openNotice) openNotice();
    }

    // Reports messages the process thread had to drop.
    void reportDrops() {
        const quint64 n = shared.dropped.load();
        if (n == droppedReported) return;
        const QString text = QStringLiteral("%1 MIDI message(s) too long for the JACK port were not sent.")
                                 .arg(n - droppedReported);
        droppedReported = n;
        if (notice) notice(text, {});  // counted on the process thread, not kept
    }
};

JackMidiLayer::JackMidiLayer(const QString& clientName) : d(std::make_unique<Impl>(clientName)) {
    // JACK prints a page of complaints when no server runs; the layer says
    // itself what it found.
    jack_set_error_function(quietJack);
    jack_set_info_function(quietJack);
    d->shared.inbox.SetEventHandler([impl = d.get()] { impl->onEvent(); });
    if (d->client.OpenTrying(OpenTries, RefusedPauseMs)) {
        const JackView view = d->client.Look();
        d->open = true;
        d->name = d->client.Name();
        d->sources = view.sources;
        d->destinations = view.destinations;
    }
    d->openFailure = d->client.Failure();
    d->openRefused = d->client.Refused();
    d->requests = std::make_unique<ServerRequests>();
}

JackMidiLayer::~JackMidiLayer() {
    Shutdown();
    *d->alive = false;
    d->shared.inbox.SetEventHandler({});
    d->shared.inbox.SetReceiver({});
    if (d->requests->WaitDone(CloseWaitMs)) return;
    // The server does not answer: the close goes on without the layer, and
    // what it uses stays with it.
    qCWarning(lcMidi) << "the JACK server does not answer: its client is left to close by itself";
    d->requests->LeaveBehind();
    (void)d.release();
}

bool JackMidiLayer::OpenVirtualPorts() {
    d->shared.virtualPorts = d->usable();
    return d->shared.virtualPorts;
}

bool JackMidiLayer::IsOpen() const { return d->open; }

QString JackMidiLayer::OpenFailure() const { return d->openFailure; }

bool JackMidiLayer::OpenRefused() const { return d->openRefused; }

QString JackMidiLayer::ClientName() const { return d->open ? d->name : QString(); }

QString JackMidiLayer::ApiName() const { return d->open ? QStringLiteral("JACK") : QStringLiteral("none"); }

bool JackMidiLayer::Gone() const { return d->open && d->shared.serverGone.load(); }

std::optional<quint64> JackMidiLayer::Turns() const {
    if (!d->usable()) return std::nullopt;
    return d->shared.cycles.load(std::memory_order_acquire);
}

void JackMidiLayer::SetGoneNotice(GoneNotice notice) { d->goneNotice = std::move(notice); }

void JackMidiLayer::SetPortsNotice(PortsNotice notice) { d->portsNotice = std::move(notice); }

void JackMidiLayer::SetOpenNotice(OpenNotice notice) { d->openNotice = std::move(notice); }

void JackMidiLayer::SetReceiver(Receiver receiver) { d->shared.inbox.SetReceiver(std::move(receiver)); }

void JackMidiLayer::SetFailureNotice(FailureNotice notice) { d->notice = std::move(notice); }

bool JackMidiLayer::Reopen() {
    if (d->usable()) return true;
    if (d->opening || d->ended) return false;
    // The server's end is told (what waited to leave with it) before the
    // old client goes, also when its news has not been handled yet.
    const std::shared_ptr<bool> living = d->alive;
    d->serverWentAway();
    if (!*living) return false;
    // What went with the old client: its connections, the lists.
    d->open = false;
    d->dest = {};
    d->source[0] = d->source[1] = {};
    d->shared.queue.Reset();
    d->sources.clear();
    d->destinations.clear();
    d->refused.clear();
    d->opening = true;
    Impl* impl = d.get();
    impl->ask([impl] {
        impl->client.DropDead();
        const bool made = impl->client.Open();
        JackView view;
        if (made) view = impl->client.Look();
        impl->post([impl, made, clientName = impl->client.Name(), view = std::move(view)] {
            impl->opened(made, clientName, view);
        });
    });
    return false;
}

QStringList JackMidiLayer::Sources() { return d->usable() ? displayNames(d->sources) : QStringList{}; }

QStringList JackMidiLayer::Destinations() { return d->usable() ? displayNames(d->destinations) : QStringList{}; }

bool JackMidiLayer::OpenSource(MidiInput input, const QString& name, int occurrence) {
    if (!d->usable()) return false;
    CloseSource(input);
    const QByteArray full = find(d->sources, name, occurrence);
    if (full.isEmpty() || d->refused.contains(full)) return false;
    const int k = static_cast<int>(input);
    const quint64 ticket = ++d->lastTicket;
    d->source[k] = {full, ticket, false};
    Impl* impl = d.get();
    impl->ask([impl, k, full, ticket] {
        const bool made = impl->client.ConnectSource(k, full, ticket);
        impl->post([impl, k, ticket, made] { impl->sourceConnected(k, ticket, made); });
    });
    return true;
}

void JackMidiLayer::CloseSource(MidiInput input) {
    const int k = static_cast<int>(input);
    d->shared.inbox.NewConnection(input);
    if (d->source[k].None()) return;
    d->source[k] = {};
    Impl* impl = d.get();
    impl->ask([impl, k] { impl->client.DisconnectSource(k); });
}

bool JackMidiLayer::SourceOpen(MidiInput input) const {
    return d->usable() && !d->source[static_cast<int>(input)].None();
}

bool JackMidiLayer::OpenDestination(const QString& name, int occurrence) {
    if (!d->usable()) return false;
    CloseDestination();
    const QByteArray full = find(d->destinations, name, occurrence);
    if (full.isEmpty() || d->refused.contains(full)) return false;
    const quint64 ticket = ++d->lastTicket;
    d->dest = {full, ticket, false};
    Impl* impl = d.get();
    impl->ask([impl, full, ticket] {
        const bool made = impl->client.ConnectDestination(full, ticket);
        impl->post([impl, ticket, made] { impl->destinationConnected(ticket, made); });
    });
    return true;
}

void JackMidiLayer::CloseDestination() {
    if (d->dest.None()) return;
    d->dest = {};
    const QString why = QStringLiteral("the MIDI output was closed");
    // What waited for the connection never leaves for it.
    d->giveUp(std::exchange(d->waiting, {}), why);
    d->waitingBytes = 0;
    // What was queued for it leaves first (bounded wait); what no cycle took
    // then is given up (not kept for the next destination) and only that is
    // told lost, before the server, which may not answer, disconnects it.
    Impl* impl = d.get();
    impl->ask([impl, why] {
        const bool flushed = impl->client.StopOutput(DisconnectFlushMs);
        impl->post([impl, why, flushed] { impl->giveUp(impl->shared.GiveUpQueued(flushed), why); });
        impl->client.DisconnectDestination();
    });
}

bool JackMidiLayer::DestinationOpen() const {
    return d->usable() && (d->shared.virtualPorts.load() || !d->dest.None());
}

bool JackMidiLayer::Send(const QByteArray& message) {
    d->reportDrops();
    if (!DestinationOpen() || message.isEmpty()) return false;
    const auto size = static_cast<std::size_t>(message.size());
    if (size > d->shared.largestEvent.load()) {
        qCWarning(lcMidi) << "refused to send" << size << "bytes: longer than a JACK port buffer takes";
        return false;
    }
    bool kept = false;
    const quint64 number = d->ledger.Next();
    if (d->shared.virtualPorts.load() || d->dest.made) {
        kept = d->shared.queue.Push(message, number);
    } else if (d->waitingBytes + size + SpscRing::HeaderSize <= JackShared::OutputQueueBytes) {
        d->waiting << OutputQueue::Held{number, message};
        d->waitingBytes += size + SpscRing::HeaderSize;
        kept = true;
    }
    if (kept) {
        d->ledger.Take();
        return true;
    }
    qCWarning(lcMidi) << "refused to send" << size << "bytes: the output queue is full";
    return false;
}

quint64 JackMidiLayer::TakenCount() const { return d->ledger.Taken(); }

quint64 JackMidiLayer::LastLeft() const {
    d->countLeft();
    return d->ledger.LastLeft();
}

std::optional<SendOutcome> JackMidiLayer::Fate(quint64 first, quint64 end) const {
    d->countLeft();
    return d->ledger.Fate(first, end);
}

void JackMidiLayer::SetLeftNotice(LeftNotice notice) { d->leftNotice = std::move(notice); }

void JackMidiLayer::GiveUpWaiting(const QString& why, const QList<TakenSpan>& which) { d->tellLost(why, which); }

bool JackMidiLayer::Flush(int ms) {
    const bool flushed = d->shared.Flush(ms);
    d->reportDrops();
    return flushed;
}

bool JackMidiLayer::WaitDone(int ms) { return d->requests->WaitDone(ms); }

void JackMidiLayer::Shutdown() noexcept {
    if (!d || d->ended) return;
    d->ended = true;
    d->open = false;
    d->dest = {};
    d->source[0] = d->source[1] = {};
    try {
        // What waited for a connection never leaves (what is queued has
        // the close's flush).
        d->giveUp(std::exchange(d->waiting, {}), QStringLiteral("the MIDI output was closed"));
    } catch (...) {
    }
    d->waitingBytes = 0;
    d->sources.clear();
    d->destinations.clear();
    Impl* impl = d.get();
    try {
        impl->ask([impl] { impl->client.Close(CloseFlushMs); });
    } catch (...) {
    }
}

// The inbox wakes the thread it lives in; JACK's threads and the request
// thread only post into it.
void JackMidiLayer::MoveToThread(QThread* thread) { d->shared.inbox.moveToThread(thread); }
