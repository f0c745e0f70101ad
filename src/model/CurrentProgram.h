#pragma once
// The current bank program and the bank-transfer switch of the running
// editor (facades over Model::State::Current()).
#include <QtGlobal>

namespace CurrentProgram {

// The bank (0-7) and program (0-98) last selected, received by program
// change or bank select; shown on the display as FormatPrg(bank, program).
qint64& Bank();
qint64& Program();

// True while a bank transfer's sequence runs: a received program dump goes
// to its bank slot instead of the edit buffer. The bank transfer of the
// protocol sets it at its start and clears it at its end or close.
bool& Receiving();

}  // namespace CurrentProgram
