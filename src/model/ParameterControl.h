#pragma once
// One parameter descriptor of the instrument: which byte of the program image
// it describes, its group, caption, range, control kind, value-text kind, NRPN
// number and the rectangle of its control on its group's panel, together with
// the value the control shows.
//
// This is the data half of the drawn parameter control. It is a plain class
// with no drawing and no mouse handling, so the program model stays Qt Core
// only; the drawn control (knob, LED switch, value box ...) refers to a
// descriptor and paints it. The LED pictures are kept as resource names and
// loaded by the drawing code.
#include <QString>
#include <QtGlobal>
#include <functional>

class ParameterControl {
public:
    // Pictures of the LED button (resource names; texts of the program's
    // own data, given without a copy).
    static QString LedPictureOn() { return QStringLiteral("IledR1.png"); }
    static QString LedPictureOff() { return QStringLiteral("IledR0.png"); }
    static QString LedPictureDown() { return QStringLiteral("IledR2.png"); }

    // Control kinds.
    enum Kind : qint64 {
        ValueBox = 0,      // value text in a box; a click opens the value menu
        LedSwitch = 1,     // LED at the left, toggles 0/1
        Knob = 3,
        Slider = 4,
        ClickToggle = 5,
        KnobNoDrag = 9,
        ABModeLeds = 11,   // two LEDs of the AB mode
        SmallValueBox = 12,
        LedButton = 101,   // LED centred in the control's width, toggles 0/1
    };

    // What the control did last (CallType).
    enum Call : qint64 {
        CallChange = 1,  // handed a value to the parameter path
        CallEnter = 2,   // the pointer came in
        CallExit = 3,    // the pointer left
        CallMenu = 99,   // asked the value menu
    };

    // --- control state -------------------------------------------------
    qint64 KnobIndex = 0;
    qint64 Y_onMouseDown = 0;
    qint64 X_onMouseDown = 0;
    qint64 ThumbPosition = 0;
    qint64 Range = 0;
    qint64 SliderZone = 0;
    qint64 THUMBSize = 0;
    qint64 LedType = 0;
    bool DragOn = false;
    bool DownOn = false;

    // --- descriptor ----------------------------------------------------
    qint64 CntType = 0;        // control kind (Kind)
    QString xCaption;          // the value text the control shows
    qint64 xCC = 0;
    QString LedRdImageON;      // resource names; empty until InitializeMe
    QString LedRdImageOFF;
    QString LedRdImageDN;
    QString Caption;           // the parameter's name, e.g. "Pitch"
    qint64 Param = 0;          // value-text kind (0-26)
    qint64 xValue = 0;         // the value shown, always within Min..Max
    qint64 CallType = 0;       // the control's last call (Call)
    qint64 FlaG = 0;
    qint64 xIndex = 0;         // byte position in the program image
    qint64 chValue = 0;
    qint64 Min = 0;
    qint64 Max = 0;
    float mLeft = 0, mTop = 0, mWidth = 0, mHeight = 0;
    qint64 bValue = 0;
    qint64 Left = 0, Top = 0, Width = 0, Height = 0;  // Top: value passed - 16
    bool Visible = false;      // true once initialised: the position is a parameter
    qint64 NRPN = 0;
    qint64 Group = 0;          // group number; 0 when no parameter
    qint64 ParentLeft = 0;
    qint64 ParentTop = 0;

    // Called by setValue after the new value and its text are stored; the
    // panel that shows the control installs it to repaint the control.
    std::function<void(ParameterControl&)> OnValueChanged;

    // Fills the descriptor. Top keeps top - 16; Visible becomes true, xValue
    // 0, LedType 1; the bounds are copied into mLeft..mHeight; knobs get
    // Range = Max - Min, sliders their thumb size, zone and step.
    void InitializeMe(qint64 index, qint64 group, const QString& caption, qint64 left,
                      qint64 top, qint64 width, qint64 height, qint64 min, qint64 max,
                      qint64 kind, qint64 param, qint64 nrpn);

    // v lowered to Max, then raised to Min.
    qint64 Clamp(qint64 v) const;

    // Stores the clamped value in xValue (knob frame, slider thumb follow),
    // sets xCaption to the value text of the clamped value and calls
    // OnValueChanged. A value beyond the range is thus never shown or stored
    // as such. A descriptor sends nothing: its control hands changes to the
    // parameter path (controls/DrawnControl), whose update of the edit buffer
    // brings the value back here.
    void setValue(qint64 value);

    // The value text of xValue.
    QString get_Caption() const;

    // Knob frame 0-54 of a value; 0 when the range is empty.
    qint64 GetValueK(qint64 value) const;
    // Places the slider thumb for a value (kind 4).
    void MoveSlider(qint64 value);
};
