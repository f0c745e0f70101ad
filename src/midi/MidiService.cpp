#include "midi/MidiService.h"

#include "midi/CC_Slider_Module.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_OSX_Module.h"
#include "midi/MidiLog.h"
#include "core/Seams.h"

namespace {
// The one anchor of the MIDI layer's facades: the service the root attached.
MidiService* g_service = nullptr;
}  // namespace

void MidiService::Attach(MidiService* service) { g_service = service; }

MidiService* MidiService::Current() { return g_service; }

MidiService& MidiService::instance() {
    if (!g_service) qFatal("the MIDI service was used before the editor's services were created");
    return *g_service;
}

MidiService::MidiService()
    : TimerNote(10, [this] { TimerNote_Action(); }),
      PArMIDITimer(10, [this] { PArMIDITimer_Action(); }),
      SliderCCITimer(10, [this] { SliderCCITimer_Action(); }),
      SearchForIF(1000, [this] { SearchForIF_Action(); }),
      TimerConn(500, [this] { TimerConn_Action(); }),
      TimerReopen(1000, [] { MIDI_OSX_Module::Reopen_MIDI_OSX(); }),
      TimerWatch(500, [] { MIDI_OSX_Module::WatchPorts(); }) {
    connect(&m_onLine, &OnLineStatus::shown, this, &MidiService::onLineStatusShown);
}

MidiService::~MidiService() {
    StopTimers();
    DropLayer();
    if (g_service == this) g_service = nullptr;
}

void MidiService::TakeLayer(std::unique_ptr<MidiLayer> layer) {
    DropLayer();
    m_layer = std::move(layer);
}

void MidiService::DropLayer() noexcept {
    if (!m_layer) return;
    try {
        m_layer->SetReceiver({});
        m_layer->SetGoneNotice({});
        m_layer->SetFailureNotice({});
        m_layer->SetPortsNotice({});
    } catch (...) {
    }
    m_layer->Shutdown();
    try {
        m_layer.reset();
    } catch (...) {
    }
}

MidiHooks::KeyState* MidiService::Keys() const { return Seams::Use(m_keys, "key state"); }
MidiHooks::ComputerPiano* MidiService::Piano() const { return Seams::Use(m_piano, "computer-keyboard piano"); }
MidiHooks::SetupWindow* MidiService::Window() const { return Seams::Use(m_setupWindow, "MIDI Setup window"); }
MidiHooks::SliderPanel* MidiService::Sliders() const { return Seams::Use(m_sliderPanel, "touch-slider panel"); }

void MidiService::TimerNote_Action() {
    bool held = false;
    MidiHooks::KeyState* keys = Keys();
    for (int code = 'b'; code <= 'z'; ++code) {
        if (keys && keys->KeyDown(code))
            held = true;
        else if (m_state.notes[code] == 1)
            if (MidiHooks::ComputerPiano* piano = Piano()) piano->PlayNoteOff(code);
    }
    if (!held) TimerNote.SetMode(ServiceTimer::Off);
}

void MidiService::PArMIDITimer_Action() {
    NrpnQueue& PRMC = m_state.PRMC;
    const qint64 work = m_state.PAR_ON;
    m_state.PAR_ON = 0;
    PArMIDITimer.SetMode(ServiceTimer::Off);
    if (work == 1) {
        QList<QPair<qint64, qint64>> pairs;
        pairs.reserve(PRMC.Count());
        while (PRMC.Count() > 0) {
            pairs.append(PRMC.First());
            PRMC.Remove();
        }
        emit parameterChangesReceived(pairs);
    } else if (work == 2) {
        emit programChoiceReceived();
    }
}

void MidiService::SliderCCITimer_Action() {
    using CC_Slider_Module::Set_Slider_1;
    using CC_Slider_Module::Set_Slider_2;
    const MidiState& s = m_state;
    if (s.mSlider_1_Value != s.Slider_1_Value) Set_Slider_1(s.mSlider_1_Value, s.Slider_1_Pressure, false);
    if (s.mSlider_2_Value != s.Slider_2_Value) Set_Slider_2(s.mSlider_2_Value, s.Slider_2_Pressure, false);
    if (s.mSlider_1_Pressure != s.Slider_1_Pressure) Set_Slider_1(s.Slider_1_Value, s.mSlider_1_Pressure, false);
    if (s.mSlider_2_Pressure != s.Slider_2_Pressure) Set_Slider_2(s.Slider_2_Value, s.mSlider_2_Pressure, false);
    SliderCCITimer.SetMode(ServiceTimer::Off);
}

bool MidiService::MatchesInstrument(const QString& displayName) {
    return displayName.size() >= 10 && displayName.left(10).toLower() == QLatin1String("rodazed 12");
}

void MidiService::SearchForIF_Action() {
    MidiState& s = m_state;
    m_searched = {s.MIDIPORT_IN_NAME, s.MIDIPORT_OUT_NAME};
    bool found = false;
    for (qint64 j = 1; j <= s.MIDIPORT_IN_COUNT && j < s.MIDIPORT_IN_NAME.size(); ++j) {
        if (!MatchesInstrument(s.MIDIPORT_IN_NAME[j])) continue;
        s.MIDI_IN_NUMBER = j - 1;
        MIDI_OSX_Module::MIDI_IN_OSX_ACTIVATE();
        found = true;
    }
    qint64 out = -1;
    for (qint64 i = 1; i <= s.MIDIPORT_OUT_COUNT && i < s.MIDIPORT_OUT_NAME.size() && out < 0; ++i)
        if (MatchesInstrument(s.MIDIPORT_OUT_NAME[i])) out = i - 1;
    if (out >= 0) {
        s.MIDI_OUT_NUMBER = out;
        MIDI_OSX_Module::MIDI_OUT_OSX_ACTIVATE();
    }
    // An open set-up window shows the ports chosen.
    if (found || out >= 0) emit connectionsChanged();
    if (out >= 0) MIDI_Module::Poll();
}

void MidiService::SearchAgain() {
    // Before the start's search nothing is searched again.
    const auto same = [this](const auto& tables) {
        return tables.first == m_state.MIDIPORT_IN_NAME && tables.second == m_state.MIDIPORT_OUT_NAME;
    };
    if (!m_searched || same(*m_searched)) return;
    SearchForIF_Action();
}

bool MidiService::DeviceList_Changed() {
    if (!m_layer) return false;
    return m_layer->Destinations().size() != m_listedDestinations || m_layer->Sources().size() != m_listedSources;
}

void MidiService::TakeDeviceList() {
    m_listedSources = m_state.MIDIPORT_IN_COUNT;
    m_listedDestinations = m_state.MIDIPORT_OUT_COUNT;
}

void MidiService::TimerConn_Action() {
    if (m_status.text.startsWith(u'N')) {
        m_status.visible = !m_status.visible;
        statusChanged();
        if (DeviceList_Changed()) {
            if (MidiHooks::SetupWindow* window = Window()) {
                window->DisplayDevices();
            } else {
                MIDI_OSX_Module::GetDeviceNamesOSX();
                TakeDeviceList();
                MIDI_Module::Poll();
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
    statusChanged();
    TimerConn.SetMode(ServiceTimer::Off);
}

void MidiService::SetMidiSystemOpen(bool open) {
    const System now = open ? System::Open : System::Unavailable;
    if (m_system == now) return;
    m_system = now;
    if (!open && m_setupWindowOpen) {
        m_status = {NoMidiSystemText(), OffLineColor, true, true};
        statusChanged();
    }
}

void MidiService::SetOffLine() {
    m_status = {m_system != System::Unavailable ? NotConnectedText() : NoMidiSystemText(), OffLineColor, true, true};
    statusChanged();
    TimerConn.SetMode(ServiceTimer::Repeating);
}

void MidiService::SetOnLine() { SetOnLine(OnLineText()); }

void MidiService::SetOnLine(const QString& text) {
    m_status = {text, 0xFFFFFF, false, true};
    statusChanged();
    TimerConn.SetMode(ServiceTimer::Off);
}

void MidiService::SetStatusText(const QString& text) {
    m_status.text = text;
    statusChanged();
}

void MidiService::SetupWindowOpened(const QString& firstText) {
    m_setupWindowOpen = true;
    m_status = m_system != System::Unavailable ? StatusLine{firstText, 0xFFFFFF, false, true}
                                : StatusLine{NoMidiSystemText(), OffLineColor, true, true};
    statusChanged();
    TimerConn.SetMode(ServiceTimer::Repeating);
}

void MidiService::SetupWindowClosed() {
    m_setupWindowOpen = false;
    TimerConn.SetMode(ServiceTimer::Off);
}

void MidiService::SystemGone() {
    m_onLine.ShowOffLineNow();
    if (m_system != System::Gone) {
        m_system = System::Gone;
        m_status = {SystemGoneText(), OffLineColor, true, true};
        statusChanged();
        qCWarning(lcMidi).noquote() << SystemGoneText();
    }
    TimerConn.SetMode(ServiceTimer::Off);
    TimerReopen.SetMode(ServiceTimer::Repeating);
    emit instrumentGone();
}

void MidiService::InstrumentGone() {
    m_onLine.ShowOffLineNow();
    TimerConn.SetMode(ServiceTimer::Off);
    emit instrumentGone();
    if (m_instrumentGone) return;
    m_instrumentGone = true;
    m_status = {InstrumentGoneText(), OffLineColor, true, true};
    statusChanged();
    qCWarning(lcMidi).noquote() << InstrumentGoneText();
}

void MidiService::SystemBack() {
    m_system = System::Open;
    m_instrumentGone = false;
    TimerReopen.SetMode(ServiceTimer::Off);
}

void MidiService::statusChanged() {
    emit statusLineChanged();
}

void MidiService::StopTimers() {
    for (ServiceTimer* t :
         {&TimerNote, &PArMIDITimer, &SliderCCITimer, &SearchForIF, &TimerConn, &TimerReopen, &TimerWatch,
          &m_onLine.Count()})
        t->SetMode(ServiceTimer::Off);
    m_lamps.StopTimers();
}

void MidiService::HoldSends(bool hold) {
    if (hold != m_sendsHeld) qCInfo(lcMidi) << (hold ? "every other sender held back" : "senders free again");
    m_sendsHeld = hold;
}

void MidiService::SysexRefused(const QString& text) {
    const bool held = !SendAllowed();
    if (m_refusalLog.Allow()) qCWarning(lcMidi).noquote() << (held ? "held back:" : "refused:") << text;
    if (held || m_refusalTold) return;
    m_refusalTold = true;
    emit sendRefused(text);
}

void MidiService::ResetForTests() {
    m_sendsHeld = false;
    m_refusalTold = false;
    m_refusalLog = LogLimit(5, 1000);
    StopTimers();
    DropLayer();
    m_state = MidiState{};
    m_lamps.ResetForTests();
    m_onLine.Reset();
    m_setupWindowOpen = false;
    m_status = StatusLine{};
    m_system = System::Open;
    m_instrumentGone = false;
    m_listedSources = m_listedDestinations = 0;
    m_searched.reset();
    m_receiveLog = LogLimit();
}
