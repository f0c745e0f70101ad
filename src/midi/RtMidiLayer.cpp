#include "midi/RtMidiLayer.h"

#include <QDebug>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QObject>
#include <QRegularExpression>
#include <QTimer>
#include <RtMidi.h>
#include <utility>
#include <vector>

#include "midi/MidiInbox.h"
#include "midi/MidiLog.h"
#include "midi/RetryingOutput.h"

#ifdef R12_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

namespace {

const char* const OutPortName = "outport";
const char* const InPortName = "inport";

#ifdef R12_HAVE_ALSA
// ALSA prints its own complaints when the sequencer can't be opened; the
// layer says itself what it found.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}
struct QuietAlsa {
    QuietAlsa() { snd_lib_error_set_handler(quietAlsa); }
    ~QuietAlsa() { snd_lib_error_set_handler(nullptr); }
};
#else
struct QuietAlsa {};
#endif

QString apiText(RtMidi::Api api) {
    switch (api) {
    case RtMidi::LINUX_ALSA: return QStringLiteral("ALSA");
    case RtMidi::UNIX_JACK: return QStringLiteral("JACK");
    case RtMidi::MACOSX_CORE: return QStringLiteral("CoreMIDI");
    case RtMidi::WINDOWS_MM: return QStringLiteral("WinMM");
    default: return QStringLiteral("none");
    }
}

RtMidi::Api platformApi(RtMidiLayer::Api api) {
    if (api == RtMidiLayer::Api::Jack) return RtMidi::UNIX_JACK;
#if defined(__linux__)
    return RtMidi::LINUX_ALSA;
#else
    return RtMidi::UNSPECIFIED;
#endif
}

// RtMidi's JACK output keeps what it is given in a ring buffer of 16 KiB
// that each process cycle empties into the port, a message with its length
// (an int) before it; a longer message is dropped without a word.
constexpr qsizetype JackLongestMessage = 16384 - 1 - qsizetype(sizeof(int));
// Its output client has no input: the server runs it at the start of each
// cycle, whose graph holds the connections made before the cycle began. On a
// busy machine that turn can come late, after a connection was made and a
// message sent meanwhile, which then goes nowhere: what is sent that soon
// after the output was connected waits this long, a few periods of any server
// (2048 frames at 48 kHz take 43 ms).
constexpr int JackConnectionSettlesMs = 100;

}  // namespace

struct RtMidiLayer::Impl {
    // One per input: what the RtMidi callback needs, owned here so that it
    // outlives the RtMidiIn that calls it.
    struct Feed {
        MidiInbox* inbox = nullptr;
        MidiInput input = MidiInput::Instrument;
    };

    QString clientName;
    RtMidi::Api api = RtMidi::UNSPECIFIED;
    bool open = false;
    bool virtualPorts = false;
    bool sendFailed = false;

    // Declared before the RtMidi objects so that they are destroyed after
    // them.
    MidiInbox inbox;
    Feed feeds[2];
    std::unique_ptr<RtMidiIn> in[2];
    std::unique_ptr<RtMidiOut> out;

    // What the output sends, and what the platform refused for now.
    RetryingOutput output{[this](const QByteArray& message) { return tryOut(message); }};
    // What runs later on the layer's thread (a look at the ports).
    QObject context;
    PortsNotice portsNotice;

    // The endpoints connected now, by display name and occurrence (none:
    // an empty name), and the port lists as last seen.
    struct Held {
        QString name;
        int occurrence = 0;
    };
    Held dest, source[2];
    QStringList seen;
    // When the destination was last found listed (a burst of dumps looks
    // every few milliseconds, not for each dump).
    QElapsedTimer destSeen;

    // RtMidi's input thread: no allocation, no lock, nothing thrown.
    static void onMessage(double, std::vector<unsigned char>* message, void* user) noexcept {
        auto* feed = static_cast<Feed*>(user);
        if (!message || message->empty()) return;
        feed->inbox->Post(feed->input, message->data(), message->size());
    }

    static void onError(RtMidiError::Type type, const std::string& text, void* user) {
        auto* self = static_cast<Impl*>(user);
        if (type == RtMidiError::DEBUG_WARNING) return;
        // Marks the operation under way (open, send) as failed.
        self->sendFailed = true;
        qWarning().noquote() << "MIDI:" << QString::fromStdString(text).trimmed();
    }
    // The output's complaints: a platform that refuses for now complains at
    // every try of what waits (every few milliseconds, until it takes it or
    // the sender gives it up): the first of a run of refusals is logged, the
    // rest only once the output took a message again.
    static void onOutputError(RtMidiError::Type type, const std::string& text, void* user) {
        auto* self = static_cast<Impl*>(user);
        if (type == RtMidiError::DEBUG_WARNING) return;
        self->sendFailed = true;
        if (std::exchange(self->outputComplained, true)) return;
        qWarning().noquote() << "MIDI:" << QString::fromStdString(text).trimmed();
    }
    bool outputComplained = false;

    // Until then the output refuses what is sent (RtMidi's JACK back end).
    QDeadlineTimer connectionSettles;

    // One attempt at the platform; true when it took the whole message.
    bool tryOut(const QByteArray& message) {
        if (!connectionSettles.hasExpired()) return false;
        sendFailed = false;
        try {
            out->sendMessage(reinterpret_cast<const unsigned char*>(message.constData()),
                             static_cast<size_t>(message.size()));
        } catch (const std::exception& e) {
            if (!std::exchange(outputComplained, true)) qWarning().noquote() << "MIDI: send failed:" << e.what();
            return false;
        }
        if (!sendFailed) outputComplained = false;
        return !sendFailed;
    }

    struct Entry {
        QString name;
        unsigned index;
    };
    // The ports RtMidi lists through one of our objects, by display name,
    // our own ports left out.
    template <typename Port>
    std::vector<Entry> list(Port& port) {
        std::vector<Entry> out;
        try {
            const unsigned n = port.getPortCount();
            for (unsigned i = 0; i < n; ++i) {
                const QString name = DisplayName(QString::fromStdString(port.getPortName(i)), apiText(api));
                if (name.isEmpty() || IsOwnPort(name, clientName)) continue;
                out.push_back({name, i});
            }
        } catch (const std::exception& e) {
            qWarning().noquote() << "MIDI: cannot list ports:" << e.what();
        }
        return out;
    }

    static int find(const std::vector<Entry>& entries, const QString& name, int occurrence) {
        int seen = 0;
        for (const Entry& e : entries)
            if (e.name == name && seen++ == occurrence) return static_cast<int>(e.index);
        return -1;
    }

    bool destinationListed() {
        constexpr qint64 LookAgainMs = 5;
        if (dest.name.isEmpty() || (destSeen.isValid() && destSeen.elapsed() < LookAgainMs)) return true;
        if (find(list(*out), dest.name, dest.occurrence) < 0) return false;
        destSeen.start();
        return true;
    }
};

QString RtMidiLayer::DisplayName(const QString& raw, const QString& api) {
    QString name = raw;
    if (api == QLatin1String("ALSA")) {
        const QRegularExpression alsaSuffix(QStringLiteral(" \\d+:\\d+$"));
        name.remove(alsaSuffix);
    } else if (api == QLatin1String("WinMM")) {
        const QRegularExpression numberSuffix(QStringLiteral(" \\d+$"));
        name.remove(numberSuffix);
    }
    return CleanPortName(name);
}

bool RtMidiLayer::IsOwnPort(const QString& displayName, const QString& clientName) {
    const int colon = displayName.indexOf(u':');
    if (colon < 0) return false;
    const QString client = displayName.left(colon);
    if (client == clientName) return true;
    const QRegularExpression renamed(QStringLiteral("^-\\d+$"));
    return client.startsWith(clientName) && renamed.match(client.mid(clientName.size())).hasMatch();
}

RtMidiLayer::RtMidiLayer(const QString& clientName, Api api) : d(std::make_unique<Impl>()) {
    d->clientName = clientName;
    for (int k = 0; k < 2; ++k) {
        d->feeds[k].inbox = &d->inbox;
        d->feeds[k].input = static_cast<MidiInput>(k);
    }
    const RtMidi::Api chosen = platformApi(api);
    const std::string name = clientName.toStdString();
    try {
        const QuietAlsa quiet;
        d->out = std::make_unique<RtMidiOut>(chosen, name);
        d->out->setErrorCallback(&Impl::onOutputError, d.get());
        for (int k = 0; k < 2; ++k) {
            d->in[k] = std::make_unique<RtMidiIn>(chosen, name);
            d->in[k]->setErrorCallback(&Impl::onError, d.get());
            d->in[k]->setCallback(&Impl::onMessage, &d->feeds[k]);
        }
        // The instrument's dumps are sysex; its clock and sensing are not
        // wanted. The keyboard's sysex never goes anywhere; its clock may be
        // passed on.
        d->in[0]->ignoreTypes(false, true, true);
        d->in[1]->ignoreTypes(true, false, false);
        d->api = d->out->getCurrentApi();
        // RtMidi's JACK back end makes its objects without a server and
        // says so only as a warning: a look at the ports asks for the
        // client again, through the error callback. The input looks: the
        // output makes a new buffer at each such try and frees only the last.
        d->sendFailed = false;
        if (d->api == RtMidi::UNIX_JACK) d->in[0]->getPortCount();
        d->open = !d->sendFailed;
    } catch (const std::exception& e) {
        qCWarning(lcMidi) << "no" << apiText(chosen) << "MIDI:" << e.what();
        for (auto& i : d->in) i.reset();
        d->out.reset();
        d->open = false;
    }
}

RtMidiLayer::~RtMidiLayer() { Shutdown(); }

bool RtMidiLayer::OpenVirtualPorts(const QString& portName) {
    if (!d->open) return false;
    const std::string name = portName.toStdString();
    d->sendFailed = false;
    try {
        d->in[0]->openVirtualPort(name);
        d->out->openVirtualPort(name);
    } catch (const std::exception& e) {
        qWarning().noquote() << "MIDI: cannot open virtual ports:" << e.what();
        return false;
    }
    d->virtualPorts = !d->sendFailed;
    return d->virtualPorts;
}

bool RtMidiLayer::IsOpen() const { return d->open; }

QString RtMidiLayer::ApiName() const { return d->open ? apiText(d->api) : QStringLiteral("none"); }

QStringList RtMidiLayer::Sources() {
    QStringList names;
    if (!d->open) return names;
    for (const auto& e : d->list(*d->in[0])) names << e.name;
    return names;
}

QStringList RtMidiLayer::Destinations() {
    QStringList names;
    if (!d->open) return names;
    for (const auto& e : d->list(*d->out)) names << e.name;
    return names;
}

bool RtMidiLayer::OpenSource(MidiInput input, const QString& name, int occurrence) {
    if (!d->open) return false;
    CloseSource(input);
    RtMidiIn& port = *d->in[static_cast<int>(input)];
    const int index = Impl::find(d->list(port), name, occurrence);
    if (index < 0) return false;
    d->sendFailed = false;
    try {
        port.openPort(static_cast<unsigned>(index), InPortName);
    } catch (const std::exception& e) {
        qWarning().noquote() << "MIDI: cannot open" << name << ":" << e.what();
    }
    if (d->sendFailed || !port.isPortOpen()) {
        CloseSource(input);
        return false;
    }
    d->source[static_cast<int>(input)] = {name, occurrence};
    return true;
}

void RtMidiLayer::CloseSource(MidiInput input) {
    if (!d->open) return;
    const int k = static_cast<int>(input);
    d->inbox.NewConnection(input);
    try {
        if (d->in[k]->isPortOpen()) d->in[k]->closePort();
    } catch (const std::exception& e) {
        qWarning().noquote() << "MIDI: closing an input:" << e.what();
    }
    d->source[k] = {};
}

bool RtMidiLayer::SourceOpen(MidiInput input) const {
    return d->open && d->in[static_cast<int>(input)]->isPortOpen();
}

bool RtMidiLayer::OpenDestination(const QString& name, int occurrence) {
    if (!d->open) return false;
    CloseDestination();
    const int index = Impl::find(d->list(*d->out), name, occurrence);
    if (index < 0) return false;
    d->sendFailed = false;
    d->outputComplained = false;
    try {
        d->out->openPort(static_cast<unsigned>(index), OutPortName);
    } catch (const std::exception& e) {
        qWarning().noquote() << "MIDI: cannot open" << name << ":" << e.what();
    }
    if (d->sendFailed || !d->out->isPortOpen()) {
        CloseDestination();
        return false;
    }
    d->dest = {name, occurrence};
    d->destSeen.invalidate();
    if (d->api == RtMidi::UNIX_JACK) d->connectionSettles.setRemainingTime(JackConnectionSettlesMs);
    return true;
}

void RtMidiLayer::CloseDestination() {
    if (!d->open) return;
    // What waits for this destination never leaves for it: given up at
    // once, and told.
    d->output.Close();
    try {
        if (d->out->isPortOpen()) d->out->closePort();
    } catch (const std::exception& e) {
        qWarning().noquote() << "MIDI: closing the output:" << e.what();
    }
    d->virtualPorts = false;
    d->dest = {};
}

bool RtMidiLayer::DestinationOpen() const { return d->open && (d->virtualPorts || d->out->isPortOpen()); }

bool RtMidiLayer::Send(const QByteArray& message) {
    if (!DestinationOpen() || message.isEmpty()) return false;
    // A dump would be dropped without a word by a destination that has
    // gone: it leaves only while the destination is listed (the watch then
    // lets the connection go at once).
    if (quint8(message[0]) == 0xF0 && !d->virtualPorts && !d->destinationListed()) {
        QTimer::singleShot(0, &d->context, [this] { WatchPorts(); });
        return false;
    }
    if (d->api == RtMidi::UNIX_JACK && message.size() > JackLongestMessage) {
        qCWarning(lcMidi) << "refused to send" << message.size() << "bytes: longer than RtMidi's JACK output takes";
        return false;
    }
    return d->output.Send(message);
}

quint64 RtMidiLayer::TakenCount() const { return d->output.Taken(); }

quint64 RtMidiLayer::LastLeft() const { return d->output.LastLeft(); }

std::optional<SendOutcome> RtMidiLayer::Fate(quint64 first, quint64 end) const { return d->output.Fate(first, end); }

void RtMidiLayer::SetLeftNotice(LeftNotice notice) { d->output.SetLeftNotice(std::move(notice)); }

void RtMidiLayer::GiveUpWaiting(const QString& why, const QList<TakenSpan>& which) { d->output.GiveUp(why, which); }

void RtMidiLayer::SetReceiver(Receiver receiver) { d->inbox.SetReceiver(std::move(receiver)); }

void RtMidiLayer::SetFailureNotice(FailureNotice notice) { d->output.SetFailureNotice(std::move(notice)); }

void RtMidiLayer::SetPortsNotice(PortsNotice notice) { d->portsNotice = std::move(notice); }

void RtMidiLayer::WatchPorts() {
    if (!d->open) return;
    QStringList now;
    const std::vector<Impl::Entry> sources = d->list(*d->in[0]), destinations = d->list(*d->out);
    for (const auto& e : sources) now << e.name;
    now << QString();  // between the sources and the destinations
    for (const auto& e : destinations) now << e.name;
    bool moved = now != std::exchange(d->seen, now);
    const Impl::Held& dest = d->dest;
    if (!d->virtualPorts && !dest.name.isEmpty() && Impl::find(destinations, dest.name, dest.occurrence) < 0) {
        qCWarning(lcMidi) << "the MIDI destination" << dest.name << "has gone";
        d->output.GiveUp(QStringLiteral("the MIDI port has gone"));
        CloseDestination();
        moved = true;
    }
    for (int k = 0; k < 2; ++k) {
        const Impl::Held& source = d->source[k];
        if (source.name.isEmpty() || Impl::find(sources, source.name, source.occurrence) >= 0) continue;
        qCWarning(lcMidi) << "the MIDI source" << source.name << "has gone";
        CloseSource(static_cast<MidiInput>(k));
        moved = true;
    }
    if (moved && d->portsNotice) d->portsNotice();
}

void RtMidiLayer::Shutdown() noexcept {
    if (!d || !d->open) return;
    try {
        for (int k = 0; k < 2; ++k) CloseSource(static_cast<MidiInput>(k));
        CloseDestination();
    } catch (...) {
    }
    try {
        for (auto& i : d->in) i.reset();
        d->out.reset();
    } catch (...) {
    }
    d->open = false;
}

// The inbox wakes the thread it lives in, and the retry of refused messages
// runs there; RtMidi's threads only post into the inbox.
void RtMidiLayer::MoveToThread(QThread* thread) {
    d->inbox.moveToThread(thread);
    d->output.MoveToThread(thread);
    d->context.moveToThread(thread);
}
