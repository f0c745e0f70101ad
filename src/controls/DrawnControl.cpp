/*
 * Behaviour and painting of the parameter controls, as free functions over a ParameterControl.
 * Mouse functions put the wanted value in chValue, and Send_Change clamps it and hands an edit to
 * ParameterEdits. Nothing here assigns xValue, the value that is painted and compared against. A
 * press stores its position and start value for MouseDrag, and MouseUp ends the drag or asks for
 * the menu. GetImage paints one control, while PlacesOf reports the same layout as rectangles
 * without painting, so the two must be changed together.
 */
#include "controls/DrawnControl.h"

#include <QFontMetrics>
#include <cmath>

#include "controls/ControlMath.h"
#include "controls/KnobFilm.h"
#include "core/ResourcePictures.h"
#include "core/Fonts.h"
#include "core/Preferences.h"

namespace DrawnControl {

namespace {
// Height of the part of a value box that answers the mouse, the same 18 pixels as its picture; a
// press on the caption below does nothing.
constexpr qint64 MenuBand = 18;
const QColor LabelText(0xB6, 0xFF, 0xFD);

void toggle(ParameterControl& c, Model::ParameterEdits& edits) {
    // Any value other than 0 turns to 0, so a 2 goes off rather than to 1.
    c.chValue = c.xValue == 0 ? 1 : 0;
    Send_Change(c, edits);
}

// "LED_Rect0.png" for 0, "LED_Rect1.png" for 1 and 2, none otherwise.
QImage rectLed(qint64 value) {
    if (value == 0) return ResourcePictures::LED_Rect0();
    if (value == 1 || value == 2) return ResourcePictures::LED_Rect1();
    return {};
}

// The source is a fixed 20 x 12 area stretched to the target, which lets callers draw it 19 wide
// or 11 high.
void drawLed(QPainter& g, const QImage& led, const QRectF& to) {
    if (led.isNull()) return;
    g.drawImage(to, led, QRectF(0, 0, 20, 12));
}

void text(QPainter& g, double x, double baseline, const QString& s) { g.drawText(QPointF(x, baseline), s); }
}  // namespace

Host HostOf(Model::ParameterEdits& edits, const Core::State::Preferences& prefs) {
    return {edits, prefs.Numbers[Preferences::DragMode], prefs.Numbers[Preferences::WheelStep]};
}

void Send_Change(ParameterControl& c, Model::ParameterEdits& edits) {
    // Clamping comes before the comparison, so dragging on past an end the value has already
    // reached sends no further edits.
    c.chValue = c.Clamp(c.chValue);
    if (c.chValue == c.xValue) return;
    c.CallType = ParameterControl::CallChange;
    edits.Change(Model::ParameterEdits::Edit{c.xIndex, c.chValue, Model::ParameterEdits::Source::Control});
}

// Returns true only for a knob or the menu band of a value box. The other types return false even
// when the press starts a drag or switches a value.
bool MouseDown(ParameterControl& c, qint64 x, qint64 y, const Host& host) {
    c.X_onMouseDown = x;
    c.Y_onMouseDown = y;
    switch (c.CntType) {
    case ParameterControl::ValueBox:
        if (y < MenuBand) {
            // Only armed here; the menu is asked for in MouseUp, if the release is in the band
            // too.
            c.DownOn = true;
            return true;
        }
        return false;
    case ParameterControl::Knob:
        c.DragOn = true;
        // The start value for linear drags, which add the whole move since the press to it.
        c.bValue = c.xValue;
        return true;
    case ParameterControl::Slider:
    case ParameterControl::KnobNoDrag:
        c.DragOn = true;
        c.bValue = c.xValue;
        return false;
    case ParameterControl::ClickToggle:
        toggle(c, host.edits);
        return false;
    case ParameterControl::LedSwitch:
        if (x <= 24) toggle(c, host.edits);
        return false;
    case ParameterControl::LedButton: {
        const double left = double(c.Width - 20) / 2.0;
        // Both edges are excluded: at width 60 left is 20, so x from 21 to 39 hits the LED.
        if (double(x) > left && double(x) < left + 20) toggle(c, host.edits);
        return false;
    }
    case ParameterControl::ABModeLeds:
        // The right LED stands for value 1 and the left one, below, for value 2. Pressing a lit
        // LED goes back to 0. The two x ranges do not overlap, so one press sends at most one
        // edit.
        if (x >= 64 && x < 85 && y < 15) {
            c.chValue = c.xValue == 1 ? 0 : 1;
            Send_Change(c, host.edits);
        }
        if (x >= 20 && x <= 40 && y < 15) {
            c.chValue = c.xValue == 2 ? 0 : 2;
            Send_Change(c, host.edits);
        }
        return false;
    default:
        return false;
    }
}

std::optional<qint64> KnobImg_Turn(const ParameterControl& c, qint64 x, qint64 y, qint64 centre) {
    return ControlMath::KnobImg_Turn(x, y, centre, c.Min, c.Max);
}

qint64 GetValueV(const ParameterControl& c, qint64 y) {
    const qint64 step = c.Range > 0 ? c.Range : 1;
    // Half the thumb is taken off so that the pointer holds its middle. With Max 127, THUMBSize 10
    // and Range 1, y = 27 gives 127 - 22 = 105. The result may leave the range; Send_Change clamps
    // it.
    return c.Max - qint64(std::trunc(double(y) - double(c.THUMBSize) / 2.0)) * step;
}

void MouseDrag(ParameterControl& c, qint64 x, qint64 y, const Host& host) {
    if (!c.DragOn) return;
    if (c.CntType == ParameterControl::Slider) {
        c.chValue = GetValueV(c, y);
        Send_Change(c, host.edits);
        return;
    }
    if (c.CntType != ParameterControl::Knob) return;
    const qint64 mode = host.dragMode;
    if (mode == 0) {
        // The centre is half the width in both directions, whatever the control's height. The last
        // value passed is chValue, the one last asked for, so the guard against jumps between the
        // ends follows the pointer rather than xValue.
        const std::optional<qint64> f = ControlMath::CircularDragValue(x, y, c.Width / 2, c.Min, c.Max, c.chValue);
        if (!f) return;
        c.chValue = *f;
        Send_Change(c, host.edits);
        return;
    }
    const std::optional<qint64> v =
        ControlMath::LinearDragValue(mode, c.bValue, c.Max, x - c.X_onMouseDown, y - c.Y_onMouseDown);
    if (!v) return;
    c.chValue = *v;
    Send_Change(c, host.edits);
}

void MouseUp(ParameterControl& c, qint64 /*x*/, qint64 y, const Host& host) {
    // Only the height of the release is tested, so one beside the box still counts. The flags are
    // cleared afterwards because this test reads DownOn.
    if (c.CntType == ParameterControl::ValueBox && c.DownOn && y < MenuBand) {
        c.CallType = ParameterControl::CallMenu;
        host.edits.Change(Model::ParameterEdits::MenuEdit{c.xIndex});
    }
    c.DragOn = false;
    c.DownOn = false;
}

bool MouseWheel(ParameterControl& c, qint64 delta, const Host& host) {
    if (delta == 0) return false;
    const qint64 step = host.wheelStep;
    // One step per wheel event, whatever the size of delta, counted from the current value and not
    // from the last one asked for.
    c.chValue = delta < 0 ? c.xValue - step : c.xValue + step;
    Send_Change(c, host.edits);
    return true;
}

// Enter and exit only mark the call type; they send no edit.
void MouseEnter(ParameterControl& c) { c.CallType = 2; }
void MouseExit(ParameterControl& c) { c.CallType = 3; }

// --- painting ----------------------------------------------------------------------

void GetImage(const ParameterControl& c, QPainter& g, const QPointF& captionShift) {
    if (c.CntType < 0) return;
    const QImage back = ResourcePictures::ParGBack();
    const QRect r(int(c.Left), int(c.Top), int(c.Width), int(c.Height));
    // The control's own area of the background is painted first, which wipes the earlier drawing;
    // a hidden control stops after this and so disappears.
    if (!back.isNull()) g.drawImage(r.topLeft(), back, r);
    if (!c.Visible) return;
    // Must run before PaintCap, which takes its boldness from the font the painter holds at that
    // point.
    PaintCnt(c, g);
    PaintCap(c, g, captionShift);
}

void Paint_Label(const ParameterControl& c, QPainter& g) {
    const QImage left = ResourcePictures::LabelBoxL();
    const QImage right = ResourcePictures::LabelBoxR();
    if (!left.isNull())
        g.drawImage(QRectF(c.Left, c.Top, c.Width, 18), left, QRectF(0, 0, c.Width, 18));
    // Drawn second, over the left part, so that the box ends at mWidth even where the left picture
    // reaches further.
    if (!right.isNull())
        g.drawImage(QRectF(double(c.Left) + c.mWidth - 14, c.Top, 14, 18), right, QRectF(0, 0, 14, 18));
    g.setFont(Fonts::System(11));
    g.setPen(LabelText);
    const int w = Fonts::Width(g.font(), c.xCaption);
    // Centred on mWidth in whole pixels: with mWidth 60 and a text 25 wide the offset is 17. A
    // text wider than the box starts left of it.
    text(g, double(c.Left) + std::trunc((double(c.mWidth) - w) / 2.0), double(c.Top + 13), c.xCaption);
}

void Paint_Knob(const ParameterControl& c, QPainter& g) {
    const qint64 frame = KnobFilm::GetKnobValue(c.xValue, c.Min, c.Max) + 1;
    KnobFilm::Draw_Rudidor_Knob(g, c.Left, c.Top, c.Width, frame, 0.95f);
    g.setFont(Fonts::Face(QStringLiteral("Arial"), 10));
    g.setPen(Qt::white);
    const int w = Fonts::Width(g.font(), c.xCaption);
    // Not truncated, unlike the value boxes, so the text may start on half a pixel.
    text(g, double(c.Left) + double(float(double(c.Width - w) / 2.0)), double(c.Top + 48), c.xCaption);
}

void PaintCnt(const ParameterControl& c, QPainter& g) {
    switch (c.CntType) {
    case ParameterControl::ValueBox:
        Paint_Label(c, g);
        break;
    case ParameterControl::LedSwitch:
        drawLed(g, rectLed(c.xValue), QRectF(c.Left, c.Top + 3, 19, 12));
        break;
    case ParameterControl::LedButton:
        drawLed(g, rectLed(c.xValue), QRectF(double(c.Left) + double(c.Width - 20) / 2.0, c.Top + 3, 20, 11));
        break;
    case ParameterControl::Knob:
        Paint_Knob(c, g);
        break;
    case ParameterControl::ABModeLeds: {
        // A value outside 0..2 draws neither LED, not even a dark one.
        if (c.xValue < 0 || c.xValue > 2) break;
        const QImage off = ResourcePictures::LED_Rect0();
        const QImage on = ResourcePictures::LED_Rect1();
        drawLed(g, c.xValue == 2 ? on : off, QRectF(c.Left + 20, c.Top, 20, 11));
        drawLed(g, c.xValue == 1 ? on : off, QRectF(c.Left + 64, c.Top, 20, 11));
        break;
    }
    case ParameterControl::SmallValueBox: {
        const QImage left = ResourcePictures::LabelBoxL();
        const QImage right = ResourcePictures::LabelBoxR();
        if (!left.isNull()) g.drawImage(QRectF(c.Left, c.Top, 40, 18), left, QRectF(0, 0, 40, 18));
        // The box is 40 pixels wide whatever Width says, so its 14 pixel end piece starts at 26.
        if (!right.isNull()) g.drawImage(QRectF(c.Left + 26, c.Top, 14, 18), right, QRectF(0, 0, 14, 18));
        g.setFont(Fonts::System(11));
        g.setPen(LabelText);
        const int w = Fonts::Width(g.font(), c.xCaption);
        text(g, double(c.Left) + std::trunc((40.0 - w) / 2.0), double(c.Top + 13), c.xCaption);
        break;
    }
    default:
        break;
    }
}

namespace {
struct Placed {
    QPointF at;  // the left end of the baseline
    QString text;
};

// The caption texts of a control and where they go, in a caption font.
QList<Placed> captionTexts(const ParameterControl& c, const QFont& font) {
    // The width is measured in the font passed in, so painting and PlacesOf centre alike only if
    // both use the same boldness.
    const int w = Fonts::Width(font, c.Caption);
    const double b = std::trunc((double(c.mWidth) - w) / 2.0);
    const double left = double(c.Left);
    switch (c.CntType) {
    case ParameterControl::ValueBox: return {{{left + b, double(c.Top + 30)}, c.Caption}};
    case ParameterControl::LedSwitch: return {{{left + 30, double(c.Top + 12)}, c.Caption}};
    case ParameterControl::LedButton: return {{{left + b, double(c.Top + 28)}, c.Caption}};
    case ParameterControl::Knob: return {{{left + b, double(c.Top + 61)}, c.Caption}};
    case ParameterControl::ABModeLeds:
        return {{{left + 17, double(c.Top + 28)}, QStringLiteral("A  |  B")},
                {{left + 61, double(c.Top + 28)}, QStringLiteral("A + B")}};
    case ParameterControl::SmallValueBox: return {{{left + 44, double(c.Top + 13)}, c.Caption}};
    default: return {};
    }
}

QRectF textBox(const Placed& p, const QFont& font, const QFontMetrics& metrics) {
    // The baseline is not the top of the box: the ascent lies above it and the descent below.
    return QRectF(p.at.x(), p.at.y() - metrics.ascent(), Fonts::Width(font, p.text),
                  metrics.ascent() + metrics.descent());
}
}  // namespace

void PaintCap(const ParameterControl& c, QPainter& g, const QPointF& captionShift) {
    // Replaces the painter's font but keeps its boldness, which therefore carries over from one
    // control to the next.
    QFont font = Fonts::System(11, g.font().bold());
    g.setFont(font);
    g.setPen(Qt::white);
    for (const Placed& p : captionTexts(c, font))
        text(g, p.at.x() + captionShift.x(), p.at.y() + captionShift.y(), p.text);
}

// Foretells the boldness PaintCap will find, and so also what the painter keeps after this
// control. PaintCnt sets its own font for the three types listed, while the LED types leave the
// painter's font alone. A negative type or a hidden control returns before any font is set. A new
// type that sets a font in PaintCnt needs a case here.
bool CaptionBold(const ParameterControl& c, bool painterBold) {
    if (c.CntType < 0 || !c.Visible) return painterBold;
    switch (c.CntType) {
    case ParameterControl::Knob:
    case ParameterControl::ValueBox:
    case ParameterControl::SmallValueBox: return false;
    default: return painterBold;
    }
}

// captionBold should be the result of CaptionBold for this control; otherwise the measured
// captions differ in width and position from the painted ones.
Places PlacesOf(const ParameterControl& c, const QPointF& captionShift, bool captionBold) {
    Places places;
    if (c.CntType < 0 || !c.Visible) return places;
    const QFont captionFont = Fonts::System(11, captionBold);
    const QFontMetrics captionMetrics(captionFont);
    for (const Placed& p : captionTexts(c, captionFont))
        places.captions.append(textBox(p, captionFont, captionMetrics).translated(captionShift));
    switch (c.CntType) {
    case ParameterControl::ValueBox:
        places.pictures.append(QRectF(c.Left, c.Top, c.Width, 18));
        // The value's box spans mWidth, over which Paint_Label centres the text, while the
        // picture's spans Width.
        places.values.append(QRectF(c.Left, c.Top, c.mWidth, 18));
        break;
    case ParameterControl::SmallValueBox:
        places.pictures.append(QRectF(c.Left, c.Top, 40, 18));
        places.values.append(QRectF(c.Left, c.Top, 40, 18));
        break;
    case ParameterControl::LedSwitch: places.pictures.append(QRectF(c.Left, c.Top + 3, 19, 12)); break;
    case ParameterControl::LedButton:
        places.pictures.append(QRectF(double(c.Left) + double(c.Width - 20) / 2.0, c.Top + 3, 20, 11));
        break;
    case ParameterControl::ABModeLeds:
        places.pictures.append(QRectF(c.Left + 20, c.Top, 20, 11));
        places.pictures.append(QRectF(c.Left + 64, c.Top, 20, 11));
        break;
    case ParameterControl::Knob: {
        // The knob stands in the upper left 123 of a frame's 200 pixels.
        const QRectF frame = ControlMath::KnobRect(c.Left, c.Top, c.Width, 0.95f);
        // At scale 0.95 the frame is 62.7 pixels square, which leaves a knob of about 38.6.
        places.pictures.append(QRectF(frame.topLeft(), frame.size() * (123.0 / 200.0)));
        const QFontMetrics valueMetrics(Fonts::Face(QStringLiteral("Arial"), 10));
        // Covers the full width rather than the text's own, because the value is centred on it and
        // its length changes.
        places.values.append(QRectF(c.Left, double(c.Top + 48) - valueMetrics.ascent(), c.Width,
                                    valueMetrics.ascent() + valueMetrics.descent()));
        break;
    }
    default: break;
    }
    return places;
}

}  // namespace DrawnControl
