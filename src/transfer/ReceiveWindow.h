#pragma once
// The "Receive" window: shows and drives the reception of whole banks
// (transfer/BankTransfer): Start, the request delay on its slider (steps of
// 10 ms), the progress and status the transfer reports, and the reply
// time-out's question, asked without waiting (the answer goes back to the
// transfer as Retry or Decline; once the window has closed, nowhere; once
// the run is over, the question goes unanswered).
#include "transfer/TransferLook.h"
#include <functional>

#include "protocol/ProtocolSeams.h"

class BankTransfer;
class QLabel;
class QProgressBar;
class QPushButton;
class QSlider;

namespace Transfer {
class Transfers;
}

class ReceiveWindow : public ActiveWindow, public ProtocolSeams::ReceiveWindow {
    Q_OBJECT
public:
    // Asks a question with "&Cancel" and "&OK" over the window that asks,
    // without waiting; the answer (true for OK) comes to the function. Returns
    // what ends the question unanswered while it is open (may be empty).
    using EndQuestion = std::function<void()>;
    using Ask = std::function<EndQuestion(QWidget& asker, const QString& question, std::function<void(bool)> answer)>;

    ReceiveWindow(BankTransfer& transfer, Transfer::Transfers& transfers, Ask ask, QWidget* parent = nullptr);
    ~ReceiveWindow() override;

    // Names the run (MidiAccess::Receive_TYPE) and its title line; false
    // for a type outside 1-8 and 10 (the window is not to be shown).
    bool ShowMe(qint64 type);
    static int DelayMs(int value) { return value * 10 + 1; }

    QLabel* SType = nullptr;
    QProgressBar* PBar = nullptr;
    QLabel* Stat = nullptr;
    QSlider* HScroll1 = nullptr;
    QLabel* SSPanel1 = nullptr;
    QPushButton* PushButton1 = nullptr;
    QPushButton* StartCom = nullptr;

    // --- ProtocolSeams::ReceiveWindow ---
    void Fire_Req(int kind, int bank, int program) override;
    void SetProgress(int value) override;
    void SetStatus(const QString& text) override;
    void Close() override;
    bool AskAgain(const QString& question) override;
    void QuestionOver() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Activated() override;
    void sliderMoved(int value);
    void start();

    BankTransfer& m_transfer;
    Transfer::Transfers& m_transfers;
    Ask m_ask;
    EndQuestion m_endQuestion;  // the time-out question's, while it may be open
    bool m_closed = false;
};
