#pragma once
// The default button of a window that is a plain widget, not a dialog: it
// looks the part, and Return or Enter pressed anywhere in its window press
// it while it is shown and enabled, unless the control with the keyboard
// focus takes the key itself (an open pop-up list) or is another push button:
// Return and Enter press the button that shows the focus. Escape is left
// alone.
class QPushButton;

namespace DefaultButton {

// Makes the button its window's default button; the button's window must be
// its window already (the window's flags set before the button is made).
void Make(QPushButton& button);

}  // namespace DefaultButton
