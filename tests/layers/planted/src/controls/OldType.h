#pragma once
// A header that hands out the old program type (a comment naming QOR_PROGRAM
// is no finding; the parameter below is).
#include "model/QOR_PROGRAM.h"
void Show(const QOR_PROGRAM& program);
