// The editor's start to its MIDI ports, after a clean end and after the
// editor was killed: on the JACK server of the end-to-end runs (a server that
// runs its clients in step, as the tests need, and waits ten client time-outs
// for a client killed in its cycle), and on a plain server of the benchmark's
// own, the one a musician runs (no -S: a killed client is dropped as soon as
// its socket closes). The editor (with the probe of bench/startup) runs on a
// preferences folder kept between the runs, is ended (SIGTERM, its clean end)
// or killed (SIGKILL), and started again at once.
// "ms" is the time from that start to its MIDI client open, beside a budget
// of one second; "longest_turn_ms" the longest turn of its event loop from its
// first frame until then, beside one frame ("frame_ms").
// Restart/PlainServer/QuitWithTheServerStopped: the quit (SIGTERM) of an
// editor whose server was stopped (SIGSTOP) under it; "ms" is the time to its
// end, its files saved, beside a budget of two seconds.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <csignal>
#include <optional>

#include "BenchBudget.h"
#include "BenchMain.h"
#include "ChildProcess.h"
#include "JackRegistry.h"

namespace {

constexpr double PortsBudgetSeconds = 1.0;
constexpr double QuitBudgetSeconds = 2.0;

struct Ports {
    double wall = 0;         // seconds from the start of the process
    double longestTurn = 0;  // seconds
};

// The environment of a JACK client of this server.
QProcessEnvironment onServer(const QString& server) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("JACK_DEFAULT_SERVER"), server);
    return env;
}

// A plain JACK server with the dummy driver, as a musician starts it, under a
// fixed name of its own (the runs take turns; a server killed under a new
// name each time would keep an entry of JACK's registry of servers for
// good), started as the tests start theirs (ChildProcess: its end is seen
// as it comes, what it said read without waiting); stopped when it goes.
class PlainServer {
public:
    // True once the server answers; else Failure() says why: that it ended
    // at its start, or stood still before it answered
    // (a busy machine slows a start, it does not stop it), and what it said.
    bool Start() {
        if (!m_process.Start(QStringLiteral("jackd"),
                             {QStringLiteral("-n"), m_name, QStringLiteral("--no-realtime"), QStringLiteral("-d"),
                              QStringLiteral("dummy"), QStringLiteral("-r"), QStringLiteral("48000")},
                             ChildProcess::Output::Both)) {
            m_failure = "the plain JACK server could not be started: jackd was not found or could not be run";
            return false;
        }
        bool answered = false;
        WaitWhileWorking(
            m_process.Pid(), [&] { return !m_process.Running() || (answered = answers()); },
            ChildProcess::EndStillMs());
        if (answered) return true;
        const QByteArray said = m_process.Read().trimmed();
        if (m_process.Running())
            m_failure = "the plain JACK server did not answer: it stood still for " +
                        QByteArray::number(ChildProcess::EndStillMs() / 1000) + " s";
        else
            m_failure = "the plain JACK server ended at its start (exit code " +
                        QByteArray::number(m_process.ExitCode()) + ")";
        m_failure += said.isEmpty() ? QByteArray(", saying nothing") : ", saying:\n" + said;
        if (const QByteArray full = jackRegistryFull(said); !full.isEmpty()) m_failure += '\n' + full;
        return false;
    }
    const QByteArray& Failure() const { return m_failure; }
    const QString& Name() const { return m_name; }
    // Stops or continues it (SIGSTOP, SIGCONT).
    void Signal(int signal) { m_process.Signal(signal); }

private:
    // Whether a client gets the server's ports. It is waited for while it
    // works, never killed on a time: a JACK client killed as it opens can
    // leave libjack's metadata store half made.
    bool answers() const {
        ChildProcess lsp;
        return lsp.Start(QStringLiteral("jack_lsp"), {}, ChildProcess::Output::Both, onServer(m_name)) &&
               lsp.WaitEndedWhileBusy(ChildProcess::EndStillMs()) && lsp.ExitCode() == 0;
    }

    QString m_name = QStringLiteral("r12-restart-plain");
    ChildProcess m_process;
    QByteArray m_failure;
};

bool startEditor(ChildProcess& editor, const QString& home, const QString& server) {
    QProcessEnvironment env = onServer(server);
    env.insert(QStringLiteral("HOME"), home);
    env.remove(QStringLiteral("XDG_CONFIG_HOME"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return editor.Start(QCoreApplication::applicationDirPath() + QStringLiteral("/r12_editor_ports"), {},
                        ChildProcess::Output::Standard, env);
}

// Waits for the editor's line while it works on its start; none when it
// ended, or stood still, without it.
std::optional<Ports> waitForPorts(ChildProcess& editor, const QElapsedTimer& clock) {
    QByteArray out;
    WaitWhileWorking(
        editor.Pid(), [&] { return (out += editor.Read()).contains('\n') || !editor.Running(); },
        ChildProcess::EndStillMs());
    const double wall = double(clock.nsecsElapsed()) * 1e-9;
    const QByteArray prefix("ports: longest turn ");
    const qsizetype at = out.indexOf(prefix);
    if (at < 0) return std::nullopt;
    bool ok = false;
    const double turn = out.mid(at + prefix.size()).trimmed().toDouble(&ok);
    if (!ok) return std::nullopt;
    return Ports{wall, turn};
}

// Ended as asked (SIGTERM), waited for while it works on its end; or
// killed, as a crash would end it.
bool end(ChildProcess& editor, bool kill) {
    if (!kill) return editor.Signal(SIGTERM) && editor.WaitEndedWhileBusy(ChildProcess::EndStillMs());
    editor.Signal(SIGKILL);
    return editor.WaitEnded(ChildProcess::EndStillMs());
}

enum class Server { EndToEnd, Plain };

void measure(benchmark::State& state, bool killed, Server kind) {
    // The runs take turns on JACK: even the plain server is started under
    // the end-to-end run's lock.
    if (qEnvironmentVariableIsEmpty("JACK_DEFAULT_SERVER")) {
        state.SkipWithError("no JACK server named (run through tests/midi/e2e/run_e2e.sh)");
        return;
    }
    std::optional<PlainServer> plain;
    if (kind == Server::Plain && !plain.emplace().Start()) {
        state.SkipWithError(plain->Failure().constData());
        return;
    }
    const QString server = plain ? plain->Name() : qEnvironmentVariable("JACK_DEFAULT_SERVER");
    for (auto _ : state) {
        QTemporaryDir home;
        ChildProcess first;
        QElapsedTimer clock;
        clock.start();
        // One that does not come up is asked to end as it goes (ChildProcess),
        // not killed: it may be opening its client.
        if (!startEditor(first, home.path(), server) || !waitForPorts(first, clock)) {
            state.SkipWithError("the first editor did not open its MIDI client");
            return;
        }
        end(first, killed);
        ChildProcess second;
        clock.restart();
        const auto ports = startEditor(second, home.path(), server) ? waitForPorts(second, clock) : std::nullopt;
        end(second, false);
        if (!ports) {
            state.SkipWithError("the editor did not open its MIDI client");
            return;
        }
        Bench::ReportBudget(state, ports->wall, PortsBudgetSeconds);
        state.counters["longest_turn_ms"] = ports->longestTurn * 1e3;
        state.counters["frame_ms"] = Bench::FrameSeconds * 1e3;
    }
}

void quitWithTheServerStopped(benchmark::State& state) {
    if (qEnvironmentVariableIsEmpty("JACK_DEFAULT_SERVER")) {
        state.SkipWithError("no JACK server named (run through tests/midi/e2e/run_e2e.sh)");
        return;
    }
    PlainServer server;
    if (!server.Start()) {
        state.SkipWithError(server.Failure().constData());
        return;
    }
    for (auto _ : state) {
        QTemporaryDir home;
        ChildProcess editor;
        QElapsedTimer clock;
        clock.start();
        if (!startEditor(editor, home.path(), server.Name()) || !waitForPorts(editor, clock)) {
            state.SkipWithError("the editor did not open its MIDI client");
            return;
        }
        server.Signal(SIGSTOP);
        clock.restart();
        const bool ended = end(editor, false);
        const double seconds = double(clock.nsecsElapsed()) * 1e-9;
        server.Signal(SIGCONT);
        if (!ended) {
            state.SkipWithError("the editor did not end");
            return;
        }
        Bench::ReportBudget(state, seconds, QuitBudgetSeconds);
    }
}

}  // namespace

BENCHMARK(quitWithTheServerStopped)
    ->Name("Restart/PlainServer/QuitWithTheServerStopped")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(measure, CleanEnd, false, Server::EndToEnd)
    ->Name("Restart/PortsAfterCleanEnd")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(measure, Killed, true, Server::EndToEnd)
    ->Name("Restart/PortsAfterKill")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(measure, PlainCleanEnd, false, Server::Plain)
    ->Name("Restart/PlainServer/PortsAfterCleanEnd")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(measure, PlainKilled, true, Server::Plain)
    ->Name("Restart/PlainServer/PortsAfterKill")->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) { return Bench::Run<QCoreApplication>(argc, argv); }
