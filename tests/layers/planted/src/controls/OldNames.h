#pragma once
// Old names of the kit: allowed to name the old program type.
#include "model/QOR_PROGRAM.h"
using OldProgram = QOR_PROGRAM;
