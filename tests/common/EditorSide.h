#pragma once
// What the end-to-end tests of the editor's windows share on the editor's
// side: whether the editor found the simulated instrument's ports, and a
// left-button mouse event sent straight to a widget.
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include "midi/MidiAccess.h"

namespace EditorSide {

// True once the editor's output and input are the simulator's ports.
inline bool ConnectedToSim() {
    return MidiAccess::MIDI_OUT_STRING().startsWith(QStringLiteral("Rodazed 12 Sim")) &&
           MidiAccess::MIDI_IN_STRING().startsWith(QStringLiteral("Rodazed 12 Sim"));
}

// A press, move (button held) or release of the left button at a point.
inline void Mouse(QWidget* w, QEvent::Type type, QPoint at) {
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

}  // namespace EditorSide
