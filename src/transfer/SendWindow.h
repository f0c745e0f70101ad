#pragma once
// The "Send" window: a queue of program writes into one bank (a job of
// protocol/SendQueue, handed over by Transfer::Transfers::ShowSendQueue)
// asked about in two lines, sent on OK one message per interval (the shared
// send interval), and copied into the program store: the copies of the
// messages that left, at the queue's bank, when the window closes. The
// panel ("&More") shows the interval and the log; with it open the window
// waits for DONE at the end.
//
// It blocks the other windows while open (application modal, no nested
// event loop) and cannot be left while the spool runs.
#include <QSet>
#include <QWidget>
#include <memory>

#include "protocol/SendQueue.h"
#include "transfer/BankSend.h"

class QLabel;
class QListWidget;
class QPushButton;
class QSlider;

namespace Transfer {
class Transfers;
}

class SendWindow : public QWidget, private Transfer::SendReport {
    Q_OBJECT
public:
    static constexpr int DesignInterval = 150;
    static constexpr int ClosedHeight = 90;
    static constexpr int OpenHeight = 400;

    explicit SendWindow(Transfer::Transfers& transfers, QWidget* parent = nullptr);
    ~SendWindow() override;

    const Sends::SendQueue& Queue() const { return m_queue; }
    Transfer::BankSend& Sender() { return *m_send; }
    bool PanelOpen() const { return m_more; }
    void a_More(bool open);

    QLabel* Label_A = nullptr;
    QLabel* Label_B = nullptr;
    QPushButton* PushMORE = nullptr;
    QPushButton* PushCAN = nullptr;
    QPushButton* PushOK = nullptr;
    QLabel* intTM = nullptr;
    QSlider* IntervalSlider = nullptr;
    QPushButton* ButTM = nullptr;
    QListWidget* LB = nullptr;
    QPushButton* ButDone = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void start();
    void storeTaken();
    void showInterval(int ms);
    void Stepped(int batch, int step) override;
    void Status(const QString& text) override;
    void Ended(int state) override;

    Transfer::Transfers& m_transfers;
    Sends::SendQueue m_queue;
    std::unique_ptr<Transfer::BankSend> m_send;
    QSet<int> m_left;  // the queue's messages that left in the spools before this one
    bool m_more = false;
    bool m_closed = false;
};
