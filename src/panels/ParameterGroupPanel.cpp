/*
 * Shows the controls of one parameter group of one layer and turns pointer input into parameter
 * changes, touch slider moves, a group menu or a split-point request. CntNo lists the byte
 * positions of the controls, and the same number finds both a descriptor in the table and its
 * value in the edit buffer. A press chooses the target and stores it in CurControl or SliderINX;
 * the drag and release that follow read it from there instead of testing the place again. Painting
 * goes through m_drawing, and the reDraw methods only ask Qt for a later paint.
 */
#include "panels/ParameterGroupPanel.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "controls/DrawnControl.h"
#include "controls/WheelDirection.h"
#include "midi/MidiService.h"
#include "model/PopupMenus.h"
#include "model/Clipboards.h"
#include "model/EditBuffer.h"
#include "model/PanelSenders.h"
#include "model/R12Module.h"
#include "panels/GroupLayout.h"
#include "panels/TouchSliders.h"
#include "panels/WaveShapes.h"

namespace {

constexpr qint64 kSplitPoint = 424;

}  // namespace

// Prepare comes last among the set-up calls because it reads m_parts and m_drawing, which the
// initializer list has to build first.
ParameterGroupPanel::ParameterGroupPanel(qint64 groupType, qint64 layerType, const Parts& parts, QWidget* parent)
    : QWidget(parent), GroupType(groupType), LayerType(layerType), m_parts(parts),
      m_drawing(*this, parts.table, parts.midi.State()) {
    // Qt no longer clears the background before a paint, so the face has to cover every pixel of
    // the widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    // Without tracking Qt reports moves only while a button is held, and msX and msY would not
    // follow a hovering pointer.
    setMouseTracking(true);
    Prepare();
    if (GroupType == GroupLayout::Sliders) {
        // The pad is repainted for either slider because its cross lines show both positions. With
        // this as the context object, the connection ends when the panel is destroyed.
        connect(&m_parts.midi, &MidiService::sliderChanged, this, [this](int slider) {
            if (slider == 1) reDraw_Paint_Slider_1();
            if (slider == 2) reDraw_Paint_Slider_2();
            reDraw_Paint_Slider_Pad();
        });
    }
}

ParameterGroupPanel::~ParameterGroupPanel() = default;

// Not range-checked, unlike the table's At, which can answer null: use it only for positions known
// to be in the table, such as those from CntNo or the two latches.
ParameterControl& ParameterGroupPanel::at(qint64 index) const { return m_parts.table.Descriptors[size_t(index)]; }

DrawnControl::Host ParameterGroupPanel::host() const {
    return DrawnControl::HostOf(m_parts.edits, m_parts.prefs);
}

// --- opening, size, controls ------------------------------------------------------------

void ParameterGroupPanel::Prepare() {
    setSize();
    InitializeMe();
}

void ParameterGroupPanel::setSize() {
    // A group without a size of its own keeps the widget's present size; mWidth and mHeight then
    // take over whatever size resulted.
    if (const auto size = GroupLayout::SizeOf(GroupType)) resize(*size);
    mWidth = width();
    mHeight = height();
}

void ParameterGroupPanel::InitializeMe() {
    CntNo = GroupLayout::ControlList(m_parts.table, GroupType, LayerType);
    if (GroupType == GroupLayout::ABMode) Zones = std::make_unique<KeyZoneStrip>(106, 18, 269, 28, true);
    ParEnd = CntNo.size() - 1;
    m_drawing.ForgetCaptions();
}

// --- placement and visibility ---------------------------------------------------------------

void ParameterGroupPanel::ShowMe() {
    // When the edit buffer is not ready the panel still becomes visible, with the values its
    // descriptors already hold.
    setVisible(true);
    m_shown = true;
    ParamS_SetValueS();
}

void ParameterGroupPanel::HideMe() {
    setVisible(false);
    m_shown = false;
}

void ParameterGroupPanel::setPosition(qint64 left, qint64 top) {
    mLeft = left;
    mTop = top;
    // Each axis is moved by itself and only if it differs. The second move reads x() again, so it
    // keeps what the first one set.
    if (x() != left) move(int(left), y());
    if (y() != top) move(x(), int(top));
}

void ParameterGroupPanel::setBounds(qint64 left, qint64 top, qint64 w, qint64 h) {
    mLeft = left;
    mTop = top;
    mWidth = w;
    mHeight = h;
    if (x() != left) move(int(left), y());
    if (y() != top) move(x(), int(top));
    if (width() != w) resize(int(w), height());
    if (height() != h) resize(width(), int(h));
}

// The factor is not applied. The panel returns to its stored bounds, and the working rectangle of
// each control is reset from its stored one as whole numbers; the mouse routing measures from that
// working rectangle.
void ParameterGroupPanel::ScaleMe(float) {
    setBounds(mLeft, mTop, mWidth, mHeight);
    for (qint64 i : CntNo) {
        ParameterControl& d = at(i);
        d.Left = qint64(d.mLeft);
        d.Top = qint64(d.mTop);
        d.Width = qint64(d.mWidth);
        d.Height = qint64(d.mHeight);
    }
    reDraw(false);
}

// --- values ---------------------------------------------------------------------------------

void ParameterGroupPanel::ParamS_SetValueS() {
    if (!m_parts.edit.Ready()) return;
    const ProgramImage& edit = m_parts.edit.Program();
    for (qint64 i : CntNo) at(i).setValue(edit.Byte(int(i)));
    // Every value is new: the panel is drawn again whole, in one update.
    reDraw(false);
}

// An index the table does not know is ignored. A wave preview lies above its Shape control and so
// outside the rectangle repainted here, which is why a change that affects a preview also asks for
// the whole panel. Qt merges both requests into one paint.
void ParameterGroupPanel::Par_SetValue(qint64 index, qint64 value) {
    ParameterControl* d = m_parts.table.At(index);
    if (!d) return;
    d->setValue(value);
    reDrawRect(d->Left, d->Top, d->Width, d->Height, false);
    if (GroupLayout::ChangesWavePreview(index)) reDraw(false);
}

qint64 ParameterGroupPanel::FindControl(qint64 x, qint64 y) {
    // The strip is tested before the controls and wins where they overlap. A hit emits the
    // split-point signal, so this search must not be used as a harmless query on the AB-mode
    // panel.
    if (Zones && Zones->IsMe(x, y)) {
        ZoneS_Click();
        return -1;
    }
    return GroupLayout::FindControl(m_parts.table, CntNo, x, y);
}

// --- mouse routing ----------------------------------------------------------------------------

bool ParameterGroupPanel::Event_MouseDown(qint64 x, qint64 y) {
    if (GroupType == GroupLayout::Sliders) {
        // The area is stored even when it is None, because this clears the area of an earlier
        // drag: a release leaves SliderINX as it was. A press outside the three areas goes on to
        // the title box and the controls.
        SliderINX = TouchSliders::AreaAt(x, y);
        if (SliderINX != TouchSliders::None) return true;
    }
    // A title press returns false and leaves CurControl alone, so the menu starts no drag.
    if (GroupLayout::InTitleBox(x, y)) {
        if (GroupType != GroupLayout::Sliders) PopParMenu(x, y);
        return false;
    }
    const qint64 i = FindControl(x, y);
    if (i < 0) return false;
    CurControl = i;
    ParameterControl& d = at(i);
    // Controls work in coordinates from their own top-left corner: a press at (50, 40) on a
    // control at Left 30, Top 20 arrives as (20, 20). CurControl is already set here, even if the
    // control then declines the press.
    return DrawnControl::MouseDown(d, x - d.Left, y - d.Top, host());
}

void ParameterGroupPanel::Event_MouseDrag(qint64 x, qint64 y) {
    // The area fixed by the press decides, not the present place, so a drag may leave the strip or
    // pad and still steer it. Leaving a strip on its right side is how pressure is given.
    if (GroupType == GroupLayout::Sliders && SliderINX != TouchSliders::None) {
        const auto area = TouchSliders::Area(SliderINX);
        if (area == TouchSliders::Pad) {
            const QPoint p = TouchSliders::PadDragArguments(x, y);
            Pad_MouseDrag(p.x(), p.y());
        } else {
            const QPoint p = TouchSliders::StripDragArguments(area, x, y);
            Slider_MouseDrag(p.x(), p.y());
        }
        return;
    }
    // CurControl is 0 until a press has found a control, so the lookup is the checked one.
    ParameterControl* d = m_parts.table.At(CurControl);
    if (d) DrawnControl::MouseDrag(*d, x - d->Left, y - d->Top, host());
}

void ParameterGroupPanel::Event_MouseUp(qint64 x, qint64 y) {
    if (GroupType == GroupLayout::Sliders && SliderINX != TouchSliders::None) {
        MidiState& s = m_parts.midi.State();
        // The latch controls decide what survives the release. The result is written straight into
        // the shared MIDI state without using the slider sender, so the strips must be repainted
        // from here.
        const auto area = TouchSliders::Area(SliderINX);
        const TouchSliders::Values after = TouchSliders::AfterRelease(
            area, at(TouchSliders::Latch1).xValue != 0, at(TouchSliders::Latch2).xValue != 0,
            {s.Slider_1_Value, s.Slider_1_Pressure, s.Slider_2_Value, s.Slider_2_Pressure});
        s.Slider_1_Value = after.value1;
        s.Slider_1_Pressure = after.pressure1;
        s.Slider_2_Value = after.value2;
        s.Slider_2_Pressure = after.pressure2;
        // Pad passes both tests, so releasing it repaints both strips as well as the pad;
        // releasing one strip repaints that strip alone.
        if (area != TouchSliders::Strip2) reDraw_Paint_Slider_1();
        if (area != TouchSliders::Strip1) reDraw_Paint_Slider_2();
        if (area == TouchSliders::Pad) reDraw_Paint_Slider_Pad();
        return;
    }
    ParameterControl* d = m_parts.table.At(CurControl);
    if (d) DrawnControl::MouseUp(*d, x - d->Left, y - d->Top, host());
}

bool ParameterGroupPanel::Event_MouseWheel(qint64 deltaY) {
    // The zone strip takes the wheel as it takes a press: it opens the split
    // point (FindControl).
    const bool onStrip = Zones && Zones->IsMe(msX, msY);
    const qint64 i = FindControl(msX, msY);
    // FindControl answers -1 both for the strip and for an empty spot; onStrip tells the two
    // apart, so the wheel counts as used only on the strip.
    if (i < 0) return onStrip;
    return DrawnControl::MouseWheel(at(i), deltaY, host());
}

void ParameterGroupPanel::Event_MouseMove(qint64 x, qint64 y) {
    msX = x;
    msY = y;
}

void ParameterGroupPanel::mousePressEvent(QMouseEvent* event) { m_mouse.Press(*this, event); }
void ParameterGroupPanel::mouseMoveEvent(QMouseEvent* event) { m_mouse.Move(*this, event); }
void ParameterGroupPanel::mouseReleaseEvent(QMouseEvent* event) { m_mouse.Release(*this, event); }

void ParameterGroupPanel::wheelEvent(QWheelEvent* event) {
    const qint64 delta = WheelDirection::Towards(*event);
    if (delta == 0) return event->ignore();
    // Where the wheel turns: the page may have scrolled under a pointer that
    // stood still since its last move.
    const QPoint p = event->position().toPoint();
    // The place must be stored before the wheel is handled, since Event_MouseWheel takes its
    // target from msX and msY.
    Event_MouseMove(p.x(), p.y());
    // Used up by the control that took it; elsewhere it goes on to the page.
    event->setAccepted(Event_MouseWheel(delta));
}

// --- painting ---------------------------------------------------------------------------------

void ParameterGroupPanel::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    g.setRenderHint(QPainter::TextAntialiasing);
    // The whole face is drawn for every request; Qt clips the result to the region that was asked
    // for.
    m_drawing.PaintFace(g);
}

void ParameterGroupPanel::PaintFace(QPainter& g) { m_drawing.PaintFace(g); }

QList<QRectF> ParameterGroupPanel::TextBoxes() const { return m_drawing.TextBoxes(); }

// Only schedules a paint, so several calls in a row cost one paintEvent. The erase flag has no
// effect here or in reDrawRect.
void ParameterGroupPanel::reDraw(bool) { update(); }

void ParameterGroupPanel::reDrawRect(qint64 x, qint64 y, qint64 w, qint64 h, bool) {
    update(QRect(int(x), int(y), int(w), int(h)));
}

// --- zone strip and group menu ----------------------------------------------------------------

void ParameterGroupPanel::ZoneS_SetValue(qint64 low, qint64 high) {
    if (!Zones) return;
    Zones->Set__KeyZone(low, high);
    reDrawRect(Zones->Left, Zones->Top, Zones->Width, Zones->Height, false);
}

void ParameterGroupPanel::ZoneS_Click() { emit splitPointRequested(kSplitPoint); }

void ParameterGroupPanel::PopParMenu(qint64 x, qint64) {
    Popup::MenuItem menu;
    GroupLayout::BuildGroupMenu(menu, GroupType);
    // Taking x off the pointer's screen position puts the menu at the panel's left edge, level
    // with the pointer: a press at x 40 shown at screen x 540 gives 500.
    Popup::PopupPlace where;
    where.Screen = QCursor::pos() - QPoint(int(x), 0);
    GroupLayout::ApplyGroupMenu(Popup::PopUp(m_parts.popups, menu, where), LayerType, GroupType,
                                m_parts.clips, m_parts.edit);
}

// --- touch sliders and pad --------------------------------------------------------------------

void ParameterGroupPanel::Slider_MouseDrag(qint64 position, qint64 pressure) {
    // Drag points arrive unclamped. A pointer above the strip at y 40 gives position 147, held to
    // 127, and one still left of the strip's right edge gives a negative pressure, held to 0.
    position = std::clamp<qint64>(position, 0, 127);
    pressure = std::clamp<qint64>(pressure, 0, 127);
    if (SliderINX != TouchSliders::Strip1 && SliderINX != TouchSliders::Strip2) return;
    m_parts.sliders.Slide(int(SliderINX), position, pressure);
}

void ParameterGroupPanel::Pad_MouseDrag(qint64 x, qint64 y) {
    const TouchSliders::PadPositions p = TouchSliders::PadPoint(x, y);
    if (SliderINX != TouchSliders::Pad) return;
    // The pad sets positions only, so each slider is sent again with the pressure it already has.
    m_parts.sliders.Slide(1, p.slider1, m_parts.midi.State().Slider_1_Pressure);
    m_parts.sliders.Slide(2, p.slider2, m_parts.midi.State().Slider_2_Pressure);
    reDraw_Paint_Slider_Pad();
}

void ParameterGroupPanel::reDraw_Paint_Slider_1() {
    const QRect r = m_drawing.stripRect(1);
    reDrawRect(r.x(), r.y(), r.width(), r.height(), false);
}

void ParameterGroupPanel::reDraw_Paint_Slider_2() {
    const QRect r = m_drawing.stripRect(2);
    reDrawRect(r.x(), r.y(), r.width(), r.height(), false);
}

void ParameterGroupPanel::reDraw_Paint_Slider_Pad() {
    const QRect r = m_drawing.padRect();
    reDrawRect(r.x(), r.y(), r.width(), r.height(), false);
}

// --- wave previews -----------------------------------------------------------------------------

void ParameterGroupPanel::reDraw_Shape(qint64 p, qint64) {
    // The position p is that of a Shape Mod, and the preview hangs on the Shape control 16 lower:
    // 28 leads to 12. The frame's rectangle is repainted, which covers the picture too.
    const ParameterControl* shape = m_parts.table.At(p - 16);
    if (!shape) return;
    const QRect r = WaveShapes::FrameRect(shape->Left, shape->Top);
    reDrawRect(r.x(), r.y(), r.width(), r.height(), false);
}
