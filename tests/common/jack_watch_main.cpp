// r12_jack_watch <server> <patience ms>: a JACK client that stays on the
// server of that name from its first answer until the server goes, and says
// which ports the server lists and how they are connected. It writes
// "PORTS", each port's full name on a line of its own with "\t" before it
// and the ports connected to it each after it with "\t\t", then "END", at
// the start and whenever that changes; "GONE" once the server went; "NO
// SERVER" when none answered within the patience (0: it looks until it is
// asked to end). Until then it writes "LOOKING" with libjack's status each
// time a failed open's status differs from the last. It ends when the server
// goes, and on SIGTERM or SIGINT (exit code 3) between two looks, never
// inside libjack: a process that dies there, opening its client, can leave
// the lock of libjack's metadata store taken (a database all of the user's
// JACK processes share), and every later client of the user waits on it.
// Both are held back everywhere (in libjack's threads too, which take this
// mask) and waited for in the pause between two looks, the only place where
// it waits for them (rt_sigtimedwait), so that a test can tell that pause.
//
// A test checks on its server through it rather than through clients that
// come and go (jack_lsp): libjack misses a client's leaving when the news
// reaches a process that is still opening its own client; that process then
// wakes the departed client's semaphore instead of the one of the next
// client given the same number, which never runs, and the server's whole
// graph stops.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <jack/jack.h>
#include <string>

namespace {

void quiet(const char*) {}
void onShutdown(void* gone) { static_cast<std::atomic<bool>*>(gone)->store(true); }

// The pause between two looks: true when a request to end came meanwhile.
bool askedWithin(const sigset_t& ending, long ms) {
    const timespec pause{0, ms * 1000000L};
    return sigtimedwait(&ending, nullptr, &pause) > 0;
}

std::string listed(jack_client_t* client) {
    std::string text = "PORTS\n";
    if (const char** ports = jack_get_ports(client, nullptr, nullptr, 0)) {
        for (const char** p = ports; *p; ++p) {
            text += std::string("\t") + *p + '\n';
            const jack_port_t* port = jack_port_by_name(client, *p);
            const char** others = port ? jack_port_get_all_connections(client, port) : nullptr;
            for (const char** o = others; o && *o; ++o) text += std::string("\t\t") + *o + '\n';
            if (others) jack_free(others);
        }
        jack_free(ports);
    }
    return text + "END\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: r12_jack_watch <server> <patience ms>\n");
        return 2;
    }
    sigset_t ending;
    sigemptyset(&ending);
    sigaddset(&ending, SIGTERM);
    sigaddset(&ending, SIGINT);
    sigprocmask(SIG_BLOCK, &ending, nullptr);
    jack_set_error_function(quiet);
    jack_set_info_function(quiet);
    const int patienceMs = std::atoi(argv[2]);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(patienceMs);
    // Made before libjack's threads are, so that they see it made.
    std::atomic<bool> gone{false};
    jack_client_t* client = nullptr;
    jack_status_t status{};
    int told = -1;
    while (!(client = jack_client_open("r12 watch", JackOptions(JackNoStartServer | JackServerName), &status,
                                       argv[1]))) {
        if (int(status) != told) {
            told = int(status);
            std::printf("LOOKING libjack's status 0x%x\n", unsigned(status));
            std::fflush(stdout);
        }
        if (patienceMs > 0 && std::chrono::steady_clock::now() > deadline) {
            std::printf("NO SERVER\n");
            return 1;
        }
        if (askedWithin(ending, 10)) return 3;
    }
    jack_on_shutdown(client, onShutdown, &gone);
    std::string last;
    bool asked = false;
    while (!gone && !asked) {
        // The list lives in memory the server shares: reading it asks the
        // server nothing, so a stopped server holds none of it.
        if (std::string now = listed(client); now != last) {
            std::fputs(now.c_str(), stdout);
            std::fflush(stdout);
            last = std::move(now);
        }
        asked = askedWithin(ending, 10);
    }
    if (gone) {
        std::printf("GONE\n");
        std::fflush(stdout);
    }
    jack_client_close(client);  // leaves the server, or frees the library's side once it went
    return gone ? 0 : 3;
}
