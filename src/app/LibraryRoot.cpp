/*
 * Owns the program library and the drag broker, and adapts them to the senders, the message boxes
 * and the "Send" window through three small private classes. A paste into a bank runs from the
 * clipboard through LibraryTransfers, which works out the write, to the queue, which turns it into
 * a send job. The broker holds only a plain pointer to its effects, so the constructor, the reset
 * and the destructor must keep that pointer in step with the object's life.
 */
#include "app/LibraryRoot.h"

#include "model/ProgramClipboard.h"
#include "protocol/FileServices.h"
#include "protocol/SendQueue.h"
#include "transfer/Transfers.h"
#include "protocol/SysexExchange.h"
#include "protocol/ProgramSends.h"

class LibraryRoot::Effects final : public DragBroker::Effects {
public:
    bool WriteProgram(const ProgramImage& program, qint64 bank, qint64 slot) override {
        return ProgramSends::Send_Write_Program(program, bank, slot, true);
    }
    bool Ask(const QString& question) override {
        MessageBoxService* boxes = FileServices::Messages();
        // Only the answer 1 counts as yes. With no message box service installed the answer is no,
        // so a question that cannot be shown is never taken as agreed.
        return boxes && boxes->ask(question, false, true, true) == 1;
    }
    void Tell(const QString& text) override { FileServices::Tell(text); }
};

class LibraryRoot::Clipboard final : public ProgramCommands::Clipboard {
public:
    Clipboard(ProgramLibrary& library, ProgramStore& store, BankWriteQueue& writes)
        : m_library(library), m_store(store), m_writes(writes) {}
    void CopyOne(const ProgramImage& program) override { clip().Set({program}); }
    // Only sends the request: the clipboard keeps its old contents until the answer comes in
    // through TakeEditBuffer.
    void CopyEdit() override { SysexExchange::RequestForCopy(); }
    void PasteToEdit() override {
        // The edit buffer holds one program, so of several copied ones only the first is sent. The
        // count is tested first because front() on an empty list is undefined.
        if (clip().Count() > 0) ProgramSends::Send_Edit_Program(clip().Programs().front(), true);
    }
    bool PasteToBank(qint64 bank, qint64 program) override {
        const auto write = LibraryTransfers::copy_PasteToBank(clip(), m_store, bank, program);
        // No write worked out means false, and the queue is not touched.
        return write && m_writes.Queue(*write);
    }
    QString RangeString(bool full) const override { return m_library.Clip().RangeString(full); }

private:
    ProgramClipboard& clip() { return m_library.Clip(); }
    ProgramLibrary& m_library;
    ProgramStore& m_store;
    BankWriteQueue& m_writes;
};

// The writes go to the "Send" window as its clipboard job: the window asks,
// then sends and stores one program per tick.
class LibraryRoot::WriteQueue final : public BankWriteQueue {
public:
    explicit WriteQueue(Transfer::Transfers& transfers) : m_transfers(transfers) {}
    bool Queue(const LibraryTransfers::BankWrite& write) override {
        Sends::SendQueue queue = Sends::SendJobs::PasteToProgramBank(write.bank, write.first, write.last, write.programs,
                                                                          write.caption, write.message);
        // Emptiness is tested before the move, so a job with nothing to send opens no window and
        // reports false.
        return !queue.Empty() && m_transfers.ShowSendQueue(std::move(queue));
    }

private:
    Transfer::Transfers& m_transfers;
};

// Members are built in the order the header declares them, not the order written here. The
// clipboard dereferences m_bankWrites, so that must stay declared before it.
LibraryRoot::LibraryRoot(ProgramStore& store, std::array<QString, 32>& labels, Transfer::Transfers& transfers)
    : m_labels(labels),
      m_drags(store, m_library),
      m_effects(std::make_unique<Effects>()),
      m_bankWrites(std::make_unique<WriteQueue>(transfers)),
      m_clipboard(std::make_unique<Clipboard>(m_library, store, *m_bankWrites)) {
    m_drags.SetEffects(m_effects.get());
    // The category names of every list and menu are the library's.
    QObject::connect(&m_library, &ProgramLibrary::namesChanged, &m_library, [this] {
        // Runs on each namesChanged, not at construction. The label array has 32 entries, which
        // Categories must not exceed.
        for (int c = 0; c < ProgramLibrary::Categories; ++c) m_labels[size_t(c)] = m_library.CatLabel(c);
    });
}

// The effects are declared after the broker and so destroyed before it; clearing the pointer keeps
// the broker from holding a dead object.
LibraryRoot::~LibraryRoot() { m_drags.SetEffects(nullptr); }

void LibraryRoot::Reset() {
    m_library.Reset();
    m_drags.reset();
    // Set after the broker's reset, so that these effects are the ones in force at the end.
    m_drags.SetEffects(m_effects.get());
    m_drags.SetPhantom(nullptr);
}

BankWriteQueue& LibraryRoot::BankWrites() { return *m_bankWrites; }

ProgramCommands::Clipboard& LibraryRoot::Programs() { return *m_clipboard; }

void LibraryRoot::TakeEditBuffer(const ProgramImage& program) { m_clipboard->CopyOne(program); }
