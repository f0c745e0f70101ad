// r12_jack_names <name> <count>: takes names on the JACK server the
// environment names: opens up to `count` clients asking each for `name` (the
// server gives "name", then "name-01" ... "name-99", and refuses the next),
// each with a port "hold", none activated, writes "OPENED n" as its n-th
// client is open (on a busy machine the hundred take seconds: a test waits
// while they come) and "HELD n" with how many it holds once it stops. It
// holds them until SIGTERM or SIGINT, then ends (exit code 3)
// without closing them: the server lets go of an idle client whose process
// ended. A signal that comes while it opens its clients waits until the
// opening is done, never inside libjack: a process that dies there can leave
// the lock of libjack's metadata store taken (a database all of the user's
// JACK processes share), and every later client of the user waits on it.
//
// A test refuses a client through it: a name taken a hundred times is
// refused by the server. One process holds each name a test frees, which it
// ends: closing one of many clients of a process, whose threads libjack
// cancels at any instruction, can leave a lock of libjack's taken that the
// others' threads then wait on for ever.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <jack/jack.h>

namespace {
void quiet(const char*) {}
}  // namespace

int main(int argc, char** argv) {
    const int count = argc == 3 ? std::atoi(argv[2]) : 0;
    if (count <= 0) {
        std::fprintf(stderr, "usage: r12_jack_names <name> <count>\n");
        return 2;
    }
    // Held back (in libjack's threads too, which take this mask) until the
    // clients are open, then waited for on this thread, outside libjack.
    sigset_t ending;
    sigemptyset(&ending);
    sigaddset(&ending, SIGTERM);
    sigaddset(&ending, SIGINT);
    sigprocmask(SIG_BLOCK, &ending, nullptr);
    jack_set_error_function(quiet);
    jack_set_info_function(quiet);
    int held = 0;
    for (jack_client_t* client; held < count && (client = jack_client_open(argv[1], JackNoStartServer, nullptr));) {
        jack_port_register(client, "hold", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
        std::printf("OPENED %d\n", ++held);
        std::fflush(stdout);
    }
    std::printf("HELD %d\n", held);
    std::fflush(stdout);
    int signal = 0;
    sigwait(&ending, &signal);
    std::_Exit(3);
}
