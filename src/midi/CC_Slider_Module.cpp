/*
 * Holds the state of two sliders and turns changes into MIDI control changes and a redraw signal.
 * Both setters pass references to their own globals into set(), which clamps, drops repeats, sends
 * if asked, and then stores and announces the result.
 */
#include "midi/CC_Slider_Module.h"

#include <algorithm>

#include "midi/MIDI_Module.h"
#include "midi/MidiService.h"

namespace CC_Slider_Module {

qint64 Slider_1_Value = 0, Slider_1_Pressure = 0;
qint64 Slider_2_Value = 0, Slider_2_Pressure = 0;
qint64 mSlider_1_Value = 0, mSlider_1_Pressure = 0;
qint64 mSlider_2_Value = 0, mSlider_2_Pressure = 0;

namespace {

struct Slider {
    int number;
    qint64& value;
    qint64& pressure;
    int positionCC;
    int pressureCC;
};

void set(const Slider& s, qint64 position, qint64 pressure, bool send) {
    position = std::clamp<qint64>(position, 0, 127);
    pressure = std::clamp<qint64>(pressure, 0, 127);
    // Compared after clamping: with 127 stored, a position of 200 at unchanged pressure does
    // nothing.
    if (position == s.value && pressure == s.pressure) return;
    if (send) {
        // Status B0 whatever the editor's channel: the instrument's sliders
        // answer on channel 1.
        if (position != s.value) MIDI_Module::Send_CC(0xB0, s.positionCC, position);
        if (pressure != s.pressure) MIDI_Module::Send_CC(0xB0, s.pressureCC, pressure);
    }
    MidiService& service = MidiService::instance();
    const MidiHooks::SliderPanel* panel = service.Sliders();
    // Leaving here keeps the old stored pair, so the same new values given again while the panel
    // is hidden are sent again.
    if (!panel || !panel->Visible()) return;
    s.value = position;
    s.pressure = pressure;
    // Emitted after both values are stored, so directly connected receivers read the new pair.
    emit service.sliderChanged(s.number);
}

}  // namespace

void Set_Slider_1(qint64 position, qint64 pressure, bool send) {
    set({1, Slider_1_Value, Slider_1_Pressure, 14, 16}, position, pressure, send);
}

void Set_Slider_2(qint64 position, qint64 pressure, bool send) {
    set({2, Slider_2_Value, Slider_2_Pressure, 15, 17}, position, pressure, send);
}

void ResetForTests() {
    Slider_1_Value = Slider_1_Pressure = Slider_2_Value = Slider_2_Pressure = 0;
    mSlider_1_Value = mSlider_1_Pressure = mSlider_2_Value = mSlider_2_Pressure = 0;
}

}  // namespace CC_Slider_Module
