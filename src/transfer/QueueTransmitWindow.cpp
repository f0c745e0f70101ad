/*
 * Checks the queued bank dumps, turns the good ones into a single batch and follows its sending on
 * the bar and the status line. StartCom_Click builds the batch and hands it to the sender, which
 * reports back through Stepped, Status and Ended. The run's type is kept in the shared Transfers
 * object: it has to be set before the window is activated, and closeEvent puts it back to 0, after
 * which the slider and Start have no effect on sending. The slider's value is shared there too, as
 * TimeIntTP.
 */
#include "transfer/QueueTransmitWindow.h"

#include <QCloseEvent>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>

#include "controls/DefaultButton.h"
#include "core/R12Sysex.h"
#include "model/ModelAccess.h"
#include "model/ProgramStore.h"
#include "transfer/TransferLook.h"
#include "transfer/Transfers.h"

using namespace TransferLook;
using Transfer::BankSend;

QueueTransmitWindow::QueueTransmitWindow(Transfer::Transfers& transfers, const QList<QByteArray>& bankQueue,
                                         QWidget* parent)
    : ActiveWindow(parent), m_transfers(transfers), m_bankQueue(bankQueue) {
    Frame(*this, QStringLiteral("Transmit"), 425, 107);
    Centre(*this);
    SType = Label(this, QStringLiteral(":"), SystemFont(12, true), {15, 4, 395, 25}, Qt::AlignCenter);
    PBar = Bar(this, {15, 32, 395, 20}, 100);
    Stat = Label(this, QStringLiteral(":"), Helvetica(12), {15, 52, 395, 17});
    HSms = Slider(this, {7, 81, 100, 16}, 0, 100, 0, 5, true);
    SSms = Label(this, QStringLiteral(":"), Helvetica(12), {118, 81, 86, 13});
    SSms->setWordWrap(true);
    PushButton1 = Button(this, QStringLiteral("Close"), {215, 80, 86, 20});
    StartCom = Button(this, QStringLiteral("Start"), {313, 80, 86, 20});
    DefaultButton::Make(*StartCom);
    connect(HSms, &QSlider::valueChanged, this, &QueueTransmitWindow::sliderMoved);
    connect(StartCom, &QPushButton::clicked, this, &QueueTransmitWindow::StartCom_Click);
    connect(PushButton1, &QPushButton::clicked, this, &QWidget::close);

    // The sender gets a function instead of a number, so it reads m_tick as the slider last left
    // it.
    m_send = m_transfers.MakeSender(*this, [this] { return m_tick; }, {false, false, 0});
    m_send->SetReport(this);
    // Another transfer window closed: the run stops after the dump in flight.
    connect(&m_transfers, &Transfer::Transfers::transferWindowClosed, this, [this](const void* window) {
        // The window's own close is dealt with in closeEvent, so its own pointer is ignored here.
        if (window == this || !m_send->Running()) return;
        m_send->Cancel();
        StartCom->setEnabled(true);
    });
}

// m_send is destroyed after this body has run, so the report is detached first; a callback during
// its destruction would reach a window already half gone.
QueueTransmitWindow::~QueueTransmitWindow() { m_send->SetReport(nullptr); }

void QueueTransmitWindow::Activated() {
    m_transfers.TimeIntTP = std::max<qint64>(1, m_transfers.TimeIntTP);
    const qint64 type = m_transfers.ReceiveType();
    if (!knownType(type)) return;
    SType->setText(type == 10 ? QStringLiteral("Transmit Program Banks")
                              : QStringLiteral("Transmit Program Bank U") + QString::number(type));
    // setValue signals only a change. When the slider already stands at the stored value,
    // sliderMoved is called directly, or the label and m_tick would keep their initial contents.
    if (HSms->value() != int(m_transfers.TimeIntTP))
        HSms->setValue(int(std::min<qint64>(m_transfers.TimeIntTP, HSms->maximum())));
    else
        sliderMoved(HSms->value());
}

// Slider value 5 shows "50 mS" and gives a tick of 51 ms; value 0 still gives 1 ms.
void QueueTransmitWindow::sliderMoved(int value) {
    if (!knownType(m_transfers.ReceiveType())) return;
    m_transfers.TimeIntTP = value;
    SSms->setText(QString::number(value * 10) + QStringLiteral(" mS"));
    m_tick = TickMs(value);
}

void QueueTransmitWindow::StartCom_Click() {
    // Kept for Ended, whose text must name the type this run started with.
    m_type = m_transfers.ReceiveType();
    Stat->setText(QStringLiteral("Check MIDI Communication"));
    if (!knownType(m_type)) return;
    // The queue as it stands now, each dump checked: a whole program dump
    // for a slot of the instrument.
    const ProgramStore& store = m_transfers.Store();
    Sends::SendBatch batch;
    for (const QByteArray& m : m_bankQueue) {
        // The size test comes first because the bank and slot bytes are read by index below.
        if (m.size() != R12Sysex::ProgramDumpSize || !m.startsWith(QByteArrayView(R12Sysex::HeaderBytes, 3)))
            continue;
        Sends::SendStep s;
        s.bank = quint8(m[R12Sysex::DumpBankAt]);
        s.slot = quint8(m[R12Sysex::DumpProgramAt]);
        if (!R12Sysex::ValidSlot(s.bank, s.slot)) continue;
        s.dump = m;
        const ProgramImage* p = store.Image(s.bank, s.slot);
        const QString name = p ? QString::fromLatin1(p->Name()) : QString();
        // The number counts the accepted dumps, not the slots: with type 2 the third one reads "U2
        // :03", even if a dump before it was skipped.
        if (m_type >= 1 && m_type <= 4)
            s.line = QStringLiteral("Transmiting Program: U") + QString::number(m_type) + QStringLiteral(" :") +
                     QStringLiteral("%1").arg(batch.steps.size() + 1, 2, 10, QLatin1Char('0')) + QLatin1Char(' ') + name;
        else
            s.line = QStringLiteral("Transmiting Program: ") + ModelAccess::FormatPrg(s.bank, s.slot) +
                     QLatin1Char(' ') + name;
        batch.steps.append(s);
    }
    // One more than the steps, so an empty batch gives a maximum of 1; a range of 0 to 0 would
    // show Qt's busy indicator.
    PBar->setMaximum(int(batch.steps.size()) + 1);
    PBar->setValue(0);
    m_send->Prepare({batch});
    if (m_send->Start()) StartCom->setEnabled(false);
}

void QueueTransmitWindow::Stepped(int, int step) { PBar->setValue(step + 1); }

void QueueTransmitWindow::Status(const QString& text) { Stat->setText(text); }

// Any end frees the Start button, but only a finished run replaces the status text and empties the
// bar.
void QueueTransmitWindow::Ended(int state) {
    StartCom->setEnabled(true);
    if (BankSend::State(state) != BankSend::State::Finished) return;
    Stat->setText(m_type == 10 ? QStringLiteral("Program Banks Sent!")
                               : QStringLiteral("Program Bank ") + QString::number(m_type) + QStringLiteral(" Sent!"));
    PBar->setValue(0);
}

void QueueTransmitWindow::closeEvent(QCloseEvent* event) {
    if (!m_closed) {
        // Set first, so that a further close event does not repeat the clean-up.
        m_closed = true;
        m_send->Cancel();
        m_transfers.BanksChanged({0, 1, 2, 3, 4, 5, 6, 7});
        m_transfers.SetReceiveType(0);
        m_transfers.WindowClosed(this);
    }
    event->accept();
}
