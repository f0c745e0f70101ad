#pragma once
// The names this folder's code had before they were named for their roles, one
// line each: an alias for a namespace or a class (compiled and checked by
// app/OldNamesCheck.cpp), a comment for a file, a function, a member or a
// menu item's name.
#include "app/QuitSequence.h"

namespace Migration_Module = QuitSteps;  // the way out: QuitSequence, its saves and their failures

// Files, functions, members and item names, renamed without an alias:
// src/app/Migration_Module.h -> src/app/QuitSequence.h
// App::Event_Open -> App::Start -- the start of the editor
