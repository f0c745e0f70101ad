#include "ChildProcess.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "Patience.h"

extern char** environ;

namespace {

// How far a process has come: its state and the processor time it has had
// (/proc/PID/stat, after its name, which is in parentheses); empty once it
// is gone.
QByteArray progressOf(pid_t pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return {};
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    // state, ..., utime (the 12th after the name), stime
    if (fields.size() < 13) return {};
    return fields[0] + ' ' + fields[11] + ' ' + fields[12];
}

}  // namespace

ChildProcess::~ChildProcess() {
    // Asked first: a JACK process killed while it makes libjack's metadata
    // store (a database all of the user's JACK processes share, which the
    // first of them after a server's end makes anew) leaves it half made, and
    // every later JACK process of the user waits on it.
    if (Signal(SIGTERM)) {
        Signal(SIGCONT);  // a stopped child takes the request only once continued
        if (!WaitEnded(Patient(5000))) Signal(SIGKILL);
        WaitEnded(Patient(5000));
    }
    if (m_output >= 0) ::close(m_output);
}

bool ChildProcess::Start(const QString& program, const QStringList& arguments, Output taken,
                         const std::optional<QProcessEnvironment>& environment) {
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0) return false;
    // Room for all a child says between two reads of the test.
    ::fcntl(pipe[0], F_SETPIPE_SZ, 1 << 20);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (taken != Output::Errors) posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
    if (taken != Output::Standard) posix_spawn_file_actions_adddup2(&actions, pipe[1], STDERR_FILENO);
    std::vector<QByteArray> words{program.toLocal8Bit()};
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
    ::close(pipe[1]);
    if (failed != 0) {
        ::close(pipe[0]);
        m_pid = -1;
        return false;
    }
    m_output = pipe[0];
    ::fcntl(m_output, F_SETFL, ::fcntl(m_output, F_GETFL) | O_NONBLOCK);
    m_exitCode = -1;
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
    while (m_output >= 0 && (n = ::read(m_output, buffer, sizeof buffer)) > 0) read.append(buffer, n);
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
    QByteArray last = progressOf(m_pid);
    QDeadlineTimer still(stillMs);
    while (Running()) {
        const QByteArray now = progressOf(m_pid);
        if (now != last || now.startsWith('R') || now.startsWith('D')) {
            last = now;
            still.setRemainingTime(stillMs);
        } else if (still.hasExpired()) {
            return false;
        }
        QThread::msleep(5);
    }
    return true;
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
