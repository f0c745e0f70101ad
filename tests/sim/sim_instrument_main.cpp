// The simulated instrument behind real MIDI ports: an input and an output
// named "Rodazed 12 Sim", which the editor's port search finds by name. It
// answers what arrives until it is stopped, and prints a line for each thing
// it stored, so that a test can follow it:
//   WAITING JACK                no JACK server runs yet: it looks for one
//                               every 200 ms, for 30 s at most
//   WAITING NAME                its client's name is still taken on the JACK
//                               server: it tries again every 50 ms, for 10 s
//                               at most
//   READY <api>
//   WRITE <bank> <program>      a program dump stored in its slot
//   EDIT                        an edit-buffer dump stored
//   NRPN <number> <value> <ch>  a parameter change applied
//   BANK b / PROGRAM p / REQUEST b p / PLAYLISTS n   what it was asked to do
//   NOTE ON n v c / NOTE OFF n c / CC 1 v c / CC 123 v c / BEND v c
//                               what it played (channels 0-15)
//   SOUNDING <count>            the notes sounding on all channels, after
//                               each message that changed it
//   EDIT BYTE <position> <value>   with --watch position: that edit-buffer
//                               byte after each message that changed it
//   REJECTED <count>            a message it could not take
//   STOPPED                     its MIDI client closed after SIGTERM / SIGINT
//                               (what reached its port before is handled and
//                               printed first); a client that does not close
//                               within 3 s is told on stderr, exit code 5
//   SERVER GONE                 its JACK server went away: it ends with exit
//                               code 4
//   IN <size> <first bytes> / OUT <size> <first bytes>   with --trace: every
//                               message received and sent
//   SILENT                      a program request it leaves unanswered
//   PAUSED                      with --pause-at-request: it stops itself
//   SENT BANK <b>               with --select-bank: the bank select it sent
// Options: --jack or --alsa to insist on one MIDI system; --name to rename
// the ports; --trace; --answer-requests n to answer only the first n program
// requests (an instrument that falls silent mid-transfer); --pause-at-request
// n to stop itself (SIGSTOP) when the n-th program request arrives, before
// answering it, and to answer it once continued (SIGCONT: an instrument whose
// answer comes late); --watch position
// to follow one byte of the edit buffer; --select-bank n:b to send a bank
// select of bank b (controller 32) once it stored its n-th program dump (the
// musician choosing a bank on the instrument while the editor writes).
//
// SIGTERM and SIGINT stop it cleanly: its MIDI client is closed, so that the
// server drops its ports at once (a killed client is dropped only after the
// server's client time-out). It stops too when the process that started it
// dies (a test that crashed) and when its JACK server goes away ("SERVER
// GONE", exit code 4): a client left over from a server that is gone upsets
// the next server of the same name, whose cycles then stall.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSocketNotifier>
#include <QThread>
#include <csignal>
#include <cstdio>
#include <memory>
#include <poll.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include "midi/RtMidiLayer.h"
#ifdef R12_HAVE_JACK
#include "midi/JackMidiLayer.h"
#endif
#include "SimInstrument.h"

namespace {

// How long a client name still taken is waited for, and how often it is
// tried meanwhile.
constexpr int NameWaitMs = 10000;
constexpr int NameRetryMs = 50;
// How long a JACK server not running yet is waited for, and how often it is
// looked for meanwhile.
constexpr int ServerWaitMs = 30000;
constexpr int ServerRetryMs = 200;
// How long its end waits for its client to close.
constexpr int CloseWaitMs = 3000;
// The exit codes when the JACK server went away under it, and when its
// client did not close in time.
constexpr int ServerGoneExit = 4;
constexpr int ClientLeftExit = 5;

int stopPipe[2] = {-1, -1};

void onStopSignal(int) {
    const char one = 1;
    [[maybe_unused]] const auto n = ::write(stopPipe[1], &one, 1);
}

// Quits the event loop on SIGTERM / SIGINT (through a pipe: a signal handler
// may do little else).
void quitOnStopSignals(QCoreApplication& app) {
    if (::pipe(stopPipe) != 0) return;
    auto* notifier = new QSocketNotifier(stopPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [] { QCoreApplication::quit(); });
    struct sigaction sa {};
    sa.sa_handler = onStopSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}

void say(const QByteArray& line) {
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// True when SIGTERM / SIGINT came within `ms` (before the event loop runs,
// which hears of them through the same pipe).
bool stopAskedWithin(int ms) {
    pollfd stop{stopPipe[0], POLLIN, 0};
    return ::poll(&stop, 1, ms) > 0;
}

enum class Systems { Jack, Alsa, Either };

#ifdef R12_HAVE_JACK
// A client on the JACK server under the port name; not open when no server
// runs. A client of that name still in the server (a killed instrument's is
// kept until the server has closed it: seconds, while its graph waits for
// the dead client) makes the server give this one another name, and its
// ports other names: it says "WAITING NAME" at once and waits for its own,
// up to NameWaitMs. nullptr when a stop was asked meanwhile (*stopped).
std::unique_ptr<MidiLayer> openJack(const QString& portName, bool* stopped) {
    const QDeadlineTimer nameFree(NameWaitMs);
    auto j = std::make_unique<JackMidiLayer>(portName);
    for (bool first = true; j->IsOpen() && j->ClientName() != portName && !nameFree.hasExpired(); first = false) {
        if (first) say("WAITING NAME");
        j.reset();
        if (stopAskedWithin(NameRetryMs)) {
            *stopped = true;
            return nullptr;
        }
        j = std::make_unique<JackMidiLayer>(portName);
    }
    if (j->IsOpen() && j->OpenVirtualPorts()) return j;
    return nullptr;
}
#endif

// The ports opened on the MIDI system asked for (JACK first when either
// will do). A JACK server that does not run yet is waited for, up to
// ServerWaitMs, saying "WAITING JACK" once: started with its server in the
// background, the server may be a moment late. nullptr when none opened, or
// when a stop was asked meanwhile (*stopped).
std::unique_ptr<MidiLayer> openPorts(const QString& portName, Systems systems, bool* stopped) {
    const QDeadlineTimer serverDue(ServerWaitMs);
    for (bool first = true;; first = false) {
#ifdef R12_HAVE_JACK
        if (systems != Systems::Alsa)
            if (auto j = openJack(portName, stopped); j || *stopped) return j;
        constexpr bool jackToWaitFor = true;
#else
        constexpr bool jackToWaitFor = false;
#endif
        // The ALSA sequencer is there from the machine's start, or never.
        if (first && systems != Systems::Jack) {
            auto r = std::make_unique<RtMidiLayer>(portName, RtMidiLayer::Api::Alsa);
            if (r->IsOpen() && r->OpenVirtualPorts(portName)) return r;
        }
        if (!jackToWaitFor || systems == Systems::Alsa || serverDue.hasExpired()) return nullptr;
        if (first) say("WAITING JACK");
        if (stopAskedWithin(ServerRetryMs)) {
            *stopped = true;
            return nullptr;
        }
    }
}

// Whether its MIDI client has closed, waiting up to CloseWaitMs for the close
// Shutdown asked for. An instrument that ended in the middle of it would
// leave a dead client on the JACK server, holding the name the next one asks
// for (and, on a server that runs its clients in step, every cycle) until the
// server gives up on it.
bool clientClosed(MidiLayer& layer) {
#ifdef R12_HAVE_JACK
    if (auto* jack = dynamic_cast<JackMidiLayer*>(&layer)) return jack->WaitDone(CloseWaitMs);
#endif
    return true;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef __linux__
    // Ends with the test that started it, however that one ends.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() == 1) return 3;
#endif
    QCoreApplication app(argc, argv);
    QCommandLineParser options;
    const QCommandLineOption jack(QStringLiteral("jack"), QStringLiteral("Use JACK."));
    const QCommandLineOption alsa(QStringLiteral("alsa"), QStringLiteral("Use ALSA."));
    const QCommandLineOption name(QStringLiteral("name"), QStringLiteral("Port name."), QStringLiteral("name"),
                                  QStringLiteral("Rodazed 12 Sim"));
    const QCommandLineOption trace(QStringLiteral("trace"), QStringLiteral("Print every message."));
    const QCommandLineOption answerRequests(QStringLiteral("answer-requests"),
                                            QStringLiteral("Answer only the first n program requests."),
                                            QStringLiteral("n"), QStringLiteral("-1"));
    const QCommandLineOption watch(QStringLiteral("watch"), QStringLiteral("Follow an edit-buffer byte."),
                                   QStringLiteral("position"), QStringLiteral("-1"));
    const QCommandLineOption selectBank(QStringLiteral("select-bank"),
                                        QStringLiteral("Send a bank select of bank b after the n-th stored program."),
                                        QStringLiteral("n:b"));
    const QCommandLineOption pauseAtRequest(QStringLiteral("pause-at-request"),
                                            QStringLiteral("Stop itself when the n-th program request arrives."),
                                            QStringLiteral("n"), QStringLiteral("-1"));
    options.addOptions({jack, alsa, name, trace, answerRequests, pauseAtRequest, watch, selectBank});
    options.addHelpOption();
    options.process(app);

    quitOnStopSignals(app);
    const QString portName = options.value(name);
    bool stopped = false;
    const std::unique_ptr<MidiLayer> opened =
        openPorts(portName, options.isSet(jack) ? Systems::Jack : options.isSet(alsa) ? Systems::Alsa : Systems::Either,
                  &stopped);
    if (stopped) {
        say("STOPPED");
        return 0;
    }
    if (!opened) {
        std::fprintf(stderr, "r12_sim_instrument: no MIDI system to open ports on\n");
        return 2;
    }
    MidiLayer& layer = *opened;

    SimInstrument sim;
    const bool tracing = options.isSet(trace);
    const auto traced = [tracing](const char* way, const QByteArray& m) {
        if (tracing) say(QByteArray(way) + ' ' + QByteArray::number(m.size()) + ' ' + m.left(6).toHex(' '));
    };
    const int answered = options.value(answerRequests).toInt();
    const int pauseAt = options.value(pauseAtRequest).toInt();
    const int watched = options.value(watch).toInt();
    const bool watching = watched >= 0 && watched < SimInstrument::ImageSize;
    int requests = 0;
    const QStringList select = options.value(selectBank).split(QLatin1Char(':'));
    const int selectAfter = select.size() == 2 ? select[0].toInt() : -1;
    const int selectedBank = select.size() == 2 ? select[1].toInt() : -1;
    layer.SetReceiver([&](MidiInput, const QByteArray& bytes) {
        traced("IN", bytes);
        const bool programRequest = bytes.size() == 7 && bytes.startsWith(QByteArray::fromHex("F0012A05"));
        if (programRequest) ++requests;
        // A program request beyond the ones it answers: it falls silent.
        if (programRequest && answered >= 0 && requests > answered) {
            sim.setAnswering(false);
            say("SILENT");
        }
        // Its answer comes late: once something continues it.
        if (programRequest && requests == pauseAt) {
            say("PAUSED");
            std::raise(SIGSTOP);
        }
        const int writes = sim.programWrites();
        const int edits = sim.editBufferWrites();
        const int rejected = sim.rejected();
        const qsizetype changes = sim.nrpnChanges().size();
        const qsizetype events = sim.events().size();
        const int sounding = sim.soundingCount();
        const char watchedByte = watching ? sim.editBuffer()[watched] : 0;
        const QList<QByteArray> replies = sim.feed(bytes);
        for (const QByteArray& r : replies) {
            traced("OUT", r);
            layer.Send(r);
        }
        if (sim.programWrites() > writes && bytes.size() > 5)
            say("WRITE " + QByteArray::number(quint8(bytes[4])) + ' ' + QByteArray::number(quint8(bytes[5])));
        if (sim.editBufferWrites() > edits) say("EDIT");
        if (sim.programWrites() > writes && sim.programWrites() == selectAfter && selectedBank >= 0 && selectedBank < 128) {
            layer.Send(QByteArray::fromHex("B020") + char(selectedBank));
            say("SENT BANK " + QByteArray::number(selectedBank));
        }
        for (qsizetype i = changes; i < sim.nrpnChanges().size(); ++i) {
            const auto& c = sim.nrpnChanges()[i];
            say("NRPN " + QByteArray::number(c.nrpn) + ' ' + QByteArray::number(c.value) + ' ' +
                QByteArray::number(c.channel));
        }
        for (qsizetype i = events; i < sim.events().size(); ++i) say(sim.events()[i]);
        if (sim.rejected() > rejected) say("REJECTED " + QByteArray::number(sim.rejected()));
        if (sim.soundingCount() != sounding) say("SOUNDING " + QByteArray::number(sim.soundingCount()));
        if (watching && sim.editBuffer()[watched] != watchedByte)
            say("EDIT BYTE " + QByteArray::number(watched) + ' ' + QByteArray::number(quint8(sim.editBuffer()[watched])));
    });
    bool serverGone = false;
    layer.SetGoneNotice([&serverGone] {
        say("SERVER GONE");
        serverGone = true;
        QCoreApplication::quit();
    });
    say("READY " + layer.ApiName().toUtf8());
    const int code = app.exec();
    layer.Shutdown();
    // A clean stop loses nothing that reached the port before it closed: what
    // still waits in the inbox is stored (its answers go nowhere).
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    const bool closed = clientClosed(layer);
    if (serverGone) return ServerGoneExit;
    if (!closed) {
        std::fprintf(stderr, "r12_sim_instrument: its JACK client did not close within %d ms\n", CloseWaitMs);
        return ClientLeftExit;
    }
    say("STOPPED");
    return code;
}
