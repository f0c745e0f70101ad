#pragma once
// A JACK server of the test's own (dummy driver, clients run in step as on
// the end-to-end runs' server), started, stopped, killed as a crash would,
// and stopped by SIGSTOP as a hung server is: it then answers no client.
// onOwnServer() points this process's clients and every child's at it until
// the guard goes.
//
// The test sees the server through one client that stays on it from its
// first answer until it ends (r12_jack_watch, beside the test program): no
// client of the checks leaves the server while the test's clients come (see
// jack_watch_main.cpp for what that would do).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcessEnvironment>
#include <QScopeGuard>
#include <QTest>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <functional>
#include <mutex>
#include <thread>
#include <tuple>

#include "ChildProcess.h"
#include "JackRegistry.h"
#include "Patience.h"
#include "Progress.h"

inline const QByteArray OwnJackServer = "r12-e2e-own";

inline auto onOwnServer() {
    const QByteArray runServer = qgetenv("JACK_DEFAULT_SERVER");
    qputenv("JACK_DEFAULT_SERVER", OwnJackServer);
    return qScopeGuard([runServer] { qputenv("JACK_DEFAULT_SERVER", runServer); });
}

class JackServer {
public:
    static constexpr int Patience = Patient(5000);

    ~JackServer() {
        Resume();
        Stop();
    }
    // True once the server answers the watching client; else Log() says why.
    // A busy machine starts a server slowly: the wait goes on while the
    // server shows its start (its process works: it runs or takes processor
    // time; or it or the watching client says more) and gives up once it
    // stood still and neither said more for the patience.
    bool Start() {
        if (!m_process.Start(QStringLiteral("jackd"),
                             {"-n", QString::fromLatin1(OwnJackServer), "--no-realtime", "-S", "-t", "500", "-d",
                              "dummy", "-r", "48000", "-p", "256"},
                             ChildProcess::Output::Both)) {
            m_log += "cannot start jackd\n";
            return false;
        }
        const pid_t pid = m_process.Pid();
        const QString watch = QCoreApplication::applicationDirPath() + QStringLiteral("/r12_jack_watch");
        m_watchText.clear();
        m_ports.clear();
        m_connections.clear();
        m_answered = false;
        // It looks until it is ended: the server's start says how long to wait.
        if (!m_watch.Start(watch, {QString::fromLatin1(OwnJackServer), QStringLiteral("0")})) {
            m_log += "cannot start " + watch.toUtf8() + '\n';
            return false;
        }
        // Each look that finds the server running counts as a step, as does
        // processor time it took.
        qint64 runningLooks = 0;
        const auto seen = [&] {
            const ProcessProgress server = ProgressOf(pid);
            if (server.Works()) ++runningLooks;
            return std::tuple(startSaid(), server.state, server.ticks, runningLooks);
        };
        if (WaitOnProgress([this] { return listed() || !m_process.Running(); }, seen, Patience) &&
            m_process.Running())
            return true;
        const char state = ProgressOf(pid).state;
        m_log += "\nthe JACK server \"" + OwnJackServer + "\" (process " + QByteArray::number(pid) + ") " +
                 (m_process.Running() ? "runs and did not answer its watching client: it stood still (state " +
                                            QByteArray(1, state ? state : '-') +
                                            ", no processor time) and neither it nor the watching client said "
                                            "more for " +
                                            QByteArray::number(Patience) + " ms"
                                      : "ended (exit code " + QByteArray::number(m_process.ExitCode()) + ")") +
                 "; the watching client said: " + (m_watchText.isEmpty() ? "nothing" : m_watchText.trimmed()) + '\n';
        if (const QByteArray full = jackRegistryFull(Log()); !full.isEmpty()) m_log += '\n' + full + '\n';
        return false;
    }
    // Whether the server lists a port of that full name now.
    bool Lists(const QByteArray& port) { return listed() && m_ports.contains(port); }
    // Whether the server's graph connects these two ports now.
    bool Connects(const QByteArray& from, const QByteArray& to) {
        return listed() && m_connections.contains(from + " -> " + to);
    }
    // As a crash: no goodbye to its clients. A stopped server dies as it
    // stands, without another cycle.
    void Kill() {
        m_process.Signal(SIGKILL);
        m_process.WaitEnded(Patience);
        Resume();  // the rescue has nothing more to do
        endWatch();
    }
    // Asked to end (SIGTERM), and given the time its end takes (it closes
    // and removes libjack's metadata store); killed only once it stood still
    // longer than its end sleeps for a client that does not answer.
    void Stop() {
        if (!m_process.Running()) return endWatch();
        m_process.Signal(SIGTERM);
        if (!m_process.WaitEndedWhileBusy(ChildProcess::EndStillMs())) Kill();
        endWatch();
    }
    // Stopped: it answers no client until Resume. So that a test of what
    // would wait on it fails rather than hangs, it goes on by itself after
    // `rescueMs` (as an ordinary build needs it); Paused() then is false. A
    // stop that does not come fails the test.
    void Pause(int rescueMs = 10000) {
        Resume();
        m_process.Signal(SIGSTOP);
        // Until every thread of it has stopped (a cycle its clients had begun
        // may still end).
        if (!m_process.WaitStopped(Patience)) {
            ADD_FAILURE() << "the JACK server did not stop within " << Patience << " ms of SIGSTOP";
            m_process.Signal(SIGCONT);
            return;
        }
        m_paused = true;
        m_rescue = std::thread([this, rescueMs] {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (!m_resumed.wait_for(lock, std::chrono::milliseconds(Patient(rescueMs)),
                                    [this] { return !m_paused.load(); }))
                resume();
        });
    }
    void Resume() {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            if (m_paused) resume();
        }
        m_resumed.notify_all();
        if (m_rescue.joinable()) m_rescue.join();
    }
    bool Paused() const { return m_paused; }
    QByteArray Log() { return m_log += m_process.Read(); }

private:
    // How far the server's start has come: the lines it wrote, but its
    // reports of late cycles (a running server writes them on a busy machine
    // whether or not it answers), and all the watching client said.
    qsizetype startSaid() {
        qsizetype lines = 0;
        for (const QByteArray& line : Log().split('\n'))
            if (!line.contains("XRun")) ++lines;
        return lines + m_watchSaid;
    }
    // Takes in what the watching client said; true while it has a list of
    // the server's ports (from its first answer until the server went).
    bool listed() {
        const QByteArray said = m_watch.Read();
        m_watchSaid += said.size();
        m_watchText += said;
        for (qsizetype end; (end = m_watchText.indexOf("END\n")) >= 0; m_watchText.remove(0, end + 4)) {
            m_ports.clear();
            m_connections.clear();
            QByteArray port;
            for (const QByteArray& line : m_watchText.left(end).split('\n')) {
                if (line.startsWith("\t\t"))
                    m_connections << port + " -> " + line.mid(2);
                else if (line.startsWith('\t'))
                    m_ports << (port = line.mid(1));
            }
            m_answered = true;
        }
        if (m_watchText.contains("GONE\n") || m_watchText.contains("NO SERVER\n")) {
            m_log += "the watching client: " + m_watchText;
            m_watchText.clear();
            m_ports.clear();
            m_connections.clear();
            m_answered = false;
        }
        return m_answered;
    }
    // The server has ended: the watching client is asked to go with it (see
    // jack_watch_main.cpp for why it is not killed first).
    void endWatch() {
        m_watch.Signal(SIGTERM);  // it ends between two looks, never inside libjack
        if (!m_watch.WaitEndedWhileBusy(Patience)) m_watch.Signal(SIGKILL);
        m_watch.WaitEnded(Patience);
        m_answered = false;
    }
    void resume() {
        m_process.Signal(SIGCONT);
        m_paused = false;
    }

    ChildProcess m_process;
    ChildProcess m_watch;
    QByteArray m_watchText;
    qsizetype m_watchSaid = 0;
    QList<QByteArray> m_ports;
    QList<QByteArray> m_connections;  // "from -> to", each way
    bool m_answered = false;
    QByteArray m_log;
    std::atomic<bool> m_paused{false};
    std::mutex m_mutex;
    std::condition_variable m_resumed;
    std::thread m_rescue;
};

// Sends over a server just stopped until a message waits, up to three: a
// cycle the server began before it stopped may still take one. `send` sends
// a message; `decided` says whether the last one sent left or was given up.
inline bool SendUntilOneWaits(const std::function<bool()>& send, const std::function<bool()>& decided) {
    for (int tries = 0; tries < 3; ++tries) {
        if (!send()) return false;
        if (!QTest::qWaitFor(decided, Patient(200))) return true;
    }
    return false;
}
