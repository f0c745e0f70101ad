#pragma once
// A program a test starts (the simulated instrument, a JACK server, the
// editor), with posix_spawn rather than QProcess: QProcess starts its child
// in the parent's memory (a vfork-like clone), and ThreadSanitizer, which
// cannot follow that, then misjudges every lock the parent takes. What the
// child writes on the stream taken is read through a pipe without waiting;
// the other streams stay the test's own. It gets the environment given, or
// the test's own as it stands when started.
#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <optional>
#include <sys/types.h>

class ChildProcess {
public:
    enum class Output { Standard, Errors, Both };

    ChildProcess() = default;
    // Asked to end (SIGTERM) when still running, killed (SIGKILL) if it has
    // not within 5 s (on an ordinary build: Patience.h), and waited for.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // False when it could not be started.
    bool Start(const QString& program, const QStringList& arguments, Output taken = Output::Standard,
               const std::optional<QProcessEnvironment>& environment = std::nullopt);
    pid_t Pid() const { return m_pid; }
    // Whether it still runs (a stopped process runs); false once it ended or
    // is no child of ours any more (another waited for it).
    bool Running();
    // What it wrote since the last call, without waiting.
    QByteArray Read();
    // Sends `signal` while it runs; false when it no longer does (its pid may
    // be another process's by then, which is not signalled).
    bool Signal(int signal);
    // Waits up to `ms` for it to end; true when it has.
    bool WaitEnded(int ms);
    // Waits for it to end for as long as it works on its end (it runs, or
    // takes processor time): a busy machine slows an end, it does not stop
    // it. False once it stood still (asleep or stopped, no processor time
    // taken) for `stillMs` without ending. For a program that ends when
    // asked: one that will not, and keeps working, is waited for as long.
    bool WaitEndedWhileBusy(int stillMs);
    // Waits up to `ms` until it is stopped (true); false when it has ended
    // or is still not stopped then. Takes neither from the kernel: once
    // ended, Running() still reads its exit code.
    bool WaitStopped(int ms);
    // Its exit code, once it ended normally; -1 otherwise.
    int ExitCode() const { return m_exitCode; }

private:
    pid_t m_pid = -1;
    int m_output = -1;
    int m_exitCode = -1;
};
