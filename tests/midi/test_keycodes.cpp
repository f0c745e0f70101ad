// The key-state filter: held keys by character code, auto-repeat ignored,
// everything released when the application loses focus, and the keys a
// hidden pop-up had counted as released.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWindow>

#include "midi/KeyCodes.h"
#include "midi/MidiHooks.h"

namespace {

void key(QEvent::Type type, Qt::Key k, const QString& text, bool repeat = false) {
    QKeyEvent e(type, k, Qt::NoModifier, text, repeat);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &e);
}

TEST(KeyCodes, HeldKeysAreTrackedByCharacterCode) {
    KeyCodes keys;
    key(QEvent::KeyPress, Qt::Key_Z, "z");
    key(QEvent::KeyPress, Qt::Key_X, "X");
    EXPECT_TRUE(keys.TestForAsciiKeyDown('z'));
    EXPECT_TRUE(keys.TestForAsciiKeyDown('x'));
    EXPECT_TRUE(static_cast<const MidiHooks::KeyState&>(keys).KeyDown('Z'));
    key(QEvent::KeyRelease, Qt::Key_Z, "z", true);  // auto-repeat: still held
    EXPECT_TRUE(keys.TestForAsciiKeyDown('z'));
    key(QEvent::KeyRelease, Qt::Key_Z, "z");
    EXPECT_FALSE(keys.TestForAsciiKeyDown('z'));
    EXPECT_TRUE(keys.TestForAsciiKeyDown('x'));
}

TEST(KeyCodes, LosingFocusReleasesEverything) {
    KeyCodes keys;
    key(QEvent::KeyPress, Qt::Key_C, "c");
    QEvent deactivate(QEvent::ApplicationDeactivate);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &deactivate);
    EXPECT_FALSE(keys.TestForAsciiKeyDown('c'));
}

// A pop-up hides while "z", typed in a window, is held, and "x" typed in the
// pop-up: the releases the pop-up had are lost with it. One over another
// window had the keys typed in it only; one over no window stood over them
// all.
TEST(KeyCodes, APopUpThatHidesTakesTheKeysItHad) {
    struct Case {
        const char* what;
        bool overAnother;  // over another window, else over none
        bool zHeld;
    };
    const Case cases[] = {{"over another window", true, true}, {"over no window", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeyCodes keys;
        QWindow typedIn, other;
        for (QWindow* window : {&typedIn, &other}) {
            window->resize(100, 100);
            window->show();
        }
        typedIn.requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&typedIn));
        QTest::sendKeyEvent(QTest::Press, &typedIn, Qt::Key_Z, QStringLiteral("z"), Qt::NoModifier);
        QWindow popUp;
        popUp.setFlags(Qt::Popup);
        if (c.overAnother) popUp.setTransientParent(&other);
        popUp.resize(50, 50);
        popUp.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&popUp));
        QTest::sendKeyEvent(QTest::Press, &popUp, Qt::Key_X, QStringLiteral("x"), Qt::NoModifier);
        ASSERT_TRUE(keys.TestForAsciiKeyDown('x'));
        popUp.hide();
        EXPECT_FALSE(keys.TestForAsciiKeyDown('x')) << "the key typed in the pop-up is held";
        EXPECT_EQ(keys.TestForAsciiKeyDown('z'), c.zHeld);
    }
}

}  // namespace
