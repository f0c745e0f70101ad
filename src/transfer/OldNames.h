#pragma once
// The names the transfer windows and the staged bank had before they were
// named for their roles.
class BankLoaderWindow;
class SysexSaverWindow;
class RenameWindow;
class WriteProgramWindow;
namespace Transfer {
class StagedBank;
}

using PstLoader = BankLoaderWindow;   // the "Bank Loader" window
using PstSaver = SysexSaverWindow;    // the "Save As SysEx File" window
using renwin = RenameWindow;          // the "Rename " window
using writesnd = WriteProgramWindow;  // the "Write Program" window
namespace Transfer {
using BankClass = StagedBank;         // a bank of 99 programs staged on the computer
}  // namespace Transfer
