#pragma once
// The names this folder's code had before they were named for their roles, one
// line each: an alias for a namespace or a class (compiled and checked by
// app/OldNamesCheck.cpp), a comment for a file, a function, a member or a
// menu item's name.
#include "files/DialogFiles.h"
#include "files/KeptDataFiles.h"
#include "files/ProgramFiles.h"

namespace VOD_FileL_Module = KeptDataFiles;  // the user and factory data files kept between runs and the loaders of program, sysex, all-data and snapshot files
namespace File_Manager = ProgramFiles;       // the editor's own program, bank, all-data and snapshot files
namespace Files_Module = DialogFiles;        // files loaded and saved by kind through the open and save dialogs

// Files, functions, members and item names, renamed without an alias:
// src/files/VOD_FileL_Module.h -> src/files/KeptDataFiles.h
// GET_DATA_FROM_FILE -> SectionBetween
// PreLoad_Falstory -> LoadFactoryData
// PreLoad_App -> LoadUserData
// PreSave_Factory -> SaveFactoryData
// PreSave_App -> SaveUserData
// FormatTulvo -> UserBanksSection
// FormatFactory -> FactoryBanksSection
// OSUPDATER -> OpenOsUpdate
// src/files/File_Manager.h -> src/files/ProgramFiles.h
// src/files/Files_Module.h -> src/files/DialogFiles.h
