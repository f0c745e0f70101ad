/*
 * Filters a watched window's events and turns its non-spontaneous hide into ended().
 */
#include "app/RunEnd.h"

#include <QEvent>

void RunEnd::watch(QObject* window) { window->installEventFilter(this); }

bool RunEnd::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Hide && !event->spontaneous()) emit ended();
    // The base returns false, so the window still gets the event.
    return QObject::eventFilter(watched, event);
}
