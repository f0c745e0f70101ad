// The default button of a window that is a plain widget: Return and Enter
// press it from wherever the keyboard is in the window, once, unless the
// control there takes the key itself; on another push button they press
// that button, the one that shows the focus; other keys, modifiers and a
// disabled button press nothing. A window without a default button: Return
// presses only the push button with the focus.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "controls/DefaultButton.h"

TEST(DefaultButton, ReturnPressesItFromWhereverTheKeyboardIs) {
    enum Focus { Field, OtherButton, TextArea };
    struct Case {
        const char* what;
        Focus focus;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool enabled;
        int pressed;
        int otherPressed;
        bool withDefault = true;
    } const cases[] = {
        {"Return in the field", Field, Qt::Key_Return, Qt::NoModifier, true, 1, 0},
        {"Enter of the keypad", Field, Qt::Key_Enter, Qt::KeypadModifier, true, 1, 0},
        {"Return on another button: that one", OtherButton, Qt::Key_Return, Qt::NoModifier, true, 0, 1},
        {"Enter on another button: that one", OtherButton, Qt::Key_Enter, Qt::KeypadModifier, true, 0, 1},
        {"Space on another button: that one", OtherButton, Qt::Key_Space, Qt::NoModifier, true, 0, 1},
        {"Return on another button, the default disabled", OtherButton, Qt::Key_Return, Qt::NoModifier, false, 0, 1},
        {"Return in a text area: a new line", TextArea, Qt::Key_Return, Qt::NoModifier, true, 0, 0},
        {"Ctrl+Return", Field, Qt::Key_Return, Qt::ControlModifier, true, 0, 0},
        {"Escape", Field, Qt::Key_Escape, Qt::NoModifier, true, 0, 0},
        {"a disabled button", Field, Qt::Key_Return, Qt::NoModifier, false, 0, 0},
        {"no default: Return in the field", Field, Qt::Key_Return, Qt::NoModifier, true, 0, 0, false},
        {"no default: Return on a button", OtherButton, Qt::Key_Return, Qt::NoModifier, true, 0, 1, false},
        {"no default: Enter on a button", OtherButton, Qt::Key_Enter, Qt::KeypadModifier, true, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget window(nullptr, Qt::Dialog);
        auto* field = new QLineEdit(&window);
        auto* area = new QPlainTextEdit(&window);
        area->move(0, 30);
        auto* other = new QPushButton(QStringLiteral("Cancel"), &window);
        other->move(0, 150);
        auto* ok = new QPushButton(QStringLiteral("OK"), &window);
        ok->move(100, 150);
        if (c.withDefault)
            DefaultButton::Make(*ok);
        else
            DefaultButton::NoneIn(window);
        ok->setEnabled(c.enabled);
        QSignalSpy okPressed(ok, &QPushButton::clicked);
        QSignalSpy otherPressed(other, &QPushButton::clicked);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QWidget* const focus[] = {field, other, area};
        focus[c.focus]->setFocus();
        QTest::keyClick(window.windowHandle(), c.key, c.modifiers);
        EXPECT_EQ(ok->isDefault(), c.withDefault);
        EXPECT_EQ(okPressed.count(), c.pressed);
        EXPECT_EQ(otherPressed.count(), c.otherPressed);
    }
}
