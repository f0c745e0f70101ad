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

// at: in the window's coordinates; angle: Qt's angle delta, across and down
// (y < 0 the wheel turned towards the user, x < 0 one tilted to the right);
// phase: a touchpad's scrolling (its start, its moves, its end); given: the
// window system's time of the notch, in ms (when the hand turned the wheel),
// 0 for none (a wheel made up in a program carries none).
inline void WheelAt(QWidget& window, QPoint at, QPoint angle, Qt::ScrollPhase phase = Qt::NoScrollPhase,
                    quint64 given = 0) {
    QTest::mouseMove(&window, at);
    QWidget* under = window.childAt(at);
    if (!under) under = &window;
    QWheelEvent wheel(QPointF(under->mapFrom(&window, at)), QPointF(window.mapToGlobal(at)), QPoint(), angle,
                      Qt::NoButton, Qt::NoModifier, phase, false);
    wheel.setTimestamp(given);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    qApp->notify(under, &wheel);
}

// A notch down: angleY < 0 the wheel turned towards the user.
inline void WheelAt(QWidget& window, QPoint at, int angleY = -120) { WheelAt(window, at, QPoint(0, angleY)); }
