/*
 * Turns vertical drags into a value between Min and Max and paints a thumb at the matching height.
 * SetMinMax derives the values per pixel from the widget's height; MouseDrag and paintEvent both
 * use that ratio, in opposite directions. m_shown holds the last value given to the thumb and
 * suppresses repeated repaints and signals.
 */
#include "controls/PianoWheel.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "core/ResourcePictures.h"

PianoWheel::PianoWheel(qint64 kind, qint64 min, qint64 max, QWidget* parent)
    : QWidget(parent), Min(min), Max(max), CntType(kind) {
    setFocusPolicy(Qt::NoFocus);
}

void PianoWheel::Prepare() {
    // Outside the values SetValue will show, so the next one of 0 or more repaints.
    m_shown = -99;
    Value = Min;
    const QImage back = ResourcePictures::SliderVBlue();
    // Must precede SetMinMax, which reads the new height.
    if (!back.isNull()) resize(back.size());
    SetMinMax(Min, Max);
}

void PianoWheel::SetMinMax(qint64 min, qint64 max) {
    Min = min;
    Max = max;
    const int thumb = ResourcePictures::ThumbBlue().height();
    m_travel = height() - thumb;
    if (m_travel < 1) m_travel = 1;
    m_range = float(double(Max - Min) / double(m_travel));
    if (CntType == Pitch) SetValue(64);
}

void PianoWheel::SetValue(qint64 value) {
    Value = value;
    if (value < 0 || value == m_shown) return;
    m_shown = value;
    update();
}

void PianoWheel::MouseDrag(int y) {
    int d = y - 10;
    if (d < 0) d = 0;
    // With Max 127 and a travel of 80, m_range is 1.5875; y 50 gives d 40, f 63 and value 64. Any
    // y up to 10 gives Max.
    const qint64 f = qint64(std::floor(double(d) * double(m_range)));
    qint64 v = Max - f;
    if (v > Max) v = Max;
    if (v < Min) v = Min;
    if (v == m_shown) return;
    SetValue(v);
    emit ValueChanged();
}

void PianoWheel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0x29, 0x29, 0x29));
    p.drawImage(0, 0, ResourcePictures::SliderVBlue());
    const double top = m_range > 0 ? double(Max - Value) / double(m_range) : 0.0;
    p.drawImage(QPointF(4, top), ResourcePictures::ThumbBlue());
}

void PianoWheel::mousePressEvent(QMouseEvent* event) { event->accept(); }

void PianoWheel::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton) MouseDrag(event->position().toPoint().y());
}

void PianoWheel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit released();
}

void PianoWheel::wheelEvent(QWheelEvent* event) { event->ignore(); }

void PianoWheel::keyPressEvent(QKeyEvent* event) { QWidget::keyPressEvent(event); }
