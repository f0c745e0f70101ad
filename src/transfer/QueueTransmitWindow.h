#pragma once
// The "Transmit" window of the queued bank dumps: the main window fills the
// protocol's queue of bank dumps (one or the four user banks) and names the
// run (MidiAccess::Receive_TYPE 1-4 or 10); Start sends the queue one dump
// per tick (TimeIntTP x 10 + 1 ms, the slider in steps of 10 ms); the bar
// counts the dumps that have left the editor, and "Sent!" comes once the last
// one has. It runs on a machine of its own: dumps the instrument sends
// meanwhile take their ordinary way, and the close of another transfer
// window stops it.
//
// It never changes the program store. Without a port it sends nothing.
#include <QByteArray>
#include <QList>
#include <memory>

#include "transfer/BankSend.h"
#include "transfer/TransferLook.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QSlider;

namespace Transfer {
class Transfers;
}

class QueueTransmitWindow : public ActiveWindow, private Transfer::SendReport {
    Q_OBJECT
public:
    // The queue of bank dumps is the protocol's (filled by the bank writes).
    QueueTransmitWindow(Transfer::Transfers& transfers, const QList<QByteArray>& bankQueue, QWidget* parent = nullptr);
    ~QueueTransmitWindow() override;

    void StartCom_Click();
    // The period of one tick for a slider value (steps of 10 ms).
    static int TickMs(int value) { return value * 10 + 1; }
    Transfer::BankSend& Sender() { return *m_send; }

    QLabel* SType = nullptr;
    QProgressBar* PBar = nullptr;
    QLabel* Stat = nullptr;
    QSlider* HSms = nullptr;
    QLabel* SSms = nullptr;
    QPushButton* PushButton1 = nullptr;
    QPushButton* StartCom = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Activated() override;
    void sliderMoved(int value);
    void Stepped(int batch, int step) override;
    void Status(const QString& text) override;
    void Ended(int state) override;
    static bool knownType(qint64 type) { return (type >= 1 && type <= 4) || type == 10; }

    Transfer::Transfers& m_transfers;
    const QList<QByteArray>& m_bankQueue;
    std::unique_ptr<Transfer::BankSend> m_send;
    int m_tick = 10;  // the timer's period before the slider first moved
    qint64 m_type = 0;
    bool m_closed = false;
};
