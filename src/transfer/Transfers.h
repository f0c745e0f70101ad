#pragma once
// What the transfer windows share, owned by the composition root: the way
// out to the instrument, the program store, the staging banks, the interval
// settings, the run or queue a window is opened for, and the word that a
// transfer window closed (which stops the queued transmit).
//
// Callers that write banks or queue program writes hand their run or queue
// here; it opens the window through the tool windows. Nothing waits for the
// window: what follows its close is given as a function.
#include <QObject>
#include <QString>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>

#include "protocol/FileServices.h"
#include "protocol/SendQueue.h"
#include "transfer/BankSend.h"
#include "transfer/BankStaging.h"
#include "transfer/RenamePlaces.h"

class BankTransfer;
class MessageBoxService;
class ProgramStore;
class ToolWindows;

namespace Transfer {

// What the file loaders last staged for the "Bank Loader": the file's name,
// the destination they named (-1 none), whether the data were bank images,
// and the staged banks that hold programs (none: nothing is listed).
struct StagedLoad {
    QString title;
    qint64 destination = -1;
    bool images = false;
    QList<qint64> banks;
};

// The loaders' bank loader (FileHooks::BankLoader): files are staged into the
// staging banks and the "Bank Loader" is shown with what they hold; a file
// without a whole bank's data shows "No Rodazed 12 Programs Data found in
// this file!" and lists nothing.
class Transfers : public QObject, public FileHooks::BankLoader {
    Q_OBJECT
public:
    static constexpr QLatin1StringView NoProgramsText{"No Rodazed 12 Programs Data found in this file!"};

    static constexpr int MinInterval = 1;
    static constexpr int MaxInterval = 1000;

    // box: where a file without programs is told, the message box as
    // installed then (none: the log).
    Transfers(Sends::SendPort& port, ProgramStore& store, BankTransfer& receive, MessageBoxService* const& box,
              QObject* parent = nullptr);
    ~Transfers() override;

    void SetWindows(ToolWindows* windows) { m_windows = windows; }

    Sends::SendPort& Port() { return m_port; }
    ProgramStore& Store() { return m_store; }
    StagingBanks& Staging() { return m_staging; }
    // Where the rename writes library, phantom and snapshot names.
    RenamePlaces& Renames() { return m_renames; }
    // The bank run the transfer windows are opened for, held by the bank
    // transfer: 1-4 user bank U1-U4, 5-8 factory bank F1-F4, 10 the four user
    // banks, 0 none.
    qint64 ReceiveType() const;
    void SetReceiveType(qint64 type);

    // --- settings (this run only) ----------------------------------------------
    // The send interval of the "Transmit" and "Send" windows, in ms; 0 until
    // either window opened.
    int SpoolPeriod() const { return m_spoolPeriod; }
    void SetSpoolPeriod(int ms) { m_spoolPeriod = ms; }
    // The value a window's interval slider opens with: the shared interval
    // when it lies within 1-1000, else the slider's own value, which then
    // becomes the shared interval.
    int OpeningSpoolPeriod(int sliderValue);
    // The queued transmit's and the receive's settings, steps of 10 ms.
    qint64 TimeIntTP = 0;
    qint64 TimeIntRP = 0;

    // A machine over the port and the store, for a window: while the window
    // lives, the machine hears of the instrument's going (InstrumentGone).
    std::unique_ptr<BankSend> MakeSender(QObject& window, std::function<int()> interval, BankSend::Options options);

    // --- opening the windows ----------------------------------------------------
    // Shows the "Transmit" window for the run; after it closed the run's
    // banks are redrawn and `closed` runs. An empty run shows nothing (false).
    bool ShowAndSend(const TransmitRun& run, std::function<void()> closed = {});
    // What the "Transmit" window runs (taken once).
    std::optional<TransmitRun> TakeRun();
    // Shows the "Send" window for the queue (false for no window).
    bool ShowSendQueue(Sends::SendQueue queue, std::function<void()> closed = {});
    std::optional<Sends::SendQueue> TakeQueue();
    // The function that follows the window's close (taken once).
    std::function<void()> TakeClosed(bool sendWindow);

    // --- the bank loader ------------------------------------------------------------
    void Load_BanksToBanks(QByteArrayView banks, const QString& fileName, int bank) override;
    void Load_SysexToBanks(const QList<QByteArrayView>& dumps, const QString& fileName, int bank) override;
    bool Load_FramedSysexToBanks(const QList<QByteArrayView>& dumps, const QString& fileName, int bank) override;
    // What the "Bank Loader" lists (taken once).
    std::optional<StagedLoad> TakeLoad() { return std::exchange(m_load, std::nullopt); }

    // A transfer window closed: the receive state is cleared and the others
    // hear of it.
    void WindowClosed(const void* window);
    // The instrument's ports went away (or the MIDI system with them): the
    // runs going are over, the receive's too, and nothing of them reaches
    // the instrument once it is back.
    void InstrumentGone();
    // A window changed (or may have changed) these store banks: their lists
    // redraw.
    void BanksChanged(std::initializer_list<qint64> banks) {
        for (qint64 b : banks) emit bankChanged(int(b));
    }

signals:
    void transferWindowClosed(const void* window);
    void instrumentGone();
    void bankChanged(int bank);

private:
    Sends::SendPort& m_port;
    ProgramStore& m_store;
    BankTransfer& m_receive;
    MessageBoxService* const& m_box;
    StagingBanks m_staging;
    RenamePlaces m_renames;
    ToolWindows* m_windows = nullptr;
    int m_spoolPeriod = 0;
    std::optional<TransmitRun> m_run;
    std::function<void()> m_runClosed;
    void staged(const QString& fileName, qint64 destination, bool images, bool any);

    std::optional<StagedLoad> m_load;
    std::optional<Sends::SendQueue> m_queue;
    std::function<void()> m_queueClosed;
};

}  // namespace Transfer
