/*
 * Lets the user pick a raw sysex file and sends it unchanged behind a confirmation, a countdown
 * and a final report. Load hands the bytes to a child OsSendWindow, and a yes there sets m_busy
 * and holds the port. Three timers then run in turn: the start delay leads to sendOS, the
 * one-second wait repeats through countDown, and the last delay leads to done. The result is shown
 * by finish, which needs both the end of the countdown and the port's outcome, whichever comes
 * last. Closing the sending window closes the choosing window too.
 */
#include "transfer/OsUpdateWindow.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>

#include "controls/DefaultButton.h"
#include "core/ServiceTimer.h"
#include "core/WholeFiles.h"
#include "transfer/OsUpdateFile.h"
#include "transfer/TransferLook.h"
#include "transfer/Transfers.h"

using namespace TransferLook;

OsSendWindow::OsSendWindow(Transfer::Transfers& transfers, QByteArray data, QString fileName, Ask ask,
                           QWidget* parent)
    : QWidget(parent),
      m_transfers(transfers),
      m_data(std::move(data)),
      m_fileName(std::move(fileName)),
      m_ask(std::move(ask)),
      m_timer1(std::make_unique<ServiceTimer>(StartDelayMs, [this] { sendOS(); })),
      m_wait(std::make_unique<ServiceTimer>(1000, [this] { countDown(); })),
      m_timerE(std::make_unique<ServiceTimer>(DoneDelayMs, [this] { done(); })) {
    Frame(*this, QStringLiteral("Raw sysex dumping utility."), 481, 101);
    Stat = Label(this, QStringLiteral("---"), SystemFont(13), {43, 9, 396, 20});
    PushButton1 = Button(this, QStringLiteral("Cancel"), {277, 38, 75, 20});
    StartCom = Button(this, QStringLiteral("Start"), {364, 38, 75, 20});
    DefaultButton::Make(*StartCom);
    DoneCom = Button(this, QStringLiteral("Done"), {364, 70, 75, 20});
    DoneCom->hide();
    connect(PushButton1, &QPushButton::clicked, this, &QWidget::close);
    connect(DoneCom, &QPushButton::clicked, this, &QWidget::close);
    connect(StartCom, &QPushButton::clicked, this, &OsSendWindow::StartCom_Action);
}

OsSendWindow::~OsSendWindow() {
    // Destruction in mid-run skips finish, so the hold taken at the yes is released here;
    // otherwise the other senders would stay held back.
    if (m_busy) m_transfers.Port().Hold(false);
}

void OsSendWindow::StartCom_Action() {
    if (m_busy) return;
    if (!m_transfers.Port().Ready()) {
        Stat->setText(Transfer::BankSend::NoPortText);
        return;
    }
    const Transfer::OsFile file = Transfer::OsFile::Check(m_data);
    QPointer<OsSendWindow> self(this);
    auto go = [self](bool yes) {
        // The answer may come after the window is gone, which empties self. As m_busy is set only
        // at a yes, this test also drops a second yes from a repeated question.
        if (!self || !yes || self->m_busy) return;
        self->m_busy = true;
        self->m_transfers.Port().Hold(true);  // from the yes to Done nothing else goes out
        self->StartCom->setEnabled(false);
        self->PushButton1->hide();
        self->Stat->setText(SendingText);
        self->m_timer1->SetMode(ServiceTimer::Single);
    };
    // Without an Ask nobody can agree, so the answer counts as no and nothing is sent.
    if (m_ask)
        m_ask(*this, file.Question(m_fileName), go);
    else
        go(false);
}

void OsSendWindow::sendOS() {
    Sends::SendPort& port = m_transfers.Port();
    const quint64 mark = port.Taken();
    m_sent = port.SendAlone(m_data, m_sentBytes);
    // A half-open span of the port's message numbers: with 10 taken before and 240 accepted now,
    // it runs from 11 up to but not including 251.
    m_taken = {mark + 1, port.Taken() + 1};
    if (m_taken.end > m_taken.first) {
        const QPointer<OsSendWindow> self(this);
        port.WhenOut(mark, [self](const SendOutcome& outcome) {
            if (!self) return QString();
            self->m_outcome = outcome;
            // An early outcome is just stored for done to find; once m_doneDue is set, a late one
            // finishes the run from here.
            if (self->m_doneDue) self->finish();
            return QString();  // the window says it
        });
    } else {
        // Nothing was taken, so there is no message to wait for; the empty outcome lets done go
        // straight to finish, which words the result from m_sent and m_sentBytes.
        m_outcome = SendOutcome{};
    }
    m_left = WaitSeconds;
    countDown();
}

void OsSendWindow::countDown() {
    // Reached on the 31st call: the numbers 30 down to 1 have each been shown for a second, and
    // DoneDelayMs still passes before done.
    if (m_left <= 0) {
        m_wait->SetMode(ServiceTimer::Off);
        m_timerE->SetMode(ServiceTimer::Single);
        return;
    }
    Stat->setText(SendingText + QStringLiteral(" ") + QString::number(m_left) + QStringLiteral(" s"));
    --m_left;
    m_wait->SetMode(ServiceTimer::Single);
}

void OsSendWindow::done() {
    // What has not left the editor by now never goes: it is given up.
    m_doneDue = true;
    // m_doneDue has to be set before this call: GiveUp may run the WhenOut callback at once, and
    // finish then clears the flag so that the test below does not finish a second time.
    if (!m_outcome) m_transfers.Port().GiveUp(QStringLiteral("the MIDI system did not take them"), {m_taken});
    // (Its word may have come with the give-up, and Done with it.)
    if (m_outcome && m_doneDue) finish();
}

void OsSendWindow::finish() {
    m_doneDue = false;
    PushButton1->hide();
    StartCom->hide();
    DoneCom->show();
    const Transfer::OsFile file = Transfer::OsFile::Check(m_data);
    const QLocale c(QLocale::English);
    // Given-up messages are tested first, because m_sent dates from the hand-over to the port and
    // can be true although some messages never left.
    if (m_outcome->givenUp > 0)
        Stat->setText(QStringLiteral("OS not sent whole: %1 of %2 messages never left; %3.")
                          .arg(c.toString(qulonglong(m_outcome->givenUp)), c.toString(file.messages), m_outcome->why));
    else if (m_sent)
        Stat->setText(QStringLiteral("OS sent: %1 bytes, %2 messages.")
                          .arg(c.toString(qlonglong(file.bytes)), c.toString(file.messages)));
    else if (m_sentBytes > 0)
        Stat->setText(QStringLiteral("OS not sent whole: %1 of %2 bytes went out; the MIDI port refused the rest.")
                          .arg(c.toString(qlonglong(m_sentBytes)), c.toString(qlonglong(m_data.size()))));
    else
        Stat->setText(QStringLiteral("OS not sent: the MIDI port refused it."));
    m_busy = false;
    m_transfers.Port().Hold(false);
}

void OsSendWindow::closeEvent(QCloseEvent* event) {
    if (m_busy) {  // the update can't be broken off
        event->ignore();
        return;
    }
    m_timer1->SetMode(ServiceTimer::Off);
    emit closed();
    event->accept();
}

OsUpdateWindow::OsUpdateWindow(Transfer::Transfers& transfers, OsSendWindow::Ask ask, QWidget* parent)
    : QWidget(parent), m_transfers(transfers), m_ask(std::move(ask)) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Rodazed 12 OS Update"));
    setFixedSize(399, 111);
    setWindowModality(Qt::ApplicationModal);
    PushBut = Button(this, QStringLiteral("OS Update From File..."), {32, 39, 211, 20});
    PushButton1 = Button(this, QStringLiteral("Cancel"), {264, 38, 75, 20});
    // Neither is the default button: Return presses the one with the focus.
    DefaultButton::NoneIn(*this);
    Note = Label(this, QString(), SystemFont(11), {32, 68, 340, 34});
    Note->setWordWrap(true);
    connect(PushBut, &QPushButton::clicked, this, &OsUpdateWindow::choose);
    connect(PushButton1, &QPushButton::clicked, this, &QWidget::close);
}

OsUpdateWindow::~OsUpdateWindow() = default;

OsSendWindow* OsUpdateWindow::Sender() const { return findChild<OsSendWindow*>(); }

void OsUpdateWindow::choose() {
    auto* dialog = new QFileDialog(this, QStringLiteral("Load Raw Sysex Data"), QString(),
                                   QStringLiteral("Raw Sysex Data (*.syx)"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    connect(dialog, &QFileDialog::fileSelected, this, &OsUpdateWindow::Load);
    // The dialog opens without blocking; Load runs only when a file is accepted, so cancelling
    // leaves the window as it was.
    dialog->open();
}

void OsUpdateWindow::Load(const QString& path) {
    QString error;
    QByteArray data = WholeFiles::Read(path, &error);
    if (data.isEmpty()) {
        Note->setText(error.isEmpty() ? QStringLiteral("The file is empty.") : WholeFiles::Sentence(error));
        return;
    }
    Note->clear();
    auto* send = new OsSendWindow(m_transfers, std::move(data), QFileInfo(path).fileName(), m_ask, this);
    // Closing this window also destroys the sender, its child, through WA_DeleteOnClose; Qt defers
    // that deletion, so the sender's closeEvent, which emits the signal, can still return.
    connect(send, &OsSendWindow::closed, this, [this] { close(); });
    send->show();
}
