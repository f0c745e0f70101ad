// r12_e2e_holder <file> [--pause]: what an end-to-end test starts, held until
// this process is ended: a JACK server of its own with its watching client
// (JackServer.h) and the simulated instrument on it, the server stopped
// (SIGSTOP) with --pause, as a test of a hung server stops it. It writes
// <file> once all of it is up, then waits for its end: the fixture of
// test_interrupted_run.sh, which interrupts it and its run in every way and
// asks that nothing of them be left.
#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "JackServer.h"
#include "SimProcess.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2 || (argc == 3 && std::strcmp(argv[2], "--pause") != 0) || argc > 3) {
        std::fprintf(stderr, "usage: r12_e2e_holder <file> [--pause]\n");
        return 2;
    }
    JackServer server;
    if (!server.Start()) {
        std::fprintf(stderr, "%s\n", server.Log().constData());
        return 1;
    }
    const auto ownServer = onOwnServer();
    SimProcess sim;
    if (!sim.WaitReady()) {
        std::fprintf(stderr, "the simulator did not start: %s\n", sim.Seen().constData());
        return 1;
    }
    // Held for a day, as far as this fixture is concerned: for good.
    if (argc == 3) server.Pause(24 * 3600 * 1000);
    QFile held(QString::fromLocal8Bit(argv[1]));
    if (!held.open(QIODevice::WriteOnly)) return 1;
    held.close();
    for (;;) ::pause();
}
