#include "midi/KeyCodes.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>


namespace {
int lowerCase(int code) { return code >= 'A' && code <= 'Z' ? code + ('a' - 'A') : code; }

int codeOf(const QKeyEvent* e) {
    const QString text = e->text();
    if (text.size() == 1 && text[0].unicode() < 128) return text[0].toLower().unicode();
    // Without a text (a modifier held), letters still count by their key.
    if (e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z) return 'a' + (e->key() - Qt::Key_A);
    return -1;
}
}  // namespace

KeyCodes::KeyCodes(DownOnWindowSystem downOnWindowSystem) : m_downOnWindowSystem(std::move(downOnWindowSystem)) {
    QCoreApplication::instance()->installEventFilter(this);
}

KeyCodes::~KeyCodes() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool KeyCodes::TestForAsciiKeyDown(int code) const { return m_down.contains(lowerCase(code)); }

bool KeyCodes::Repeats(int code) const {
    const auto held = m_down.constFind(lowerCase(code));
    return held != m_down.cend() && held->repeats;
}

void KeyCodes::pressed(int code, QObject* receiver) {
    // A key the window system sends reaches its window first, then the
    // controls the window hands it to; one handed straight to an object went
    // to no window of its own, and counts as the focus window's.
    if (auto* window = qobject_cast<QWindow*>(receiver))
        m_down[code].window = window;
    else if (!m_down.contains(code))
        m_down[code].window = QGuiApplication::focusWindow();
}

void KeyCodes::released(const QKeyEvent& key, int code, const QObject* receiver) {
    const auto held = m_down.find(code);
    if (held == m_down.end()) return;
    if (qobject_cast<const QWindow*>(receiver)) {
        // The window system's release, at its window: one round trip asks
        // whether the key is still down there (a repeat's release, whose
        // press follows).
        const quint32 scanCode = key.nativeScanCode();
        if (m_downOnWindowSystem && scanCode != 0 && m_downOnWindowSystem(scanCode)) {
            held->repeats = true;
            held->heldThrough = key.timestamp();
            return;
        }
    } else if (held->repeats && held->heldThrough == key.timestamp()) {
        // That repeat's release on its way on through the controls.
        return;
    }
    m_down.erase(held);
}

void KeyCodes::releaseIn(const QWindow* window) {
    m_down.removeIf([window](const auto& held) { return held.value().window.data() == window; });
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
            released(*key, code, watched);
        break;
    }
    case QEvent::FocusIn:
        // The window system sends the keys to this window from now on, their
        // releases too. A pop-up has them only while it shows.
        if (window && window->type() != Qt::Popup)
            for (Held& held : m_down) held.window = window;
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
