#include "midi/KeyCodes.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>


namespace {
int codeOf(const QKeyEvent* e) {
    const QString text = e->text();
    if (text.size() == 1 && text[0].unicode() < 128) return text[0].toLower().unicode();
    // Without a text (a modifier held), letters still count by their key.
    if (e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z) return 'a' + (e->key() - Qt::Key_A);
    return -1;
}
}  // namespace

KeyCodes::KeyCodes() { QCoreApplication::instance()->installEventFilter(this); }

KeyCodes::~KeyCodes() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool KeyCodes::TestForAsciiKeyDown(int code) const {
    if (code >= 'A' && code <= 'Z') code += 'a' - 'A';
    return m_down.contains(code);
}

bool KeyCodes::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        // A key event reaches the filter once for every object it passes
        // through; the set only changes, so repeats change nothing.
        if (key->isAutoRepeat()) break;
        const int code = codeOf(key);
        if (code < 0) break;
        if (event->type() == QEvent::KeyPress)
            m_down.insert(code);
        else
            m_down.remove(code);
        break;
    }
    case QEvent::ApplicationDeactivate:
    case QEvent::WindowBlocked:
        // Qt hands no key to a window a modal window blocks: a release the
        // window system still sends there never arrives.
        m_down.clear();
        break;
    case QEvent::Hide:
        // A pop-up (a menu, a pop-up list) has the keyboard while it shows:
        // a release sent to it that Qt reads after it went is dropped with it.
        if (const auto* window = qobject_cast<const QWindow*>(watched); window && window->type() == Qt::Popup)
            m_down.clear();
        break;
    case QEvent::ApplicationStateChange:
        if (QGuiApplication::applicationState() != Qt::ApplicationActive) m_down.clear();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
