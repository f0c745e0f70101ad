/*
 * Stands between the user and a BankTransfer: the buttons, the slider and the answers to its
 * question go down to the transfer, which calls back through the ProtocolSeams methods to show
 * progress, ask or close. ShowMe has to come before the window is activated, because Activated and
 * sliderMoved take the run's type from the shared Transfers object and ignore an unknown one.
 * Closing resets that type to 0 and tells both the transfer and Transfers, once.
 */
#include "transfer/ReceiveWindow.h"

#include <QCloseEvent>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <utility>

#include "controls/DefaultButton.h"
#include "transfer/BankTransfer.h"
#include "transfer/TransferLook.h"
#include "transfer/Transfers.h"

using namespace TransferLook;

namespace {
// Neither 0, which closeEvent leaves behind, nor 9 is a run.
bool known(qint64 type) { return (type >= 1 && type <= 8) || type == 10; }
}  // namespace

ReceiveWindow::ReceiveWindow(BankTransfer& transfer, Transfer::Transfers& transfers, Ask ask, QWidget* parent)
    : ActiveWindow(parent), m_transfer(transfer), m_transfers(transfers), m_ask(std::move(ask)) {
    Frame(*this, QStringLiteral("Receive"), 423, 106);
    Centre(*this);
    SType = Label(this, QStringLiteral(":"), SystemFont(12, true), {8, 2, 405, 20}, Qt::AlignCenter);
    PBar = Bar(this, {13, 28, 395, 20}, 128);
    Stat = Label(this, QStringLiteral(":"), Helvetica(12), {16, 46, 390, 20});
    HScroll1 = Slider(this, {6, 81, 100, 16}, 1, 100, 1, 1, true);
    SSPanel1 = Label(this, QStringLiteral(":"), Helvetica(12), {111, 81, 86, 13});
    SSPanel1->setWordWrap(true);
    PushButton1 = Button(this, QStringLiteral("Close"), {217, 78, 86, 20});
    StartCom = Button(this, QStringLiteral("Start"), {315, 78, 86, 20});
    DefaultButton::Make(*StartCom);
    connect(HScroll1, &QSlider::valueChanged, this, &ReceiveWindow::sliderMoved);
    connect(StartCom, &QPushButton::clicked, this, &ReceiveWindow::start);
    connect(PushButton1, &QPushButton::clicked, this, &QWidget::close);
    // The transfer starts from its default delay; Activated then replaces it with the slider's.
    m_transfer.SetRequestDelay(BankTransfer::DefaultRequestDelayMs);
}

ReceiveWindow::~ReceiveWindow() = default;

// The type is stored even when it is unknown, so the caller has to heed the result. Factory banks
// count from 5: type 6 is titled F2.
bool ReceiveWindow::ShowMe(qint64 type) {
    m_transfers.SetReceiveType(type);
    if (type >= 1 && type <= 4)
        SType->setText(QStringLiteral("Receive Program Bank U") + QString::number(type));
    else if (type == 10)
        SType->setText(QStringLiteral("Receive User Program Banks"));
    else if (type >= 5 && type <= 8)
        SType->setText(QStringLiteral("Receive Program Factory F") + QString::number(type - 4));
    return known(type);
}

void ReceiveWindow::Activated() {
    m_transfers.TimeIntRP = std::max<qint64>(1, m_transfers.TimeIntRP);
    const qint64 type = m_transfers.ReceiveType();
    if (type >= 1 && type <= 4) SType->setText(QStringLiteral("Receive Program Bank U") + QString::number(type));
    if (type == 10) SType->setText(QStringLiteral("Receive Program Banks"));
    // The slider governs every bank's receive, the factory banks' too.
    if (!known(type)) return;
    // Clamped before the comparison, so sliderMoved runs on both paths, by signal or directly, and
    // writes the clamped value back to TimeIntRP.
    const int v = int(std::min<qint64>(m_transfers.TimeIntRP, HScroll1->maximum()));
    if (HScroll1->value() != v)
        HScroll1->setValue(v);
    else
        sliderMoved(v);
}

// Value 12 shows "120 mS" and sets a request delay of 121 ms.
void ReceiveWindow::sliderMoved(int value) {
    if (!known(m_transfers.ReceiveType())) return;
    m_transfers.TimeIntRP = value;
    SSPanel1->setText(QString::number(value * 10) + QStringLiteral(" mS"));
    m_transfer.SetRequestDelay(DelayMs(value));
}

void ReceiveWindow::start() {
    if (m_transfer.Start()) PBar->setMaximum(101);
}

void ReceiveWindow::Fire_Req(int, int, int) {}  // the transfer's own timers send it

// QProgressBar ignores a value outside its range, so it is clamped: with a maximum of 101, a
// report of 128 fills the bar instead of leaving it where it was.
void ReceiveWindow::SetProgress(int value) { PBar->setValue(std::clamp(value, PBar->minimum(), PBar->maximum())); }

void ReceiveWindow::SetStatus(const QString& text) { Stat->setText(text); }

// This runs closeEvent, which calls the transfer's Close in turn, so the transfer is re-entered
// from its own call.
void ReceiveWindow::Close() { close(); }

// False tells the transfer that nobody could be asked; true means only that the question is open.
// The answer must not arrive before m_ask returns, or the assignment would keep the ender of a
// question already answered.
bool ReceiveWindow::AskAgain(const QString& question) {
    if (!m_ask) return false;
    QPointer<ReceiveWindow> self(this);
    m_endQuestion = m_ask(*this, question, [self](bool again) {
        // A run whose window has closed asks nothing more.
        if (!self || self->m_closed) return;
        // Cleared before Retry or Decline, since either may lead to a new question whose ender
        // must not be wiped.
        self->m_endQuestion = {};
        if (again)
            self->m_transfer.Retry();
        else
            self->m_transfer.Decline();
    });
    return true;
}

void ReceiveWindow::QuestionOver() {
    // Emptied before the call, so a second or nested QuestionOver finds nothing to end.
    if (auto end = std::exchange(m_endQuestion, {})) end();
}

void ReceiveWindow::closeEvent(QCloseEvent* event) {
    if (!m_closed) {
        // Set before the transfer is told, so a close it triggers in return skips this block, and
        // a late answer is dropped.
        m_closed = true;
        m_transfer.Close();
        m_transfers.SetReceiveType(0);
        m_transfers.WindowClosed(this);
    }
    event->accept();
}
