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

void KeyCodes::pressed(int code, QObject* receiver) {
    // A key the window system sends reaches its window first, then the
    // controls the window hands it to; one handed straight to an object went
    // to no window of its own, and counts as the focus window's.
    if (auto* window = qobject_cast<QWindow*>(receiver))
        m_down.insert(code, window);
    else if (!m_down.contains(code))
        m_down.insert(code, QGuiApplication::focusWindow());
}

void KeyCodes::releaseIn(const QWindow* window) {
    m_down.removeIf([window](const auto& held) { return held.value().data() == window; });
}

void KeyCodes::popUpHidden(const QWindow& popUp) {
    releaseIn(&popUp);
    // While it showed the pop-up had the keyboard: the releases of the keys
    // held in the window it stands over went to it too (those of every key,
    // for a pop-up over no window). One over another pop-up leaves that one
    // the keyboard.
    const QWindow* over = popUp.transientParent();
    if (!over)
        m_down.clear();
    else if (over->type() != Qt::Popup)
        releaseIn(over);
}

bool KeyCodes::eventFilter(QObject* watched, QEvent* event) {
    auto* window = qobject_cast<QWindow*>(watched);
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        // A key event reaches the filter once for every object it passes
        // through; repeats change nothing.
        if (key->isAutoRepeat()) break;
        const int code = codeOf(key);
        if (code < 0) break;
        if (event->type() == QEvent::KeyPress)
            pressed(code, watched);
        else
            m_down.remove(code);
        break;
    }
    case QEvent::FocusIn:
        // The window system sends the keys to this window from now on, their
        // releases too. A pop-up has them only while it shows.
        if (window && window->type() != Qt::Popup)
            for (QPointer<QWindow>& to : m_down) to = window;
        break;
    case QEvent::WindowBlocked:
        // Qt hands no key to a window a modal window blocks: a release the
        // window system still sends there never arrives.
        if (window) releaseIn(window);
        break;
    case QEvent::Hide:
        if (window && window->type() == Qt::Popup) popUpHidden(*window);
        break;
    case QEvent::ApplicationDeactivate:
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
