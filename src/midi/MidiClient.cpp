#include "midi/MidiClient.h"

#include <algorithm>
#include <array>
#include <vector>

#include "midi/MIDIIndicator.h"
#include "midi/MidiAccess.h"
#include "midi/MidiLog.h"
#include "midi/MidiService.h"
#include "core/PreferencesFolder.h"

namespace MidiClient {

namespace {
MidiState& st() { return MidiService::instance().State(); }
}  // namespace

Endpoint& currentDest() { return st().currentDest; }
Endpoint& currentSource() { return st().currentSource; }
Endpoint& currentSourceKBD() { return st().currentSourceKBD; }

namespace {

MidiLayer* layerNow() {
    MidiService* service = MidiService::Current();
    return service ? service->Layer() : nullptr;
}

// What tells the three ports apart.
struct Port {
    qint64& number;
    QStringList& names;
    qint64& count;
    Endpoint& current;
    QString& remembered;
    int kind;  // 0 the output, else the input of MidiInput(kind - 1)
};

Port outPort(MidiState& s) {
    return {s.MIDI_OUT_NUMBER, s.MIDIPORT_OUT_NAME, s.MIDIPORT_OUT_COUNT, s.currentDest, s.MIDI_OUT_STRING, 0};
}
Port inPort(MidiState& s) {
    return {s.MIDI_IN_NUMBER, s.MIDIPORT_IN_NAME, s.MIDIPORT_IN_COUNT, s.currentSource, s.MIDI_IN_STRING, 1};
}
Port kbdPort(MidiState& s) {
    return {s.MIDI_KBD_NUMBER, s.MIDIPORT_IN_NAME, s.MIDIPORT_IN_COUNT, s.currentSourceKBD, s.MIDI_KBD_STRING, 2};
}

MidiInput inputOf(const Port& p) { return p.kind == 1 ? MidiInput::Instrument : MidiInput::Keyboard; }

// The endpoint at 0-based index k of a name table.
Endpoint endpointAt(const QStringList& names, qint64 k) {
    Endpoint e{names[k + 1], 0};
    for (qint64 i = 1; i <= k; ++i)
        if (names[i] == e.name) ++e.occurrence;
    return e;
}

// The 0-based index of an endpoint in a name table, or -1.
qint64 indexOf(const QStringList& names, qint64 count, const Endpoint& e) {
    int seen = 0;
    for (qint64 k = 0; k < count && k + 1 < names.size(); ++k)
        if (names[k + 1] == e.name && seen++ == e.occurrence) return k;
    return -1;
}

void deactivate(const Port& p) {
    MidiLayer* layer = layerNow();
    if (!layer) return;
    if (p.kind == 0)
        layer->CloseDestination();
    else
        layer->CloseSource(inputOf(p));
    p.current = Endpoint{};
}

void activate(const Port& p) {
    deactivate(p);
    const qint64 n = p.number;
    if (n < 0) {
        p.current = Endpoint{};
        p.remembered.clear();
        return;
    }
    // A number past the table leaves the port unconnected and the
    // remembered name as it was.
    MidiLayer* layer = layerNow();
    if (!layer || n >= p.count || n + 1 >= p.names.size()) return;
    const Endpoint e = endpointAt(p.names, n);
    const bool ok = p.kind == 0 ? layer->OpenDestination(e.name, e.occurrence)
                                : layer->OpenSource(inputOf(p), e.name, e.occurrence);
    if (!ok) {
        qCWarning(lcMidi) << "cannot connect" << e.name;
        return;
    }
    p.current = e;
    p.remembered = e.name;
}

void fill(QStringList& table, qint64& count, const QStringList& names) {
    count = names.size();
    table = QStringList{QString()} + names;
}

void receive(MidiInput input, const QByteArray& packet) {
    const MidiService::Reception reception(MidiService::Current());
    if (input == MidiInput::Instrument)
        MIDIInPortIn_Read(packet);
    else
        MIDIInPortKbd_Read(packet);
}

// The index of the last endpoint of that name in a table, or -1.
qint64 lastNamed(const QStringList& names, qint64 count, const QString& name) {
    qint64 found = -1;
    for (qint64 k = 0; k < count && k + 1 < names.size(); ++k)
        if (names[k + 1] == name) found = k;
    return found;
}

bool missing(const Port& p) { return p.current.IsNone() && !p.remembered.isEmpty(); }

// The layer in use when it can list and connect ports.
MidiLayer* usableLayer() {
    MidiLayer* layer = layerNow();
    return layer && layer->IsOpen() && !layer->Gone() ? layer : nullptr;
}

// Lists the endpoints and connects those whose display names were
// remembered; of several endpoints with the remembered name the last one is
// taken.
void connectRemembered() {
    ListDevices();
    MidiService::instance().Connection().TakeDeviceList();
    MidiState& s = st();
    for (const Port& p : {inPort(s), outPort(s), kbdPort(s)}) p.number = lastNamed(p.names, p.count, p.remembered);
    if (s.MIDI_OUT_NUMBER >= 0) ConnectOutput();
    if (s.MIDI_IN_NUMBER >= 0) ConnectInput();
    if (s.MIDI_KBD_NUMBER >= 0) ConnectKeyboard();
}

// The MIDI system went away: every port is unconnected (their names stay
// remembered for the reconnection) and the service takes it from there.
void systemGone() {
    MidiState& s = st();
    s.currentDest = s.currentSource = s.currentSourceKBD = Endpoint{};
    s.MIDI_IN_NUMBER = s.MIDI_OUT_NUMBER = s.MIDI_KBD_NUMBER = -1;
    ListDevices();
    if (MidiService* service = MidiService::Current()) service->Connection().SystemGone();
}

// Length of the channel message with this status (status included).
int channelLength(quint8 status) {
    const quint8 kind = status & 0xF0;
    return kind == 0xC0 || kind == 0xD0 ? 2 : 3;
}

// Length of the system message with this status, or 0 for one that is never
// passed on (sysex, its end, the undefined F4 / F5).
int systemLength(quint8 status) {
    switch (status) {
    case 0xF1:
    case 0xF3: return 2;
    case 0xF2: return 3;
    case 0xF6: return 1;
    default: return status >= 0xF8 ? 1 : 0;
    }
}

}  // namespace

MidiLayer* Layer() { return layerNow(); }

namespace {

constexpr int LongestPortName = 1024;

QString rememberedName(const QString& line) {
    const QString n = CleanPortName(line);
    return n.size() > LongestPortName ? QString() : n;
}

}  // namespace

namespace {
PreferencesFolder::MidiPortSettings portSettings(const MidiState& m) {
    return {m.MIDI_IN_NUMBER, m.MIDI_OUT_NUMBER, m.MIDI_KBD_NUMBER, m.MIDI_IN_STRING, m.MIDI_KBD_STRING,
            m.MIDI_OUT_STRING, m.ClockOn,        m.RealTmCnt,       m.VsysexOn,      m.XP_ON};
}
}  // namespace

void ReadPortFile() {
    MidiState& m = st();
    // What the file doesn't hold stays as it is.
    PreferencesFolder::MidiPortSettings s = portSettings(m);
    PreferencesFolder::ReadWrite_MIDI(QStringLiteral("R"), s);
    m.MIDI_IN_NUMBER = s.inNumber;
    m.MIDI_OUT_NUMBER = s.outNumber;
    m.MIDI_KBD_NUMBER = s.kbdNumber;
    m.MIDI_IN_STRING = rememberedName(s.inName);
    m.MIDI_KBD_STRING = rememberedName(s.kbdName);
    m.MIDI_OUT_STRING = rememberedName(s.outName);
    m.ClockOn = s.clockOn;
    m.RealTmCnt = s.realTime;
    m.VsysexOn = s.vsysex;
    m.XP_ON = s.xp;
    m.portFileRead = true;
}

bool WritePortFile(QString* why) {
    PreferencesFolder::MidiPortSettings s = portSettings(st());
    QString reason;
    if (PreferencesFolder::ReadWrite_MIDI(QStringLiteral("W"), s, &reason)) return true;
    // Handed back, the reason is the caller's to tell (the quit logs it).
    if (why)
        *why = reason;
    else
        qCWarning(lcMidi) << "could not write" << PreferencesFolder::MidiPortFile << reason;
    return false;
}

void Start(std::unique_ptr<MidiLayer> midiLayer) {
    MidiService& service = MidiService::instance();
    if (!service.State().portFileRead) ReadPortFile();
    // No NRPN number received yet: a pair completed before controllers 99
    // and 98 names no parameter.
    service.State().PAR_MSB = service.State().PAR_LSB = 255;
    service.TakeLayer(std::move(midiLayer));
    MidiLayer* layer = service.Layer();
    const bool open = layer && layer->IsOpen();
    service.Connection().SetMidiSystemOpen(open);
    if (layer) {
        layer->SetReceiver(receive);
        layer->SetFailureNotice(MessagesLost);
        layer->SetLeftNotice([&service] { service.Sends().Settle(); });
        layer->SetGoneNotice(systemGone);
        layer->SetPortsNotice(PortsChanged);
        layer->SetOpenNotice([] { Reopen(); });
    }

    connectRemembered();

    if (MidiHooks::SetupWindow* window = service.Window()) window->Ensure();
    service.SearchForIF.SetMode(ServiceTimer::Single);
    service.TimerWatch.SetMode(ServiceTimer::Repeating);
    // Without a MIDI system the client is tried again every second, as after
    // one that went away: a JACK server started after the editor is taken
    // up when it comes. The user is told once everything above stands; the
    // box waits for nothing, the tries go on while it is up, and it goes by
    // itself once a client is open (MidiConnection::SystemBack).
    if (layer && !open) service.TimerReopen.SetMode(ServiceTimer::Repeating);
    if (!open) service.Connection().TellNoClient();
}

void MessagesLost(const QString& text, const QList<QByteArray>& lost) {
    MidiService& service = MidiService::instance();
    // The news may come while the MIDI system is heard (a port that went
    // away): what is told of it goes without a box that waits.
    const MidiService::Reception heard(&service);
    if (!lost.isEmpty()) return service.Sends().GivenUp(text);
    // Messages the layer only counted: its words are all there is to tell.
    qCWarning(lcMidi).noquote() << text;
    emit service.userMessage(text);
}

void PortsChanged() {
    MidiService* service = MidiService::Current();
    MidiLayer* layer = usableLayer();
    if (!service || !layer || service->Connection().SystemIsGone()) return;
    ListDevices();
    MidiState& s = service->State();
    std::vector<Port> gone;
    for (const Port& p : {outPort(s), inPort(s), kbdPort(s)}) {
        if (p.current.IsNone()) continue;
        const bool open = p.kind == 0 ? layer->DestinationOpen() : layer->SourceOpen(inputOf(p));
        if (!open || p.number < 0) gone.push_back(p);
    }
    // The lamp and the transfers hear of the instrument's going first.
    if (std::any_of(gone.begin(), gone.end(), [](const Port& p) { return p.kind != 2; }))
        service->Connection().InstrumentGone();
    for (const Port& p : gone) {
        qCWarning(lcMidi) << "the port" << p.current.name << "has gone";
        deactivate(p);
        p.number = -1;
    }
    if (!gone.empty()) emit service->Connection().connectionsChanged();
    ReconnectRemembered(true);
    // No output to the instrument: a device that came may be it, found by
    // name as at start (a first start remembers no port).
    if (s.currentDest.IsNone()) service->Connection().SearchAgain();
}

bool ReconnectRemembered(bool probe) {
    MidiService* service = MidiService::Current();
    if (!service || !usableLayer()) return false;
    MidiState& s = service->State();
    const std::array<Port, 3> ports{outPort(s), inPort(s), kbdPort(s)};
    if (std::none_of(ports.begin(), ports.end(), missing)) return false;
    ListDevices();
    const auto back = [](const Port& p) { return missing(p) && lastNamed(p.names, p.count, p.remembered) >= 0; };
    // The instrument's output and input that are back (the keyboard's is not
    // the instrument).
    const bool outBack = back(ports[0]), inBack = back(ports[1]);
    if (!outBack && !inBack && !back(ports[2])) return false;
    // With the set-up window, its device display connects them (by name),
    // shows them, and probes.
    MidiHooks::SetupWindow* window = probe ? service->WindowIfAny() : nullptr;
    if (window) {
        window->DisplayDevices();
    } else {
        for (const Port& p : ports) {
            if (!back(p)) continue;
            p.number = lastNamed(p.names, p.count, p.remembered);
            activate(p);
            if (p.current.IsNone()) p.number = -1;
        }
        emit service->Connection().connectionsChanged();
    }
    if (!(outBack && !s.currentDest.IsNone()) && !(inBack && !s.currentSource.IsNone())) return false;
    qCInfo(lcMidi) << "the instrument's ports are connected again";
    service->Connection().InstrumentBack();
    if (probe && !window) MidiAccess::Poll();
    return true;
}

void WatchPorts() {
    MidiLayer* layer = usableLayer();
    if (!layer) return;
    layer->WatchPorts();
    ReconnectRemembered(true);
    MidiService::instance().Connection().WatchTurns();
}

bool Reopen() {
    MidiLayer* layer = layerNow();
    if (!layer) return false;
    MidiConnection& connection = MidiService::instance().Connection();
    if (connection.SystemState() == MidiConnection::System::Open && !layer->Gone() && layer->IsOpen()) return true;
    const bool never = connection.SystemState() == MidiConnection::System::Unavailable;
    // A layer that opens aside is false here until its client is open, and
    // then tells the open notice, which comes back here.
    if (!layer->Reopen()) return false;
    qCInfo(lcMidi) << (never ? "the MIDI client is open" : "the MIDI client is open again");
    MidiService::instance().Connection().SystemBack();
    connectRemembered();
    // As at start: the instrument is looked for by name, and probed.
    MidiAccess::Poll();
    MidiService::instance().SearchForIF.SetMode(ServiceTimer::Single);
    return true;
}

bool Stop(QString* why) {
    MidiService* service = MidiService::Current();
    if (!service) return false;
    service->StopTimers();
    bool written = false;
    try {
        written = WritePortFile(why);
    } catch (...) {
        qCWarning(lcMidi) << "the port file could not be written";
    }
    // Nothing received is handed on from here: the inbox stops before the
    // layer goes.
    if (MidiLayer* layer = service->Layer()) {
        layer->SetReceiver({});
        layer->SetGoneNotice({});
        layer->SetFailureNotice({});
        layer->SetLeftNotice({});
        layer->SetPortsNotice({});
    }
    try {
        DisconnectOutput();
        DisconnectInput();
        DisconnectKeyboard();
    } catch (...) {
    }
    service->DropLayer();
    return written;
}

void ListDevices() {
    MidiService* service = MidiService::Current();
    if (!service) return;
    MidiState& s = service->State();
    MidiLayer* layer = service->Layer();
    const QStringList destinations = layer ? layer->Destinations() : QStringList{};
    const QStringList sources = layer ? layer->Sources() : QStringList{};
    fill(s.MIDIPORT_OUT_NAME, s.MIDIPORT_OUT_COUNT, destinations);
    fill(s.MIDIPORT_IN_NAME, s.MIDIPORT_IN_COUNT, sources);
    // A connected port keeps pointing at its own endpoint, wherever the new
    // order puts it.
    for (const Port& p : {outPort(s), inPort(s), kbdPort(s)})
        if (!p.current.IsNone()) p.number = indexOf(p.names, p.count, p.current);
    emit service->portTablesChanged();
}

void ConnectOutput() { activate(outPort(st())); }
void ConnectInput() { activate(inPort(st())); }
void ConnectKeyboard() { activate(kbdPort(st())); }
void DisconnectOutput() { deactivate(outPort(st())); }
void DisconnectInput() { deactivate(inPort(st())); }
void DisconnectKeyboard() { deactivate(kbdPort(st())); }

bool SendToDestination(const QByteArray& message) {
    MidiService* service = MidiService::Current();
    return service && service->Sends().ToDestination(message);
}

void MIDIInPortIn_Read(const QByteArray& packet) { MidiAccess::SysexFilter(packet); }

bool ThruAllowed(const QByteArray& p, bool clockOn) {
    if (p.isEmpty()) return false;
    const quint8 first = static_cast<quint8>(p[0]);
    if (first >= 0xF0) {
        const int length = systemLength(first);
        if (!clockOn || length == 0 || p.size() != length) return false;
        for (int i = 1; i < length; ++i)
            if (static_cast<quint8>(p[i]) >= 0x80) return false;
        return true;
    }
    // One or more whole channel messages, each with its status byte.
    qsizetype i = 0;
    while (i < p.size()) {
        const quint8 status = static_cast<quint8>(p[i]);
        if (status < 0x80 || status >= 0xF0) return false;
        const int length = channelLength(status);
        if (i + length > p.size()) return false;
        for (int k = 1; k < length; ++k)
            if (static_cast<quint8>(p[i + k]) >= 0x80) return false;
        i += length;
    }
    return true;
}

void MIDIInPortKbd_Read(const QByteArray& packet) {
    if (packet.isEmpty()) return;
    const quint8 b = static_cast<quint8>(packet[0]);
    const MidiState& s = st();
    if (!ThruAllowed(packet, s.ClockOn)) return;
    MSBMIDIActionTHRU(packet);
    if (b >= 0xF0) return;  // clock and system messages light no KBD lamp
    const quint8 kind = b & 0xF0;
    if ((kind == 0x80 || kind == 0x90) && s.VPiano_Win && (b & 0x0F) == s.MIDI_CH) {
        const int key = static_cast<quint8>(packet[1]);
        const bool on = kind == 0x90 && packet[2] != 0;  // velocity 0 releases the key
        emit MidiService::instance().keyboardNote(key, on);
    }
    MIDIIndicator::M_INDI().Trigger_KBD();
}

bool MSBMIDIActionTHRU(const QByteArray& packet) {
    if (!SendToDestination(packet)) return false;
    MIDIIndicator::M_INDI().Trigger_OUT();
    return true;
}

}  // namespace MidiClient
