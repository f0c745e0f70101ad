#pragma once
// The "Transmit" window of bank writes: runs the pairs of staging bank and
// instrument bank that a bank object's send handed to the transfers
// (Transfer::Transfers::ShowAndSend), one program dump per interval, 300 ms
// between banks, with the shared send interval on its slider. It blocks the
// other windows while it is open (application modal, no nested event loop);
// what follows its close is the caller's function.
//
// Close ends the run at once (also in the pause between banks): no dump is
// handed to the MIDI layer after it, and those still waiting in it are given
// up without a word (one a running cycle is sending leaves, and the store
// takes it). The run's end, which closes the window, comes once its last
// dump has left the editor. A run that fails stays open on its status line.
#include <QWidget>
#include <memory>

#include "transfer/BankSend.h"
#include "transfer/BankStaging.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QSlider;

namespace Transfer {
class Transfers;
}

class TransmitWindow : public QWidget, private Transfer::SendReport {
    Q_OBJECT
public:
    static constexpr int DesignInterval = 250;

    explicit TransmitWindow(Transfer::Transfers& transfers, QWidget* parent = nullptr);
    ~TransmitWindow() override;

    // The title line of a run: mode and pairs.
    static QString TitleLine(const Transfer::TransmitRun& run);

    // Starts the run unless it runs (the "Start" button).
    void StartSending();
    Transfer::BankSend& Sender() { return *m_send; }
    const Transfer::TransmitRun& Run() const { return m_run; }

    QLabel* SType = nullptr;
    QProgressBar* PBar = nullptr;
    QLabel* Stat = nullptr;
    QSlider* IntervalSlider = nullptr;
    QPushButton* ButTM = nullptr;
    QPushButton* PushClose = nullptr;
    QPushButton* StartCom = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Stepped(int batch, int step) override;
    void Status(const QString& text) override;
    void Ended(int state) override;
    void showInterval(int ms);

    Transfer::Transfers& m_transfers;
    Transfer::TransmitRun m_run;
    std::unique_ptr<Transfer::BankSend> m_send;
    bool m_closed = false;
};
