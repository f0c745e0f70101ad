#pragma once
// The current bank program and the bank-transfer switch.
#include <QtGlobal>

namespace Program_Module {

// The bank (0-7) and program (0-98) last selected, received by program
// change or bank select; shown on the display as FormatPrg(bank, program).
extern qint64 Cur_SBn;
extern qint64 Cur_SPr;

// True while a bank transfer's sequence runs: a received program dump goes
// to its bank slot instead of the edit buffer. The bank transfer of the
// protocol sets it at its start and clears it at its end or close.
extern bool Receive_ON;

void ResetForTests();

}  // namespace Program_Module
