/*
 * Flips the sign of Qt's vertical wheel delta unless the event is inverted: 120 becomes -120, or
 * stays 120.
 */
#include "controls/WheelDirection.h"

#include <QWheelEvent>

namespace WheelDirection {

qint64 Towards(int awayY, bool inverted) { return inverted ? qint64(awayY) : -qint64(awayY); }

qint64 Towards(const QWheelEvent& event) {
    const int y = event.angleDelta().y() != 0 ? event.angleDelta().y() : event.pixelDelta().y();
    return Towards(y, event.inverted());
}

}  // namespace WheelDirection
