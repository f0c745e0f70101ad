/*
 * Builds the list of program writes that the send window puts to the user. Each job starts a queue
 * with its bank and question lines, then passes its slots in order to add, which either appends a
 * finished dump or names the slot as skipped. Nothing is sent from here.
 */
#include "protocol/SendQueue.h"

#include "core/R12Sysex.h"
#include "model/BankNames.h"

namespace Sends {

namespace {

// One message of the queue, or the slot named as skipped.
// No program (nullptr): the slot is named as skipped.
void add(SendQueue& q, qint64 slot, const ProgramImage* program) {
    // Checked first, which also keeps the casts to int below in range. A slot refused here is
    // neither queued nor named as skipped, and the same goes for every slot after the queue is
    // full.
    if (!R12Sysex::ValidSlot(q.bank, slot) || q.steps.size() >= SendQueue::MaxMessages) return;
    const QString place = BankNames::Bank_Prog_Name_Short(q.bank, slot);
    if (!program) {
        q.skipped.append(place);
        return;
    }
    SendStep s;
    s.bank = int(q.bank);
    s.slot = int(slot);
    s.dump = R12Sysex::BuildProgramDump(program->Bytes(), q.bank, slot);
    // The step owns a copy, since the source may be a local of the job or a clipboard that changes
    // before the dump leaves.
    s.program = std::make_shared<const ProgramImage>(*program);
    const QString name = QStringLiteral("Transmitting... ") + place + QStringLiteral("  ") +
                         QString::fromLatin1(program->Name());
    s.line = QStringLiteral("To:  ") + place + QStringLiteral("  ") + name;
    q.steps.append(s);
}

SendQueue start(qint64 bank, const QString& lineA, const QString& lineB) {
    SendQueue q;
    q.bank = bank;
    q.lineA = lineA;
    q.lineB = lineB;
    return q;
}

}  // namespace

QString SendQueue::SkippedText() const {
    // Without this an empty list would still give a sentence with no places in it.
    if (skipped.isEmpty()) return {};
    return QStringLiteral("Nothing to write for ") + skipped.join(QStringLiteral(", ")) + QLatin1Char('.');
}

namespace SendJobs {

SendQueue PasteToProgramBank(qint64 bank, qint64 first, qint64 last, std::span<const ProgramImage> clipboard,
                             const QString& lineA, const QString& lineB) {
    SendQueue q = start(bank, lineA, lineB);
    // With slots 5 to 7 and two clipboard programs, k runs 0, 1, 2: slots 5 and 6 are queued and
    // slot 7 is named as skipped. A first beyond last leaves the queue empty.
    for (qint64 s = first; s <= last; ++s) {
        const qint64 k = s - first;
        add(q, s, k < qint64(clipboard.size()) ? &clipboard[size_t(k)] : nullptr);
    }
    return q;
}

SendQueue WriteProgramsFromLib(qint64 bank, qint64 first, qint64 last, const std::function<QByteArray(qint64)>& item,
                               const QList<qint64>& selection, const QString& lineA, const QString& lineB) {
    SendQueue q = start(bank, lineA, lineB);
    for (qint64 s = first; s <= last; ++s) {
        const qint64 k = s - first;
        std::optional<ProgramImage> p;
        // Past the end of the selection p stays empty, as it does when From finds no whole program
        // in the item; both end as a skipped slot.
        if (k < selection.size()) p = ProgramImage::From(item(selection[k]));
        add(q, s, p ? &*p : nullptr);
    }
    return q;
}

SendQueue Initialize_Programs_In_Bank(qint64 bank, const ProgramImage& initial, const QList<qint64>& places,
                                      const QString& lineA, const QString& lineB) {
    SendQueue q = start(bank, lineA, lineB);
    for (qint64 s : places) add(q, s, &initial);
    return q;
}

}  // namespace SendJobs

}  // namespace Sends
