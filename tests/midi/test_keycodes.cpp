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

// A release Qt does not flag as a repeat, asked of the window system once at
// its window: a key still down there is being repeated, held on through the
// release (on its way on through the controls too) and its press, which is a
// repeat, until a release that finds it up there. A release that names no key
// of the window system is the hand's, unasked.
TEST(KeyCodes, AKeyTheWindowSystemStillHoldsDownIsHeldOnThroughItsRepeat) {
    struct Case {
        const char* what;
        quint32 scanCode;
        bool downThere;
        bool heldOn;
    };
    const Case cases[] = {{"still down there", 52, true, true},
                          {"up there", 52, false, false},
                          {"naming no key there", 0, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool down = c.downThere;
        QList<quint32> asked;
        KeyCodes keys([&](quint32 scanCode) {
            asked << scanCode;
            return down;
        });
        QWindow window;
        // Each event at the window, then on its way on (to a control).
        const auto handed = [&](QEvent::Type type, ulong time) {
            QKeyEvent e(type, Qt::Key_Z, Qt::NoModifier, c.scanCode, 0, 0, QStringLiteral("z"));
            e.setTimestamp(time);
            QCoreApplication::sendEvent(&window, &e);
            QCoreApplication::sendEvent(QCoreApplication::instance(), &e);
        };
        handed(QEvent::KeyPress, 1000);
        EXPECT_FALSE(keys.Repeats('z')) << "the hand's press counts as a repeat";
        handed(QEvent::KeyRelease, 1500);
        EXPECT_EQ(asked.size(), c.scanCode ? 1 : 0);
        EXPECT_EQ(keys.TestForAsciiKeyDown('z'), c.heldOn);
        handed(QEvent::KeyPress, 1500);
        EXPECT_EQ(keys.Repeats('Z'), c.heldOn);
        down = false;
        handed(QEvent::KeyRelease, 2000);
        EXPECT_FALSE(keys.TestForAsciiKeyDown('z')) << "the key let go is held";
        EXPECT_FALSE(keys.Repeats('z'));
    }
}

}  // namespace
