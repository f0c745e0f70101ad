/*
 * Watches the window for a hide and, one event-loop turn later, ends the box if the window has not
 * come back.
 */
#include "controls/BoxOverWindow.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

BoxOverWindow::BoxOverWindow(QWidget& box, QWidget* over, std::function<void()> ending, QObject* parent)
    : QObject(parent), m_box(&box), m_over(over ? over->window() : nullptr), m_ending(std::move(ending)) {
    if (m_over) m_over->installEventFilter(this);
}

bool BoxOverWindow::eventFilter(QObject* watched, QEvent* event) {
    // Closed, not minimised: a minimised window is not hidden.
    if (event->type() == QEvent::Hide && watched == m_over && m_over->isHidden())
        QTimer::singleShot(0, this, [this] { overHidden(); });
    return false;
}

void BoxOverWindow::overHidden() {
    // A window deleted meanwhile reads as null here and counts as closed.
    if (!m_box || !m_box->isVisible() || (m_over && !m_over->isHidden())) return;
    if (m_ending) m_ending();
    // ending may have deleted the box, so the pointer is read again.
    if (m_box) m_box->hide();
}
