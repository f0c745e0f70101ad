#include "controls/ComputerKeys.h"

#include <QKeyEvent>

namespace ComputerKeys {

QString Pressed(const QKeyEvent& event) {
    const QString text = event.text();
    if (text.isEmpty() || text.at(0).unicode() == 1) return QString();
    return text;
}

}  // namespace ComputerKeys

KeyNotes::KeyNotes(std::function<void(const QString& key)> play, QObject* parent)
    : QObject(parent), m_play(std::move(play)) {}

bool KeyNotes::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (!key.isAutoRepeat())
            if (const QString text = ComputerKeys::Pressed(key); !text.isEmpty() && m_play) m_play(text);
    }
    return QObject::eventFilter(watched, event);
}
