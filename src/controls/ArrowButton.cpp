/*
 * Turns a press and a release into one signal: the mouse handlers set the pressed state that
 * paintEvent picks its colours from, and the release checks where the pointer is before it raises
 * anything.
 */
#include "controls/ArrowButton.h"

#include <QMouseEvent>
#include <QPainter>

#include "core/ResourcePictures.h"

ArrowButton::ArrowButton(int facing, QWidget* parent) : QWidget(parent), Facing(facing) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// A 40 x 40 button puts it at (6, 4.5).
QPointF ArrowButton::ArrowAt(QSize size) { return {(size.width() - 28) / 2.0, (size.height() - 31) / 2.0}; }

bool ArrowButton::Inside(QPoint at, QSize size) {
    return at.x() > 0 && at.y() > 0 && at.x() < size.width() && at.y() < size.height();
}

void ArrowButton::paintEvent(QPaintEvent*) {
    QPainter g(this);
    const QRect whole(0, 0, width(), height());
    // Has to cover the whole button, as Qt clears nothing beneath an opaque widget.
    g.fillRect(whole, Arbdowm ? QColor(0x49, 0x49, 0x49) : QColor(0x38, 0x38, 0x38));
    g.setPen(Arbdowm ? QColor(0x88, 0x88, 0x88) : QColor(0x6A, 0x6A, 0x6A));
    // Qt draws an outline one pixel beyond the rectangle's width and height, so it is shrunk to
    // stay in view.
    g.drawRect(whole.adjusted(0, 0, -1, -1));
    if (Facing != 0 && Facing != 1) return;
    const QImage arrow = Facing == 0 ? ResourcePictures::Arrowleft() : ResourcePictures::Arrowright();
    if (arrow.isNull()) return;
    g.drawImage(ArrowAt(size()), arrow);
}

void ArrowButton::mousePressEvent(QMouseEvent*) {
    Arbdowm = true;
    update();
}

void ArrowButton::mouseReleaseEvent(QMouseEvent* event) {
    Arbdowm = false;
    // Raised before the repaint: the button looks pressed while it is handled.
    if (Inside(event->position().toPoint(), size())) emit Action();
    update();
}
