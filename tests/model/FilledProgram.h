#pragma once
// A program whose bytes all hold one value.
#include "model/ProgramImage.h"
#include "model/ProgramFields.h"

inline ProgramImage imageOf(char fill = 0) { return *ProgramImage::From(QByteArray(ProgramImage::Size, fill)); }
