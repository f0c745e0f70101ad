#pragma once
// The names this folder's code had before they were named for their roles, one
// line each: an alias for a namespace or a class (compiled and checked by
// app/OldNamesCheck.cpp), a comment for a file, a function, a member or a
// menu item's name.
#include "protocol/BankQueue.h"
#include "protocol/GlobalDumps.h"
#include "protocol/ProgramSends.h"
#include "protocol/SysexExchange.h"

namespace VOD_MIDI_Module = SysexExchange;       // dump requests, the tool requests and their watchdog, the dispatch of received messages
namespace VOD_Format = BankQueue;                // the queue of program dumps of whole banks
namespace ZZZZZ = ProgramSends;                  // the program senders: program and edit-buffer dumps, a slot written, the playlists sent (its file helpers are ProtocolFiles)
namespace PGlobals_Module_Lumbra = GlobalDumps;  // the received global-parameter dump

// Files, functions, members and item names, renamed without an alias:
// src/protocol/VOD_MIDI_Module.h -> src/protocol/SysexExchange.h
// WRITE_ADD_toCOPY -> WaitingForCopy -- a tool request's mark: the edit buffer asked for the library clipboard
// WRITE_ADD_toPHAN -> WaitingForPhantom -- ... for a phantom bank
// WRITE_ADD_toWRITE -> WaitingForWrite -- ... for the write-program action
// req_DUMP_toCOPY -> RequestForCopy
// req_DUMP_toPHAN -> RequestForPhantom
// req_DUMP_toWRITE -> RequestForWrite
// TimerED_Action -> WatchdogRanOut
// TimerED -> Watchdog -- the tool requests' watchdog (SysexExchange::Watchdog(), ProtocolService::Watchdog)
// src/protocol/VOD_Format.h -> src/protocol/BankQueue.h
// Q_BANK_Q -> Dumps -- BankQueue::Dumps()
// Format_Program_Set -> AppendProgram
// Format_Program_Bank -> AppendBank
// src/protocol/ZZZZZ_Dumps.h -> src/protocol/ProgramSends.h
// src/protocol/ZZZZZ_Files.h -> src/protocol/ProtocolFiles.h
// Program_Module::PopMenu -> PopupMenus::PopMenu
// ZZZZZ::Open_File -> ProtocolFiles::Open_File
// ZZZZZ::Save_Settings -> ProtocolFiles::Save_Settings
// ZZZZZ::MOKBox -> ProtocolFiles::MOKBox
// Format_QOR_PROGRAM_Edit -> BuildEditBufferDump
// Format_QOR_PROGRAM -> BuildProgramDump
// PUSHpr -> StoreProgram
// src/protocol/Sound_Dump.h -> src/protocol/ProgramDumps.h
// Program_Module::Sound_Dump -> ProgramDumps::Take -- a received program or edit-buffer dump stored
// src/protocol/ModuleNew_Path.h -> src/protocol/ParameterPath.h
// ModuleNew::ParameterPath -> ParameterPaths::ParameterPath
// ModuleNew::ClampForPosition -> ParameterPaths::ClampForPosition
// ModuleNew::NrpnOfPosition -> ParameterPaths::NrpnOfPosition
// src/protocol/PGlobals_Module_Lumbra.h -> src/protocol/GlobalDumps.h
// NewLibrary_Module::SelectBankProgram ... -> BankSelection::SelectBankProgram ...
