#include "transfer/SendWindow.h"

#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>

#include "controls/DefaultButton.h"
#include "model/ProgramStore.h"
#include "transfer/TransferLook.h"
#include "transfer/Transfers.h"

using namespace TransferLook;
using Transfer::BankSend;

SendWindow::SendWindow(Transfer::Transfers& transfers, QWidget* parent) : QWidget(parent), m_transfers(transfers) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Send"));
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(449, ClosedHeight);
    auto wrapped = [this](const QRect& r) {
        QLabel* l = Label(this, QStringLiteral("-"), SystemFont(12), r, Qt::AlignCenter);
        l->setWordWrap(true);
        return l;
    };
    Label_A = wrapped({0, 5, 436, 17});
    Label_B = wrapped({0, 32, 436, 18});
    PushMORE = Button(this, QStringLiteral("&More"), {13, 62, 75, 20});
    PushCAN = Button(this, QStringLiteral("&Cancel"), {274, 62, 75, 20});
    PushOK = Button(this, QStringLiteral("&OK"), {361, 62, 75, 20});
    DefaultButton::Make(*PushOK);
    intTM = Label(this, QStringLiteral("Interval "), SystemFont(12), {36, 116, 74, 18}, Qt::AlignCenter);
    IntervalSlider = Slider(this, {122, 121, 100, 16}, Transfer::Transfers::MinInterval, Transfer::Transfers::MaxInterval,
                DesignInterval, 20, false);
    ButTM = Button(this, QStringLiteral("100 mS"), {234, 115, 80, 22}, 12);
    LB = new QListWidget(this);
    LB->setGeometry(20, 149, 409, 189);
    ButDone = Button(this, QStringLiteral("DONE"), {178, 350, 80, 22}, 12);
    ButDone->hide();  // only once the spool is done with the panel open

    IntervalSlider->setValue(m_transfers.OpeningSpoolPeriod(IntervalSlider->value()));
    showInterval(m_transfers.SpoolPeriod());
    connect(IntervalSlider, &QSlider::valueChanged, this, [this](int v) {
        m_transfers.SetSpoolPeriod(v);
        showInterval(v);
    });
    connect(PushMORE, &QPushButton::clicked, this, [this] { a_More(!m_more); });
    connect(PushOK, &QPushButton::clicked, this, &SendWindow::start);
    connect(PushCAN, &QPushButton::clicked, this, &QWidget::close);
    connect(ButDone, &QPushButton::clicked, this, &QWidget::close);

    m_send = m_transfers.MakeSender(*this, [this] { return m_transfers.SpoolPeriod(); }, {false, true, 0});
    m_send->SetReport(this);

    m_queue = m_transfers.TakeQueue().value_or(Sends::SendQueue{});
    Label_A->setText(m_queue.lineA);
    const QString skipped = m_queue.SkippedText();
    Label_B->setText(skipped.isEmpty() ? m_queue.lineB : m_queue.lineB + QStringLiteral(" ") + skipped);
    m_send->Prepare({Sends::SendBatch{m_queue.steps}});
    a_More(false);
}

SendWindow::~SendWindow() { m_send->SetReport(nullptr); }

void SendWindow::showInterval(int ms) { ButTM->setText(QString::number(ms) + QStringLiteral(" mS")); }

void SendWindow::a_More(bool open) {
    m_more = open;
    for (QWidget* w : {static_cast<QWidget*>(intTM), static_cast<QWidget*>(IntervalSlider), static_cast<QWidget*>(ButTM),
                       static_cast<QWidget*>(LB)})
        w->setVisible(open);
    ButDone->setVisible(open && m_send->GetState() == BankSend::State::Finished);
    setFixedSize(449, open ? OpenHeight : ClosedHeight);
}

// OK: the spool starts from the first message with a cleared log, also
// while a spool runs or after one ended. A queue of one message is stored
// and the window closed as soon as it left, whether the panel is open or not.
void SendWindow::start() {
    ButDone->hide();
    if (m_queue.Empty()) return;
    LB->clear();
    for (int i = 0; i < m_queue.steps.size(); ++i)
        if (m_send->Taken(0, i)) m_left.insert(i);
    m_send->Prepare({Sends::SendBatch{m_queue.steps}});
    m_send->Start();
}

void SendWindow::Stepped(int, int step) {
    if (step > 0) Label_B->clear();
    LB->addItem(m_queue.steps.value(step).line);
    if (m_queue.steps.size() > 1 || !m_send->Taken(0, 0)) return;
    m_send->Cancel();  // nothing more is due: the end comes at once
    close();
}

void SendWindow::Status(const QString& text) { Label_A->setText(text); }

void SendWindow::Ended(int state) {
    if (BankSend::State(state) != BankSend::State::Finished) return;  // a failure stays on its status
    if (m_more)
        ButDone->show();
    else
        close();
}

// The copies of the programs whose messages left (in any spool of this
// window; in the last one, those the MIDI layer did not report lost), at the
// queue's bank.
void SendWindow::storeTaken() {
    for (int i = 0; i < m_queue.steps.size(); ++i) {
        const Sends::SendStep& s = m_queue.steps[i];
        const bool left = m_left.contains(i) || m_send->Taken(0, i);
        if (left && s.program) m_transfers.Store().Put(s.bank, s.slot, *s.program);
    }
}

void SendWindow::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (!m_send->Running()) close();
}

void SendWindow::closeEvent(QCloseEvent* event) {
    if (m_send->Running()) {  // the spool can't be stopped
        event->ignore();
        return;
    }
    if (!m_closed) {
        m_closed = true;
        storeTaken();
        // Every close redraws the queue's bank, whatever was stored.
        m_transfers.BanksChanged({m_queue.bank});
        m_transfers.WindowClosed(this);
        // What follows the close runs once this window is gone (it may open
        // the next one).
        if (auto then = m_transfers.TakeClosed(true)) QMetaObject::invokeMethod(&m_transfers, then, Qt::QueuedConnection);
    }
    event->accept();
}
