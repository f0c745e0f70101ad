#pragma once
// The names the library's lists had before they were named for their roles.
class BankGrid;
class LibraryGrid;

using ListBox_Prog_Class = BankGrid;        // the bank manager's bank grid
using ListBox_ProgLib_Class = LibraryGrid;  // the library grid
