/*
 * Turns mouse and wheel input on one global control into a new value and draws the control. Drag
 * and wheel put their result in chValue, and Send_Change clamps it and passes it on if it differs
 * from xValue. xValue itself changes only in setValue, which SendGlobal reaches once the message
 * went out, so a failed send leaves the display as it was. A value box goes another way: its menu
 * opens on release and the choice is sent directly.
 */
#include "panels/GlobalParameterControl.h"

#include "controls/ControlMath.h"
#include "controls/DrawnControl.h"
#include "core/ResourcePictures.h"
#include "model/GlobalParams.h"
#include "model/ParamMenus.h"
#include "model/ValueTexts.h"
#include "panels/GlobalControls.h"
#include "core/Preferences.h"

namespace {
constexpr qint64 MenuBand = 18;  // the value strip at the top of a value box
}  // namespace

void GlobalParameterControl::InitializeMe(qint64 index, qint64 group, const QString& caption, qint64 left, qint64 top,
                               qint64 width, qint64 height, qint64 min, qint64 max, qint64 kind, qint64 nrpn) {
    // The descriptor's own set-up, then the global's top as given (a program
    // parameter's table keeps its tops 16 lower).
    ParameterControl::InitializeMe(index, group, caption, left, top + 16, width, height, min, max, kind, 0, nrpn);
    mTop = float(Top);
    xCaption = R12Module::SndValDes(Param, xValue);
}

void GlobalParameterControl::setValue(qint64 value) {
    xValue = Clamp(value);
    if (CntType == Knob) KnobIndex = GetValueK(xValue);
    xCaption = R12Module::SndValDes(Param, value);
}

void GlobalParameterControl::Send_Change(const GlobalControls::Parts& parts) {
    // Clamped before the comparison, so pushing past the end sends nothing: at a Max of 127 a step
    // to 130 becomes 127 and stops here. After a failed send xValue still differs, so the next
    // drag step tries again.
    chValue = Clamp(chValue);
    if (chValue == xValue) return;
    CallType = CallChange;
    GlobalControls::SendGlobal(parts, *this, chValue);
}

bool GlobalParameterControl::MouseDown(qint64 x, qint64 y) {
    X_onMouseDown = x;
    Y_onMouseDown = y;
    switch (CntType) {
    case GlobalTable::ValueBox:
        // Only a press in the top strip arms the menu. MouseUp tests y again, so moving down out
        // of the strip before letting go cancels it.
        DownOn = y < MenuBand;
        return DownOn;
    case GlobalTable::Knob:
        DragOn = true;
        // bValue keeps the value at the press for the linear modes, while chValue moves with every
        // step.
        bValue = xValue;
        chValue = xValue;
        return true;
    default:
        // An on/off switch changes with the wheel only.
        return false;
    }
}

void GlobalParameterControl::MouseDrag(qint64 x, qint64 y, const GlobalControls::Parts& parts) {
    if (!DragOn || CntType != GlobalTable::Knob) return;
    const qint64 mode = parts.prefs.Numbers[Preferences::DragMode];
    // Mode 0 works from the pointer's place in the control and the last chValue. The other modes
    // use the whole distance from the press and bValue, so a lost move event does no harm.
    if (mode == 0) {
        const std::optional<qint64> v = ControlMath::CircularDragValue(x, y, Width / 2, Min, Max, chValue);
        if (!v) return;
        chValue = *v;
        Send_Change(parts);
        return;
    }
    const std::optional<qint64> v =
        ControlMath::LinearDragValue(mode, bValue, Max, x - X_onMouseDown, y - Y_onMouseDown);
    if (!v) return;
    chValue = *v;
    Send_Change(parts);
}

void GlobalParameterControl::MouseUp(qint64 /*x*/, qint64 y, const GlobalControls::Parts& parts) {
    if (CntType == GlobalTable::ValueBox && DownOn && y < MenuBand) {
        CallType = CallMenu;
        // Values beyond the global's range are offered disabled, and what
        // comes back is clamped all the same.
        const qint64 chosen = R12Module::Menu_ParameterInRange(parts.popups, Param, Min, Max, 0);
        // A negative result sends nothing. Unlike Send_Change, this sends a choice equal to the
        // value already shown.
        if (chosen >= 0) GlobalControls::SendGlobal(parts, *this, Clamp(chosen));
    }
    DragOn = false;
    DownOn = false;
}

bool GlobalParameterControl::MouseWheel(qint64 delta, const GlobalControls::Parts& parts) {
    if (delta == 0) return false;
    const qint64 step = parts.prefs.Numbers[Preferences::WheelStep];
    // Counts from the value shown, not from a chValue left over from a drag or a failed send.
    chValue = delta < 0 ? xValue - step : xValue + step;
    Send_Change(parts);
    return true;
}

void GlobalParameterControl::GetImage(QPainter& g) const {
    if (CntType < 0) return;
    DrawnControl::GetImage(*this, g);
    if (!Visible || CntType != GlobalTable::OnOff) return;
    // The switch's state: the LED pictures, centred in the control's width.
    const QImage led = xValue == 0 ? ResourcePictures::LED_Rect0() : ResourcePictures::LED_Rect1();
    if (led.isNull()) return;
    g.drawImage(QRectF(double(Left) + double(Width - 20) / 2.0, double(Top + 3), 20, 11), led, QRectF(0, 0, 20, 12));
}
