#pragma once
// The simulated instrument as its own process behind JACK MIDI ports, for the
// end-to-end tests (R12_SIM_INSTRUMENT names its executable). It prints a line
// for what it does ("READY JACK", "WRITE bank program", "NRPN n v channel").
// It closes its ports when stopped.
#include <QProcess>
#include <QTest>

class SimProcess {
public:
    explicit SimProcess(int patienceMs = 5000, const QStringList& options = {}) : m_patience(patienceMs) {
        m_process.setProgram(QStringLiteral(R12_SIM_INSTRUMENT));
        m_process.setArguments(QStringList{QStringLiteral("--jack")} + options);
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start();
    }
    ~SimProcess() { Stop(); }

    // Waits for a line the simulator prints.
    bool WaitFor(const QByteArray& line) {
        return QTest::qWaitFor(
            [&] {
                m_seen += m_process.readAllStandardOutput();
                return m_seen.contains(line + '\n');
            },
            m_patience);
    }
    bool WaitReady() { return WaitFor("READY JACK"); }
    // Waits for a line that begins with the text.
    bool WaitForLineStart(const QByteArray& text) {
        return QTest::qWaitFor(
            [&] {
                m_seen += m_process.readAllStandardOutput();
                return m_seen.startsWith(text) || m_seen.contains('\n' + text);
            },
            m_patience);
    }
    // Everything it printed so far.
    QByteArray Seen() const { return m_seen; }
    // Asks it to stop (SIGTERM): it closes its MIDI client, so its ports
    // vanish from the server at once. Killed only when it does not stop.
    void Stop() {
        if (m_process.state() == QProcess::NotRunning) return;
        m_process.terminate();
        if (!m_process.waitForFinished(m_patience)) {
            m_process.kill();
            m_process.waitForFinished(m_patience);
        }
        m_seen += m_process.readAllStandardOutput();
    }

private:
    int m_patience;
    QProcess m_process;
    QByteArray m_seen;
};
