#pragma once
// The simulated instrument as its own process behind JACK MIDI ports, for the
// end-to-end tests (tests/sim). It prints a line for what it does ("READY
// JACK", "WRITE bank program", "NRPN n v channel"). It closes its ports when
// stopped.
#include <QByteArray>
#include <QStringList>

#include "ChildProcess.h"
#include "Patience.h"

class SimProcess {
public:
    // The simulator's executable, as the build made it.
    static QString Executable();

    explicit SimProcess(int patienceMs = Patient(5000), const QStringList& options = {});
    ~SimProcess() { Stop(); }
    // Stopped, then started again with the options; what it printed before
    // is forgotten.
    void Restart(const QStringList& options = {});
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    // Waits for a line the simulator prints.
    bool WaitFor(const QByteArray& line);
    bool WaitReady() { return WaitFor("READY JACK"); }
    // Waits for a line that begins with the text.
    bool WaitForLineStart(const QByteArray& text);
    // Takes in what it printed so far; returns all of it.
    QByteArray Read();
    // Everything it printed, as far as taken in.
    QByteArray Seen() const { return m_seen; }
    // The lines printed so far that begin with the text.
    QList<QByteArray> Lines(const QByteArray& start);
    // Asks it to stop (SIGTERM): it closes its MIDI client, so its ports
    // vanish from the server at once. Killed only when it does not stop.
    void Stop();
    // Kills it (SIGKILL), as a crash or a pulled cable ends an instrument:
    // its client never closes; the server drops its ports when it finds the
    // client dead.
    void Kill();
    // Continues it (SIGCONT) after it stopped itself (--pause-at-request).
    void Continue();
    // Waits for it to end by itself; true when it has.
    bool WaitEnded();
    // Its exit code once it ended by itself; -1 when a signal ended it.
    int ExitCode() const { return m_process.ExitCode(); }

private:
    int m_patience;
    QStringList m_options;
    ChildProcess m_process;
    QByteArray m_seen;
};
