#include "controls/DefaultButton.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace {

// Watches the window for the Return and Enter its controls leave unused;
// goes with the button.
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
        if (!m_button.isVisible() || !m_button.isEnabled()) return false;
        m_button.click();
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
