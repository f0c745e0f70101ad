#pragma once
// The names the model's classes had before they were named for their roles.
#include "model/Clipboards.h"
#include "model/CurrentProgram.h"
#include "model/GlobalParams.h"
#include "model/ModelAccess.h"
#include "model/ModelSenders.h"
#include "model/ParameterControl.h"
#include "model/PlayList.h"
#include "model/ProgramFields.h"

using QorVirCont = ParameterControl;                // a parameter descriptor: the data half of a parameter control
using PlayListClass = Playlist;                     // one of the four playlists of bank programs
namespace Declaration_Module = ModelAccess;         // the running model reached by name: store slots, the edit buffer, the layer clipboard, messages, small texts (its pop-up menus are Popup)
using QOR_PROGRAM = ProgramFields;                  // a view of a program by its fields' old names
namespace Program_Module = CurrentProgram;          // the current bank program and the bank-transfer switch
namespace ModuleNew = ModelSenders;                 // the program senders' seam the root fills (ProgramSenders) and the calls through it
namespace Global_Module_06 = GlobalTable;           // the table of the instrument's 23 globals
namespace PGlobals_Module = GlobalValues;           // the store of the globals' values (MAIN_PAR)
namespace Extra_FunctionsModule = GroupClipboards;  // the clipboard of a parameter group (its wave painters are WavePainters::get_SINE ...)

// Files, functions, members and item names, renamed without an alias:
// src/model/Declaration_Module.h -> src/model/ModelAccess.h
// src/model/Declaration_Module_CatMenu.cpp -> src/model/CategoryMenu.cpp
// Declaration_Module::MenuItem -> Popup::MenuItem
// Declaration_Module::PopupPlace -> Popup::PopupPlace
// Declaration_Module::PopupMenu -> Popup::PopupMenu
// Declaration_Module::Popups -> Popup::Popups
// Declaration_Module::PopUp -> Popup::PopUp
// Declaration_Module::PopCatMenu -> Popup::PopCatMenu
// Declaration_Module::CategoryMenu -> Popup::CategoryMenu
// Declaration_Module::ChooseCategory -> Popup::ChooseCategory
// Declaration_Module::ApplyCategory -> Popup::ApplyCategory
// EVL_EDIT -> EditedProgram -- ModelAccess::EditedProgram(): the edit buffer's program
// COPY_Layer -> LayerClip
// DataFactory_File_Name -> FactoryDataFileName
// Data_File_Name -> UserDataFileName
// AssertString -> FixedWidth
// AssertSize -> ClampTo
// CenterWithSize -> CentredFrame
// GetCredits -> Credits
// src/model/QOR_PROGRAM.h -> src/model/ProgramFields.h
// src/model/Program_Module.h -> src/model/CurrentProgram.h
// Cur_SBn -> Bank -- CurrentProgram::Bank()
// Cur_SPr -> Program -- CurrentProgram::Program()
// Receive_ON -> Receiving -- CurrentProgram::Receiving()
// src/model/ModuleNew.h -> src/model/ModelSenders.h
// NewLibrary_Module::Bank_Name_Long ... -> BankNames::Bank_Name_Long ...
// NewLibrary_Module::Default_Category ... -> CategoryNames::Default_Category ...
