#pragma once
// One control of the global settings panel: a knob, a value box or an on/off
// switch showing one global parameter of the instrument. It is not a window
// control: the panel draws it into its own painter (GetImage) and hands it
// the mouse with coordinates relative to its top-left corner.
//
// It shares the descriptor fields and the look of the program-parameter
// control (ParameterControl, DrawnControl) but never the program path: a change goes out
// as the global's own NRPN number (GlobalControls::SendGlobal), is stored
// in the globals' store and shown on the control at once.
#include <QPainter>
#include <QtGlobal>

#include "model/ParameterControl.h"

namespace GlobalControls {
struct Parts;
}

class GlobalParameterControl : public ParameterControl {
public:
    bool DontChange = false;  // the panel refuses mouse and wheel changes
    bool Vert = true;         // the panel puts the caption centred above the control

    // A global control: group, caption, rectangle (panel coordinates, top as
    // given), range, kind (GlobalTable::GlobalKind) and NRPN number.
    void InitializeMe(qint64 index, qint64 group, const QString& caption, qint64 left, qint64 top, qint64 width,
                      qint64 height, qint64 min, qint64 max, qint64 kind, qint64 nrpn);

    // Shows a value: xValue clamped to the range (knob frame follows), the
    // value text that of the value as given, so a value the instrument holds
    // beyond the range is shown as such. Nothing is sent.
    void setValue(qint64 value);

    // Sends chValue (clamped) when it differs from the value shown.
    void Send_Change(const GlobalControls::Parts& parts);

    // The panel's parts (GlobalControls::Parts) with each event: where a
    // change goes, the drag mode and wheel step as they stand.
    // True when the drag and release of this press are wanted.
    bool MouseDown(qint64 x, qint64 y);
    void MouseDrag(qint64 x, qint64 y, const GlobalControls::Parts& parts);
    void MouseUp(qint64 x, qint64 y, const GlobalControls::Parts& parts);
    // One step in the wheel preference's direction. delta > 0 is a movement
    // towards the user (WheelDirection::Towards). True when the control took
    // the wheel, as DrawnControl::MouseWheel.
    bool MouseWheel(qint64 delta, const GlobalControls::Parts& parts);

    // Restores the panel background under the control, then draws it.
    void GetImage(QPainter& g) const;

    // The program path is not a global's: hidden so no caller reaches it.
    void SendToPath(qint64 value) const = delete;
    void SendMenuToPath() const = delete;
};
