#pragma once
// What a paced send of program dumps is made of, shared by the bank
// manager's queue (protocol/SendQueue.h) and the machine that sends them (the
// transfers' BankSend): steps of one program slot each, batches of one bank
// each, and the port they leave by.
#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

#include "core/MidiOut.h"
#include "model/ProgramImage.h"

namespace Sends {

// One program slot of a batch. Its program is held apart: a bank's batch is
// then a small block of steps, not one as big as the bank's images.
struct SendStep {
    QByteArray dump;                               // empty: nothing leaves for this slot
    int bank = -1;                                 // where the dump writes
    int slot = -1;
    QString line;                                  // the status while it leaves
    std::shared_ptr<const ProgramImage> program;  // what the store takes once it left (null: nothing)
};

struct SendBatch {
    QList<SendStep> steps;
};

// The way out: one whole message taken, or refused.
class SendPort {
public:
    virtual ~SendPort() = default;
    // An instrument destination is open.
    virtual bool Ready() const = 0;
    // True once the MIDI layer took the whole message (sent or queued).
    virtual bool Send(const QByteArray& message) = 0;
    // The messages taken so far (MidiOut::Taken), and `then` once those
    // taken after `mark` are out of the editor's hands: left for the MIDI
    // system, or given up (MidiOut::WhenOut, the one word on every send). A
    // port whose Send returns once the message left says so at once.
    virtual quint64 Taken() const { return 0; }
    virtual void WhenOut(quint64 /*mark*/, MidiOut::OutNews then) { then({}); }
    // The messages of `which` (a sender's own, by their numbers: Taken
    // before and after it sent them) still waiting to leave are given up:
    // none of them leaves any more, and what waits on them hears so, `why`
    // saying what kept them. Other senders' messages wait on.
    virtual void GiveUp(const QString& /*why*/, const QList<TakenSpan>& /*which*/) {}
    // From Hold(true) to Hold(false) only SendAlone reaches the instrument:
    // every other sender of the editor is refused (this port's Send too).
    virtual void Hold(bool) {}
    // A block of whole messages; `sentBytes` tells how many of its bytes
    // left before one was refused.
    virtual bool SendAlone(const QByteArray& block, qsizetype& sentBytes) {
        const bool ok = Send(block);
        sentBytes = ok ? block.size() : 0;
        return ok;
    }
};

}  // namespace Sends
