#include "controls/DefaultButton.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace {

// Watches the window for the Return and Enter its controls leave unused;
// goes with the button. A push button with the focus leaves them unused too
// (outside a dialog it takes only Space): it is the one pressed.
class ReturnPresses final : public QObject {
public:
    explicit ReturnPresses(QPushButton& button) : QObject(&button), m_button(button) {
        button.window()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        QPushButton* pressed = &m_button;
        if (auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
            focused && focused->window() == m_button.window())
            pressed = focused;
        if (!pressed->isVisible() || !pressed->isEnabled()) return false;
        pressed->click();
        return true;
    }

private:
    QPushButton& m_button;
};

}  // namespace

namespace DefaultButton {

void Make(QPushButton& button) {
    button.setDefault(true);
    new ReturnPresses(button);
}

}  // namespace DefaultButton
