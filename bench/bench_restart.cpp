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
#include <QProcess>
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
    // at its start, or did not answer in time, and what it said.
    bool Start() {
        if (!m_process.Start(QStringLiteral("jackd"),
                             {QStringLiteral("-n"), m_name, QStringLiteral("--no-realtime"), QStringLiteral("-d"),
                              QStringLiteral("dummy"), QStringLiteral("-r"), QStringLiteral("48000")},
                             ChildProcess::Output::Both)) {
            m_failure = "the plain JACK server could not be started: jackd was not found or could not be run";
            return false;
        }
        const QDeadlineTimer deadline(AnswerMs);
        while (m_process.Running()) {
            QProcess lsp;
            lsp.setProcessEnvironment(onServer(m_name));
            lsp.start(QStringLiteral("jack_lsp"), {});
            if (lsp.waitForFinished(5000) && lsp.exitStatus() == QProcess::NormalExit && lsp.exitCode() == 0)
                return true;
            if (deadline.hasExpired()) break;
        }
        const QByteArray said = m_process.Read().trimmed();
        if (m_process.Running())
            m_failure = "the plain JACK server did not answer within " + QByteArray::number(AnswerMs / 1000) + " s";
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
    static constexpr int AnswerMs = 10000;
    QString m_name = QStringLiteral("r12-restart-plain");
    ChildProcess m_process;
    QByteArray m_failure;
};

void startEditor(QProcess& editor, const QString& home, const QString& server) {
    QProcessEnvironment env = onServer(server);
    env.insert(QStringLiteral("HOME"), home);
    env.remove(QStringLiteral("XDG_CONFIG_HOME"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    editor.setProcessEnvironment(env);
    editor.setProcessChannelMode(QProcess::SeparateChannels);
    editor.start(QCoreApplication::applicationDirPath() + QStringLiteral("/r12_editor_ports"), {});
}

// Waits for the editor's line; none when it did not come.
std::optional<Ports> waitForPorts(QProcess& editor, const QElapsedTimer& clock) {
    QByteArray out;
    while (!out.contains('\n') && editor.waitForReadyRead(30000)) out += editor.readAllStandardOutput();
    const QByteArray prefix("ports: longest turn ");
    const qsizetype at = out.indexOf(prefix);
    if (at < 0) return std::nullopt;
    bool ok = false;
    const double turn = out.mid(at + prefix.size()).trimmed().toDouble(&ok);
    if (!ok) return std::nullopt;
    return Ports{double(clock.nsecsElapsed()) * 1e-9, turn};
}

void end(QProcess& editor, bool kill) {
    if (kill)
        editor.kill();
    else
        editor.terminate();
    if (!editor.waitForFinished(30000)) {
        editor.kill();
        editor.waitForFinished(5000);
    }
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
        QProcess first;
        QElapsedTimer clock;
        clock.start();
        startEditor(first, home.path(), server);
        if (!waitForPorts(first, clock)) {
            end(first, true);
            state.SkipWithError("the first editor did not open its MIDI client");
            return;
        }
        end(first, killed);
        QProcess second;
        clock.restart();
        startEditor(second, home.path(), server);
        const auto ports = waitForPorts(second, clock);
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
        QProcess editor;
        QElapsedTimer clock;
        clock.start();
        startEditor(editor, home.path(), server.Name());
        if (!waitForPorts(editor, clock)) {
            end(editor, true);
            state.SkipWithError("the editor did not open its MIDI client");
            return;
        }
        server.Signal(SIGSTOP);
        clock.restart();
        editor.terminate();
        const bool ended = editor.waitForFinished(30000);
        const double seconds = double(clock.nsecsElapsed()) * 1e-9;
        server.Signal(SIGCONT);
        if (!ended) {
            end(editor, true);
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
