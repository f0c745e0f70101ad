#pragma once
// Whether the instrument answers: every request it must answer with its edit
// buffer or its global parameters starts a test (the flag cleared, a 500 ms
// count started); an answer puts the flag on again; when the count runs out
// the top panel's status shows "ON-LINE" or "OFF-LINE" (Shown()).
//
// The MIDI service owns the one status of the run (the MIDI system going
// away shows "OFF-LINE" at once); the composition root hands it to the
// protocol, which starts the tests and reports the answers.
#include <QObject>
#include <QString>

#include "core/ServiceTimer.h"

class OnLineStatus : public QObject {
    Q_OBJECT
public:
    static constexpr int CountMs = 500;

    OnLineStatus();
    OnLineStatus(const OnLineStatus&) = delete;
    OnLineStatus& operator=(const OnLineStatus&) = delete;

    // Starts a test: the flag off, the count (re)started.
    void StartTest();
    // The instrument has answered.
    void Answered();
    // True once the instrument has answered since the last test.
    bool IsOnLine() const { return m_onLine; }
    // Whether what leaves now counts as reaching the instrument: it answered
    // since the last test, or the status shows "ON-LINE" (a test still
    // counting clears the flag of an instrument that is there).
    bool Reachable() const { return m_onLine || m_shown == QLatin1String("ON-LINE"); }

    // No answer can come any more (the MIDI system went away): the flag off,
    // the count stopped, and "OFF-LINE" shown now, not after a count.
    void ShowOffLineNow();

    // The text for the flag as it stands: "ON-LINE" or "OFF-LINE".
    QString Text() const;
    // The text as it stood when the count last ran out ("OFF-LINE" before).
    QString Shown() const;

    // The count (single-shot); when it runs out the status is shown.
    ServiceTimer& Count() { return m_count; }
    void CountOut();

    // Off, nothing shown, the count stopped (tests).
    void Reset();

signals:
    // The flag changed.
    void onLineChanged(bool onLine);
    // The count ran out (or "OFF-LINE" is shown at once): Shown() is new.
    void shown();

private:
    void set(bool onLine);

    bool m_onLine = false;
    QString m_shown;
    ServiceTimer m_count;
};
