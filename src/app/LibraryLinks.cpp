/*
 * Connects the program library's drags, clipboard and bank writes to the sending code. Install
 * hands the state raw pointers to helpers this object owns, and the destructor takes them back. A
 * paste into a bank goes from Clipboard through the state's BankWrites to the send window, while a
 * paste into the edit buffer is sent directly.
 */
#include "app/LibraryLinks.h"

#include "model/LibraryTransfers.h"
#include "model/ModelState.h"
#include "model/ProgramClipboard.h"
#include "protocol/FileServices.h"
#include "protocol/SendQueue.h"
#include "transfer/Transfers.h"
#include "protocol/VOD_MIDI_Module.h"
#include "protocol/ZZZZZ_Dumps.h"

class LibraryLinks::Effects final : public drag_Class_Prg::Effects {
public:
    bool WriteProgram(const ProgramImage& program, qint64 bank, qint64 slot) override {
        return ZZZZZ::Send_Write_Program(QOR_PROGRAM(program), bank, slot, true);
    }
    bool Ask(const QString& question) override {
        MessageBoxService* boxes = FileServices::Messages();
        // Only an answer of 1 counts as yes; without a message service the question is taken as
        // refused.
        return boxes && boxes->ask(question, false, true, true) == 1;
    }
    void Tell(const QString& text) override { FileServices::Tell(text); }
};

class LibraryLinks::Clipboard final : public ProgramCommands::Clipboard {
public:
    explicit Clipboard(Model::State& state) : m_state(state) {}
    void CopyOne(const QOR_PROGRAM& program) override {
        // A program that is not OK leaves the clipboard as it was.
        if (program.OK()) clip().Set({program.Image()});
    }
    void CopyEdit() override { VOD_MIDI_Module::req_DUMP_toCOPY(); }
    void PasteToEdit() override {
        // Only the first program is sent, however many the clipboard holds.
        if (clip().Count() > 0) ZZZZZ::Send_Edit_Program(QOR_PROGRAM(clip().Programs().front()), true);
    }
    bool PasteToBank(qint64 bank, qint64 program) override {
        const auto write = LibraryTransfers::copy_PasteToBank(clip(), m_state.Store(), bank, program);
        // False when there is nothing to write, when no queue is installed, or when the queue
        // refuses.
        return write && m_state.BankWrites && m_state.BankWrites->Queue(*write);
    }
    QString RangeString(bool full) const override { return m_state.Library().Clip().RangeString(full); }

private:
    ProgramClipboard& clip() { return m_state.Library().Clip(); }
    Model::State& m_state;
};

// The writes go to the "Send" window as its clipboard job: the window asks,
// then sends and stores one program per tick.
class LibraryLinks::BankWrites final : public BankWriteQueue {
public:
    explicit BankWrites(Transfer::Transfers& transfers) : m_transfers(transfers) {}
    bool Queue(const LibraryTransfers::BankWrite& write) override {
        std::vector<QOR_PROGRAM> programs;
        programs.reserve(write.programs.size());
        for (const ProgramImage& image : write.programs) programs.emplace_back(image);
        Sends::SendQueue queue = Sends::SendJobs::PasteToProgramBank(write.bank, write.first, write.last, programs,
                                                                          write.caption, write.message);
        // An empty job opens no window and reports false.
        return !queue.Empty() && m_transfers.ShowSendQueue(std::move(queue));
    }

private:
    Transfer::Transfers& m_transfers;
};

LibraryLinks::LibraryLinks(Model::State& state, Transfer::Transfers& transfers)
    : m_state(state),
      m_effects(std::make_unique<Effects>()),
      m_clipboard(std::make_unique<Clipboard>(state)),
      m_bankWrites(std::make_unique<BankWrites>(transfers)) {}

// Separate from the constructor, so nothing is reachable through the state until this is called.
void LibraryLinks::Install() {
    m_state.DragP().SetEffects(m_effects.get());
    m_state.BankWrites = m_bankWrites.get();
}

LibraryLinks::~LibraryLinks() {
    // Cleared only if it is still this object's queue. The body runs before the members are
    // destroyed, so the state drops the pointers while the helpers still exist.
    if (m_state.BankWrites == m_bankWrites.get()) m_state.BankWrites = nullptr;
    m_state.DragP().SetEffects(nullptr);
}

ProgramCommands::Clipboard& LibraryLinks::Programs() { return *m_clipboard; }

void LibraryLinks::TakeEditBuffer(const QOR_PROGRAM& program) { m_clipboard->CopyOne(program); }
