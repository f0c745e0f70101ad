/*
 * Turns mouse drags on an envelope graph into parameter edits and renders the result off screen.
 * Setters and drags change the EnvGraph model, PaintMeP or PaintMe then renders that model into
 * m_face, and ParEnvel asks Qt for the paint event that scales the image onto the widget. A change
 * in the model alone therefore stays invisible until the other two steps follow. Initialize must
 * come before any rendering, because it creates m_face and both paint routines return while that
 * is null.
 */
#include "panels/EnvelopeView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

#include "controls/DrawnControl.h"
#include "core/ResourcePictures.h"
#include "model/ParameterEdits.h"
#include "core/Fonts.h"

namespace {
const QColor AreaColour(0x6B, 0x6B, 0x6B);
const QColor LineColour(0xB9, 0xB9, 0xB9);
const QColor TextColour(0xCD, 0xCD, 0xCD);
const QColor GridBack(0x29, 0x54, 0x54);
const QColor MidGrid(0x00, 0x8A, 0x23);
}  // namespace

EnvelopeView::EnvelopeView(Model::ParameterEdits& edits, QWidget* parent) : QWidget(parent), m_edits(edits) {
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    // Run here so that m_face exists before the first setter or paint event, whatever geometry is
    // set later.
    Initialize(10, 10, 200, 58, 3, true, true);
    PaintMeP();
}

void EnvelopeView::Initialize(qint64 left, qint64 top, qint64 width, qint64 height, qint64 /*lines*/, bool background,
                          bool grid) {
    m_graph.Initialize(left, top, width, height, background, grid);
    if (background) {
        m_slfBk = QImage(int(width), int(height), QImage::Format_ARGB32_Premultiplied);
        // The solid fill stays as the ground when the picture can't be loaded, so PaintMeP still
        // has opaque pixels to copy.
        m_slfBk.fill(GridBack);
        QPainter p(&m_slfBk);
        const QImage bk = ResourcePictures::EnvBkNew();
        if (!bk.isNull()) p.drawImage(0, 0, bk);
    }
    // Replaces the face with a blank one: what was drawn before is gone until PaintMeP or PaintMe
    // runs again.
    m_face = QImage(int(width), int(height), QImage::Format_ARGB32_Premultiplied);
    m_face.fill(Qt::transparent);
}

void EnvelopeView::InitializePar(qint64 attack, qint64 decay, qint64 sustain, qint64 release) {
    m_graph.InitializePar(attack, decay, sustain, release);
}

void EnvelopeView::InitializeNR(qint64 attack, qint64 decay, qint64 sustain, qint64 release) {
    m_graph.InitializeNR(attack, decay, sustain, release);
}

void EnvelopeView::SetValueX(qint64 point, qint64 value) { m_graph.SetValueX(point, value); }
void EnvelopeView::SetValueY(qint64 point, qint64 level) { m_graph.SetValueY(point, level); }

void EnvelopeView::SetValue(qint64 kind, qint64 value) {
    m_graph.SetValue(kind, value);
    PaintMeP();
    ParEnvel();
}

// Sets all four parameters before rendering once; four calls of SetValue would render every shape
// in between.
void EnvelopeView::SetValueS(qint64 attack, qint64 decay, qint64 sustain, qint64 release) {
    m_graph.SetValue(0, attack);
    m_graph.SetValue(1, decay);
    m_graph.SetValue(2, sustain);
    m_graph.SetValue(3, release);
    PaintMeP();
    ParEnvel();
}

void EnvelopeView::drawCurve(QPainter& g, bool filled) {
    const EnvGraph& e = m_graph;
    // With NumberOfLines at 3, last is 4: five points, joined by the four segments of the line
    // loop below.
    const qint64 last = e.NumberOfLines + 1;
    g.setRenderHint(QPainter::Antialiasing, true);
    if (filled) {
        QPolygon area;
        for (qint64 i = 0; i <= last; ++i) area << QPoint(int(e.XX[size_t(i)]), int(e.YY[size_t(i)]));
        g.setPen(Qt::NoPen);
        g.setBrush(AreaColour);
        // drawPolygon closes the area with a straight line from the last point back to point 0. It
        // has no pen, so that closing edge isn't outlined.
        g.drawPolygon(area);
    }
    g.setPen(QPen(LineColour, 1));
    g.setBrush(Qt::NoBrush);
    for (qint64 i = 0; i <= e.NumberOfLines; ++i)
        g.drawLine(QPointF(double(e.XX[size_t(i)]), double(e.YY[size_t(i)])),
                   QPointF(double(e.XX[size_t(i + 1)]), double(e.YY[size_t(i + 1)])));
    g.setPen(Qt::NoPen);
    g.setBrush(LineColour);
    // Box has 11 entries and the point arrays 13, hence the second bound. A dot is centred on its
    // point: one at (50, 30) covers 48 to 52 across and 28 to 32 down.
    for (qint64 i = 0; i <= last && i < qint64(e.Box.size()); ++i)
        if (e.Box[size_t(i)]) g.drawEllipse(QRectF(double(e.XX[size_t(i)] - 2), double(e.YY[size_t(i)] - 2), 4, 4));
    g.setRenderHint(QPainter::Antialiasing, false);
}

void EnvelopeView::drawHeldText(QPainter& g) {
    if (!m_graph.Down) return;
    g.setPen(TextColour);
    g.setFont(Fonts::System(9));
    g.drawText(QPointF(double(m_graph.HeldTextX()), double(m_graph.HeldTextY())), m_graph.HeldText());
}

void EnvelopeView::PaintMeP() {
    if (m_face.isNull()) return;
    QPainter g(&m_face);
    // Source mode overwrites the old pixels, so the previous curve and held text don't show
    // through. The curve needs SourceOver again for its antialiased edges to blend.
    g.setCompositionMode(QPainter::CompositionMode_Source);
    if (!m_slfBk.isNull())
        g.drawImage(0, 0, m_slfBk);
    else
        g.fillRect(m_face.rect(), GridBack);
    g.setCompositionMode(QPainter::CompositionMode_SourceOver);
    drawCurve(g, true);
    drawHeldText(g);
}

void EnvelopeView::PaintMe() {
    if (m_face.isNull()) return;
    const EnvGraph& e = m_graph;
    QPainter g(&m_face);
    g.fillRect(QRect(0, 0, int(e.EWidth), int(e.EHeight)), GridBack);
    g.setPen(AreaColour);
    // An EHeight of 58 gives b = (58 - 5) / 4 = 13: grid lines at y = 3, 16, 42 and 55, and the
    // middle line, drawn separately, at 29.
    const int b = e.HasGrid ? int((e.EHeight - 5) / 4) : 0;
    if (e.HasGrid) {
        for (int y : {3, b + 3, 3 * b + 3, 4 * b + 3}) g.drawLine(0, y, int(e.EWidth), y);
        // The test of b ends the loop for a very low graph: a height of 8 gives b = 0, and x would
        // never advance.
        for (int x = b; b > 0 && x < width(); x += b) g.drawLine(x, 3, x, height() - 3);
    }
    if (e.HasMidGrid) g.setPen(MidGrid);
    g.drawLine(0, 2 * b + 3, width(), 2 * b + 3);
    drawCurve(g, false);
    drawHeldText(g);
    // The edge is drawn last so that the curve can't cover it: dark at the top and left, light at
    // the bottom and right.
    const int w = int(e.EWidth), h = int(e.EHeight);
    g.setPen(Qt::black);
    g.drawLine(0, 1, w, 1);
    g.drawLine(1, 0, 1, h);
    g.setPen(QColor(0xF5, 0xF5, 0xF5));
    g.drawLine(0, h - 1, w, h - 1);
    g.drawLine(w - 1, 0, w - 1, h);
}

void EnvelopeView::ParEnvel() { reDraw(false); }

void EnvelopeView::reDraw(bool /*erase*/) {
    // The control is transparent and paints only its back buffer: Qt redraws
    // the panel under it either way.
    update();
}

// Only stores the zoom, which shows at the next paint event; m_face keeps its unscaled size.
void EnvelopeView::ScaleMe(float zoom) { m_graph.ScaleWN = zoom; }

void EnvelopeView::setBounds(qint64 left, qint64 top, qint64 width, qint64 height) {
    move(int(left), int(top));
    resize(int(width), int(height));
}

void EnvelopeView::Resized() { ParEnvel(); }

void EnvelopeView::paintEvent(QPaintEvent* /*event*/) {
    QPainter g(this);
    const EnvGraph& e = m_graph;
    const double z = double(e.ScaleWN);
    g.setRenderHint(QPainter::SmoothPixmapTransform, z != 1.0);
    // Position and size both scale: at zoom 1.5 a graph at (10, 10) of 200 x 58 lands at (15, 15)
    // with 300 x 87.
    g.drawImage(QRectF(double(e.Eleft) * z, double(e.ETop) * z, double(e.EWidth) * z, double(e.EHeight) * z), m_face,
                QRectF(0, 0, double(e.EWidth), double(e.EHeight)));
}

void EnvelopeView::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    // The button is tested first, so other buttons never reach Press and can't change which point
    // is held.
    if (event->button() != Qt::LeftButton || !m_graph.Press(p.x(), p.y())) {
        event->ignore();
        return;
    }
    event->accept();
}

void EnvelopeView::mouseMoveEvent(QMouseEvent* event) {
    if (!m_graph.DragOn) {
        event->ignore();
        return;
    }
    const QPoint p = event->position().toPoint();
    // The list is a copy of its own, so it stays valid when a sent change comes back through
    // SetValue and alters m_graph during the loop.
    const std::vector<EnvGraph::Change> changes = m_graph.Drag(p.x(), p.y());
    for (const EnvGraph::Change& c : changes)
        m_edits.Change(Model::ParameterEdits::Edit{c.index, c.value, Model::ParameterEdits::Source::Envelope});
    // The edit buffer hands each value back through SetValue; the held
    // point's text is drawn here as well, so the graph follows the pointer
    // even where no edit buffer answers.
    if (!changes.empty()) {
        PaintMeP();
        ParEnvel();
    }
}

void EnvelopeView::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_graph.DragOn && !m_graph.Down) {
        event->ignore();
        return;
    }
    // Comes before the rendering, because drawHeldText reads m_graph.Down to decide whether the
    // text is still drawn.
    m_graph.Release();
    if (m_graph.HasBk)
        PaintMeP();
    else
        PaintMe();
    ParEnvel();
}
