#include "controls/DefaultButton.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

namespace {

// Watches the window for the Return and Enter its controls leave unused; goes
// with the default button, or with the window that has none. A push button
// with the focus leaves them unused too (outside a dialog it takes only
// Space): it is the one pressed.
class ReturnPresses final : public QObject {
public:
    ReturnPresses(QWidget& window, QPushButton* fallback, QObject& owner)
        : QObject(&owner), m_window(window), m_default(fallback) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        QPushButton* pressed = m_default;
        if (auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
            focused && focused->window() == &m_window)
            pressed = focused;
        if (!pressed || !pressed->isVisible() || !pressed->isEnabled()) return false;
        pressed->click();
        return true;
    }

private:
    QWidget& m_window;
    QPointer<QPushButton> m_default;
};

}  // namespace

namespace DefaultButton {

void Make(QPushButton& button) {
    button.setDefault(true);
    new ReturnPresses(*button.window(), &button, button);
}

void NoneIn(QWidget& window) { new ReturnPresses(window, nullptr, window); }

}  // namespace DefaultButton
