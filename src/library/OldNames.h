#pragma once
// The names the library's classes had before they were named for their roles.
#include "library/AddToLibrarianWindow.h"
#include "library/BankGrid.h"
#include "library/BankManagerWindow.h"
#include "library/DragBroker.h"
#include "library/LibraryGrid.h"
#include "library/ProgramLibrary.h"
#include "library/SearchWindow.h"

using ListBox_Prog_Class = BankGrid;        // the bank manager's bank grid
using ListBox_ProgLib_Class = LibraryGrid;  // the library grid
using P_BANK = BankManagerWindow;           // the "Program Bank Manager" window
using AddToWin = AddToLibrarianWindow;      // the "Add To Librarian:" window
using ProgSearch = SearchWindow;            // the "Search" window
using VIMSearchCombo = SearchCombo;         // the search window's field of names
using Library_Class = ProgramLibrary;       // the library of 31 categories and its clipboard
using drag_Class_Prg = DragBroker;          // the one broker of program drags between the lists

// Files, functions, members and item names, renamed without an alias:
// m_atl -> m_program
