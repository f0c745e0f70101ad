#include "midi/RtMidiLayer.h"

#include <QDebug>
#include <QMetaObject>
#include <QObject>
#include <QRegularExpression>
#include <RtMidi.h>
#include <atomic>
#include <vector>

#ifdef R12_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif
#ifdef R12_HAVE_JACK
#include <jack/jack.h>
#endif

namespace {

const char* const OutPortName = "outport";
const char* const InPortName = "inport";

#ifdef R12_HAVE_ALSA
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}
bool alsaOpens() {
    snd_lib_error_set_handler(quietAlsa);
    snd_seq_t* seq = nullptr;
    const bool ok = snd_seq_open(&seq, "default", SND_SEQ_OPEN_DUPLEX, 0) == 0;
    if (ok) snd_seq_close(seq);
    snd_lib_error_set_handler(nullptr);
    return ok;
}
#else
bool alsaOpens() { return false; }
#endif

#ifdef R12_HAVE_JACK
void quietJack(const char*) {}
bool jackRuns(const QString& clientName) {
    // JACK prints a page of complaints when no server runs; the layer says
    // itself what it found.
    jack_set_error_function(quietJack);
    jack_set_info_function(quietJack);
    jack_status_t status;
    jack_client_t* c = jack_client_open(clientName.toUtf8().constData(), JackNoStartServer, &status);
    if (!c) return false;
    jack_client_close(c);
    return true;
}
#else
bool jackRuns(const QString&) { return false; }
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

}  // namespace

struct RtMidiLayer::Impl {
    // One per input: what the RtMidi callback needs, owned here so that it
    // outlives the RtMidiIn that calls it.
    struct Feed {
        Impl* owner = nullptr;
        MidiInput input = MidiInput::Instrument;
        std::atomic<quint64> generation{0};
    };

    QString clientName;
    RtMidi::Api api = RtMidi::UNSPECIFIED;
    bool open = false;
    bool virtualPorts = false;
    bool sendFailed = false;
    Receiver receiver;

    // Receives the posted messages on the creating thread. Declared before
    // the RtMidi objects so that it is destroyed after them.
    QObject mailbox;
    Feed feeds[2];
    std::unique_ptr<RtMidiIn> in[2];
    std::unique_ptr<RtMidiOut> out;

    static void onMessage(double, std::vector<unsigned char>* message, void* user) {
        auto* feed = static_cast<Feed*>(user);
        if (!message || message->empty()) return;
        const QByteArray bytes(reinterpret_cast<const char*>(message->data()),
                               static_cast<qsizetype>(message->size()));
        const quint64 generation = feed->generation.load();
        Impl* owner = feed->owner;
        const MidiInput input = feed->input;
        QMetaObject::invokeMethod(
            &owner->mailbox, [owner, input, generation, bytes] { owner->deliver(input, generation, bytes); },
            Qt::QueuedConnection);
    }

    static void onError(RtMidiError::Type type, const std::string& text, void* user) {
        auto* self = static_cast<Impl*>(user);
        if (type == RtMidiError::DEBUG_WARNING) return;
        // Marks the operation under way (open, send) as failed.
        self->sendFailed = true;
        qWarning().noquote() << "MIDI:" << QString::fromStdString(text).trimmed();
    }

    void deliver(MidiInput input, quint64 generation, const QByteArray& bytes) {
        // A message of a connection closed since it was posted is dropped.
        if (generation != feeds[static_cast<int>(input)].generation.load()) return;
        if (receiver) receiver(input, bytes);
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
};

QString RtMidiLayer::DisplayName(const QString& raw, const QString& api) {
    QString name = raw;
    if (api == QLatin1String("ALSA")) {
        static const QRegularExpression alsaSuffix(QStringLiteral(" \\d+:\\d+$"));
        name.remove(alsaSuffix);
    } else if (api == QLatin1String("WinMM")) {
        static const QRegularExpression numberSuffix(QStringLiteral(" \\d+$"));
        name.remove(numberSuffix);
    }
    return CleanPortName(name);
}

bool RtMidiLayer::IsOwnPort(const QString& displayName, const QString& clientName) {
    const int colon = displayName.indexOf(u':');
    if (colon < 0) return false;
    const QString client = displayName.left(colon);
    if (client == clientName) return true;
    static const QRegularExpression renamed(QStringLiteral("^-\\d+$"));
    return client.startsWith(clientName) && renamed.match(client.mid(clientName.size())).hasMatch();
}

RtMidiLayer::RtMidiLayer(const QString& clientName, Api api) : d(std::make_unique<Impl>()) {
    d->clientName = clientName;
    for (int k = 0; k < 2; ++k) {
        d->feeds[k].owner = d.get();
        d->feeds[k].input = static_cast<MidiInput>(k);
    }
#if defined(__linux__)
    RtMidi::Api chosen = RtMidi::UNSPECIFIED;
    if (api != Api::Jack && alsaOpens())
        chosen = RtMidi::LINUX_ALSA;
    else if (api != Api::Alsa && jackRuns(clientName))
        chosen = RtMidi::UNIX_JACK;
    if (chosen == RtMidi::UNSPECIFIED) {
        qWarning().noquote() << "MIDI: neither the ALSA sequencer nor a JACK server can be opened";
        return;
    }
#else
    Q_UNUSED(api);
    const RtMidi::Api chosen = RtMidi::UNSPECIFIED;
#endif
    const std::string name = clientName.toStdString();
    try {
        d->out = std::make_unique<RtMidiOut>(chosen, name);
        d->out->setErrorCallback(&Impl::onError, d.get());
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
        d->open = true;
    } catch (const std::exception& e) {
        qWarning().noquote() << "MIDI: cannot create the client:" << e.what();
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
    return true;
}

void RtMidiLayer::CloseSource(MidiInput input) {
    if (!d->open) return;
    const int k = static_cast<int>(input);
    ++d->feeds[k].generation;
    try {
        if (d->in[k]->isPortOpen()) d->in[k]->closePort();
    } catch (const std::exception& e) {
        qWarning().noquote() << "MIDI: closing an input:" << e.what();
    }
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
    try {
        d->out->openPort(static_cast<unsigned>(index), OutPortName);
    } catch (const std::exception& e) {
        qWarning().noquote() << "MIDI: cannot open" << name << ":" << e.what();
    }
    if (d->sendFailed || !d->out->isPortOpen()) {
        CloseDestination();
        return false;
    }
    return true;
}

void RtMidiLayer::CloseDestination() {
    if (!d->open) return;
    try {
        if (d->out->isPortOpen()) d->out->closePort();
    } catch (const std::exception& e) {
        qWarning().noquote() << "MIDI: closing the output:" << e.what();
    }
    d->virtualPorts = false;
}

bool RtMidiLayer::DestinationOpen() const { return d->open && (d->virtualPorts || d->out->isPortOpen()); }

bool RtMidiLayer::Send(const QByteArray& message) {
    if (!DestinationOpen() || message.isEmpty()) return false;
    d->sendFailed = false;
    try {
        d->out->sendMessage(reinterpret_cast<const unsigned char*>(message.constData()),
                            static_cast<size_t>(message.size()));
    } catch (const std::exception& e) {
        qWarning().noquote() << "MIDI: send failed:" << e.what();
        return false;
    }
    return !d->sendFailed;
}

void RtMidiLayer::SetReceiver(Receiver receiver) { d->receiver = std::move(receiver); }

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
