// The editor as a process: a SIGTERM from a terminal saves without asking and
// ends the run, whatever is open then: a message box of the start (here: no
// MIDI), the quit question (asked through the keyboard of a VNC display), a
// box opened by received MIDI (with a JACK server: the e2e run), a JACK
// server that does not answer.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcessEnvironment>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QtEndian>
#include <csignal>

#include "ChildProcess.h"
#include "Patience.h"
#ifdef R12_HAVE_JACK
#include "JackServer.h"
#include "midi/JackMidiLayer.h"
#endif

namespace {

// What the start logs just before it tells, in a box that waits for OK, that
// it has no MIDI (the runs below have neither the ALSA sequencer nor JACK).
const QByteArray NoMidiLogged = "MIDI: neither the ALSA sequencer nor a JACK server can be opened";
const QByteArray QuitAsked = "asking: Are you sure you want to exit?";
// What the start logs as it begins to open its MIDI client, on a thread of
// its own.
const QByteArray OpeningLogged = "opening the MIDI client";
// The longest the editor takes to start, to come to its MIDI or its box, to
// greet a display or to end; and to answer the display (Patience.h: the
// build's).
constexpr int StartMs = Patient(20000);
constexpr int AnswerMs = Patient(5000);

// The editor started on an empty home folder.
class Editor {
public:
    explicit Editor(const QString& platform, const QString& jackServer) {
        env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.remove("XDG_CONFIG_HOME");
        env.insert("QT_QPA_PLATFORM", platform);
        env.insert("JACK_DEFAULT_SERVER", jackServer);
        env.insert("JACK_NO_START_SERVER", "1");
        // Under the leak checker: what Qt's VNC plugin keeps to the end is
        // not the editor's.
        env.insert("LSAN_OPTIONS", QStringLiteral("suppressions=%1").arg(QStringLiteral(R12_LSAN_SUPPRESSIONS)));
        started = process.Start(QStringLiteral(R12_EDITOR_BINARY), {}, ChildProcess::Output::Errors, env);
    }
    QString prefs() const { return home.filePath(".config/Tessarine"); }
    // What it wrote on its standard error so far (passed on as well).
    QByteArray Log() {
        const QByteArray more = process.Read();
        if (!more.isEmpty()) fputs(more.constData(), stderr);
        log += more;
        return log;
    }
    // The preferences folder is made by the start, after the signals are
    // taken.
    bool WaitStarted() {
        return started && QTest::qWaitFor([&] { return QFileInfo::exists(prefs()); }, StartMs);
    }
    // SIGTERM: the run ends with code 0 and every file saved.
    void TerminateAndExpectTheSaves() {
        process.Signal(SIGTERM);
        const bool ended = process.WaitEnded(StartMs);
        Log();
        ASSERT_TRUE(ended) << "the editor did not end after SIGTERM";
        EXPECT_EQ(process.ExitCode(), 0);
        for (const char* file : {"vedav12.dat", "vedav12fk.dat", "Tessarinepro.ini", "qordsiph12.ini"})
            EXPECT_TRUE(QFileInfo(QDir(prefs()).filePath(QLatin1String(file))).size() > 0) << file;
    }
    bool WaitForLog(const QByteArray& text, int ms = StartMs) {
        return QTest::qWaitFor([&] { return Log().contains(text); }, ms);
    }

    QTemporaryDir home;
    QProcessEnvironment env;
    ChildProcess process;  // killed with the test when still running
    bool started = false;
    QByteArray log;
};

QString absentJack() { return QStringLiteral("r12-absent-%1").arg(QCoreApplication::applicationPid()); }

// A port nobody listens on now.
quint16 freePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// The smallest VNC client that types: the handshake without security, then
// key events; and asks for a corner of the screen, which only a main thread
// that turns answers.
class VncKeyboard {
public:
    bool Connect(quint16 port) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < StartMs) {
            m_socket.connectToHost(QHostAddress::LocalHost, port);
            if (m_socket.waitForConnected(500)) return handshake();
            m_socket.abort();
            QThread::msleep(100);  // before the next attempt: the editor listens once its event loop runs
        }
        return false;
    }
    // Whether the editor's main thread, which serves the display, answers a
    // request for the whole screen within `ms`.
    bool Answers(int ms) {
        QByteArray request(10, '\0');
        request[0] = 3;  // FramebufferUpdateRequest, not incremental
        qToBigEndian<quint16>(1, request.data() + 6);
        qToBigEndian<quint16>(1, request.data() + 8);
        m_socket.readAll();
        m_socket.write(request);
        m_socket.flush();
        return m_socket.waitForReadyRead(ms);
    }
    void Key(quint32 keysym, bool down) {
        QByteArray event(8, '\0');
        event[0] = 4;  // KeyEvent
        event[1] = down ? 1 : 0;
        qToBigEndian<quint32>(keysym, event.data() + 4);
        m_socket.write(event);
        m_socket.flush();
        m_socket.waitForBytesWritten(1000);
    }

private:
    QByteArray read(int n) {
        QByteArray out;
        while (out.size() < n) {
            if (!m_socket.bytesAvailable() && !m_socket.waitForReadyRead(StartMs)) return {};
            out += m_socket.read(n - out.size());
        }
        return out;
    }
    bool handshake() {
        const QByteArray version = read(12);
        if (!version.startsWith("RFB ")) return false;
        m_socket.write(version);  // the server's own version
        const bool v33 = version == "RFB 003.003\n";
        if (v33) {
            if (qFromBigEndian<quint32>(read(4).constData()) != 1) return false;  // "None"
        } else {
            const QByteArray count = read(1);
            if (count.isEmpty() || !read(quint8(count[0])).contains(char(1))) return false;
            m_socket.write(QByteArray(1, char(1)));
            if (version >= "RFB 003.008" && qFromBigEndian<quint32>(read(4).constData()) != 0) return false;
        }
        m_socket.write(QByteArray(1, char(1)));  // ClientInit: shared
        const QByteArray init = read(24);
        if (init.size() != 24) return false;
        read(int(qFromBigEndian<quint32>(init.constData() + 20)));
        // The server's own pixel format, and raw pixels: asked for the screen,
        // it then answers.
        m_socket.write(QByteArray(4, '\0') + init.mid(4, 16));  // SetPixelFormat
        m_socket.write(QByteArray::fromHex("0200000100000000"));  // SetEncodings: Raw
        return true;
    }
    QTcpSocket m_socket;
};

bool vncPlatformThere() {
    return QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms/libqvnc.so");
}

}  // namespace

TEST(EditorProcess, SigtermSavesTheBanksAndSettingsWithoutAsking) {
    Editor editor(QStringLiteral("offscreen"), absentJack());
    ASSERT_TRUE(editor.WaitStarted()) << "the editor never made its preferences folder";
    ASSERT_TRUE(editor.WaitForLog(NoMidiLogged)) << "the start never came to its box";
    editor.TerminateAndExpectTheSaves();
}

// The quit question is open (File > Quit from the keyboard) when SIGTERM
// comes: the question ends, the saves run and the process ends.
TEST(EditorProcess, SigtermWhileTheQuitQuestionIsOpenSavesAndEnds) {
    if (!vncPlatformThere()) GTEST_SKIP() << "no VNC platform plugin to type into the editor";
    const quint16 port = freePort();
    Editor editor(QStringLiteral("vnc:size=1280x900:port=%1").arg(port), absentJack());
    ASSERT_TRUE(editor.WaitStarted()) << "the editor never made its preferences folder";
    VncKeyboard keyboard;
    ASSERT_TRUE(keyboard.Connect(port)) << "no VNC handshake with the editor";
    // The box comes right after the log line; the keys typed from then on
    // reach it.
    ASSERT_TRUE(editor.WaitForLog(NoMidiLogged)) << "the start never came to its box";
    constexpr quint32 Control = 0xFFE3, Return = 0xFF0D, Q = 'q';
    keyboard.Key(Return, true);  // "Couldn't create a MIDI Client..." : OK
    keyboard.Key(Return, false);
    // The main window comes up once the box is answered: Ctrl+Q, again
    // until the editor says it asks (one typed while the question is open
    // does nothing).
    QDeadlineTimer deadline(StartMs);
    bool asked = false;
    while (!asked && !deadline.hasExpired()) {
        keyboard.Key(Control, true);
        keyboard.Key(Q, true);
        keyboard.Key(Q, false);
        keyboard.Key(Control, false);
        asked = editor.WaitForLog(QuitAsked, 500);
    }
    ASSERT_TRUE(asked) << "no quit question";
    editor.TerminateAndExpectTheSaves();
}

#ifdef R12_HAVE_JACK
// Run over a JACK server (ctest label e2e): the test plays the instrument and
// sends short dumps that the editor lists in a notice; a SIGTERM then still
// ends the run after the saves.
TEST(EditorProcess, SigtermWithABoxOfReceivedMidiOpenSavesAndEnds) {
    if (qEnvironmentVariable("JACK_DEFAULT_SERVER") != QLatin1String("r12-e2e"))
        GTEST_SKIP() << "needs the JACK server of the end-to-end run";
    JackMidiLayer instrument(QStringLiteral("Rodazed 12 Knock"));
    if (!instrument.IsOpen()) GTEST_SKIP() << "needs the JACK server of the end-to-end run";
    ASSERT_TRUE(instrument.OpenVirtualPorts());
    int heard = 0;
    instrument.SetReceiver([&](MidiInput, const QByteArray&) { ++heard; });

    Editor editor(QStringLiteral("offscreen"), QStringLiteral("r12-e2e"));
    ASSERT_TRUE(editor.WaitStarted()) << "the editor never made its preferences folder";
    // The editor's port search finds "Rodazed 12 ..." and probes it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return heard > 0; }, StartMs)) << "the editor never asked the instrument";
    for (int i = 0; i < 10; ++i) instrument.Send(QByteArray::fromHex("F0012A0300F7"));
    ASSERT_TRUE(editor.WaitForLog("PROGRAM EDIT BUFFER DUMP len:( 6)")) << "no notice of the short dump";
    editor.TerminateAndExpectTheSaves();
    instrument.Shutdown();
}

// Over a JACK server of the test's own, beside the end-to-end run's.
bool onTheEndToEndRun() { return qEnvironmentVariable("JACK_DEFAULT_SERVER") == QLatin1String("r12-e2e"); }

// A server that does not answer (stopped by SIGSTOP) holds nothing of the
// editor: its display answers throughout, and a SIGTERM ends it with its
// files saved while the server is still stopped. The server stopped before
// the start; come after the start (the box of the start answered, so that
// the editor looks for it) and stopped at once; stopped under the connected
// editor.
TEST(EditorProcessOverJack, AServerThatDoesNotAnswerHoldsNeitherTheWindowsNorTheQuit) {
    if (!onTheEndToEndRun() || !vncPlatformThere()) GTEST_SKIP() << "needs the end-to-end run and a VNC platform";
    enum class Stopped { BeforeTheStart, AfterTheStart, UnderTheConnectedEditor };
    for (const Stopped when : {Stopped::BeforeTheStart, Stopped::AfterTheStart, Stopped::UnderTheConnectedEditor}) {
        SCOPED_TRACE(when == Stopped::BeforeTheStart  ? "stopped before the start"
                     : when == Stopped::AfterTheStart ? "came after the start and stopped at once"
                                                      : "stopped under the connected editor");
        JackServer server;
        if (when != Stopped::AfterTheStart) {
            ASSERT_TRUE(server.Start()) << server.Log().constData();
        }
        if (when == Stopped::BeforeTheStart) server.Pause(30000);
        const quint16 port = freePort();
        Editor editor(QStringLiteral("vnc:size=1280x900:port=%1").arg(port), QString::fromLatin1(OwnJackServer));
        ASSERT_TRUE(editor.WaitStarted()) << "the editor never made its preferences folder";
        VncKeyboard display;
        ASSERT_TRUE(display.Connect(port)) << "no VNC handshake with the editor";
        if (when == Stopped::BeforeTheStart) {
            ASSERT_TRUE(editor.WaitForLog(OpeningLogged)) << "MIDI never started";
        } else if (when == Stopped::AfterTheStart) {
            ASSERT_TRUE(editor.WaitForLog(NoMidiLogged)) << "the start never came to its box";
            display.Key(0xFF0D, true);  // "Couldn't create a MIDI Client..." : OK
            display.Key(0xFF0D, false);
            ASSERT_TRUE(server.Start()) << server.Log().constData();
            server.Pause(30000);
        } else {
            ASSERT_TRUE(QTest::qWaitFor([&] { return server.Lists("CoreMIDI:outport"); }, StartMs))
                << "the editor never opened its client";
            server.Pause(30000);
        }
        // The editor asks for a client once a second: over a few of its
        // tries, its display keeps answering.
        for (int i = 0; i < 25; ++i) {
            ASSERT_TRUE(display.Answers(AnswerMs)) << "the editor's display stopped answering";
            QTest::qWait(100);
        }
        ASSERT_TRUE(server.Paused());
        editor.TerminateAndExpectTheSaves();
        EXPECT_TRUE(server.Paused()) << "the quit waited for the server";
    }
}

// The box of a start without MIDI left unanswered: the editor looks for a
// server all the same and, when one comes with the instrument, finds it by
// its name and asks it.
TEST(EditorProcessOverJack, WithTheStartsBoxUnansweredTheEditorFindsAServerThatComesLater) {
    if (!onTheEndToEndRun()) GTEST_SKIP() << "needs the end-to-end run";
    Editor editor(QStringLiteral("offscreen"), QString::fromLatin1(OwnJackServer));
    ASSERT_TRUE(editor.WaitStarted()) << "the editor never made its preferences folder";
    ASSERT_TRUE(editor.WaitForLog(NoMidiLogged)) << "the start never came to its box";
    JackServer server;
    ASSERT_TRUE(server.Start()) << server.Log().constData();
    const auto ownServer = onOwnServer();
    JackMidiLayer instrument(QStringLiteral("Rodazed 12 Knock"));
    ASSERT_TRUE(instrument.IsOpen() && instrument.OpenVirtualPorts());
    int heard = 0;
    instrument.SetReceiver([&](MidiInput, const QByteArray&) { ++heard; });
    // The server's log says whether JACK stopped running the graph ("engine
    // may now behave abnormally"), as it did under load while the test still
    // checked its server through clients that came and went
    // (tests/common/jack_watch_main.cpp).
    EXPECT_TRUE(QTest::qWaitFor([&] { return heard > 0; }, StartMs))
        << "the editor never asked the instrument; the server's log:\n"
        << server.Log().constData();
    editor.TerminateAndExpectTheSaves();
    instrument.Shutdown();
}
#endif

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
