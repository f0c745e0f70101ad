/*
 * Carries out one run of bank writes. The constructor takes the run from the transfers, makes a
 * batch of each pair of source and destination and prepares the sender with them; from then on the
 * sender drives the window through Stepped, Status and Ended. A finished run closes the window,
 * and closeEvent cancels what is left, tells the others and queues the caller's next step.
 */
#include "transfer/TransmitWindow.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>

#include "controls/DefaultButton.h"
#include "transfer/TransferLook.h"
#include "transfer/Transfers.h"

using namespace TransferLook;
using Transfer::BankSend;

TransmitWindow::TransmitWindow(Transfer::Transfers& transfers, QWidget* parent)
    : QWidget(parent), m_transfers(transfers) {
    Frame(*this, QStringLiteral("Transmit"), 425, 107);
    Centre(*this);
    SType = Label(this, QStringLiteral(":"), SystemFont(12, true), {15, 4, 395, 25}, Qt::AlignCenter);
    PBar = Bar(this, {15, 32, 395, 20}, 40);
    Stat = Label(this, QStringLiteral(":"), Helvetica(12), {15, 52, 395, 17});
    IntervalSlider = Slider(this, {12, 82, 100, 16}, Transfer::Transfers::MinInterval, Transfer::Transfers::MaxInterval,
                DesignInterval, 20, false);
    IntervalSlider->setToolTip(QStringLiteral("Interval Time"));
    ButTM = Button(this, QStringLiteral("100 mS"), {124, 76, 60, 22}, 12);
    PushClose = Button(this, QStringLiteral("Close"), {216, 78, 86, 20});
    StartCom = Button(this, QStringLiteral("Start"), {313, 78, 86, 20});
    DefaultButton::Make(*StartCom);

    // The interval: the shared one when set, else the slider's.
    IntervalSlider->setValue(m_transfers.OpeningSpoolPeriod(IntervalSlider->value()));
    // The slider is not connected yet, so setting its value above did not update this text.
    showInterval(m_transfers.SpoolPeriod());
    connect(IntervalSlider, &QSlider::valueChanged, this, [this](int v) {
        m_transfers.SetSpoolPeriod(v);
        showInterval(v);
    });
    connect(StartCom, &QPushButton::clicked, this, &TransmitWindow::StartSending);
    connect(PushClose, &QPushButton::clicked, this, &QWidget::close);

    m_send = m_transfers.MakeSender(*this, [this] { return m_transfers.SpoolPeriod(); },
                                    {true, true, BankSend::PauseBetweenBanksMs});
    m_send->SetReport(this);

    m_run = m_transfers.TakeRun().value_or(Transfer::TransmitRun{});
    // Sources and destinations are parallel lists, so there must be a destination for each source.
    // A source without a staged bank is left out: three pairs with one such source make two
    // batches.
    QList<Sends::SendBatch> batches;
    for (qsizetype k = 0; k < m_run.sources.size(); ++k)
        if (const Transfer::StagedBank* bank = m_transfers.Staging().Wy_Bank(m_run.sources[k]))
            batches.append(bank->Batch(m_run.destinations[k]));
    m_send->Prepare(batches);
    PBar->setMaximum(Transfer::StagedBank::Programs);
    SType->setText(TitleLine(m_run));
    // Stays last, because StartSending needs the prepared sender, the bar and the button.
    if (m_run.start) StartSending();
}

TransmitWindow::~TransmitWindow() {
    // The sender is a member and outlives this body, so it is detached first and cannot report
    // into a window that is half destroyed.
    m_send->SetReport(nullptr);
}

QString TransmitWindow::TitleLine(const Transfer::TransmitRun& run) {
    switch (run.mode) {
    case 0:
        return QStringLiteral("Transmit Program  ") +
               (run.destinations.isEmpty() ? QString() : Transfer::get_BankDest_Format(run.destinations[0]));
    case 1: return QStringLiteral("Transmit All User Program  Banks");
    case 2: return QStringLiteral("Transmit Factory Program  Banks");
    case 3: return QStringLiteral("Transmit All User and Factory Program  Banks");
    case 4: {
        QString list;
        for (qint64 s : run.sources) list += Transfer::get_BankDest_Format_sm(s) + QStringLiteral(" , ");
        return QStringLiteral("Transmit Programs to Banks ") + list;
    }
    default: return {};
    }
}

void TransmitWindow::showInterval(int ms) { ButTM->setText(QString::number(ms) + QStringLiteral(" mS")); }

// If Start refuses, the button stays enabled and can be pressed again.
void TransmitWindow::StartSending() {
    if (m_send->Running()) return;
    PBar->setValue(0);
    if (m_send->Start()) StartCom->setEnabled(false);
}

void TransmitWindow::Stepped(int, int step) { PBar->setValue(step); }

void TransmitWindow::Status(const QString& text) { Stat->setText(text); }

// Closing here, inside the sender's own call, works because delete on close is deferred: the
// sender still exists when this returns.
void TransmitWindow::Ended(int state) {
    // The run's end closes the window; a failure stays on its status line.
    if (BankSend::State(state) == BankSend::State::Finished) close();
}

// A second close event must not repeat the hand-over, hence m_closed. Cancel comes first, so the
// run is over before the lists redraw and the others hear of the close. The follow-up is queued on
// the transfers and not on this window, since a call queued on a deleted object is dropped.
void TransmitWindow::closeEvent(QCloseEvent* event) {
    if (!m_closed) {
        m_closed = true;
        m_send->Cancel();
        m_transfers.BanksChanged({0, 1, 2, 3});
        for (qint64 b : m_run.refresh) m_transfers.BanksChanged({b});
        m_transfers.SetReceiveType(0);
        m_transfers.WindowClosed(this);
        // What follows the close runs once this window is gone (it may open
        // the next one).
        if (auto then = m_transfers.TakeClosed(false)) QMetaObject::invokeMethod(&m_transfers, then, Qt::QueuedConnection);
    }
    event->accept();
}
