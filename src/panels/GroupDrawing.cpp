/*
 * Paints a parameter-group panel in layers and reports where its texts land. PaintFace draws the
 * section's background and strip first, then the controls, then the touch sliders or wave previews
 * on top. Caption offsets come from a cache that captionShift fills on first use and
 * ForgetCaptions empties, so painting and TextBoxes work from the same offsets. The rectangles in
 * stripTexts and ownPictures repeat the coordinates the painting code uses, and the two must be
 * changed together or captions will be kept off the wrong places.
 */
#include "panels/GroupDrawing.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>

#include "controls/CaptionSpace.h"
#include "controls/DrawnControl.h"
#include "core/Fonts.h"
#include "core/Backdrops.h"
#include "core/ResourcePictures.h"
#include "midi/MidiState.h"
#include "model/R12Module.h"
#include "panels/GroupLayout.h"
#include "panels/ParameterGroupPanel.h"
#include "panels/TouchSliders.h"
#include "panels/WaveShapes.h"

namespace {

// Takes a colour as 0xRRGGBB and adds full opacity: 0x910611 becomes red 145, green 6, blue 17.
QColor drawingRgb(quint32 c) { return QColor::fromRgb(QRgb(0xFF000000u | c)); }

constexpr quint32 kPositionLamp = 0x800000;
constexpr quint32 kPressureLamp = 0xA3A3A3;
constexpr quint32 kPadLine = 0xC8C8C8;

// The fallback keeps a strip or pad rectangle at a usable size when its picture cannot be loaded,
// so captions still keep clear of that place.
QSize pictureSize(const QImage& picture, QSize fallback) {
    return picture.isNull() ? fallback : picture.size();
}

}  // namespace

GroupDrawing::GroupDrawing(const ParameterGroupPanel& panel, R12Module::ParamTable& table, const MidiState& midi)
    : m_panel(panel), m_table(table), m_midi(midi) {}

// Indexes the descriptors directly without a range test, so it is meant for positions taken from
// the panel's own list. Derived positions go through m_table.At, whose result is tested for null.
ParameterControl& GroupDrawing::at(qint64 index) const { return m_table.Descriptors[size_t(index)]; }

// --- captions ------------------------------------------------------------------------------

QList<QRectF> GroupDrawing::stripTexts() const {
    // Must be the font PaintRect sets, or the measured boxes no longer fit the drawn text.
    const QFont font = Fonts::System(12, true);
    const QFontMetrics metrics(font);
    auto box = [&](double x, const QString& text) {
        // Text is drawn from its baseline, 13 pixels down the strip, while a box needs its top
        // edge, hence 13 minus the ascent.
        return QRectF(x, 13 - metrics.ascent(), Fonts::Width(font, text), metrics.ascent() + metrics.descent());
    };
    QList<QRectF> texts;
    // The AB-mode panel paints its background over the strip.
    if (GroupLayout::SectionOf(m_panel.GroupType) == GroupLayout::Section::ABMode) return texts;
    const QString caption = GroupLayout::Caption(m_panel.GroupType);
    // Repeats PaintRect's centring for a strip that starts at x 0 and spans the panel. In a panel
    // 246 wide, a caption 101 wide starts at 72, cut down from 72.5.
    if (!caption.isEmpty())
        texts.append(box(std::trunc((double(m_panel.width()) - Fonts::Width(font, caption)) / 2.0), caption));
    if (GroupLayout::HasLayerLetter(m_panel.GroupType))
        texts.append(box(4, m_panel.LayerType == 0 ? QStringLiteral("A") : QStringLiteral("B")));
    return texts;
}

// Gathers the rectangles placeCaptions treats as fixed obstacles, beyond the controls' own
// pictures and values. Each condition mirrors a branch of the painting code, so a new drawing
// needs its rectangle added here too.
QList<QRectF> GroupDrawing::ownPictures() const {
    QList<QRectF> pictures;
    const qint64 group = m_panel.GroupType;
    if (GroupLayout::SectionOf(group) != GroupLayout::Section::ABMode) pictures.append(QRectF(0, 0, m_panel.width(), 16));
    if (group == GroupLayout::Sliders)
        pictures.append(QRectF(0, GroupLayout::SlidersSecondStripY, m_panel.width(), 16));
    if (GroupLayout::SectionOf(group) == GroupLayout::Section::Envelope)
        pictures.append(QRectF(GroupLayout::EnvGraphX, GroupLayout::EnvGraphY, GroupLayout::EnvGraphW,
                               GroupLayout::EnvGraphH));
    if (group == GroupLayout::Sliders)
        for (const QRect& r : {stripRect(1), stripRect(2), padRect()}) pictures.append(QRectF(r));
    if (const KeyZoneStrip* zones = m_panel.Zones.get())
        pictures.append(QRectF(zones->Left, zones->Top, zones->Width, zones->Height));
    // A shape's position lies 16 below that of its amount, so amount 28 leads to shape 12. The
    // preview frame is placed from the shape control's corner, and a missing descriptor adds no
    // obstacle.
    if (group == 1)
        for (qint64 p : WaveShapes::AmountPositions(m_panel.LayerType))
            if (const ParameterControl* shape = m_table.At(p - 16))
                pictures.append(QRectF(WaveShapes::FrameRect(shape->Left, shape->Top)));
    return pictures;
}

// A control's weight can depend on the one before it, so the weight is carried along CntNo in the
// order PaintFace draws. Walking the list in another order could measure captions in the wrong
// weight.
QHash<qint64, bool> GroupDrawing::captionWeights() const {
    QHash<qint64, bool> weights;
    bool bold = true;  // the strip's caption is drawn bold first
    for (qint64 i : m_panel.CntNo) {
        bold = DrawnControl::CaptionBold(at(i), bold);
        weights.insert(i, bold);
    }
    return weights;
}

// Places all captions on the first request, even if only one is asked for. A control without an
// entry gets the hash's default, a zero offset.
QPointF GroupDrawing::captionShift(qint64 index) const {
    if (!m_captionShift) placeCaptions();
    return m_captionShift->value(index);
}

void GroupDrawing::placeCaptions() const {
    QList<QRectF> captions, obstacles = ownPictures() + stripTexts();
    // Runs parallel to captions: entry k names the control that caption k belongs to, which is how
    // a shift finds its way back after the separation.
    QList<qint64> owners;
    const QHash<qint64, bool> bold = captionWeights();
    for (qint64 i : m_panel.CntNo) {
        // Measured with no offset, since these are the places the captions start from before being
        // moved.
        const DrawnControl::Places places = DrawnControl::PlacesOf(at(i), {}, bold.value(i));
        for (const QRectF& r : places.captions) {
            captions.append(r);
            owners.append(i);
        }
        obstacles << places.values << places.pictures;
    }
    // The panel's rectangle is passed along as the area to place within, so the result depends on
    // the panel's size when this runs.
    const QList<QPointF> shifts = CaptionSpace::Separate(captions, obstacles, QRectF(m_panel.rect()));
    // Creates the hash even if nothing has to move. An engaged but empty hash marks the work as
    // done, where an unset one would make each captionShift call repeat it.
    m_captionShift.emplace();
    for (qsizetype k = 0; k < shifts.size(); ++k)
        if (!shifts[k].isNull()) m_captionShift->insert(owners[k], shifts[k]);
}

QList<QRectF> GroupDrawing::TextBoxes() const {
    QList<QRectF> boxes = stripTexts();
    const QHash<qint64, bool> bold = captionWeights();
    for (qint64 i : m_panel.CntNo) {
        // The same measurement as in placeCaptions, now with the stored offset, so the boxes match
        // what PaintFace draws.
        const DrawnControl::Places places = DrawnControl::PlacesOf(at(i), captionShift(i), bold.value(i));
        boxes << places.captions << places.values;
    }
    return boxes;
}

// --- painting ---------------------------------------------------------------------------------

void GroupDrawing::PaintFace(QPainter& g) {
    // The section must come first because PaintRect fills the whole panel with background and
    // would cover controls already drawn.
    switch (GroupLayout::SectionOf(m_panel.GroupType)) {
        case GroupLayout::Section::Envelope:
            if (m_panel.GroupType == 3) MakeLPF(g);
            else if (m_panel.GroupType == 5) MakeVCA(g);
            else MakeENV(g);
            break;
        case GroupLayout::Section::Arpeggiator: MakeARP(g); break;
        case GroupLayout::Section::ABMode: MakeABM(g); break;
        case GroupLayout::Section::Standard:
            PaintRect(g, 0, 0, m_panel.width(), m_panel.height(), GroupLayout::Caption(m_panel.GroupType));
            break;
    }
    // This order is the one captionWeights assumes when it carries the weight from control to
    // control.
    for (qint64 i : m_panel.CntNo) DrawnControl::GetImage(at(i), g, captionShift(i));
    if (m_panel.GroupType == 1) Draw_Shapes(g);
    if (m_panel.GroupType == GroupLayout::Sliders) {
        Paint_Slider_1(g);
        Paint_Slider_2(g);
        Paint_Slider_Pad(g);
    }
}

// The background covers the whole panel whatever x, y and w say; these place only the strip and
// its texts. The height is not used, and the strip is 16 pixels high.
void GroupDrawing::PaintRect(QPainter& g, qint64 x, qint64 y, qint64 w, qint64, const QString& caption) {
    Backdrops::MakeBackGround(g, m_panel.width(), m_panel.height());
    // The sliders panel has a second strip at y 320, filled without a caption.
    if (m_panel.GroupType == GroupLayout::Sliders)
        g.fillRect(QRect(int(x), GroupLayout::SlidersSecondStripY, int(w), 16), drawingRgb(GroupLayout::StripColour));
    g.setFont(Fonts::System(12, true));
    g.fillRect(QRect(int(x), int(y), int(w), 16), drawingRgb(GroupLayout::StripColour));
    g.setPen(drawingRgb(GroupLayout::CaptionColour));
    const int textWidth = Fonts::Width(g.font(), caption);
    g.drawText(QPointF(std::trunc((double(w) - textWidth) / 2.0), double(y + 13)), caption);
    if (GroupLayout::HasLayerLetter(m_panel.GroupType))
        g.drawText(QPointF(4, double(y + 13)), m_panel.LayerType == 0 ? QStringLiteral("A") : QStringLiteral("B"));
    if (GroupLayout::HasMenuArrow(m_panel.GroupType))
        Backdrops::draw_picture(g, ResourcePictures::SmallArr(), 16, 4);
}

// Shared by the filter, amplifier and other envelope panels. The source and target rectangles have
// the same size, so the backdrop is drawn unscaled, and without the picture the plain section
// remains.
void GroupDrawing::paintEnvelopeSection(QPainter& g) {
    PaintRect(g, 0, 0, m_panel.width(), m_panel.height(), GroupLayout::Caption(m_panel.GroupType));
    using namespace GroupLayout;
    const QImage backdrop = ResourcePictures::EnvNew();
    if (!backdrop.isNull())
        g.drawImage(QRect(EnvBackdropX, EnvBackdropY, EnvBackdropW, EnvBackdropH), backdrop,
                    QRect(0, 0, EnvBackdropW, EnvBackdropH));
}

void GroupDrawing::MakeLPF(QPainter& g) { paintEnvelopeSection(g); }

void GroupDrawing::MakeVCA(QPainter& g) { paintEnvelopeSection(g); }

void GroupDrawing::MakeENV(QPainter& g) { paintEnvelopeSection(g); }

void GroupDrawing::MakeARP(QPainter& g) {
    PaintRect(g, 0, 0, m_panel.width(), m_panel.height(), GroupLayout::Caption(m_panel.GroupType));
}

void GroupDrawing::MakeABM(QPainter& g) {
    PaintRect(g, 0, 0, m_panel.width(), m_panel.height(), GroupLayout::Caption(m_panel.GroupType));
    // Fills the background again, which removes the strip PaintRect has just drawn. The zone strip
    // therefore has to be painted after it.
    Backdrops::MakeBackGround(g, m_panel.width(), m_panel.height());
    // Scale 1 keeps the strip at its own Left and Top, the place ownPictures reports for it.
    if (m_panel.Zones) m_panel.Zones->Paint(g, 1.0f);
}

// --- touch sliders and pad --------------------------------------------------------------------

QRect GroupDrawing::stripRect(int strip) const {
    const QPoint at = strip == 2 ? TouchSliders::Strip2At : TouchSliders::Strip1At;
    return QRect(at, pictureSize(ResourcePictures::Slider_P(), QSize(36, 131)));
}

QRect GroupDrawing::padRect() const {
    return QRect(TouchSliders::PadAt, pictureSize(ResourcePictures::SlidPad_P(), QSize(90, 90)));
}

// The picture goes down first and the lit lamps over it as small squares, value and pressure each
// in their own column. Any strip number other than 2 means strip 1, as in stripRect.
void GroupDrawing::paintStrip(QPainter& g, int strip, qint64 value, qint64 pressure) {
    const auto area = strip == 2 ? TouchSliders::Strip2 : TouchSliders::Strip1;
    Backdrops::draw_picture(g, ResourcePictures::Slider_P(), stripRect(strip).x(), stripRect(strip).y());
    using TouchSliders::LampSize;
    for (const QPoint& lamp : TouchSliders::LitLamps(value, TouchSliders::PositionColumn(area)))
        g.fillRect(QRect(lamp, QSize(LampSize, LampSize)), drawingRgb(kPositionLamp));
    for (const QPoint& lamp : TouchSliders::LitLamps(pressure, TouchSliders::PressureColumn(area)))
        g.fillRect(QRect(lamp, QSize(LampSize, LampSize)), drawingRgb(kPressureLamp));
}

void GroupDrawing::Paint_Slider_1(QPainter& g) {
    paintStrip(g, 1, m_midi.Slider_1_Value, m_midi.Slider_1_Pressure);
}

void GroupDrawing::Paint_Slider_2(QPainter& g) {
    paintStrip(g, 2, m_midi.Slider_2_Value, m_midi.Slider_2_Pressure);
}

// Combines both sliders into a crosshair: slider 1 sets the height of the horizontal line, slider
// 2 the position of the vertical one. A value for which no row or column is returned leaves its
// line out.
void GroupDrawing::Paint_Slider_Pad(QPainter& g) {
    using namespace TouchSliders;
    Backdrops::draw_picture(g, ResourcePictures::SlidPad_P(), PadAt.x(), PadAt.y());
    // Pen and antialiasing are changed only for the lines, so the painter is handed back as it
    // came.
    g.save();
    g.setRenderHint(QPainter::Antialiasing, false);
    g.setPen(drawingRgb(kPadLine));
    if (const auto row = PadRow(m_midi.Slider_1_Value)) g.drawLine(PadLeft, *row, PadRight, *row);
    if (const auto column = PadColumn(m_midi.Slider_2_Value))
        g.drawLine(*column, PadTop, *column, PadBottom);
    g.restore();
}

// --- wave previews -----------------------------------------------------------------------------

void GroupDrawing::Draw_Shapes(QPainter& g) {
    for (qint64 p : WaveShapes::AmountPositions(m_panel.LayerType)) DrawShape(g, p, at(p).xValue);
}

// Takes the amount from the caller but reads the shape from the table, 16 positions below p.
// Without a descriptor there, nothing is drawn.
void GroupDrawing::DrawShape(QPainter& g, qint64 p, qint64 amount) {
    const ParameterControl* shape = m_table.At(p - 16);
    if (!shape) return;
    WaveShapes::DrawPreview(g, shape->Left, shape->Top, WaveShapes::Picture(shape->xValue, amount));
}
