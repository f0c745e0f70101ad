#include "ChildProcess.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "Patience.h"

extern char** environ;

ProcessProgress ProgressOf(pid_t pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return {};
    const QByteArray line = stat.readAll();
    // After the name, which is in parentheses and may hold anything: the
    // state, ..., utime (the 12th field after the name), stime.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13 || fields[0].isEmpty()) return {};
    return {fields[0][0], fields[11].toLongLong() + fields[12].toLongLong()};
}

ChildProcess::~ChildProcess() {
    // Asked first: a JACK process killed while it makes libjack's metadata
    // store (a database all of the user's JACK processes share, which the
    // first of them after a server's end makes anew) leaves it half made, and
    // every later JACK process of the user waits on it.
    if (Signal(SIGTERM)) {
        Signal(SIGCONT);  // a stopped child takes the request only once continued
        if (!WaitEndedWhileBusy(EndStillMs())) Signal(SIGKILL);
        WaitEnded(Patient(5000));
    }
    if (m_output >= 0) ::close(m_output);
}

int ChildProcess::EndStillMs() { return Patient(10000); }

bool ChildProcess::Start(const QString& program, const QStringList& arguments, Output taken,
                         const std::optional<QProcessEnvironment>& environment) {
    // Looked up here, as posix_spawnp would: setpriv, which starts it with
    // its parent's death signal set, would only end at once when it is not
    // there.
    const QString path = program.contains(u'/') ? (QFileInfo(program).isExecutable() ? program : QString())
                                                : QStandardPaths::findExecutable(program);
    if (path.isEmpty()) return false;
    // What it says goes to a file in memory, which the test reads on from
    // where it stopped: not a pipe, whose writer dies (SIGPIPE) once its
    // reader is gone. So a child says what it says on its way out, once the
    // test was killed, and ends as asked (a JACK server killed by SIGPIPE
    // keeps its place in JACK's registry), and never waits for the test to
    // read.
    const int output = ::memfd_create("r12-child-output", MFD_CLOEXEC);
    if (output < 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (taken != Output::Errors) posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    if (taken != Output::Standard) posix_spawn_file_actions_adddup2(&actions, output, STDERR_FILENO);
    std::vector<QByteArray> words{"setpriv", "--pdeathsig", "TERM", "--", path.toLocal8Bit()};
    for (const QString& a : arguments) words.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    std::vector<QByteArray> settings;
    std::vector<char*> envp;
    if (environment) {
        for (const QString& s : environment->toStringList()) settings.push_back(s.toLocal8Bit());
        for (QByteArray& s : settings) envp.push_back(s.data());
        envp.push_back(nullptr);
    }
    const int failed =
        ::posix_spawnp(&m_pid, argv[0], &actions, nullptr, argv.data(), environment ? envp.data() : environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        ::close(output);
        m_pid = -1;
        return false;
    }
    if (m_output >= 0) ::close(m_output);
    m_output = output;
    m_read = 0;
    m_exitCode = -1;
    return true;
}

bool WaitWhileWorking(pid_t pid, const std::function<bool()>& done, int stillMs) {
    ProcessProgress last = ProgressOf(pid);
    QDeadlineTimer still(stillMs);
    while (!done()) {
        const ProcessProgress now = ProgressOf(pid);
        // Gone, and waited for by another: nothing more comes of it. (One
        // ended but not yet waited for may still be ending: its main thread
        // shows it ended while its other threads go.)
        if (now.state == 0) return done();
        if (!(now == last) || now.Works()) {
            last = now;
            still.setRemainingTime(stillMs);
        } else if (still.hasExpired()) {
            return false;
        }
        QThread::msleep(5);
    }
    return true;
}

bool ChildProcess::Running() {
    if (m_pid <= 0) return false;
    int status = 0;
    pid_t waited;
    while ((waited = ::waitpid(m_pid, &status, WNOHANG)) < 0 && errno == EINTR) {
    }
    if (waited == 0) return true;
    // Ended, or no child of ours any more (another waited for it, or SIGCHLD
    // is ignored): its pid may be another process's by now.
    m_exitCode = waited == m_pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    m_pid = -1;
    return false;
}

QByteArray ChildProcess::Read() {
    QByteArray read;
    char buffer[4096];
    ssize_t n;
    while (m_output >= 0 && (n = ::pread(m_output, buffer, sizeof buffer, m_read)) > 0) {
        read.append(buffer, n);
        m_read += n;
    }
    return read;
}

bool ChildProcess::Signal(int signal) {
    return Running() && ::kill(m_pid, signal) == 0;
}

bool ChildProcess::WaitEnded(int ms) {
    const QDeadlineTimer deadline(ms);
    while (Running()) {
        if (deadline.hasExpired()) return false;
        QThread::msleep(5);
    }
    return true;
}

bool ChildProcess::WaitEndedWhileBusy(int stillMs) {
    return WaitWhileWorking(m_pid, [this] { return !Running(); }, stillMs);
}

bool ChildProcess::WaitStopped(int ms) {
    if (m_pid <= 0) return false;
    const QDeadlineTimer deadline(ms);
    for (;;) {
        siginfo_t info{};
        // WNOWAIT: an end is left to Running(), which takes it with its code.
        if (::waitid(P_PID, id_t(m_pid), &info, WSTOPPED | WEXITED | WNOHANG | WNOWAIT) < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (info.si_pid != 0) return info.si_code == CLD_STOPPED;
        if (deadline.hasExpired()) return false;
        QThread::msleep(5);
    }
}
