#pragma once
// Making a bank program the current program, the view mode of every program
// list, and the redraw of the lists after a bank of the store changed. The
// windows follow through the signals of ProtocolService (programSelected,
// viewModeChanged, bankChanged).
#include <QtGlobal>

namespace BankSelection {

// The program at (bank, program) becomes the current program: Bank() and
// Program(), the edit buffer takes a copy of the store's program and is shown,
// the bank lists select its row (programSelected). With send the instrument
// then gets, in this order, bank select (controller 32 = bank), the program
// change and the program request F0 01 2A 05 bank program F7.
// Program -1, a bank outside 0-7 or a program outside 0-98 changes and sends
// nothing (false).
bool SelectBankProgram(qint64 bank, qint64 program, bool send);

// RowsHeight() from the mode (0 expanded 48, 1 names only 20, any other 32),
// then every open program list switches (viewModeChanged).
void Change_List_View_Mode(qint64 mode);

// The lists of a bank (0-7) redraw (bankChanged); other banks do nothing.
void UpdateProgramBanks(qint64 bank);

}  // namespace BankSelection

namespace ProgramSends {
// The four playlists in one playlist dump (325 bytes) to the instrument:
// true when the MIDI layer took it; the lists count as sent once it has left.
bool Send_PlayLists();
}  // namespace ProgramSends
