#pragma once
// A header that hands out the old program type (a comment naming ProgramFields
// is no finding; the parameters below are), by the kit's old names for it too.
#include "controls/OldNames.h"
#include "model/ProgramFields.h"
void Show(const ProgramFields& program);
void Keep(const OldProgram& program);
void Hold(const LaterProgram<>& program);
void Wrap(const WrappedProgram& program);
void Box(BoxedProgram& program);
