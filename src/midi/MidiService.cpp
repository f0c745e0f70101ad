/*
 * Ties the MIDI state, timers, layer, sender and connection together for one run. Incoming data is
 * left in the shared state, and short timers pick it up there and hand it on as signals or slider
 * updates, then stop themselves. Taking a new layer first drops the one in use, which silences its
 * callbacks, shuts it down and settles the sends still waiting on it. Stopping the timers also
 * discards those waits, so a caller that wants them answered must drop the layer first.
 */
#include "midi/MidiService.h"

#include "midi/TouchSliderState.h"
#include "midi/MidiClient.h"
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

// The sender holds the layer's unique_ptr by reference, so it follows each change of layer without
// being told.
MidiService::MidiService()
    : TimerNote(10, [this] { TimerNote_Action(); }),
      PArMIDITimer(10, [this] { PArMIDITimer_Action(); }),
      SliderCCITimer(10, [this] { SliderCCITimer_Action(); }),
      SearchForIF(1000, [this] { m_connection.SearchForIF_Action(); }),
      TimerConn(500, [this] { m_connection.TimerConn_Action(); }),
      TimerReopen(1000, [] { MidiClient::Reopen(); }),
      TimerWatch(500, [] { MidiClient::WatchPorts(); }),
      m_sender(m_layer, m_lamps, m_state),
      m_connection({m_state, m_layer, m_onLine, TimerConn, TimerReopen, [this] { return Window(); }}) {
    connect(&m_onLine, &OnLineStatus::shown, this, &MidiService::onLineStatusShown);
}

MidiService::~MidiService() {
    // This clears the sender's waits, so the settling inside DropLayer() calls no one back during
    // destruction.
    StopTimers();
    DropLayer();
    m_dropped.clear();
    if (g_service == this) g_service = nullptr;
}

void MidiService::TakeLayer(std::unique_ptr<MidiLayer> layer) {
    DropLayer();
    m_layer = std::move(layer);
}

void MidiService::DropLayer() noexcept {
    if (!m_layer) return;
    try {
        // The callbacks go before the shutdown, so that closing the layer cannot call back into
        // the service.
        m_layer->SetReceiver({});
        m_layer->SetGoneNotice({});
        m_layer->SetFailureNotice({});
        m_layer->SetLeftNotice({});
        m_layer->SetPortsNotice({});
    } catch (...) {
    }
    m_layer->Shutdown();
    try {
        m_dropped.push_back(std::move(m_layer));
    } catch (...) {
        // If the list cannot grow, the layer is destroyed at once. Either way m_layer is null from
        // here on, which is what makes Settle() report the output as closed.
        m_layer.reset();
    }
    // What still waited on the layer's messages hears they were given up.
    try {
        m_sender.Settle();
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
        // Without an installed key state every key counts as released, so sounding notes are still
        // ended and the timer stops.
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
    // Work and timer are cleared before any signal goes out, so a slot that asks for another round
    // is not overwritten afterwards.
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
    using TouchSliderState::Set_Slider_1;
    using TouchSliderState::Set_Slider_2;
    const MidiState& s = m_state;
    if (s.mSlider_1_Value != s.Slider_1_Value) Set_Slider_1(s.mSlider_1_Value, s.Slider_1_Pressure, false);
    if (s.mSlider_2_Value != s.Slider_2_Value) Set_Slider_2(s.mSlider_2_Value, s.Slider_2_Pressure, false);
    // s refers to the live state, so these pressure checks see whatever the value calls above have
    // changed.
    if (s.mSlider_1_Pressure != s.Slider_1_Pressure) Set_Slider_1(s.Slider_1_Value, s.mSlider_1_Pressure, false);
    if (s.mSlider_2_Pressure != s.Slider_2_Pressure) Set_Slider_2(s.Slider_2_Value, s.mSlider_2_Pressure, false);
    SliderCCITimer.SetMode(ServiceTimer::Off);
}

void MidiService::StopTimers() {
    for (ServiceTimer* t :
         {&TimerNote, &PArMIDITimer, &SliderCCITimer, &SearchForIF, &TimerConn, &TimerReopen, &TimerWatch,
          &m_onLine.Count()})
        t->SetMode(ServiceTimer::Off);
    m_lamps.StopTimers();
    m_sender.DropWaits();
}

void MidiService::ResetForTests() {
    m_sender.ResetForTests();
    StopTimers();
    DropLayer();
    m_dropped.clear();
    m_state = MidiState{};
    m_lamps.ResetForTests();
    m_onLine.Reset();
    m_connection.ResetForTests();
    m_receiveLog = LogLimit();
}
