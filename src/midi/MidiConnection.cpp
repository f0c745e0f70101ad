#include "midi/MidiConnection.h"

#include "midi/MidiAccess.h"
#include "midi/MidiClient.h"
#include "midi/MidiLog.h"

#include <utility>

MidiConnection::MidiConnection(Parts parts) : m_parts(std::move(parts)) {
    connect(&m_parts.onLine, &OnLineStatus::shown, this, &MidiConnection::countedOut);
}

std::optional<quint64> MidiConnection::turns() const {
    return m_parts.layer ? m_parts.layer->Turns() : std::nullopt;
}

namespace {
// A turn under way when the system stopped may end after it: more than that
// one since is an answer.
bool tookTurns(quint64 since, quint64 now) { return now > since + 1; }
}  // namespace

bool MidiConnection::turnedSinceProbe() const {
    const std::optional<quint64> now = turns();
    return !now || !m_probeTurns || tookTurns(*m_probeTurns, *now);
}

void MidiConnection::WatchTurns() {
    const std::optional<quint64> now = turns();
    // No turns given, the first look, or a count that went back (a new
    // client's): the watch starts from here.
    if (!now || !m_watchedTurns || *now < *m_watchedTurns) {
        forgetTurns();
        m_watchedTurns = now;
        return;
    }
    if (tookTurns(*m_watchedTurns, *now)) {
        const quint64 stood = *std::exchange(m_watchedTurns, now);
        if (std::exchange(m_turnsStopped, false)) turnsBack(stood);
        return;
    }
    if (m_turnsStopped) return;
    m_turnsStopped = true;
    // The lamp's "ON-LINE", or a test counting, is asked for again once the
    // turns come back.
    m_probeOnTurns = m_parts.onLine.Reachable() || m_parts.onLine.Count().IsRunning();
    qCWarning(lcMidi) << "the MIDI system takes no turns: nothing can leave";
    m_parts.onLine.ShowOffLineNow();
}

void MidiConnection::turnsBack(quint64 stood) {
    qCInfo(lcMidi) << "the MIDI system takes turns again";
    // Ports of the instrument that went are probed by the port watch once
    // they are back. A test that counts tells, unless its probe began while
    // the system stood (it took at most one turn since): its request could
    // not leave, and its answer comes after its count, which may have run
    // out long ago; that probe is made anew, however long the system stood.
    const bool counting = m_parts.onLine.Count().IsRunning();
    const bool heldProbe = m_probeTurns && !tookTurns(*m_probeTurns, stood);
    if (!m_instrumentGone && ((m_probeOnTurns && !counting) || heldProbe)) MidiAccess::Poll();
}

void MidiConnection::forgetTurns() {
    m_watchedTurns.reset();
    m_turnsStopped = m_probeOnTurns = false;
}

void MidiConnection::countedOut() {
    if (m_parts.onLine.IsOnLine() || m_status.text != NotConnectedText() || !m_probeTurns) return;
    if (turnedSinceProbe()) return;
    m_status = {NoAnswerText(), OffLineColor, true, true};
    emit statusLineChanged();
}

bool MidiConnection::MatchesInstrument(const QString& displayName) {
    return displayName.size() >= 10 && displayName.left(10).toLower() == QLatin1String("rodazed 12");
}

void MidiConnection::SearchForIF_Action() {
    MidiState& s = m_parts.state;
    m_searched = {s.MIDIPORT_IN_NAME, s.MIDIPORT_OUT_NAME};
    bool found = false;
    for (qint64 j = 1; j <= s.MIDIPORT_IN_COUNT && j < s.MIDIPORT_IN_NAME.size(); ++j) {
        if (!MatchesInstrument(s.MIDIPORT_IN_NAME[j])) continue;
        s.MIDI_IN_NUMBER = j - 1;
        MidiClient::ConnectInput();
        found = true;
    }
    qint64 out = -1;
    for (qint64 i = 1; i <= s.MIDIPORT_OUT_COUNT && i < s.MIDIPORT_OUT_NAME.size() && out < 0; ++i)
        if (MatchesInstrument(s.MIDIPORT_OUT_NAME[i])) out = i - 1;
    if (out >= 0) {
        s.MIDI_OUT_NUMBER = out;
        MidiClient::ConnectOutput();
    }
    // An open set-up window shows the ports chosen.
    if (found || out >= 0) emit connectionsChanged();
    if (out >= 0) MidiAccess::Poll();
}

void MidiConnection::SearchAgain() {
    // Before the start's search nothing is searched again.
    const auto same = [this](const auto& tables) {
        return tables.first == m_parts.state.MIDIPORT_IN_NAME && tables.second == m_parts.state.MIDIPORT_OUT_NAME;
    };
    if (!m_searched || same(*m_searched)) return;
    SearchForIF_Action();
}

bool MidiConnection::DeviceList_Changed() {
    const std::unique_ptr<MidiLayer>& layer = m_parts.layer;
    if (!layer) return false;
    return layer->Destinations().size() != m_listedDestinations || layer->Sources().size() != m_listedSources;
}

void MidiConnection::TakeDeviceList() {
    m_listedSources = m_parts.state.MIDIPORT_IN_COUNT;
    m_listedDestinations = m_parts.state.MIDIPORT_OUT_COUNT;
}

void MidiConnection::TimerConn_Action() {
    if (m_status.text == NoAnswerText()) {
        if (turnedSinceProbe()) MidiAccess::Poll();
        return;
    }
    if (m_status.text.startsWith(u'N')) {
        m_status.visible = !m_status.visible;
        emit statusLineChanged();
        if (DeviceList_Changed()) {
            if (MidiHooks::SetupWindow* window = m_parts.window()) {
                window->DisplayDevices();
            } else {
                MidiClient::ListDevices();
                TakeDeviceList();
                MidiAccess::Poll();
            }
        }
        return;
    }
    // Without a MIDI system the line keeps saying so in its warning colour.
    if (m_system != System::Unavailable) {
        m_status.rgb = 0xFFFFFF;
        m_status.bold = false;
    }
    m_status.visible = true;
    emit statusLineChanged();
    m_parts.conn.SetMode(ServiceTimer::Off);
}

void MidiConnection::SetMidiSystemOpen(bool open) {
    const System now = open ? System::Open : System::Unavailable;
    if (m_system == now) return;
    m_system = now;
    if (!open && m_setupWindowOpen) {
        m_status = {NoMidiSystemText(), OffLineColor, true, true};
        emit statusLineChanged();
    }
}

void MidiConnection::SetOffLine() {
    m_probeTurns = turns();
    m_status = {m_system != System::Unavailable ? NotConnectedText() : NoMidiSystemText(), OffLineColor, true, true};
    emit statusLineChanged();
    m_parts.conn.SetMode(ServiceTimer::Repeating);
}

void MidiConnection::SetOnLine() { SetOnLine(OnLineText()); }

void MidiConnection::SetOnLine(const QString& text) {
    m_status = {text, 0xFFFFFF, false, true};
    emit statusLineChanged();
    m_parts.conn.SetMode(ServiceTimer::Off);
}

void MidiConnection::SetStatusText(const QString& text) {
    m_status.text = text;
    emit statusLineChanged();
}

void MidiConnection::SetupWindowOpened(const QString& firstText) {
    m_setupWindowOpen = true;
    m_status = m_system != System::Unavailable ? StatusLine{firstText, 0xFFFFFF, false, true}
                                : StatusLine{NoMidiSystemText(), OffLineColor, true, true};
    emit statusLineChanged();
    m_parts.conn.SetMode(ServiceTimer::Repeating);
}

void MidiConnection::SetupWindowClosed() {
    m_setupWindowOpen = false;
    m_parts.conn.SetMode(ServiceTimer::Off);
}

void MidiConnection::SystemGone() {
    m_parts.onLine.ShowOffLineNow();
    forgetTurns();
    if (m_system != System::Gone) {
        m_system = System::Gone;
        m_status = {SystemGoneText(), OffLineColor, true, true};
        emit statusLineChanged();
        qCWarning(lcMidi).noquote() << SystemGoneText();
    }
    m_parts.conn.SetMode(ServiceTimer::Off);
    m_parts.reopen.SetMode(ServiceTimer::Repeating);
    emit instrumentGone();
}

void MidiConnection::InstrumentGone() {
    m_parts.onLine.ShowOffLineNow();
    m_parts.conn.SetMode(ServiceTimer::Off);
    emit instrumentGone();
    if (m_instrumentGone) return;
    m_instrumentGone = true;
    m_status = {InstrumentGoneText(), OffLineColor, true, true};
    emit statusLineChanged();
    qCWarning(lcMidi).noquote() << InstrumentGoneText();
}

void MidiConnection::SystemBack() {
    m_system = System::Open;
    m_instrumentGone = false;
    m_parts.reopen.SetMode(ServiceTimer::Off);
    if (std::exchange(m_noClientTold, false)) emit noClientBox(false);
}

void MidiConnection::TellNoClient() {
    m_noClientTold = true;
    emit noClientBox(true);
}

void MidiConnection::ResetForTests() {
    m_setupWindowOpen = false;
    m_status = StatusLine{};
    m_system = System::Open;
    m_instrumentGone = false;
    m_noClientTold = false;
    m_listedSources = m_listedDestinations = 0;
    m_searched.reset();
    m_probeTurns.reset();
    forgetTurns();
}
