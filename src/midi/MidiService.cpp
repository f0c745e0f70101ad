#include "midi/MidiService.h"

#include "midi/CC_Slider_Module.h"
#include "model/Declaration_Module.h"
#include "core/Declarations.h"
#include "midi/KeyPianoState.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_OSX_Module.h"
#include "midi/MidiHooks.h"
#include "midi/MidiLog.h"
#include "model/Program_Module.h"
#include "model/R12Module.h"

namespace {

// Sets Declarations::GONOT for a batch of applied values and clears it again,
// also when the batch ends by an exception.
struct ApplyingGuard {
    ApplyingGuard() { Declarations::GONOT = true; }
    ~ApplyingGuard() { Declarations::GONOT = false; }
};

}  // namespace

MidiService& MidiService::instance() {
    static MidiService service;
    return service;
}

MidiService::MidiService()
    : TimerNote(10, [this] { TimerNote_Action(); }),
      PArMIDITimer(10, [this] { PArMIDITimer_Action(); }),
      SliderCCITimer(10, [this] { SliderCCITimer_Action(); }),
      SearchForIF(1000, [this] { SearchForIF_Action(); }),
      TimerConn(500, [this] { TimerConn_Action(); }) {}

void MidiService::TimerNote_Action() {
    bool held = false;
    for (int code = 'b'; code <= 'z'; ++code) {
        if (MidiHooks::KeyDown && MidiHooks::KeyDown(code))
            held = true;
        else if (Key_Piano_Module::notes[code] == 1 && MidiHooks::PlayNoteOff)
            MidiHooks::PlayNoteOff(code);
    }
    if (!held) TimerNote.SetMode(ServiceTimer::Off);
}

void MidiService::PArMIDITimer_Action() {
    using namespace MIDI_Module;
    const qint64 work = PAR_ON;
    PAR_ON = 0;
    PArMIDITimer.SetMode(ServiceTimer::Off);
    if (work == 1) {
        ApplyingGuard applying;
        while (PRMC.Count() > 0) {
            const auto [n, v] = PRMC.First();
            PRMC.Remove();
            try {
                FirePar(n, v);
            } catch (const std::exception& e) {
                qCWarning(lcMidi) << "received parameter" << n << "not applied:" << e.what();
            }
        }
    } else if (work == 2) {
        const auto& edit = Declaration_Module::EVL_EDIT;
        const auto stored = Declaration_Module::Slot(Program_Module::Cur_SBn, Program_Module::Cur_SPr);
        if (!edit || !stored || !stored->OK() || Program_Module::Cur_SBn > 7 || Program_Module::Cur_SPr > 98) {
            qCWarning(lcMidi) << "no stored program for bank" << Program_Module::Cur_SBn << "program"
                              << Program_Module::Cur_SPr;
            return;
        }
        try {
            edit->CopyFrom(*stored);
            edit->Display_Sound();
        } catch (const std::exception& e) {
            qCWarning(lcMidi) << "received program choice not applied:" << e.what();
        }
    }
}

void MidiService::FirePar(qint64 n, qint64 v) {
    // The global parameters (1024 and up), numbers no parameter carries and
    // values beyond a byte are not the edit buffer's.
    if (n < 0 || n > 1023 || v < 0 || v > 255) return;
    const auto pos = R12Module::PositionOfNRPN(static_cast<int>(n));
    const auto& edit = Declaration_Module::EVL_EDIT;
    if (!pos || !edit || !edit->OK()) return;
    edit->SetParamChange(*pos, static_cast<int>(v));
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
            if (MidiHooks::DisplayDevices) {
                MidiHooks::DisplayDevices();
            } else {
                MIDI_OSX_Module::GetDeviceNamesOSX();
                MIDI_Module::Poll();
            }
        }
        return;
    }
    m_status.rgb = 0xFFFFFF;
    m_status.bold = false;
    m_status.visible = true;
    statusChanged();
    TimerConn.SetMode(ServiceTimer::Off);
}

void MidiService::SetOffLine() {
    m_status = {NotConnectedText(), OffLineColor, true, true};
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
    m_status = {firstText, 0xFFFFFF, false, true};
    statusChanged();
    TimerConn.SetMode(ServiceTimer::Repeating);
}

void MidiService::SetupWindowClosed() {
    MIDI_Module::Win_MIDI_IO = 0;
    TimerConn.SetMode(ServiceTimer::Off);
}

void MidiService::statusChanged() {
    if (MidiHooks::StatusLineChanged) MidiHooks::StatusLineChanged();
}

void MidiService::StopTimers() {
    for (ServiceTimer* t : {&TimerNote, &PArMIDITimer, &SliderCCITimer, &SearchForIF, &TimerConn})
        t->SetMode(ServiceTimer::Off);
}

void MidiService::ResetForTests() {
    StopTimers();
    m_status = StatusLine{};
}
