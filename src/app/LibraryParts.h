#pragma once
// What the root hands the library's windows: the bank manager's and the
// library grid's objects of the run (the library's, the model's, the
// protocol's installed boxes and senders) and what the bank manager starts
// beyond its feature (transfers, the bank files, the selection of a program,
// the view mode, the commands, the top offspring). Tests build their windows
// with these too, replacing what they record.
#include "library/LibraryGrid.h"
#include "library/BankManagerWindow.h"
#include "library/SearchWindow.h"

class R12Services;

namespace App {

BankManagerWindow::Parts BankManagerParts(R12Services& services);
BankManagerWindow::Links BankManagerLinks(R12Services& services);
// Of those, the ones over the run's anchors: the selection of a program, the
// bank files and the view mode.
void SelectionAndFiles(BankManagerWindow::Links& links);
LibraryGrid::Parts LibraryGridParts(R12Services& services);
// The program chosen in a list becomes the current program and is selected
// on the instrument.
SelectProgram SelectAndSend();

}  // namespace App
