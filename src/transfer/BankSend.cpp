/*
 * Sends a run of batches to a port at a set pace and follows each dump until the port reports its
 * outcome. Prepare stores the run and Start opens it; due, called by the timer, leads to step,
 * which hands over one step at a time, and endBatch and finish lead to end. Handed steps wait in
 * m_flying in order until out records their outcome and settle takes them off. Calls to m_report
 * can end the run, so Running() is asked again after them.
 */
#include "transfer/BankSend.h"

#include <algorithm>
#include <utility>

#include "core/ServiceTimer.h"
#include "model/ModelAccess.h"
#include "model/ProgramStore.h"

namespace Transfer {

BankSend::BankSend(Sends::SendPort& port, ProgramStore* store, std::function<int()> interval, Options options)
    : m_port(port),
      m_store(store),
      m_interval(std::move(interval)),
      m_options(options),
      m_timer(std::make_unique<ServiceTimer>(0, [this] { due(); })) {}

BankSend::~BankSend() = default;

QString BankSend::Place(int bank, int slot) { return ModelAccess::FormatPrg(bank, slot).trimmed(); }

// m_lastId isn't reset, so a late outcome of an earlier run matches no flight of the new one.
void BankSend::Prepare(QList<Sends::SendBatch> run) {
    if (Running()) Cancel();
    m_timer->SetMode(ServiceTimer::Off);
    m_run = std::move(run);
    m_takenAt.clear();
    m_flying.clear();
    m_taken = 0;
    m_state = State::Waiting;
}

// Steps without a dump don't count: 16 steps with 3 empty ones give 13.
int BankSend::DumpCount() const {
    int n = 0;
    for (const Sends::SendBatch& b : m_run)
        n += int(std::count_if(b.steps.begin(), b.steps.end(),
                               [](const Sends::SendStep& s) { return !s.dump.isEmpty(); }));
    return n;
}

bool BankSend::Taken(int batch, int step) const {
    return batch >= 0 && batch < m_takenAt.size() && step >= 0 && step < m_takenAt[batch].size() &&
           m_takenAt[batch][step];
}

// Also restarts a run that has ended, from its first step and with its marks cleared.
bool BankSend::Start() {
    if (Running() || m_state == State::Idle) return false;
    if (!m_port.Ready()) {
        status(NoPortText);
        return false;
    }
    m_takenAt.clear();
    m_flying.clear();
    for (const Sends::SendBatch& b : m_run) m_takenAt.append(QList<bool>(b.steps.size(), false));
    m_taken = 0;
    m_batch = 0;
    m_step = 0;
    m_pausing = m_held = m_ending = false;
    m_untold.clear();
    m_due = m_clock.Now();
    m_state = State::Sending;
    if (m_options.firstAtOnce)
        step();
    else
        arm(m_interval());
    return true;
}

// Counts from the last due time, not from now, so late timer calls don't add up. Due at 1000 and
// called at 1030 with 200 ms, the next step is due at 1200 and the timer gets 170.
void BankSend::arm(int ms) {
    m_due += std::max(0, ms);
    rearm();
}

void BankSend::rearm() {
    m_timer->SetPeriod(int(std::max<qint64>(0, m_due - m_clock.Now())));
    m_timer->SetMode(ServiceTimer::Single);
}

QList<TakenSpan> BankSend::waiting() const {
    QList<TakenSpan> spans;
    for (const Flight& f : m_flying)
        if (f.fate == Fate::Waiting) spans << f.taken;
    return spans;
}

void BankSend::due() {
    if (!Running()) return;
    if (m_ending) {
        if (m_flying.isEmpty()) end(State::Finished);
        return;
    }
    const qint64 t = m_clock.Now();
    if (!m_held && t < m_due) return rearm();
    if (m_pausing) {
        m_pausing = false;
        if (m_batch + 1 >= m_run.size()) return finish();
        ++m_batch;
        m_step = 0;
        m_state = State::Sending;
    }
    // Nothing has left for a while: the run does not move on until the
    // port says it has; then its pace starts again from then.
    if (!m_flying.isEmpty() && t - m_flying.front().at >= HoldMs) {
        m_held = true;
        m_timer->SetMode(ServiceTimer::Off);
        return;
    }
    // Without the new start the run would catch up in a burst: a 2000 ms hold at 200 ms a step
    // would let about ten steps go at once.
    if (std::exchange(m_held, false)) m_due = t;
    step();
}

void BankSend::step() {
    if (m_batch >= m_run.size()) return finish();
    const Sends::SendBatch& batch = m_run[m_batch];
    if (m_step >= batch.steps.size()) return endBatch();
    const Sends::SendStep& s = batch.steps[m_step];
    const quint64 id = ++m_lastId;
    if (s.dump.isEmpty()) {
        status(NoProgramLine);
        // An empty step counts as left at once but still queues, so that steps are reported in
        // order.
        m_flying.append({m_batch, m_step++, m_clock.Now(), id, Fate::Left, {}, {}});
    } else {
        const quint64 mark = m_port.Taken();
        if (!m_port.Send(s.dump)) return fail();
        // With a count of 7 before Send and 8 after it, the span is {8, 9}: from one past the mark
        // to one past the new count.
        const TakenSpan taken{mark + 1, m_port.Taken() + 1};
        status(s.line);
        m_flying.append({m_batch, m_step++, m_clock.Now(), id, Fate::Waiting, {}, taken});
        // The store takes the program once the dump left, whatever became of
        // the run or its window meanwhile.
        ProgramStore* store = m_options.storeEach && s.program ? m_store : nullptr;
        // The outcome may come after this object is gone: it is touched only while life holds, and
        // program, bank and slot are copies. The store must outlive these reports.
        const std::weak_ptr<int> life = m_life;
        m_port.WhenOut(mark, [this, life, id, store, program = s.program, bank = s.bank,
                              slot = s.slot](const SendOutcome& outcome) {
            if (store && outcome.Left()) store->Put(bank, slot, *program);
            return life.expired() ? QString() : out(id, outcome);
        });
    }
    settle();
    if (Running() && !m_ending) arm(m_interval());
}

QString BankSend::out(quint64 id, const SendOutcome& outcome) {
    const auto f = std::find_if(m_flying.begin(), m_flying.end(), [id](const Flight& x) { return x.id == id; });
    if (f == m_flying.end()) return {};  // of a run before
    f->fate = outcome.Left() ? Fate::Left : Fate::GivenUp;
    f->why = outcome.why;
    settle();
    // A held or ending run has its timer off, so the outcome itself must call due to move it on.
    if (m_held || m_ending) due();
    return std::exchange(m_untold, {});
}

// Takes flights off the front only up to the first still waiting: if the second leaves before the
// first, both settle once the first has left. They are off m_flying before m_report hears of them.
void BankSend::settle() {
    QList<Flight> done;
    while (!m_flying.isEmpty() && m_flying.front().fate != Fate::Waiting) done.append(m_flying.takeFirst());
    QString givenUp;  // why the first dump given up was
    bool any = false;
    for (const Flight& f : done) {
        if (f.fate == Fate::GivenUp) {
            if (givenUp.isEmpty()) givenUp = f.why.isEmpty() ? QStringLiteral("it was given up") : f.why;
            continue;
        }
        if (m_run[f.batch].steps[f.step].dump.isEmpty()) continue;
        ++m_taken;
        m_takenAt[f.batch][f.step] = true;
        any = true;
    }
    if (m_state == State::Failed && any) {
        // One a cycle was sending when the run failed has left after all.
        if (const Sends::SendStep* s = firstUnwritten()) status(notSent(*s));
        return;
    }
    for (const Flight& f : done) {
        if (!m_report || !Running() || f.fate == Fate::GivenUp) break;  // the window ended the run meanwhile
        m_report->Stepped(f.batch, f.step);
    }
    if (!givenUp.isEmpty() && Running()) fail(givenUp);
}

// Runs one interval after the last step was handed over, whether or not its dump has left. With
// steps at 0 and 200 ms and a 500 ms pause, it runs at 400 and the next batch starts at 900. The
// last batch has its pause too.
void BankSend::endBatch() {
    if (m_report) m_report->BatchEnded(m_batch);
    if (!Running()) return;  // the window ended the run meanwhile
    if (m_options.pauseMs > 0) {
        m_state = State::Pausing;
        m_pausing = true;
        arm(m_options.pauseMs);
        return;
    }
    if (m_batch + 1 < m_run.size()) {
        ++m_batch;
        m_step = 0;
        return step();
    }
    finish();
}

// Dumps still waiting keep the run open; out then calls due, which ends it once m_flying is empty.
void BankSend::finish() {
    if (m_flying.isEmpty()) return end(State::Finished);
    m_ending = true;
    m_timer->SetMode(ServiceTimer::Off);
}

void BankSend::Cancel() {
    m_timer->SetMode(ServiceTimer::Off);
    m_pausing = false;
    if (!Running()) return;
    // The state changes before GiveUp, so the outcomes that call brings can't make settle fail the
    // run.
    end(State::Cancelled);
    // What was handed and still waits never leaves: the store keeps what the
    // instrument holds. The user asked: nothing is told.
    if (const QList<TakenSpan> own = waiting(); !own.isEmpty())
        m_port.GiveUp(QStringLiteral("the transfer was cancelled"), own);
}

QString BankSend::notSent(const Sends::SendStep& s) const {
    return Place(s.bank, s.slot) + QStringLiteral(" not sent; ") + QString::number(m_taken) + QStringLiteral(" of ") +
           QString::number(DumpCount()) + QStringLiteral(" written");
}

const Sends::SendStep* BankSend::firstUnwritten() const {
    for (int b = 0; b < m_run.size(); ++b)
        for (int i = 0; i < m_run[b].steps.size(); ++i)
            if (!m_run[b].steps[i].dump.isEmpty() && !Taken(b, i)) return &m_run[b].steps[i];
    return nullptr;
}

// A run whose dumps have all left isn't failed; it ends in the normal way.
void BankSend::InstrumentGone() {
    if (Running() && firstUnwritten()) fail();
}

// Names the first unwritten dump in the status. The run ends before GiveUp, so that those outcomes
// can't fail it a second time. m_untold is filled only when a reason is given, and out hands it to
// the port once.
void BankSend::fail(const QString& why) {
    const Sends::SendStep* s = firstUnwritten();
    const QString text = s ? notSent(*s) : QString();
    status(text);
    end(State::Failed);
    if (!why.isEmpty() && s)
        m_untold = Place(s->bank, s->slot) + QStringLiteral(" not sent (") + why + QStringLiteral("); ") +
                   QString::number(m_taken) + QStringLiteral(" of ") + QString::number(DumpCount()) +
                   QStringLiteral(" written.");
    // What was handed and has not left must not leave after the run said it
    // did not.
    if (const QList<TakenSpan> own = waiting(); !own.isEmpty())
        m_port.GiveUp(QStringLiteral("the transfer they were part of failed"), own);
}

// m_flying is kept, so dumps still out are settled later and can raise the written count after a
// failure.
void BankSend::end(State state) {
    m_timer->SetMode(ServiceTimer::Off);
    m_pausing = m_held = m_ending = false;
    m_state = state;
    if (m_report) m_report->Ended(int(state));
}

void BankSend::status(const QString& text) {
    m_status = text;
    if (m_report) m_report->Status(text);
}

}  // namespace Transfer
