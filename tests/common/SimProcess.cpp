/*
 * Runs the simulator as a child process and gathers its output in one growing buffer, m_seen,
 * which the waits and line queries search. Output enters it through Read() alone, so each wait for
 * a line polls Read(), and stopping or killing a running child ends with one more Read() for its
 * last words.
 */
#include "SimProcess.h"

#include <QTest>
#include <csignal>

QString SimProcess::Executable() { return QStringLiteral(R12_SIM_INSTRUMENT); }

SimProcess::SimProcess(int patienceMs, const QStringList& options) : m_patience(patienceMs) { Restart(options); }

void SimProcess::Restart(const QStringList& options) {
    Stop();
    // Cleared after Stop(), whose own last Read() would otherwise carry the old run's lines into
    // the new one.
    m_seen.clear();
    m_process.Start(Executable(), QStringList{QStringLiteral("--jack")} + options);
}

bool SimProcess::WaitFor(const QByteArray& line) {
    // The newline makes an unfinished line or a longer one not count: "NRPN 1 2" is not met by
    // "NRPN 1 25".
    return QTest::qWaitFor([&] { return Read().contains(line + '\n'); }, m_patience);
}

bool SimProcess::WaitForLineStart(const QByteArray& text) {
    return QTest::qWaitFor(
        [&] {
            Read();
            // The very first line has no newline before it, hence the separate startsWith.
            return m_seen.startsWith(text) || m_seen.contains('\n' + text);
        },
        m_patience);
}

QByteArray SimProcess::Read() {
    m_seen += m_process.Read();
    return m_seen;
}

QList<QByteArray> SimProcess::Lines(const QByteArray& start) {
    QList<QByteArray> out;
    for (const QByteArray& line : Read().split('\n'))
        if (line.startsWith(start)) out << line;
    return out;
}

void SimProcess::Stop() {
    if (!m_process.Running()) return;
    m_process.Signal(SIGTERM);
    Continue();  // a stopped process takes the request to stop only once continued
    if (!m_process.WaitEndedWhileBusy(m_patience)) {
        m_process.Signal(SIGKILL);
        m_process.WaitEnded(m_patience);
    }
    Read();
}

void SimProcess::Kill() {
    if (!m_process.Running()) return;
    m_process.Signal(SIGKILL);
    m_process.WaitEnded(m_patience);
    Read();
}

void SimProcess::Continue() { m_process.Signal(SIGCONT); }

bool SimProcess::WaitEnded() {
    const bool ended = m_process.WaitEnded(m_patience);
    Read();
    return ended;
}
