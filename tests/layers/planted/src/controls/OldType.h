#pragma once
// A header that hands out the old program type (a comment naming ProgramFields
// is no finding; the parameters below are), once by the kit's old name for it.
#include "controls/OldNames.h"
#include "model/ProgramFields.h"
void Show(const ProgramFields& program);
void Keep(const OldProgram& program);
