#pragma once
// The keys of the push buttons of a window that is a plain widget, not a
// dialog. Return and Enter press the push button that shows the focus; while
// no push button has it, they press the window's default button, if it has
// one, unless the control with the keyboard focus takes the key itself (an
// open pop-up list). The default button looks the part. Space is the
// button's own. Escape is left alone.
class QPushButton;
class QWidget;

namespace DefaultButton {

// Makes the button its window's default button; the button's window must be
// its window already (the window's flags set before the button is made).
void Make(QPushButton& button);

// For a window without a default button: Return and Enter press only the
// push button that has the focus.
void NoneIn(QWidget& window);

}  // namespace DefaultButton
