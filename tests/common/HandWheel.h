#pragma once
// A notch of the wheel as the window system brings it: the pointer moves to
// the place, then the wheel goes to the widget under it, spontaneous, so that
// Qt hands it on to each parent in turn while the one before leaves it (as
// QTest does with its mouse and keys). A QWheelEvent sent with
// QApplication::sendEvent stops at its receiver, whatever that did with it.
#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

// at: in the window's coordinates; angleY: Qt's angle delta (< 0 the wheel
// turned towards the user).
inline void WheelAt(QWidget& window, QPoint at, int angleY = -120) {
    QTest::mouseMove(&window, at);
    QWidget* under = window.childAt(at);
    if (!under) under = &window;
    QWheelEvent wheel(QPointF(under->mapFrom(&window, at)), QPointF(window.mapToGlobal(at)), QPoint(),
                      QPoint(0, angleY), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    qApp->notify(under, &wheel);
}
