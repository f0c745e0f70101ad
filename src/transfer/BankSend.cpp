#include "transfer/BankSend.h"

#include <QStringList>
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

void BankSend::Prepare(QList<Sends::SendBatch> run) {
    if (Running()) Cancel();
    m_timer->SetMode(ServiceTimer::Off);
    m_run = std::move(run);
    m_takenAt.clear();
    m_before.clear();
    m_flying.clear();
    m_taken = 0;
    m_state = State::Waiting;
}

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

qint64 BankSend::now() const { return ManualClock::Enabled() ? ManualClock::Now() : m_clock.elapsed(); }

bool BankSend::Start() {
    if (Running() || m_state == State::Idle) return false;
    if (!m_port.Ready()) {
        status(NoPortText);
        return false;
    }
    m_takenAt.clear();
    m_before.clear();
    m_flying.clear();
    for (const Sends::SendBatch& b : m_run) m_takenAt.append(QList<bool>(b.steps.size(), false));
    m_taken = 0;
    m_batch = 0;
    m_step = 0;
    m_lastTicket = 0;
    m_lastOut = 0;
    m_pausing = m_held = m_ending = false;
    m_clock.start();
    m_due = now();
    m_state = State::Sending;
    if (m_options.firstAtOnce)
        step();
    else
        arm(m_interval());
    return true;
}

void BankSend::arm(int ms) {
    m_due += std::max(0, ms);
    rearm();
}

void BankSend::rearm() {
    const qint64 t = now();
    qint64 next = m_due;
    if (!m_flying.isEmpty()) next = std::min(next, t + LookMs);
    if (m_held || m_ending) next = t + LookMs;
    m_timer->SetPeriod(int(std::max<qint64>(0, next - t)));
    m_timer->SetMode(ServiceTimer::Single);
}

void BankSend::due() {
    if (!Running()) return;
    settle();
    if (!Running()) return;
    const qint64 t = now();
    // Nothing has left since the dump that waits longest was handed, or
    // since the last one left.
    if (!m_flying.isEmpty() && t - std::max(m_flying.front().at, m_lastOut) >= OutPatienceMs) return outOfPatience();
    if (m_ending) return m_flying.isEmpty() ? end(State::Finished) : rearm();
    if (t < m_due) return rearm();
    if (m_pausing) {
        m_pausing = false;
        if (m_batch + 1 >= m_run.size()) return finish();
        ++m_batch;
        m_step = 0;
        m_state = State::Sending;
    }
    // Nothing has left for a while: the run does not move on; once it does,
    // its pace starts again from then.
    if (!m_flying.isEmpty() && t - m_flying.front().at >= HoldMs) {
        m_held = true;
        return rearm();
    }
    if (std::exchange(m_held, false)) m_due = t;
    step();
}

void BankSend::step() {
    if (m_batch >= m_run.size()) return finish();
    const Sends::SendBatch& batch = m_run[m_batch];
    if (m_step >= batch.steps.size()) return endBatch();
    const Sends::SendStep& s = batch.steps[m_step];
    quint64 ticket = 0;
    if (s.dump.isEmpty()) {
        status(NoProgramLine);
    } else {
        if (!m_port.Send(s.dump)) return fail(notSent(*firstUnwritten()));
        ticket = m_lastTicket = m_port.Ticket();
        status(s.line);
    }
    m_flying.append({m_batch, m_step++, ticket, now()});
    settle();
    if (Running()) arm(m_interval());
}

void BankSend::settle() {
    const quint64 out = m_port.Out();
    QList<Flight> left;
    while (!m_flying.isEmpty() && m_flying.front().ticket <= out) left.append(m_flying.takeFirst());
    if (!left.isEmpty()) m_lastOut = now();
    for (const Flight& f : left) {
        const Sends::SendStep& s = m_run[f.batch].steps[f.step];
        if (s.dump.isEmpty()) continue;
        ++m_taken;
        m_takenAt[f.batch][f.step] = true;
        if (m_options.storeEach && m_store && s.program) {
            m_before.insert({f.batch, f.step}, m_store->Copy(s.bank, s.slot));
            m_store->Put(s.bank, s.slot, *s.program);
        }
    }
    for (const Flight& f : left) {
        if (!m_report || !Running()) break;  // the window ended the run meanwhile
        m_report->Stepped(f.batch, f.step);
    }
}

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

void BankSend::finish() {
    if (m_flying.isEmpty()) return end(State::Finished);
    m_ending = true;
    rearm();
}

void BankSend::outOfPatience() {
    m_port.GiveUp(QStringLiteral("the MIDI system took none of them for %1 seconds").arg(OutPatienceMs / 1000));
    if (!Running()) return;  // the layer told what it gave up: the run is over
    // Nothing was given up: what waited has left meanwhile.
    settle();
    if (!Running()) return;
    if (const Sends::SendStep* s = m_flying.isEmpty() ? nullptr : firstUnwritten()) return fail(notSent(*s));
    rearm();
}

void BankSend::Cancel() {
    m_timer->SetMode(ServiceTimer::Off);
    m_pausing = false;
    if (!Running()) return;
    settle();
    if (!Running()) return;
    end(State::Cancelled);
}

QString BankSend::notSent(const Sends::SendStep& s) const {
    return Place(s.bank, s.slot) + QStringLiteral(" not sent; ") + QString::number(m_taken) + QStringLiteral(" of ") +
           QString::number(DumpCount()) + QStringLiteral(" written");
}

const Sends::SendStep* BankSend::firstUnwritten() const {
    for (const Flight& f : m_flying)
        if (!m_run[f.batch].steps[f.step].dump.isEmpty()) return &m_run[f.batch].steps[f.step];
    // The next dump due: in this batch from the step due, else in the next
    // batches (between two batches the step due is past the end).
    for (int b = m_batch, i = m_step; b < m_run.size(); ++b, i = 0)
        for (; i < m_run[b].steps.size(); ++i)
            if (!m_run[b].steps[i].dump.isEmpty()) return &m_run[b].steps[i];
    return nullptr;
}

void BankSend::InstrumentGone() {
    if (!Running()) return;
    settle();
    if (!Running()) return;
    if (const Sends::SendStep* s = firstUnwritten()) fail(notSent(*s));
}

void BankSend::Lost(const QString& text, const QList<QByteArray>& lost) {
    if (!Running() && m_state != State::Finished && m_state != State::Failed) return;
    // The first dump on its way that the layer names never left, nor did
    // those after it; those before it did.
    const auto given = std::find_if(m_flying.begin(), m_flying.end(), [&](const Flight& f) {
        const QByteArray& dump = m_run[f.batch].steps[f.step].dump;
        return !dump.isEmpty() && lost.contains(dump);
    });
    const Sends::SendStep* firstGiven = given == m_flying.end() ? nullptr : &m_run[given->batch].steps[given->step];
    m_flying.erase(given, m_flying.end());
    settle();
    if (!Running() && m_state != State::Finished && m_state != State::Failed) return;  // cancelled meanwhile
    QStringList places;
    for (int b = 0; b < m_run.size(); ++b)
        for (int i = 0; i < m_run[b].steps.size(); ++i) {
            const Sends::SendStep& s = m_run[b].steps[i];
            if (!Taken(b, i) || !lost.contains(s.dump)) continue;
            places << Place(s.bank, s.slot);
            untake(b, i);
        }
    if (places.isEmpty()) {
        if (m_state == State::Failed) return;
        if (firstGiven) return fail(notSent(*firstGiven));
        fail(text + QStringLiteral("; ") + QString::number(m_taken) + QStringLiteral(" of ") +
             QString::number(DumpCount()) + QStringLiteral(" sent, not all arrived"));
        return;
    }
    constexpr int Named = 5;
    QString named = QStringList(places.mid(0, Named)).join(QStringLiteral(", "));
    if (places.size() > Named) named += QStringLiteral(" and %1 more").arg(places.size() - Named);
    fail(named + QStringLiteral(" lost; ") + QString::number(m_taken) + QStringLiteral(" of ") +
         QString::number(DumpCount()) + QStringLiteral(" written"));
}

void BankSend::untake(int batch, int step) {
    m_takenAt[batch][step] = false;
    --m_taken;
    const auto before = m_before.find({batch, step});
    if (before == m_before.end() || !m_store) return;
    const Sends::SendStep& s = m_run[batch].steps[step];
    if (*before)
        m_store->Put(s.bank, s.slot, **before);
    else
        m_store->ClearSlot(s.bank, s.slot);
    m_before.erase(before);
}

void BankSend::fail(const QString& text) {
    m_flying.clear();
    status(text);
    end(State::Failed);
    // What was handed and has not left must not leave after the run said it
    // did not.
    if (m_lastTicket > m_port.Out()) m_port.GiveUp(QStringLiteral("the transfer they were part of failed"));
}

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
