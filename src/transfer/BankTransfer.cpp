#include "transfer/BankTransfer.h"

#include <QStringList>
#include <algorithm>
#include <utility>

#include "core/R12Sysex.h"
#include "core/Seams.h"
#include "core/ServiceTimer.h"
#include "model/Selection.h"
#include "protocol/ProtocolSeams.h"
#include "protocol/ProtocolService.h"
#include "protocol/FileServices.h"
#include "protocol/SysexExchange.h"

namespace {

constexpr int LastProgram = R12Sysex::MaxProgram;
constexpr int LastUserBank = R12Sysex::FirstFactoryBank - 1;
constexpr int AllUserBanks = 10;
constexpr qint64 MessageBoxOK = 1;

// What a receive type asks for.
enum class Run { None, UserBank, FactoryBank, UserBanks };
Run runOf(qint64 type) {
    if (type >= 1 && type <= 4) return Run::UserBank;
    if (type >= 5 && type <= 8) return Run::FactoryBank;
    if (type == AllUserBanks) return Run::UserBanks;
    return Run::None;
}

QString num(qint64 n) { return QString::number(n); }

}  // namespace

BankTransfer::BankTransfer(Model::Selection& selection, ProtocolService& service, MessageBoxService* const& box)
    : m_selection(selection),
      m_service(service),
      m_box(box),
      m_delay(std::make_unique<ServiceTimer>(DefaultRequestDelayMs, [this] { send(); })),
      m_timeout(std::make_unique<ServiceTimer>(ReplyTimeoutMs, [this] { timedOut(); })) {}

BankTransfer::~BankTransfer() = default;

void BankTransfer::StopReceiving() { m_selection.Receiving = false; }

void BankTransfer::setStatus(const QString& text) {
    m_status = text;
    if (auto* w = m_window) w->SetStatus(text);
}

bool BankTransfer::Start() {
    m_delay->SetMode(ServiceTimer::Off);
    m_timeout->SetMode(ServiceTimer::Off);
    endQuestion();  // a question still open asks about no run now
    setStatus(QStringLiteral("Check MIDI Communication"));
    m_selection.Receiving = true;
    const qint64 type = m_type;
    switch (runOf(type)) {
    case Run::UserBank:
        setStatus(QStringLiteral("Requesting Program Bank U") + num(type));
        break;
    case Run::UserBanks:
        setStatus(QStringLiteral("Requesting All Program Banks "));
        break;
    case Run::FactoryBank:
        setStatus(QStringLiteral("Requesting Program Bank F") + num(type - 4));
        break;
    case Run::None:
        m_state = State::Idle;
        m_pending = {};
        return false;
    }
    m_state = State::Receiving;
    m_pending = {ProgramRequestKind, type == AllUserBanks ? 0 : int(type - 1), 0};
    m_got = {};
    m_timeout->SetMode(ServiceTimer::Single);
    if (!m_service.RequestDump(m_pending.kind, m_pending.bank, m_pending.program)) {
        m_timeout->SetMode(ServiceTimer::Off);
        m_state = State::Idle;
        m_pending = {};
        m_selection.Receiving = false;
        setStatus(NoPortText);
        return false;
    }
    return true;
}

bool BankTransfer::Takes(int bank, int program) const {
    // A run the user declined, or that lost its instrument, is over: what
    // still comes for it is not its own any more.
    if (m_state == State::Failed && !m_asking) return false;
    const qint64 type = m_type;
    if (runOf(type) == Run::None) return true;
    // Only the answer to the request made (also when it comes late, while
    // the time-out's question is open).
    const bool asked = m_state == State::Receiving || m_state == State::Failed;
    return asked && m_pending.kind != 0 && bank == m_pending.bank && program == m_pending.program;
}

void BankTransfer::Received(int b, int p) {
    m_timeout->SetMode(ServiceTimer::Off);
    if (R12Sysex::ValidSlot(b, p)) m_got[size_t(b)].set(size_t(p));
    if (auto* w = m_window) w->SetProgress(p + 1);
    const qint64 type = m_type;
    const Run run = runOf(type);
    if (run == Run::None) {
        // No run is named (another transfer window has ended it): the
        // program is kept, nothing more is asked for.
        m_delay->SetMode(ServiceTimer::Off);
        m_state = State::Idle;
        endQuestion();
        return;
    }
    if (p < LastProgram) {
        const QString bankName = run == Run::FactoryBank ? QStringLiteral("F") + num(b - 3) : QStringLiteral("U") + num(b + 1);
        setStatus(QStringLiteral("Receiving Programs ") + bankName + QStringLiteral(" : ") + num(p + 1));
        ask(b, p + 1);
        return;
    }
    switch (run) {
    case Run::UserBank:
        return finish(b, QStringLiteral("Bank U") + num(type) + QStringLiteral(" Received."));
    case Run::FactoryBank:
        return finish(b, QStringLiteral("Bank F") + num(type - 4) + QStringLiteral(" Received."));
    case Run::UserBanks:
        if (b < LastUserBank) {
            setStatus(QStringLiteral("Receiving Bank U") + num(b + 1) + QStringLiteral(" Program: ") + num(p + 1));
            return ask(b + 1, 0);
        }
        return finish(b, QStringLiteral(" Bank Received."));
    case Run::None:
        break;
    }
}

// The next program, after the request delay; the window is told.
void BankTransfer::ask(int bank, int program) {
    m_state = State::Receiving;
    m_pending = {ProgramRequestKind, bank, program};
    if (auto* w = m_window) w->Fire_Req(m_pending.kind, bank, program);
    m_delay->SetMode(ServiceTimer::Single);
}

void BankTransfer::send() {
    m_timeout->SetMode(ServiceTimer::Single);
    // A request that can't leave is caught by the time-out like a lost one.
    m_service.RequestDump(m_pending.kind, m_pending.bank, m_pending.program);
}

void BankTransfer::finish(int bank, const QString& status) {
    setStatus(status);
    if (m_got[size_t(bank)].none())  // a run ended by no program of its own (no known type)
        emit m_service.bankChanged(bank);
    redrawArrived();
    m_state = State::Finished;
    endQuestion();
    m_delay->SetMode(ServiceTimer::Off);
    m_timeout->SetMode(ServiceTimer::Off);
    m_selection.Receiving = false;
    if (auto* w = m_window) w->Close();
}

void BankTransfer::timedOut() {
    m_timeout->SetMode(ServiceTimer::Off);
    m_state = State::Failed;
    // A late reply let the run go on while the question stayed open: that
    // question's answer goes for this request too.
    if (m_asking) return;
    m_asking = true;  // before asking: the answer may come at once
    if (auto* w = m_window; w && w->AskAgain(TimeoutQuestion)) return;  // answered later
    MessageBoxService* box = Seams::Use(m_box, "message box");
    if (box && box->ask(TimeoutQuestion, true, true, false) == MessageBoxOK)
        Retry();
    else
        Decline();
}

// The time-out question's run is over before an answer: the window's
// question goes, and an answer that still comes does nothing.
void BankTransfer::endQuestion() {
    if (!std::exchange(m_asking, false)) return;
    if (auto* w = m_window) w->QuestionOver();
}

void BankTransfer::Decline() {
    if (!m_asking) return;
    m_asking = false;
    m_delay->SetMode(ServiceTimer::Off);
    m_timeout->SetMode(ServiceTimer::Off);
    m_state = State::Failed;
    setStatus(Arrived());
    redrawArrived();
}

QString BankTransfer::Arrived() const {
    if (m_pending.kind == 0) return {};
    QStringList parts;
    for (int b = 0; b < int(m_got.size()); ++b) {
        const auto& got = m_got[size_t(b)];
        if (got.none() && b != m_pending.bank) continue;
        const QString bank = b < R12Sysex::FirstFactoryBank ? QStringLiteral("U") + num(b + 1) : QStringLiteral("F") + num(b - 3);
        // Ranges of programs (from 1) that did or did not arrive.
        auto ranges = [&](bool wanted) {
            QStringList out;
            for (int p = 0; p <= LastProgram; ++p) {
                if (got.test(size_t(p)) != wanted) continue;
                int q = p;
                while (q < LastProgram && got.test(size_t(q + 1)) == wanted) ++q;
                out << (q == p ? num(p + 1) : num(p + 1) + QLatin1Char('-') + num(q + 1));
                p = q;
            }
            return out.join(QStringLiteral(", "));
        };
        if (got.none())
            parts << bank + QStringLiteral(": nothing received");
        else if (got.all())
            parts << bank + QStringLiteral(": ") + ranges(true) + QStringLiteral(" received");
        else
            parts << bank + QStringLiteral(": ") + ranges(true) + QStringLiteral(" received, ") + ranges(false) +
                         QStringLiteral(" not");
    }
    return parts.join(QStringLiteral("; "));
}

void BankTransfer::redrawArrived() {
    for (int b = 0; b < int(m_got.size()); ++b)
        if (m_got[size_t(b)].any()) emit m_service.bankChanged(b);
}

void BankTransfer::InstrumentGone() {
    if (m_state != State::Receiving && m_state != State::Failed) return;
    m_delay->SetMode(ServiceTimer::Off);
    m_timeout->SetMode(ServiceTimer::Off);
    m_selection.Receiving = false;
    endQuestion();
    m_state = State::Failed;
    setStatus(Arrived());
    redrawArrived();
}

void BankTransfer::Retry() {
    if (!m_asking || m_pending.kind == 0) return;
    m_asking = false;
    m_delay->SetMode(ServiceTimer::Off);
    m_state = State::Receiving;
    send();
}

void BankTransfer::SetRequestDelay(int ms) { m_delay->SetPeriod(std::max(1, ms)); }

int BankTransfer::RequestDelay() const { return m_delay->Period(); }

void BankTransfer::Close() {
    m_delay->SetMode(ServiceTimer::Off);
    m_timeout->SetMode(ServiceTimer::Off);
    m_selection.Receiving = false;
    endQuestion();
    if (m_state == State::Receiving || m_state == State::Failed) {
        // What arrived is kept; its lists show it and the status names it.
        setStatus(Arrived());
        redrawArrived();
    }
    if (m_state != State::Finished) m_state = State::Idle;
}
