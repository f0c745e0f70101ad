#pragma once
// The queue of the "Send" window: program writes into one bank, made by one
// of three jobs (the library clipboard pasted into consecutive slots,
// library programs written into consecutive slots, the initial program into
// chosen slots), with the question shown before they go and a copy of each
// queued program to enter the store once its dump left.
//
// A source that gives no whole program (a slot past the clipboard's end, a
// position past the end of the library's category or an image of another
// length) queues nothing for its slot; the queue names those slots.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <span>

#include "model/ProgramImage.h"
#include "protocol/SendSteps.h"

namespace Sends {

struct SendQueue {
    static constexpr int MaxMessages = 99;

    QString lineA, lineB;    // the question's two lines
    qint64 bank = -1;        // the bank every message writes to
    QList<SendStep> steps;   // dump, slot, the program stored once it left
    QStringList skipped;     // places for which no program could be had

    bool Empty() const { return steps.isEmpty(); }
    // "Nothing to write for U-1: 005, U-1: 006." or empty.
    QString SkippedText() const;
};

namespace SendJobs {
// The clipboard programs 0, 1, ... into slots first..last of the bank.
SendQueue PasteToProgramBank(qint64 bank, qint64 first, qint64 last, std::span<const ProgramImage> clipboard,
                             const QString& lineA, const QString& lineB);
// The library programs at the listed positions of a category (the image at
// a position, empty past the end) into slots first..last.
SendQueue WriteProgramsFromLib(qint64 bank, qint64 first, qint64 last, const std::function<QByteArray(qint64)>& item,
                               const QList<qint64>& selection, const QString& lineA, const QString& lineB);
// The initial program into every listed slot, in the list's order.
SendQueue Initialize_Programs_In_Bank(qint64 bank, const ProgramImage& initial, const QList<qint64>& places,
                                      const QString& lineA, const QString& lineB);
}  // namespace SendJobs

}  // namespace Sends
