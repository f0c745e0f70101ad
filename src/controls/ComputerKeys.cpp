#include "controls/ComputerKeys.h"

#include <QKeyEvent>

namespace ComputerKeys {

QString Pressed(const QKeyEvent& event) {
    const QString text = event.text();
    if (text.isEmpty() || text.at(0).unicode() == 1) return QString();
    return text;
}

QString Released(const QKeyEvent& event) {
    if (event.isAutoRepeat()) return QString();
    return event.text();
}

}  // namespace ComputerKeys
