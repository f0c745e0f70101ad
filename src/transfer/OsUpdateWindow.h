#pragma once
// The instrument's OS update: "Rodazed 12 OS Update" chooses a raw sysex
// file, "Raw sysex dumping utility." sends it exactly as it holds once the
// user said yes to a question that names the file, its size and message
// count (with a warning when it is not whole messages of the instrument),
// then counts 30 seconds down without letting itself be closed (events keep
// being handled), and 2 seconds later offers Done with what was sent, or how
// much of it went when not all did (refused, or given up: what still waits
// then is given up, and Done comes once the port said what became of every
// message). From the yes to Done no other message of the editor leaves (the
// port holds every other sender back).
#include <QByteArray>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "core/MidiOut.h"

class QLabel;
class QPushButton;
class ServiceTimer;

namespace Transfer {
class Transfers;
}

class OsSendWindow : public QWidget {
    Q_OBJECT
public:
    // Asks the question over the window that asks, without waiting.
    using Ask = std::function<void(QWidget& asker, const QString& question, std::function<void(bool)> answer)>;
    static constexpr int StartDelayMs = 500;
    static constexpr int WaitSeconds = 30;
    static constexpr int DoneDelayMs = 2000;
    static constexpr QLatin1StringView SendingText{"Transmitting OS... DO NOT TURN OFF POWER!  Wait."};

    OsSendWindow(Transfer::Transfers& transfers, QByteArray data, QString fileName, Ask ask,
                 QWidget* parent = nullptr);
    ~OsSendWindow() override;

    void StartCom_Action();
    bool Sent() const { return m_sent; }

    QLabel* Stat = nullptr;
    QPushButton* PushButton1 = nullptr;
    QPushButton* StartCom = nullptr;
    QPushButton* DoneCom = nullptr;

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void sendOS();
    void countDown();
    void done();
    // What became of the file's messages is known: Done.
    void finish();

    Transfer::Transfers& m_transfers;
    QByteArray m_data;
    QString m_fileName;
    Ask m_ask;
    std::unique_ptr<ServiceTimer> m_timer1, m_wait, m_timerE;
    int m_left = 0;
    bool m_busy = false;  // from Start to Done: the window stays
    bool m_sent = false;
    qsizetype m_sentBytes = 0;
    TakenSpan m_taken;  // the messages of the file the port took
    std::optional<SendOutcome> m_outcome;  // the port's word on them
    bool m_doneDue = false;  // the count ran out: Done once the word came
};

class OsUpdateWindow : public QWidget {
    Q_OBJECT
public:
    OsUpdateWindow(Transfer::Transfers& transfers, OsSendWindow::Ask ask, QWidget* parent = nullptr);
    ~OsUpdateWindow() override;

    // The file chosen: its bytes go to the sending window (an empty or
    // unreadable file: nothing, with a word why).
    void Load(const QString& path);
    OsSendWindow* Sender() const;

    QPushButton* PushBut = nullptr;
    QPushButton* PushButton1 = nullptr;
    QLabel* Note = nullptr;

private:
    void choose();

    Transfer::Transfers& m_transfers;
    OsSendWindow::Ask m_ask;
};
