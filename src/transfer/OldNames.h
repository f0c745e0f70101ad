#pragma once
// The names the transfer windows and the staged bank had before they were
// named for their roles.
#include "transfer/BankLoaderWindow.h"
#include "transfer/BankStaging.h"
#include "transfer/RenameWindow.h"
#include "transfer/SysexSaverWindow.h"
#include "transfer/WriteProgramWindow.h"

using PstLoader = BankLoaderWindow;   // the "Bank Loader" window
using PstSaver = SysexSaverWindow;    // the "Save As SysEx File" window
using renwin = RenameWindow;          // the "Rename " window
using writesnd = WriteProgramWindow;  // the "Write Program" window
namespace Transfer {
using BankClass = StagedBank;         // a bank of 99 programs staged on the computer
}  // namespace Transfer

// Files, functions, members and item names, renamed without an alias:
// TM -> IntervalSlider -- the send windows' interval slider
