#pragma once
// The names this folder's code had before they were named for their roles, one
// line each: an alias for a namespace or a class (compiled and checked by
// app/OldNamesCheck.cpp), a comment for a file, a function, a member or a
// menu item's name.
#include "core/Backdrops.h"
#include "core/Declarations.h"
#include "core/Preferences.h"
#include "core/PreferencesFolder.h"
#include "core/SevenInEight.h"

namespace App_Module = PreferencesFolder;  // the preferences folder, its state files and the main settings file
namespace Pref_Module = Preferences;       // the preferences file "zu12rf.ini" (Pref_Control, PrefColor)
namespace Miscellinous = Backdrops;        // the windows' tiled and plain backgrounds and pictures drawn at a place
namespace VOD_Zip = SevenInEight;          // the 7-in-8 packing of a program image
namespace Declarations {
using GonotHold = LoadingHold;             // holds Declarations::LoadingNow true
}  // namespace Declarations

// Files, functions, members and item names, renamed without an alias:
// src/core/App_Module.h -> src/core/PreferencesFolder.h
// FOLDER_PREFERENCE -> Path -- PreferencesFolder::Path()
// CREATE_FOLDER -> Create -- PreferencesFolder::Create()
// Load_PREFER_Checked -> ReadStateFileChecked
// Load_PREFER -> ReadStateFile
// Save_PREFER -> WriteStateFile
// READ_T_FILE -> ReadTextLines
// WRITE_T_FILE -> WriteTextLines
// src/core/Pref_Module.h -> src/core/Preferences.h
// src/core/Miscellinous.h -> src/core/Backdrops.h
// src/core/VOD_Zip.h -> src/core/SevenInEight.h
// GONOT -> LoadingNow -- Declarations::LoadingNow: the editor itself loads, send nothing
// Gonot -> LoadFlag -- Core::State::LoadFlag, the loading flag of the run
