#pragma once
// Runs the event loop until it has nothing left to do now: no posted event,
// no window-system event, no timer due. Whatever an action made due (a
// repaint, a queued call, a zero-time timer) has then happened; a timer due
// later has not. False when the loop was still busy after the time given.
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>

inline bool EventLoopIdle(int ms = 5000) {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    const QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        QCoreApplication::sendPostedEvents();
        if (!dispatcher->processEvents(QEventLoop::AllEvents)) return true;
    }
    return false;
}
