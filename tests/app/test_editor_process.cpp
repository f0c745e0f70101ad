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
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMap>
#include <QProcessEnvironment>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QtEndian>
#include <csignal>
#include <cstring>
#include <functional>

#include "ChildProcess.h"
#include "Patience.h"
#include "RandomBytes.h"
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
// What the start logs as it shows its notice that it has no MIDI; the notes
// of the files it found damaged follow in a box of their own.
const QByteArray NoClientNoticed = "notice: Couldn't create a MIDI Client";
// The longest the editor takes to start, to come to its MIDI or its box, to
// greet a display or to end; and to answer the display (Patience.h: the
// build's).
constexpr int StartMs = Patient(20000);
constexpr int AnswerMs = Patient(5000);

// The editor started on an empty home folder, or on one whose preferences
// folder `place` filled.
class Editor {
public:
    explicit Editor(const QString& platform, const QString& jackServer,
                    const std::function<void(const QString& prefs)>& place = {}) {
        if (place) {
            QDir().mkpath(prefs());
            place(prefs());
        }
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
    // SIGTERM, or SIGINT as Ctrl+C in its terminal sends: the run ends
    // with code 0.
    void EndBy(int signal) {
        process.Signal(signal);
        const bool ended = process.WaitEnded(StartMs);
        Log();
        ASSERT_TRUE(ended) << "the editor did not end after " << strsignal(signal);
        EXPECT_EQ(process.ExitCode(), 0);
    }
    // SIGTERM: the run ends with code 0 and every file saved.
    void TerminateAndExpectTheSaves() {
        ASSERT_NO_FATAL_FAILURE(EndBy(SIGTERM));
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

constexpr quint32 ControlKey = 0xFFE3, ReturnKey = 0xFF0D;

// File > Quit from the keyboard, Ctrl+Q, again until the editor says it asks
// (one typed while the question is open does nothing, and the main window
// takes the keys only once it is there and no box stands over it); true
// once it asks.
bool askToQuit(Editor& editor, VncKeyboard& keyboard) {
    QDeadlineTimer deadline(StartMs);
    while (!deadline.hasExpired()) {
        keyboard.Key(ControlKey, true);
        keyboard.Key('q', true);
        keyboard.Key('q', false);
        keyboard.Key(ControlKey, false);
        if (editor.WaitForLog(QuitAsked, 500)) return true;
    }
    return false;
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
    keyboard.Key(ReturnKey, true);  // "Couldn't create a MIDI Client..." : OK
    keyboard.Key(ReturnKey, false);
    // The main window comes up once the box is answered.
    ASSERT_TRUE(askToQuit(editor, keyboard)) << "no quit question";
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
            display.Key(ReturnKey, true);  // "Couldn't create a MIDI Client..." : OK
            display.Key(ReturnKey, false);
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
// The files of a folder, by name.
QMap<QString, QByteArray> filesIn(const QString& folder) {
    QMap<QString, QByteArray> files;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        QFile f(QDir(folder).filePath(name));
        if (f.open(QIODevice::ReadOnly)) files.insert(name, f.readAll());
    }
    return files;
}

// A file's bytes as a failure shows them: a short one as its text, a long
// one by its size.
std::string shown(const QByteArray& bytes) {
    if (bytes.size() > 300) return std::to_string(bytes.size()) + " bytes";
    return '"' + QByteArray(bytes).replace('\n', "\\n").toStdString() + '"';
}

// The kept files as the run before left them, one of them found damaged at
// the next start (a megabyte of random bytes in its place): a quit at a
// moment of the start, by a signal from the terminal (SIGTERM, or SIGINT as
// Ctrl+C sends) or by the main window's quit question answered "Yes" where
// the window takes the keys, writes no file whose bytes the run did not read
// and change. The moments: while the start opens its MIDI client (held there
// by a JACK server that does not answer: the port file was read, MIDI has
// not started), while it tells that it has no MIDI (and then what it found
// damaged), and while it tells of a damaged file it read before MIDI starts
// (its box holds the start). Every other kept file is left byte for byte;
// the damaged one's bytes are kept beside it, and the file is left as found
// or made anew with nothing of the damage, as the run before left it.
TEST(EditorProcessOverJack, AQuitDuringTheStartWritesNoFileItDidNotReadAndChange) {
    if (!onTheEndToEndRun() || !vncPlatformThere()) GTEST_SKIP() << "needs the end-to-end run and a VNC platform";
    enum class Moment { OpeningMidi, TellingOfNoMidi, TellingOfTheFile };
    enum class Road { Sigterm, Sigint, QuitQuestion };
    struct Row {
        const char* damaged;  // none: every file whole
        Moment moment;
        Road road;
    };
    const Row rows[] = {
        {nullptr, Moment::OpeningMidi, Road::Sigterm},
        {"qordsiph12.ini", Moment::OpeningMidi, Road::Sigterm},
        {"qordsiph12.ini", Moment::OpeningMidi, Road::Sigint},
        {"qordsiph12.ini", Moment::OpeningMidi, Road::QuitQuestion},
        {"Tessarinepro.ini", Moment::OpeningMidi, Road::Sigint},
        {"zu12rf.ini", Moment::OpeningMidi, Road::QuitQuestion},
        {nullptr, Moment::TellingOfNoMidi, Road::Sigint},
        {"qordsiph12.ini", Moment::TellingOfNoMidi, Road::Sigterm},
        {"qordsiph12.ini", Moment::TellingOfNoMidi, Road::Sigint},
        {"Tessarinepro.ini", Moment::TellingOfNoMidi, Road::Sigterm},
        {"zu12rf.ini", Moment::TellingOfNoMidi, Road::Sigint},
        {"vedav12.dat", Moment::TellingOfTheFile, Road::Sigint},
        {"vedav12fk.dat", Moment::TellingOfTheFile, Road::Sigterm},
        {"Zu12lib.ini", Moment::TellingOfTheFile, Road::Sigint},
        {"R12_phantombanks.dat", Moment::TellingOfTheFile, Road::Sigterm},
    };
    // The run before: no MIDI server, so no port (-1 in both files that keep
    // the port numbers); and the preferences file as its Preferences window
    // writes it (six empty colours, then the 21 entries).
    QMap<QString, QByteArray> before;
    {
        Editor first(QStringLiteral("offscreen"), absentJack());
        ASSERT_TRUE(first.WaitForLog(NoMidiLogged)) << "the start never came to its box";
        first.TerminateAndExpectTheSaves();
        before = filesIn(first.prefs());
    }
    before.insert(QStringLiteral("zu12rf.ini"),
                  QByteArray("\n\n").repeated(6) + "-1\n\n1\n\n" + QByteArray("0\n\n").repeated(19));
    ASSERT_EQ(before.size(), 7) << before.keys().join(' ').toStdString();

    JackServer server;
    ASSERT_TRUE(server.Start()) << server.Log().constData();
    server.Pause(120000);
    const QByteArray damage = RandomBytes(1024 * 1024, 99);
    for (const Row& row : rows) {
        const QString damaged = QString::fromLatin1(row.damaged ? row.damaged : "");
        const char* const moments[] = {"opening MIDI", "telling of no MIDI", "telling of the file"};
        const char* const roads[] = {"SIGTERM", "SIGINT", "File > Quit, Yes"};
        SCOPED_TRACE((damaged.isEmpty() ? std::string("every file whole") : damaged.toStdString() + " damaged") + ", " +
                     moments[int(row.moment)] + ", " + roads[int(row.road)]);
        const quint16 port = freePort();
        Editor editor(row.road == Road::QuitQuestion ? QStringLiteral("vnc:size=1280x900:port=%1").arg(port)
                                                     : QStringLiteral("offscreen"),
                      row.moment == Moment::OpeningMidi ? QString::fromLatin1(OwnJackServer) : absentJack(),
                      [&](const QString& prefs) {
                          for (auto file = before.cbegin(); file != before.cend(); ++file) {
                              QFile f(QDir(prefs).filePath(file.key()));
                              ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                              f.write(file.key() == damaged ? damage : file.value());
                          }
                      });
        const QByteArray moment = row.moment == Moment::OpeningMidi       ? OpeningLogged
                                  : row.moment == Moment::TellingOfNoMidi ? NoClientNoticed
                                                                          : '/' + damaged.toUtf8() + "\" could not be read";
        ASSERT_TRUE(editor.WaitForLog(moment)) << "the start never came to that moment";
        if (row.road == Road::QuitQuestion) {
            VncKeyboard keyboard;
            ASSERT_TRUE(keyboard.Connect(port)) << "no VNC handshake with the editor";
            ASSERT_TRUE(askToQuit(editor, keyboard)) << "no quit question";
            keyboard.Key('y', true);  // "Yes"
            keyboard.Key('y', false);
            ASSERT_TRUE(editor.process.WaitEnded(StartMs)) << "the editor did not end after Yes";
            EXPECT_EQ(editor.process.ExitCode(), 0);
        } else {
            ASSERT_NO_FATAL_FAILURE(editor.EndBy(row.road == Road::Sigterm ? SIGTERM : SIGINT));
        }
        if (row.moment == Moment::OpeningMidi) {
            EXPECT_TRUE(server.Paused()) << "the server answered meanwhile";
        }
        QMap<QString, QByteArray> after = filesIn(editor.prefs());
        if (!damaged.isEmpty()) {
            EXPECT_TRUE(after.take(damaged + QStringLiteral(".bad")) == damage) << "the damaged file's bytes were lost";
            if (after.value(damaged) == damage) after[damaged] = before[damaged];
        }
        for (auto file = before.cbegin(); file != before.cend(); ++file) {
            const QByteArray now = after.take(file.key());
            EXPECT_TRUE(now == file.value()) << file.key().toStdString() << " was " << shown(file.value())
                                              << ", is " << shown(now);
        }
        EXPECT_TRUE(after.isEmpty()) << "files made: " << after.keys().join(' ').toStdString();
    }
}
#endif

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
