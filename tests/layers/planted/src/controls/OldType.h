#pragma once
// A header that hands out the old program type (a comment naming ProgramFields
// is no finding; the parameter below is).
#include "model/ProgramFields.h"
void Show(const ProgramFields& program);
