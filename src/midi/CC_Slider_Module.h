#pragma once
// The instrument's two touch sliders, mirrored both ways: dragging a slider of
// the "SLIDERS" panel sends its position (CC 14 / 15) and pressure (CC 16 /
// 17) on status B0 whatever the editor's channel; values received from the
// instrument wait in the m-variables until the 10 ms slider timer applies
// them, without sending anything back.
#include <QtGlobal>

namespace CC_Slider_Module {

extern qint64 Slider_1_Value, Slider_1_Pressure;    // as last sent or applied
extern qint64 Slider_2_Value, Slider_2_Pressure;
extern qint64 mSlider_1_Value, mSlider_1_Pressure;  // as last received
extern qint64 mSlider_2_Value, mSlider_2_Pressure;

// Position and pressure are taken as 0-127 (lower values as 0, higher as
// 127). With send true the changed halves go out, position first. The new
// values are kept and the slider redrawn only while the panel is shown.
void Set_Slider_1(qint64 position, qint64 pressure, bool send);
void Set_Slider_2(qint64 position, qint64 pressure, bool send);

void ResetForTests();

}  // namespace CC_Slider_Module
