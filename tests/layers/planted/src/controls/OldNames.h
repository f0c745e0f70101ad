#pragma once
// Old names of the kit: allowed to name the old program type.
#include "model/ProgramFields.h"
using OldProgram = ProgramFields;
template <class = void>
using LaterProgram = ProgramFields;
