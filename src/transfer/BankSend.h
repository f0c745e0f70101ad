#pragma once
// The writing of program dumps into the instrument's banks, paced by a clock:
// the one machine behind the "Transmit" windows and the "Send" window.
//
// A run is a list of batches (one bank each) of steps (one program slot
// each). A step carries its program dump, or nothing (a slot without a
// program: the status shows "..." and nothing leaves). Nothing answers a
// dump: the interval is the only pacing. Each dump is due one interval after
// the previous one was due (the interval read then, so a change applies from
// the next dump on); one interval after a batch's last step the batch ends;
// with a pause between batches the next batch (or the end of the run) comes
// that long after.
//
// A dump counts as sent (the progress, the store's copy, the end) only once
// it has left the editor for the MIDI system: the port says so of each dump
// it took (Sends::SendPort::WhenOut, over JACK once a process cycle took it
// from the queue), as it says so of every other send. While the MIDI system
// takes them, dumps are handed to the port at the run's pace; a dump due
// while one handed HoldMs ago or earlier has not left waits until it has
// (the pace starts again from then), and the end waits for the last one.
// Nothing is looked at while dumps wait: the port's word moves the run on.
// A dump the port gives up (the MIDI system took nothing for
// MidiOut::PatienceMs, its port went, ...) fails the run, naming the first
// dump not sent.
//
// States:
//   Idle       nothing prepared;
//   Waiting    a run is prepared and waits for Start;
//   Sending    a dump is due (or the end of a batch);
//   Pausing    between two batches (and after the last, when pausing);
//   Cancelled  Cancel during a run: nothing more is handed to the port, and
//              what was handed and still waits is given up without a word
//              (the user asked); one a running cycle was sending leaves,
//              and counts; what other senders sent before or meanwhile is
//              not the run's to give up: it leaves, or is given up on its
//              own road and told in its own words;
//   Finished   every step was handled and every dump left;
//   Failed     a dump was refused, the MIDI layer gave up dumps it had
//              taken, or the instrument went away: the status names what
//              was not written, and a give-up is told in a notice (which
//              dump, how many were written, why). A failed run is over:
//              nothing more of it leaves (what still waited is given up),
//              also once the instrument is back.
//
// The store rule: a step's program enters the program store at its place
// once its dump has left the editor, and only then (when the machine stores
// at all: StoreEach), also after the run was cancelled or failed, or its
// window went: the store holds what the instrument holds.
//
// Main thread only; the timer is a service timer (tests step the clock).
#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "core/MidiOut.h"
#include "model/ProgramImage.h"
#include "protocol/SendSteps.h"
#include "core/ServiceTimer.h"

class ProgramStore;
class ServiceTimer;

namespace Transfer {

class BankSend;

// What a window shows of a run.
class SendReport {
public:
    virtual ~SendReport() = default;
    // A step was handled (its dump left, or it had none), in the run's order.
    virtual void Stepped(int batch, int step) = 0;
    virtual void Status(const QString& text) = 0;
    // A batch's last step had its interval (before the pause).
    virtual void BatchEnded(int /*batch*/) {}
    // The run ended: Finished, Failed or Cancelled.
    virtual void Ended(int state) = 0;
};

class BankSend {
public:
    enum class State { Idle, Waiting, Sending, Pausing, Cancelled, Finished, Failed };
    static constexpr int PauseBetweenBanksMs = 300;
    static constexpr QLatin1StringView NoProgramLine{"..."};
    static constexpr QLatin1StringView NoPortText{"Check connection."};
    // A dump due waits while one handed this long ago has not left.
    static constexpr int HoldMs = 200;

    struct Options {
        bool storeEach = false;   // each taken dump's program enters the store
        bool firstAtOnce = true;  // the first dump leaves on Start (else one interval later)
        int pauseMs = 0;          // between batches and after the last; 0: none
    };

    // The interval is read whenever a dump is due: the window's setting.
    BankSend(Sends::SendPort& port, ProgramStore* store, std::function<int()> interval, Options options);
    ~BankSend();
    BankSend(const BankSend&) = delete;
    BankSend& operator=(const BankSend&) = delete;

    void SetReport(SendReport* report) { m_report = report; }

    // A new run (Waiting); a run going is cancelled first.
    void Prepare(QList<Sends::SendBatch> run);
    // Starts the prepared run from its first step; a run going is left
    // alone (false). Without an open destination nothing is sent, stored
    // or flagged: the status says "Check connection." (false).
    bool Start();
    // Nothing more is handed to the port, and what waits is given up; what
    // left stays written (Cancelled).
    void Cancel();
    // The instrument's port went away: a run going fails at once, its status
    // naming the first dump not sent and how many were written ("U2 P 38 not
    // sent; 37 of 99 written"). A run whose dumps have all left ends as it
    // would.
    void InstrumentGone();

    State GetState() const { return m_state; }
    bool Running() const { return m_state == State::Sending || m_state == State::Pausing; }
    const QList<Sends::SendBatch>& Run() const { return m_run; }
    // Whether a step's dump left in the latest run.
    bool Taken(int batch, int step) const;
    int TakenCount() const { return m_taken; }
    // The steps of the run that carry a dump.
    int DumpCount() const;
    QString LastStatus() const { return m_status; }

    // "U2 P 38" for bank 1, slot 37.
    static QString Place(int bank, int slot);

private:
    // A step handed to the port (or one without a dump) and when; its dump
    // out of the editor's hands or not yet.
    enum class Fate { Waiting, Left, GivenUp };
    struct Flight {
        int batch, step;
        qint64 at;
        quint64 id;
        Fate fate;
        QString why;  // given up: what kept it
        TakenSpan taken;  // the dump's message(s), as the port numbers them
    };

    void due();
    void step();
    void endBatch();
    // Every step handled: the end, once the last dumps have left.
    void finish();
    void arm(int ms);
    // The timer set for the action due.
    void rearm();
    // The port's word on a dump handed: what the user is to be told of it.
    QString out(quint64 id, const SendOutcome& outcome);
    // Counts the dumps decided, in order, and reports their steps.
    void settle();
    // The dumps handed that have not left (nor were given up).
    QList<TakenSpan> waiting() const;
    // The run fails (`why`: the reason a dump was given up, told in a
    // notice; none for a failure the status line tells alone).
    void fail(const QString& why = {});
    // "U2 P 38 not sent; 37 of 99 written".
    QString notSent(const Sends::SendStep& step) const;
    // The first dump not written, in the run's order (none when every dump
    // has left).
    const Sends::SendStep* firstUnwritten() const;
    void end(State state);
    void status(const QString& text);

    Sends::SendPort& m_port;
    ProgramStore* m_store;
    std::function<int()> m_interval;
    Options m_options;
    SendReport* m_report = nullptr;
    std::unique_ptr<ServiceTimer> m_timer;
    ElapsedClock m_clock;
    // The port's word may come after the machine went: it only stores then.
    std::shared_ptr<int> m_life = std::make_shared<int>(0);

    QList<Sends::SendBatch> m_run;
    QList<QList<bool>> m_takenAt;
    State m_state = State::Idle;
    int m_batch = 0;
    int m_step = 0;
    int m_taken = 0;
    QList<Flight> m_flying;  // handed to the port, not counted yet, oldest first
    quint64 m_lastId = 0;
    qint64 m_due = 0;  // when the timer's action was due
    bool m_pausing = false;
    bool m_held = false;    // the action due waits for the dumps on their way
    bool m_ending = false;  // every step handled: the end waits for them
    QString m_status;
    QString m_untold;  // the notice of a failure, for the port's word to carry
};

}  // namespace Transfer
