/*
 * Holds a control's geometry, range and shown value, and turns that value into a knob frame or
 * thumb position. InitializeMe must run first, since it sets the Min, Max and Range that the other
 * methods calculate with. From then on setValue drives everything: it clamps, moves the picture,
 * refreshes the text, then notifies.
 */
#include "model/ParameterControl.h"

#include "model/ValueTexts.h"

void ParameterControl::InitializeMe(qint64 index, qint64 group, const QString& caption, qint64 left,
                                    qint64 top, qint64 width, qint64 height, qint64 min, qint64 max,
                                    qint64 kind, qint64 param, qint64 nrpn) {
    Visible = true;
    Group = group;
    NRPN = nrpn;
    xIndex = index;
    Caption = caption;
    Min = min;
    Max = max;
    CntType = kind;
    Param = param;
    Left = left;
    Top = top - 16;
    Width = width;
    Height = height;

    LedRdImageON = LedPictureOn();
    LedRdImageOFF = LedPictureOff();
    LedRdImageDN = LedPictureDown();

    xValue = 0;
    LedType = 1;
    mLeft = float(Left);
    mTop = float(Top);
    mWidth = float(Width);
    mHeight = float(Height);

    switch (kind) {
    case Knob:
        KnobIndex = 0;
        Range = Max - Min;
        break;
    case KnobNoDrag:
        KnobIndex = 2;
        break;
    case Slider:
        THUMBSize = 31;
        // Range here is the slider's step, not its span: 0-127 gives 127 / 61 = 2. It must be set
        // before MoveSlider, which divides by it.
        SliderZone = Height;
        // At least one value per pixel, so an empty range never divides by 0.
        Range = qMax<qint64>(1, (Max - Min) / 61);
        MoveSlider(Min);
        break;
    default:
        break;
    }
}

qint64 ParameterControl::Clamp(qint64 v) const {
    if (v > Max)
        v = Max;
    // Tested last, so Min wins if the bounds are ever reversed.
    if (v < Min)
        v = Min;
    return v;
}

void ParameterControl::setValue(qint64 value) {
    xValue = Clamp(value);
    if (CntType == Knob)
        KnobIndex = GetValueK(xValue);
    else if (CntType == Slider)
        MoveSlider(xValue);
    // The text is stored before the callback, so a repaint sees the value and caption agree.
    xCaption = R12Module::SndValDes(Param, xValue);
    if (OnValueChanged)
        OnValueChanged(*this);
}

QString ParameterControl::get_Caption() const {
    return R12Module::SndValDes(Param, xValue);
}

qint64 ParameterControl::GetValueK(qint64 value) const {
    if (Range <= 0)
        return 0;
    // Scales the value to 0-290, then to frames of 5.3: for 0-127, value 64 gives about 146.1 and
    // frame 27. The maximum gives 54.7, which the cap holds at 54.
    const float r = float(290.0 / double(Range));
    const float a = float(290.0 - double(Range - (value - Min)) * double(r));
    float k = float(double(a) / 5.3);
    if (k > 54)
        k = 54;
    if (k < 0)
        k = 0;
    return qint64(k);
}

void ParameterControl::MoveSlider(qint64 value) {
    const qint64 step = Range > 0 ? Range : 1;
    // Counts downwards, so Max sits at position 1; with range 0-127 and step 2, value 0 gives
    // 64.5, cut to 64.
    ThumbPosition = qint64(double(Max - value) / double(step) + 1.0);
}
