#include "panels/ParameterGroupPanel.h"

#include <QCursor>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

#include "controls/CaptionSpace.h"
#include "controls/DrawnControl.h"
#include "controls/WheelDirection.h"
#include "core/Miscellinous.h"
#include "core/ResourcePictures.h"
#include "midi/MidiService.h"
#include "model/PopupMenus.h"
#include "model/Clipboards.h"
#include "model/EditBuffer.h"
#include "model/PanelSenders.h"
#include "model/R12Module.h"
#include "panels/GroupLayout.h"
#include "panels/TouchSliders.h"
#include "panels/WaveShapes.h"
#include "core/Fonts.h"

namespace {

QColor rgb(quint32 c) { return QColor::fromRgb(QRgb(0xFF000000u | c)); }

constexpr quint32 kPositionLamp = 0x800000;
constexpr quint32 kPressureLamp = 0xA3A3A3;
constexpr quint32 kPadLine = 0xC8C8C8;
constexpr qint64 kSplitPoint = 424;

QSize pictureSize(const QImage& picture, QSize fallback) {
    return picture.isNull() ? fallback : picture.size();
}

}  // namespace

ParameterGroupPanel::ParameterGroupPanel(qint64 groupType, qint64 layerType, const Parts& parts, QWidget* parent)
    : QWidget(parent), GroupType(groupType), LayerType(layerType), m_parts(parts) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    Event_Open();
    if (GroupType == GroupLayout::Sliders) {
        connect(&m_parts.midi, &MidiService::sliderChanged, this, [this](int slider) {
            if (slider == 1) reDraw_Paint_Slider_1();
            if (slider == 2) reDraw_Paint_Slider_2();
            reDraw_Paint_Slider_Pad();
        });
    }
}

ParameterGroupPanel::~ParameterGroupPanel() = default;

ParameterControl& ParameterGroupPanel::at(qint64 index) const { return m_parts.table.Descriptors[size_t(index)]; }

DrawnControl::Host ParameterGroupPanel::host() const {
    return DrawnControl::HostOf(m_parts.edits, m_parts.prefs);
}

// --- opening, size, controls ------------------------------------------------------------

void ParameterGroupPanel::Event_Open() {
    setSize();
    InitializeMe();
}

void ParameterGroupPanel::setSize() {
    if (const auto size = GroupLayout::SizeOf(GroupType)) resize(*size);
    mWidth = width();
    mHeight = height();
}

void ParameterGroupPanel::InitializeMe() {
    CntNo = GroupLayout::ControlList(m_parts.table, GroupType, LayerType);
    if (GroupType == GroupLayout::ABMode) Zones = std::make_unique<KeyZoneStrip>(106, 18, 269, 28, true);
    ParEnd = CntNo.size() - 1;
    m_captionShift.reset();
}

QList<QRectF> ParameterGroupPanel::stripTexts() const {
    const QFont font = Fonts::System(12, true);
    const QFontMetrics metrics(font);
    auto box = [&](double x, const QString& text) {
        return QRectF(x, 13 - metrics.ascent(), Fonts::Width(font, text), metrics.ascent() + metrics.descent());
    };
    QList<QRectF> texts;
    // The AB-mode panel paints its background over the strip.
    if (GroupLayout::SectionOf(GroupType) == GroupLayout::Section::ABMode) return texts;
    const QString caption = GroupLayout::Caption(GroupType);
    if (!caption.isEmpty())
        texts.append(box(std::trunc((double(width()) - Fonts::Width(font, caption)) / 2.0), caption));
    if (GroupLayout::HasLayerLetter(GroupType))
        texts.append(box(4, LayerType == 0 ? QStringLiteral("A") : QStringLiteral("B")));
    return texts;
}

QList<QRectF> ParameterGroupPanel::ownPictures() const {
    QList<QRectF> pictures;
    if (GroupLayout::SectionOf(GroupType) != GroupLayout::Section::ABMode) pictures.append(QRectF(0, 0, width(), 16));
    if (GroupType == GroupLayout::Sliders) pictures.append(QRectF(0, GroupLayout::SlidersSecondStripY, width(), 16));
    if (GroupLayout::SectionOf(GroupType) == GroupLayout::Section::Envelope)
        pictures.append(QRectF(GroupLayout::EnvGraphX, GroupLayout::EnvGraphY, GroupLayout::EnvGraphW,
                               GroupLayout::EnvGraphH));
    if (GroupType == GroupLayout::Sliders)
        for (const QRect& r : {stripRect(1), stripRect(2), padRect()}) pictures.append(QRectF(r));
    if (Zones) pictures.append(QRectF(Zones->Left, Zones->Top, Zones->Width, Zones->Height));
    if (GroupType == 1)
        for (qint64 p : WaveShapes::AmountPositions(LayerType))
            if (const ParameterControl* shape = m_parts.table.At(p - 16))
                pictures.append(QRectF(WaveShapes::FrameRect(shape->Left, shape->Top)));
    return pictures;
}

QHash<qint64, bool> ParameterGroupPanel::captionWeights() const {
    QHash<qint64, bool> weights;
    bool bold = true;  // the strip's caption is drawn bold first
    for (qint64 i : CntNo) {
        bold = DrawnControl::CaptionBold(at(i), bold);
        weights.insert(i, bold);
    }
    return weights;
}

QPointF ParameterGroupPanel::captionShift(qint64 index) const {
    if (!m_captionShift) placeCaptions();
    return m_captionShift->value(index);
}

void ParameterGroupPanel::placeCaptions() const {
    QList<QRectF> captions, obstacles = ownPictures() + stripTexts();
    QList<qint64> owners;
    const QHash<qint64, bool> bold = captionWeights();
    for (qint64 i : CntNo) {
        const DrawnControl::Places places = DrawnControl::PlacesOf(at(i), {}, bold.value(i));
        for (const QRectF& r : places.captions) {
            captions.append(r);
            owners.append(i);
        }
        obstacles << places.values << places.pictures;
    }
    const QList<QPointF> shifts = CaptionSpace::Separate(captions, obstacles, QRectF(rect()));
    m_captionShift.emplace();
    for (qsizetype k = 0; k < shifts.size(); ++k)
        if (!shifts[k].isNull()) m_captionShift->insert(owners[k], shifts[k]);
}

QList<QRectF> ParameterGroupPanel::TextBoxes() const {
    QList<QRectF> boxes = stripTexts();
    const QHash<qint64, bool> bold = captionWeights();
    for (qint64 i : CntNo) {
        const DrawnControl::Places places = DrawnControl::PlacesOf(at(i), captionShift(i), bold.value(i));
        boxes << places.captions << places.values;
    }
    return boxes;
}

// --- placement and visibility ---------------------------------------------------------------

void ParameterGroupPanel::ShowMe() {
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

void ParameterGroupPanel::Par_SetValue(qint64 index, qint64 value) {
    ParameterControl* d = m_parts.table.At(index);
    if (!d) return;
    d->setValue(value);
    reDrawRect(d->Left, d->Top, d->Width, d->Height, false);
    if (GroupLayout::ChangesWavePreview(index)) reDraw(false);
}

qint64 ParameterGroupPanel::FindControl(qint64 x, qint64 y) {
    if (Zones && Zones->IsMe(x, y)) {
        ZoneS_Click();
        return -1;
    }
    return GroupLayout::FindControl(m_parts.table, CntNo, x, y);
}

// --- mouse routing ----------------------------------------------------------------------------

bool ParameterGroupPanel::Event_MouseDown(qint64 x, qint64 y) {
    if (GroupType == GroupLayout::Sliders) {
        SliderINX = TouchSliders::AreaAt(x, y);
        if (SliderINX != TouchSliders::None) return true;
    }
    if (GroupLayout::InTitleBox(x, y)) {
        if (GroupType != GroupLayout::Sliders) PopParMenu(x, y);
        return false;
    }
    const qint64 i = FindControl(x, y);
    if (i < 0) return false;
    CurControl = i;
    ParameterControl& d = at(i);
    return DrawnControl::MouseDown(d, x - d.Left, y - d.Top, host());
}

void ParameterGroupPanel::Event_MouseDrag(qint64 x, qint64 y) {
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
    ParameterControl* d = m_parts.table.At(CurControl);
    if (d) DrawnControl::MouseDrag(*d, x - d->Left, y - d->Top, host());
}

void ParameterGroupPanel::Event_MouseUp(qint64 x, qint64 y) {
    if (GroupType == GroupLayout::Sliders && SliderINX != TouchSliders::None) {
        MidiState& s = m_parts.midi.State();
        const auto area = TouchSliders::Area(SliderINX);
        const TouchSliders::Values after = TouchSliders::AfterRelease(
            area, at(TouchSliders::Latch1).xValue != 0, at(TouchSliders::Latch2).xValue != 0,
            {s.Slider_1_Value, s.Slider_1_Pressure, s.Slider_2_Value, s.Slider_2_Pressure});
        s.Slider_1_Value = after.value1;
        s.Slider_1_Pressure = after.pressure1;
        s.Slider_2_Value = after.value2;
        s.Slider_2_Pressure = after.pressure2;
        if (area != TouchSliders::Strip2) reDraw_Paint_Slider_1();
        if (area != TouchSliders::Strip1) reDraw_Paint_Slider_2();
        if (area == TouchSliders::Pad) reDraw_Paint_Slider_Pad();
        return;
    }
    ParameterControl* d = m_parts.table.At(CurControl);
    if (d) DrawnControl::MouseUp(*d, x - d->Left, y - d->Top, host());
}

bool ParameterGroupPanel::Event_MouseWheel(qint64 deltaY) {
    const qint64 i = FindControl(msX, msY);
    if (i < 0) return false;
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
    event->setAccepted(Event_MouseWheel(delta));
}

// --- painting ---------------------------------------------------------------------------------

void ParameterGroupPanel::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    g.setRenderHint(QPainter::TextAntialiasing);
    PaintBUFF(g);
}

void ParameterGroupPanel::PaintBUFF(QPainter& g) {
    switch (GroupLayout::SectionOf(GroupType)) {
        case GroupLayout::Section::Envelope:
            if (GroupType == 3) MakeLPF(g);
            else if (GroupType == 5) MakeVCA(g);
            else MakeENV(g);
            break;
        case GroupLayout::Section::Arpeggiator: MakeARP(g); break;
        case GroupLayout::Section::ABMode: MakeABM(g); break;
        case GroupLayout::Section::Standard:
            PaintRect(g, 0, 0, width(), height(), GroupLayout::Caption(GroupType));
            break;
    }
    for (qint64 i : CntNo) DrawnControl::GetImage(at(i), g, captionShift(i));
    if (GroupType == 1) Draw_Shapes(g);
    if (GroupType == GroupLayout::Sliders) {
        Paint_Slider_1(g);
        Paint_Slider_2(g);
        Paint_Slider_Pad(g);
    }
}

void ParameterGroupPanel::PaintRect(QPainter& g, qint64 x, qint64 y, qint64 w, qint64, const QString& caption) {
    Miscellinous::MakeBackGround(g, width(), height());
    if (GroupType == GroupLayout::Sliders)
        g.fillRect(QRect(int(x), GroupLayout::SlidersSecondStripY, int(w), 16), rgb(GroupLayout::StripColour));
    g.setFont(Fonts::System(12, true));
    g.fillRect(QRect(int(x), int(y), int(w), 16), rgb(GroupLayout::StripColour));
    g.setPen(rgb(GroupLayout::CaptionColour));
    const int textWidth = Fonts::Width(g.font(), caption);
    g.drawText(QPointF(std::trunc((double(w) - textWidth) / 2.0), double(y + 13)), caption);
    if (GroupLayout::HasLayerLetter(GroupType))
        g.drawText(QPointF(4, double(y + 13)), LayerType == 0 ? QStringLiteral("A") : QStringLiteral("B"));
    if (GroupLayout::HasMenuArrow(GroupType)) Miscellinous::draw_picture(g, ResourcePictures::SmallArr(), 16, 4);
}

void ParameterGroupPanel::paintEnvelopeSection(QPainter& g) {
    PaintRect(g, 0, 0, width(), height(), GroupLayout::Caption(GroupType));
    using namespace GroupLayout;
    const QImage backdrop = ResourcePictures::EnvNew();
    if (!backdrop.isNull())
        g.drawImage(QRect(EnvBackdropX, EnvBackdropY, EnvBackdropW, EnvBackdropH), backdrop,
                    QRect(0, 0, EnvBackdropW, EnvBackdropH));
}

void ParameterGroupPanel::MakeLPF(QPainter& g) { paintEnvelopeSection(g); }
void ParameterGroupPanel::MakeVCA(QPainter& g) { paintEnvelopeSection(g); }
void ParameterGroupPanel::MakeENV(QPainter& g) { paintEnvelopeSection(g); }
void ParameterGroupPanel::MakeARP(QPainter& g) { PaintRect(g, 0, 0, width(), height(), GroupLayout::Caption(GroupType)); }

void ParameterGroupPanel::MakeABM(QPainter& g) {
    PaintRect(g, 0, 0, width(), height(), GroupLayout::Caption(GroupType));
    Miscellinous::MakeBackGround(g, width(), height());
    if (Zones) Zones->Paint(g, 1.0f);
}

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
    Declaration_Module::MenuItem menu;
    GroupLayout::BuildGroupMenu(menu, GroupType);
    Declaration_Module::PopupPlace where;
    where.Screen = QCursor::pos() - QPoint(int(x), 0);
    GroupLayout::ApplyGroupMenu(Declaration_Module::PopUp(m_parts.popups, menu, where), LayerType, GroupType,
                                m_parts.clips, m_parts.edit);
}

// --- touch sliders and pad --------------------------------------------------------------------

QRect ParameterGroupPanel::stripRect(int strip) const {
    const QPoint at = strip == 2 ? TouchSliders::Strip2At : TouchSliders::Strip1At;
    return QRect(at, pictureSize(ResourcePictures::Slider_P(), QSize(36, 131)));
}

QRect ParameterGroupPanel::padRect() const {
    return QRect(TouchSliders::PadAt, pictureSize(ResourcePictures::SlidPad_P(), QSize(90, 90)));
}

void ParameterGroupPanel::paintStrip(QPainter& g, int strip, qint64 value, qint64 pressure) {
    const auto area = strip == 2 ? TouchSliders::Strip2 : TouchSliders::Strip1;
    Miscellinous::draw_picture(g, ResourcePictures::Slider_P(), stripRect(strip).x(), stripRect(strip).y());
    using TouchSliders::LampSize;
    for (const QPoint& lamp : TouchSliders::LitLamps(value, TouchSliders::PositionColumn(area)))
        g.fillRect(QRect(lamp, QSize(LampSize, LampSize)), rgb(kPositionLamp));
    for (const QPoint& lamp : TouchSliders::LitLamps(pressure, TouchSliders::PressureColumn(area)))
        g.fillRect(QRect(lamp, QSize(LampSize, LampSize)), rgb(kPressureLamp));
}

void ParameterGroupPanel::Paint_Slider_1(QPainter& g) {
    paintStrip(g, 1, m_parts.midi.State().Slider_1_Value, m_parts.midi.State().Slider_1_Pressure);
}

void ParameterGroupPanel::Paint_Slider_2(QPainter& g) {
    paintStrip(g, 2, m_parts.midi.State().Slider_2_Value, m_parts.midi.State().Slider_2_Pressure);
}

void ParameterGroupPanel::Paint_Slider_Pad(QPainter& g) {
    using namespace TouchSliders;
    Miscellinous::draw_picture(g, ResourcePictures::SlidPad_P(), PadAt.x(), PadAt.y());
    g.save();
    g.setRenderHint(QPainter::Antialiasing, false);
    g.setPen(rgb(kPadLine));
    if (const auto row = PadRow(m_parts.midi.State().Slider_1_Value)) g.drawLine(PadLeft, *row, PadRight, *row);
    if (const auto column = PadColumn(m_parts.midi.State().Slider_2_Value))
        g.drawLine(*column, PadTop, *column, PadBottom);
    g.restore();
}

void ParameterGroupPanel::Slider_MouseDrag(qint64 position, qint64 pressure) {
    position = std::clamp<qint64>(position, 0, 127);
    pressure = std::clamp<qint64>(pressure, 0, 127);
    if (SliderINX != TouchSliders::Strip1 && SliderINX != TouchSliders::Strip2) return;
    m_parts.sliders.Slide(int(SliderINX), position, pressure);
}

void ParameterGroupPanel::Pad_MouseDrag(qint64 x, qint64 y) {
    const TouchSliders::PadPositions p = TouchSliders::PadPoint(x, y);
    if (SliderINX != TouchSliders::Pad) return;
    m_parts.sliders.Slide(1, p.slider1, m_parts.midi.State().Slider_1_Pressure);
    m_parts.sliders.Slide(2, p.slider2, m_parts.midi.State().Slider_2_Pressure);
    reDraw_Paint_Slider_Pad();
}

void ParameterGroupPanel::reDraw_Paint_Slider_1() {
    const QRect r = stripRect(1);
    reDrawRect(r.x(), r.y(), r.width(), r.height(), false);
}

void ParameterGroupPanel::reDraw_Paint_Slider_2() {
    const QRect r = stripRect(2);
    reDrawRect(r.x(), r.y(), r.width(), r.height(), false);
}

void ParameterGroupPanel::reDraw_Paint_Slider_Pad() {
    const QRect r = padRect();
    reDrawRect(r.x(), r.y(), r.width(), r.height(), false);
}

// --- wave previews -----------------------------------------------------------------------------

void ParameterGroupPanel::Draw_Shapes(QPainter& g) {
    for (qint64 p : WaveShapes::AmountPositions(LayerType)) DrawShape(g, p, at(p).xValue);
}

void ParameterGroupPanel::DrawShape(QPainter& g, qint64 p, qint64 amount) {
    const ParameterControl* shape = m_parts.table.At(p - 16);
    if (!shape) return;
    WaveShapes::DrawPreview(g, shape->Left, shape->Top, WaveShapes::Picture(shape->xValue, amount));
}

void ParameterGroupPanel::reDraw_Shape(qint64 p, qint64) {
    const ParameterControl* shape = m_parts.table.At(p - 16);
    if (!shape) return;
    const QRect r = WaveShapes::FrameRect(shape->Left, shape->Top);
    reDrawRect(r.x(), r.y(), r.width(), r.height(), false);
}
