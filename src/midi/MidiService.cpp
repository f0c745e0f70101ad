#include "midi/MidiService.h"

#include "midi/CC_Slider_Module.h"
#include "core/Declarations.h"
#include "midi/KeyPianoState.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_OSX_Module.h"
#include "midi/MidiLog.h"
#include "midi/On_line_module.h"
#include "core/Seams.h"

namespace {
MidiService* g_current = nullptr;
}  // namespace

MidiService* MidiService::Current() { return g_current; }

MidiService& MidiService::instance() {
    if (!g_current) qFatal("the MIDI service was used before the editor's services were created");
    return *g_current;
}

MidiService::MidiService()
    : TimerNote(10, [this] { TimerNote_Action(); }),
      PArMIDITimer(10, [this] { PArMIDITimer_Action(); }),
      SliderCCITimer(10, [this] { SliderCCITimer_Action(); }),
      SearchForIF(1000, [this] { SearchForIF_Action(); }),
      TimerConn(500, [this] { TimerConn_Action(); }),
      TimerONLINE(500, [] { On_line_module::TimerONLINE_Action(); }),
      TimerReopen(1000, [] { MIDI_OSX_Module::Reopen_MIDI_OSX(); }) {
    if (g_current) qCWarning(lcMidi) << "a second MIDI service replaces the first";
    g_current = this;
}

MidiService::~MidiService() {
    StopTimers();
    if (g_current == this) g_current = nullptr;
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
        else if (Key_Piano_Module::notes[code] == 1)
            if (MidiHooks::ComputerPiano* piano = Piano()) piano->PlayNoteOff(code);
    }
    if (!held) TimerNote.SetMode(ServiceTimer::Off);
}

void MidiService::PArMIDITimer_Action() {
    using namespace MIDI_Module;
    const qint64 work = PAR_ON;
    PAR_ON = 0;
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
    using namespace CC_Slider_Module;
    if (mSlider_1_Value != Slider_1_Value) Set_Slider_1(mSlider_1_Value, Slider_1_Pressure, false);
    if (mSlider_2_Value != Slider_2_Value) Set_Slider_2(mSlider_2_Value, Slider_2_Pressure, false);
    if (mSlider_1_Pressure != Slider_1_Pressure) Set_Slider_1(Slider_1_Value, mSlider_1_Pressure, false);
    if (mSlider_2_Pressure != Slider_2_Pressure) Set_Slider_2(Slider_2_Value, mSlider_2_Pressure, false);
    SliderCCITimer.SetMode(ServiceTimer::Off);
}

bool MidiService::MatchesInstrument(const QString& displayName) {
    return displayName.size() >= 10 && displayName.left(10).toLower() == QLatin1String("rodazed 12");
}

void MidiService::SearchForIF_Action() {
    using namespace MIDI_Module;
    for (qint64 j = 1; j <= MIDIPORT_IN_COUNT && j < MIDIPORT_IN_NAME.size(); ++j) {
        if (!MatchesInstrument(MIDIPORT_IN_NAME[j])) continue;
        MIDI_IN_NUMBER = j - 1;
        MIDI_OSX_Module::MIDI_IN_OSX_ACTIVATE();
    }
    for (qint64 i = 1; i <= MIDIPORT_OUT_COUNT && i < MIDIPORT_OUT_NAME.size(); ++i) {
        if (!MatchesInstrument(MIDIPORT_OUT_NAME[i])) continue;
        MIDI_OUT_NUMBER = i - 1;
        MIDI_OSX_Module::MIDI_OUT_OSX_ACTIVATE();
        Poll();
        return;
    }
}

bool MidiService::DeviceList_Changed() {
    MidiLayer* layer = MIDI_OSX_Module::Layer();
    if (!layer) return false;
    return layer->Destinations().size() != MIDI_Module::MIDIPORT_OUT_COUNT ||
           layer->Sources().size() != MIDI_Module::MIDIPORT_IN_COUNT;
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
                MIDI_Module::Poll();
            }
        }
        return;
    }
    // Without a MIDI system the line keeps saying so in its warning colour.
    if (m_midiSystemOpen) {
        m_status.rgb = 0xFFFFFF;
        m_status.bold = false;
    }
    m_status.visible = true;
    statusChanged();
    TimerConn.SetMode(ServiceTimer::Off);
}

void MidiService::SetMidiSystemOpen(bool open) {
    if (m_midiSystemOpen == open) return;
    m_midiSystemOpen = open;
    if (!open && MIDI_Module::Win_MIDI_IO == 1) {
        m_status = {NoMidiSystemText(), OffLineColor, true, true};
        statusChanged();
    }
}

void MidiService::SetOffLine() {
    m_status = {m_midiSystemOpen ? NotConnectedText() : NoMidiSystemText(), OffLineColor, true, true};
    statusChanged();
    TimerConn.SetMode(ServiceTimer::Repeating);
}

void MidiService::SetOnLine() {
    m_status = {OnLineText(), 0xFFFFFF, false, true};
    statusChanged();
    TimerConn.SetMode(ServiceTimer::Off);
}

void MidiService::SetStatusText(const QString& text) {
    m_status.text = text;
    statusChanged();
}

void MidiService::SetupWindowOpened(const QString& firstText) {
    MIDI_Module::Win_MIDI_IO = 1;
    m_status = m_midiSystemOpen ? StatusLine{firstText, 0xFFFFFF, false, true}
                                : StatusLine{NoMidiSystemText(), OffLineColor, true, true};
    statusChanged();
    TimerConn.SetMode(ServiceTimer::Repeating);
}

void MidiService::SetupWindowClosed() {
    MIDI_Module::Win_MIDI_IO = 0;
    TimerConn.SetMode(ServiceTimer::Off);
}

void MidiService::SystemGone() {
    On_line_module::ShowOffLineNow();
    if (!m_systemGone) {
        m_systemGone = true;
        m_status = {SystemGoneText(), OffLineColor, true, true};
        statusChanged();
        qCWarning(lcMidi).noquote() << SystemGoneText();
    }
    TimerConn.SetMode(ServiceTimer::Off);
    TimerReopen.SetMode(ServiceTimer::Repeating);
}

void MidiService::SystemBack() {
    m_systemGone = false;
    TimerReopen.SetMode(ServiceTimer::Off);
}

void MidiService::statusChanged() {
    emit statusLineChanged();
}

void MidiService::StopTimers() {
    for (ServiceTimer* t :
         {&TimerNote, &PArMIDITimer, &SliderCCITimer, &SearchForIF, &TimerConn, &TimerONLINE, &TimerReopen})
        t->SetMode(ServiceTimer::Off);
}

void MidiService::ResetForTests() {
    StopTimers();
    m_status = StatusLine{};
    m_midiSystemOpen = true;
    m_systemGone = false;
}
