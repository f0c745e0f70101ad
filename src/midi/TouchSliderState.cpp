/*
 * Gives access to the slider values held in the service's MidiState and changes them through one
 * shared routine. Both setters bind a slider's two values and its controller numbers into a Slider
 * and hand it to set, which clamps, sends what changed, stores the pair and signals the slider's
 * number.
 */
#include "midi/TouchSliderState.h"

#include <algorithm>

#include "midi/MidiAccess.h"
#include "midi/MidiService.h"

namespace TouchSliderState {

namespace {
MidiState& st() { return MidiService::instance().State(); }
}  // namespace

qint64& Slider_1_Value() { return st().Slider_1_Value; }
qint64& Slider_1_Pressure() { return st().Slider_1_Pressure; }
qint64& Slider_2_Value() { return st().Slider_2_Value; }
qint64& Slider_2_Pressure() { return st().Slider_2_Pressure; }
qint64& mSlider_1_Value() { return st().mSlider_1_Value; }
qint64& mSlider_1_Pressure() { return st().mSlider_1_Pressure; }
qint64& mSlider_2_Value() { return st().mSlider_2_Value; }
qint64& mSlider_2_Pressure() { return st().mSlider_2_Pressure; }

namespace {

// The references point into the MidiState, so what set assigns through them changes the service's
// own values.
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
    // Compared after clamping: with 127 stored, a position of 200 counts as unchanged and sends
    // nothing.
    if (position == s.value && pressure == s.pressure) return;
    if (send) {
        // Status B0 whatever the editor's channel: the instrument's sliders
        // answer on channel 1.
        if (position != s.value) MidiAccess::Send_CC(0xB0, s.positionCC, position);
        if (pressure != s.pressure) MidiAccess::Send_CC(0xB0, s.pressureCC, pressure);
    }
    MidiService& service = MidiService::instance();
    const MidiHooks::SliderPanel* panel = service.Sliders();
    // Whatever was to be sent has gone out by now. While the panel is hidden the old values stay,
    // so the same call made again sends again.
    if (!panel || !panel->Visible()) return;
    s.value = position;
    s.pressure = pressure;
    // Emitted after both values are stored, so a slot that reads them finds the new pair.
    emit service.sliderChanged(s.number);
}

}  // namespace

void Set_Slider_1(qint64 position, qint64 pressure, bool send) {
    MidiState& s = st();
    set({1, s.Slider_1_Value, s.Slider_1_Pressure, 14, 16}, position, pressure, send);
}

void Set_Slider_2(qint64 position, qint64 pressure, bool send) {
    MidiState& s = st();
    set({2, s.Slider_2_Value, s.Slider_2_Pressure, 15, 17}, position, pressure, send);
}

}  // namespace TouchSliderState
