#pragma once
// The queue of program dumps of whole banks, taken by the bank transmit
// window and the bank-file writers.
#include <QByteArray>
#include <QList>

class ProgramImage;

namespace BankQueue {

// 1178-byte program dumps, first item first; only appended to here (the
// queue of the protocol's state; throws Protocol::NoStateError without one).
QList<QByteArray>& Dumps();

// Appends the program dump of the program for bank 0-7, slot 0-98. A slot
// outside that range appends nothing: false.
bool AppendProgram(const ProgramImage& program, qint64 bank, qint64 slot);

// With fresh the queue is emptied first; then the dumps of store programs
// 0-98 of the bank (0-7) are appended in order, each addressed to that bank
// and its slot. Returns how many were appended: 99 for a complete bank; an
// empty slot is left out, a bank outside 0-7 appends nothing.
int AppendBank(qint64 bank, bool fresh);

}  // namespace BankQueue
