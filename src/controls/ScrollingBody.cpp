#include "controls/ScrollingBody.h"

#include <QEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

ScrollingBody::ScrollingBody(QWidget* body, QWidget* parent, int freeRight)
    : QScrollArea(parent), m_freeRight(freeRight) {
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(true);
    setMaximumSize(body->maximumSize());
    // The window's ground shows through, as under the body alone: the area
    // would fill its own and the body's.
    const bool bodyFills = body->autoFillBackground();
    setWidget(body);
    body->setAutoFillBackground(bodyFills);
    viewport()->setAutoFillBackground(false);
}

QSize ScrollingBody::sizeHint() const { return widget()->size().expandedTo(widget()->minimumSize()); }

QSize ScrollingBody::minimumSizeHint() const { return widget()->minimumSize(); }

void ScrollingBody::AllowLessBy(const QSize& over) {
    const QSize least = minimumSize().isNull() ? minimumSizeHint() : minimumSize();
    setMinimumSize((least - over).expandedTo(QSize(1, 1)));
}

void ScrollingBody::keyPressEvent(QKeyEvent* event) { event->ignore(); }

bool ScrollingBody::viewportEvent(QEvent* event) {
    // A wheel that reaches the page was left by every widget under the
    // pointer: a list among them left it at its end.
    if (event->type() == QEvent::Wheel && listTakes(*static_cast<QWheelEvent*>(event))) {
        event->accept();
        return true;
    }
    return QScrollArea::viewportEvent(event);
}

bool ScrollingBody::listTakes(const QWheelEvent& wheel) const {
    // Across or down, as Qt's lists take it.
    const bool across = qAbs(wheel.angleDelta().x()) > qAbs(wheel.angleDelta().y());
    for (const QWidget* w = viewport()->childAt(wheel.position().toPoint()); w && w != viewport(); w = w->parentWidget()) {
        const auto* list = qobject_cast<const QAbstractScrollArea*>(w);
        if (!list || !list->isEnabled()) continue;
        const QScrollBar* bar = across ? list->horizontalScrollBar() : list->verticalScrollBar();
        if (bar->maximum() > bar->minimum()) return true;
    }
    return false;
}

bool ScrollingBody::eventFilter(QObject* watched, QEvent* event) {
    // A shown vertical bar stands over the body's free strip: the body
    // reaches under it. (The area watches its bars from the start.)
    if (watched == verticalScrollBar() && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        const int under = event->type() == QEvent::Show ? std::min(m_freeRight, verticalScrollBar()->sizeHint().width()) : 0;
        setViewportMargins(0, 0, -under, 0);
    }
    return QScrollArea::eventFilter(watched, event);
}
