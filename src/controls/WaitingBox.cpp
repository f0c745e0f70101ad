#include "controls/WaitingBox.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

WaitingBox::WaitingBox(QWidget& box, QWidget* over) : m_box(&box), m_over(box, over) {
    if (QCoreApplication* application = QCoreApplication::instance()) application->installEventFilter(this);
}

WaitingBox::~WaitingBox() {
    if (QCoreApplication* application = QCoreApplication::instance()) application->removeEventFilter(this);
    // Asked again from here, inside the handler that opened the box: the loop
    // it returns to deletes them. (Posted anew rather than through
    // deleteLater, which may count the deletion as asked already.)
    for (const QPointer<QObject>& held : std::as_const(m_held))
        if (held) QCoreApplication::postEvent(held.data(), new QDeferredDeleteEvent);
}

bool WaitingBox::partOfTheBox(const QObject* object) const {
    for (const QObject* o = object; o; o = o->parent())
        if (o == m_box) return true;
    return false;
}

bool WaitingBox::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::DeferredDelete && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow() && !partOfTheBox(watched)) {
        if (!m_held.contains(watched)) m_held << watched;
        return true;
    }
    return false;
}
