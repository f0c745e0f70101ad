// A key held on an X display, repeated as the X server repeats it: a release
// and a press of the same time. Qt flags the pair a repeat only when the
// press has come by the time it reads the release; often it comes later, and
// both come unflagged. Such a pair, while the server holds the key down,
// plays nothing more and ends nothing (a note key's note sounds on, the
// octave key steps once, the space bar silences once); the key's release,
// the server's key up, ends the note at the note timer's next look. On an X
// display of its own under a window manager (tests/common/run_under_wm.sh),
// with the server's own auto-repeat off, so that only the pairs the test
// hands in come.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QProcess>
#include <QTest>
#include <QWindow>
#include <cstdlib>
#include <functional>
#include <memory>
#include <xcb/xcb.h>

#include "Patience.h"
#include "WholeEditor.h"
#include "WindowActivation.h"
#include "app/Startup.h"
#include "mainwin/EditorWindow.h"
#include "midi/KeyPiano.h"
#include "midi/KeyPianoState.h"
#include "midi/MidiService.h"

namespace {

constexpr int WaitMs = Patient(5000);

xcb_connection_t* connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The server repeats no held key; true once it says so.
bool serverRepeatsNothing() {
    xcb_connection_t* c = connection();
    const quint32 off = XCB_AUTO_REPEAT_MODE_OFF;
    xcb_change_keyboard_control(c, XCB_KB_AUTO_REPEAT_MODE, &off);
    const std::unique_ptr<xcb_get_keyboard_control_reply_t, decltype(&std::free)> control(
        xcb_get_keyboard_control_reply(c, xcb_get_keyboard_control(c), nullptr), &std::free);
    return control && control->global_auto_repeat == XCB_AUTO_REPEAT_MODE_OFF;
}

// Runs xdotool to its end (a round trip to the X server: the key is down or
// up there once it has ended).
bool xdotool(const QStringList& arguments) {
    QProcess p;
    p.start(QStringLiteral("xdotool"), arguments);
    return p.waitForFinished(Patient(20000)) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// A key held down on the X server (XTEST) for as long as it lasts, unless
// released before.
class HeldOnServer {
public:
    explicit HeldOnServer(const char* name) : m_name(QString::fromLatin1(name)) {
        m_down = xdotool({QStringLiteral("keydown"), m_name});
    }
    ~HeldOnServer() { Release(); }
    bool Down() const { return m_down; }
    bool Release() {
        if (m_down) m_down = !xdotool({QStringLiteral("keyup"), m_name});
        return !m_down;
    }

private:
    QString m_name;
    bool m_down = false;
};

// The last key press the X server brought a window of the editor, as Qt
// made it.
class PressSeen : public QObject {
public:
    PressSeen() { qApp->installEventFilter(this); }
    ~PressSeen() override { qApp->removeEventFilter(this); }
    std::unique_ptr<QKeyEvent> press;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && qobject_cast<QWindow*>(watched) && event->spontaneous())
            press.reset(static_cast<QKeyEvent*>(event)->clone());
        return false;
    }
};

// The key event of the server's repeat of that press: unflagged, of the
// time given, to the window it went to.
void repeatOf(const QKeyEvent& press, QEvent::Type type, ulong time, QWindow* window) {
    QKeyEvent event(type, press.key(), press.modifiers(), press.nativeScanCode(), press.nativeVirtualKey(),
                    press.nativeModifiers(), press.text(), false);
    event.setTimestamp(time);
    QCoreApplication::sendEvent(window, &event);
}

class KeyRepeat : public WholeEditor {
protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb")) << "run by tests/common/run_under_wm.sh";
        WholeEditor::SetUp();
        ASSERT_TRUE(serverRepeatsNothing());
        main = App::OpenMainWindow();
        main->TimerIntr.stop();  // no splash over the window
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
        ASSERT_TRUE(Activate(main, WaitMs));
    }

    // The messages sent since the log was cleared that are those three bytes.
    int sentOf(int status, int data1, int data2 = -1) const {
        int n = 0;
        for (const auto& s : memory->sent)
            if (s.bytes.size() == 3 && quint8(s.bytes[0]) == status && s.bytes[1] == data1 &&
                (data2 < 0 || s.bytes[2] == data2))
                ++n;
        return n;
    }

    EditorWindow* main = nullptr;
};

TEST_F(KeyRepeat, APairTheServerRepeatsWhileTheKeyIsDownPlaysNothingMore) {
    MidiService& midi = MidiService::instance();
    const int channel = int(EditorChannel::Channel());
    const qint64 octave = PianoState::octave();
    const int note = int(octave) + KeyPiano::Semitone('z');
    struct Case {
        const char* key;  // as xdotool names it
        int code;         // as the key state names it
        std::function<int()> played;
        std::function<int()> ended;  // none: the key starts no note
    };
    const Case cases[] = {
        {"z", 'z', [&] { return sentOf(0x90 + channel, note); }, [&] { return sentOf(0x80 + channel, note); }},
        {"p", 'p', [&] { return int((PianoState::octave() - octave) / 12); }, {}},
        {"space", ' ', [&] { return sentOf(0xB0, 123, 0); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        memory->sent.clear();
        PianoState::octave() = octave;
        PressSeen seen;
        HeldOnServer held(c.key);
        ASSERT_TRUE(held.Down()) << "xdotool could not hold the key down";
        ASSERT_TRUE(QTest::qWaitFor([&] { return seen.press != nullptr; }, WaitMs)) << "the press never came";
        ASSERT_EQ(c.played(), 1);
        const QKeyEvent& press = *seen.press;
        // The server's repeat, both halves unflagged, the note timer looking
        // at the keys before the press and after.
        const ulong time = press.timestamp() + 1000;
        repeatOf(press, QEvent::KeyRelease, time, main->windowHandle());
        midi.TimerNote_Action();
        repeatOf(press, QEvent::KeyPress, time, main->windowHandle());
        midi.TimerNote_Action();
        EXPECT_EQ(c.played(), 1) << "the repeat played again";
        if (c.ended) {
            EXPECT_EQ(c.ended(), 0) << "the repeat ended the note";
        }
        // The hand lets go: the server's key up, the release it brings.
        ASSERT_TRUE(held.Release()) << "xdotool could not let the key go";
        EXPECT_TRUE(QTest::qWaitFor([&] { return !midi.Keys()->KeyDown(c.code); }, WaitMs)) << "the key stays held";
        midi.TimerNote_Action();
        if (c.ended) {
            EXPECT_EQ(c.ended(), 1) << "the release did not end the note";
        }
        EXPECT_EQ(c.played(), 1);
    }
    PianoState::octave() = octave;
}

}  // namespace
