// The key-state filter: held keys by character code, auto-repeat ignored,
// everything released when the application loses focus.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>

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

}  // namespace
