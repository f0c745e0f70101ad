#include "app/TerminalSignals.h"

#include <csignal>
#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// The socket pair between the handler and the event loop: a POSIX signal
// handler is handed no argument and can reach nothing but a namespace-scope
// object, so this one stays here.
int g_fds[2] = {-1, -1};

extern "C" void onSignal(int number) {
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    // Nothing else here: write() is safe in a handler, and a full pipe only
    // drops a repeated signal.
    [[maybe_unused]] const ssize_t n = ::write(g_fds[0], &byte, 1);
    errno = saved;
}
}  // namespace

TerminalSignals::TerminalSignals(QObject* parent) : QObject(parent) {
    if (g_fds[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM, 0, g_fds) != 0) return;
    m_notifier = std::make_unique<QSocketNotifier>(g_fds[1], QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &TerminalSignals::readSignal);
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

TerminalSignals::~TerminalSignals() {
    if (!m_notifier) return;
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    m_notifier.reset();
    ::close(g_fds[0]);
    ::close(g_fds[1]);
    g_fds[0] = g_fds[1] = -1;
}

void TerminalSignals::readSignal() {
    unsigned char byte = 0;
    if (::read(g_fds[1], &byte, 1) == 1) emit quitRequested(byte);
}
