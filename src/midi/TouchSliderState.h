#pragma once
// The instrument's two touch sliders, mirrored both ways: dragging a slider of
// the "SLIDERS" panel sends its position (CC 14 / 15) and pressure (CC 16 /
// 17) on status B0 whatever the editor's channel; values received from the
// instrument wait in the m-values until the 10 ms slider timer applies
// them, without sending anything back. The values live in the MIDI state of
// the attached service (MidiState); the names below reach them.
#include <QtGlobal>

namespace TouchSliderState {

qint64& Slider_1_Value();     // as last sent or applied
qint64& Slider_1_Pressure();
qint64& Slider_2_Value();
qint64& Slider_2_Pressure();
qint64& mSlider_1_Value();    // as last received
qint64& mSlider_1_Pressure();
qint64& mSlider_2_Value();
qint64& mSlider_2_Pressure();

// Position and pressure are taken as 0-127 (lower values as 0, higher as
// 127). With send true the changed halves go out, position first. The new
// values are kept and the slider redrawn only while the panel is shown.
void Set_Slider_1(qint64 position, qint64 pressure, bool send);
void Set_Slider_2(qint64 position, qint64 pressure, bool send);

}  // namespace TouchSliderState
