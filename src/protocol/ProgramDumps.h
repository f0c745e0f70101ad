#pragma once
// Reception of program dumps (02) and edit-buffer dumps (03).
#include <QByteArray>

namespace ProgramDumps {

// Stores a received dump (called by the dispatcher, with LoadingNow set):
// - 15 bytes or fewer: a message box "PROGRAM EDIT BUFFER DUMP len:( L) <hex>";
// - 1176 (edit buffer) / 1178 (program) bytes: unpacked; any other length is
//   ignored.
// Outside a bank transfer the program becomes the edit buffer and is shown; a
// program dump for bank 0-7, program 0-98 also replaces that store slot and
// becomes the current bank program (an address outside that range writes no
// slot and leaves the current program as it was). An edit-buffer dump that
// answers a tool's request is then handed to that tool.
// During a bank transfer (Receiving()) only a program dump for a slot of the
// banks being received is taken: it is stored in its slot and the transfer
// (BankTransfer) moves on; anything else changes nothing.
void Take(const QByteArray& message);

}  // namespace ProgramDumps
