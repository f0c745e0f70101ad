#pragma once
// A program a test starts (the simulated instrument, a JACK server, the
// editor), with posix_spawn rather than QProcess: QProcess starts its child
// in the parent's memory (a vfork-like clone), and ThreadSanitizer, which
// cannot follow that, then misjudges every lock the parent takes. What the
// child writes on the stream taken is kept in memory and read without
// waiting; the other streams stay the test's own. It gets the environment
// given, or the test's own as it stands when started.
//
// It is asked to end (SIGTERM) when the test's process ends, however that
// ends (a test killed runs no destructor): it is started through setpriv
// with that signal as its parent's death signal. The kernel sends it when
// the thread that started the child ends, so a child is started on a thread
// that outlives it (the test's main thread). A child stopped then takes the
// request only once continued: the end-to-end runs continue everything their
// test started (tests/midi/e2e/run_e2e.sh).
#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <sys/types.h>

// How far a process has come, as the kernel tells it (/proc/PID/stat): its
// state ('R' running or waiting for a processor, 'D' waiting on the disk,
// 'S' asleep, 'T' stopped, 'Z' ended but not waited for; 0 once it is gone)
// and the processor time it has had, in clock ticks. It works while it runs
// or its time grows: a busy machine slows a process, it does not stop it.
struct ProcessProgress {
    char state = 0;
    long long ticks = 0;
    bool Works() const { return state == 'R' || state == 'D'; }
    bool Ended() const { return state == 0 || state == 'Z'; }
    bool operator==(const ProcessProgress&) const = default;
};
ProcessProgress ProgressOf(pid_t pid);

// Waits until `done` for as long as the process works on it (it runs, or
// takes processor time): a busy machine slows a process, it does not stop
// it. False once it stood still (asleep or stopped, no processor time taken)
// for `stillMs` first, or is gone (waited for by another), without `done`.
bool WaitWhileWorking(pid_t pid, const std::function<bool()>& done, int stillMs);

class ChildProcess {
public:
    enum class Output { Standard, Errors, Both };

    ChildProcess() = default;
    // Asked to end (SIGTERM, and SIGCONT for a stopped one) when still
    // running, given the time its end takes while it works on it, killed
    // (SIGKILL) only once it stood still for EndStillMs(), and waited for.
    ~ChildProcess();
    // How long a process asked to end may stand still before it is taken for
    // one that will not: 10 s on an ordinary build (Patience.h). A JACK
    // server's end sleeps up to 5 s for a client that does not answer (one
    // that died while the server was stopped), and then removes libjack's
    // metadata store; killed as it wakes, it leaves the store half removed
    // and every later JACK process of the user waits on it.
    static int EndStillMs();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // False when it could not be started (`program`, a path or a name looked
    // up in the test's PATH, is not there).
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
    int m_output = -1;  // what it said, in memory
    off_t m_read = 0;   // how much of it was read
    int m_exitCode = -1;
};
