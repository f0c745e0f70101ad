/*
 * Passes work from callers to the windows that carry it out. A run, queue or staged load is put
 * into an optional member before the window is opened, and the window takes it out, which empties
 * the slot so that nothing is used twice. News of a lost instrument or a closed window goes to the
 * receive first and then out as a signal.
 */
#include "transfer/Transfers.h"

#include "model/ProgramStore.h"
#include "toolwin/ToolWindows.h"
#include "transfer/BankTransfer.h"

namespace Transfer {

Transfers::Transfers(Sends::SendPort& port, ProgramStore& store, BankTransfer& receive, MessageBoxService* const& box,
                     QObject* parent)
    : QObject(parent), m_port(port), m_store(store), m_receive(receive), m_box(box) {}

qint64 Transfers::ReceiveType() const { return m_receive.Type(); }
void Transfers::SetReceiveType(qint64 type) { m_receive.SetType(type); }

Transfers::~Transfers() = default;

// The first window to open sets the interval for the later ones: from 0, a slider at 250 stores
// and returns 250, and a window whose slider stands at 150 afterwards gets 250 as well.
int Transfers::OpeningSpoolPeriod(int sliderValue) {
    if (m_spoolPeriod >= MinInterval && m_spoolPeriod <= MaxInterval) return m_spoolPeriod;
    m_spoolPeriod = sliderValue;
    return sliderValue;
}

std::unique_ptr<BankSend> Transfers::MakeSender(QObject& window, std::function<int()> interval,
                                                BankSend::Options options) {
    auto send = std::make_unique<BankSend>(m_port, &m_store, std::move(interval), options);
    BankSend* machine = send.get();
    // The window is the context of the connection, which therefore ends with it. The lambda holds
    // a plain pointer, so the window has to keep the returned sender as long as it lives.
    connect(this, &Transfers::instrumentGone, &window, [machine] { machine->InstrumentGone(); });
    return send;
}

void Transfers::InstrumentGone() {
    m_receive.InstrumentGone();
    emit instrumentGone();
}

// On false nothing is stored and closed is never called, so the caller has to go on by itself.
bool Transfers::ShowAndSend(const TransmitRun& run, std::function<void()> closed) {
    if (run.sources.isEmpty() || !m_windows || !m_windows->Exists(Tool::Transmit)) return false;
    m_run = run;
    m_runClosed = std::move(closed);
    m_windows->Open(Tool::Transmit);
    return true;
}

std::optional<TransmitRun> Transfers::TakeRun() { return std::exchange(m_run, std::nullopt); }

bool Transfers::ShowSendQueue(Sends::SendQueue queue, std::function<void()> closed) {
    if (!m_windows || !m_windows->Exists(Tool::SendWindow)) return false;
    m_queue = std::move(queue);
    m_queueClosed = std::move(closed);
    m_windows->Open(Tool::SendWindow);
    return true;
}

std::optional<Sends::SendQueue> Transfers::TakeQueue() { return std::exchange(m_queue, std::nullopt); }

std::function<void()> Transfers::TakeClosed(bool sendWindow) {
    return std::exchange(sendWindow ? m_queueClosed : m_runClosed, {});
}

void Transfers::Load_BanksToBanks(QByteArrayView banks, const QString& fileName, int bank) {
    staged(fileName, bank, true, m_staging.LoadBankColection(banks) > 0);
}

void Transfers::Load_SysexToBanks(const QList<QByteArrayView>& dumps, const QString& fileName, int bank) {
    staged(fileName, bank, false, m_staging.LoadSysexColection(dumps) > 0);
}

// A negative count refuses the dumps: the earlier load stays and no message appears. A count of 0
// is accepted, returns true and tells that no programs were found.
bool Transfers::Load_FramedSysexToBanks(const QList<QByteArrayView>& dumps, const QString& fileName, int bank) {
    const int count = m_staging.LoadFramedSysexColection(dumps);
    if (count < 0) return false;
    staged(fileName, bank, false, count > 0);
    return true;
}

// When any is false the list of banks is left empty, whatever the staging banks still hold.
void Transfers::staged(const QString& fileName, qint64 destination, bool images, bool any) {
    m_load = StagedLoad{fileName, destination, images, any ? m_staging.Filled() : QList<qint64>{}};
    const bool shown = m_windows && m_windows->IsOpen(Tool::BankLoader);
    if (m_load->banks.isEmpty()) FileServices::Tell(m_box, NoProgramsText);
    // A window already open shows its emptied lists.
    if (m_windows && (shown || !m_load->banks.isEmpty())) m_windows->OpenFor(Tool::BankLoader, ToolRequest{});
}

void Transfers::WindowClosed(const void* window) {
    m_receive.StopReceiving();
    emit transferWindowClosed(window);
}

}  // namespace Transfer
