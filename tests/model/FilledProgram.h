#pragma once
// A program whose bytes all hold one value.
#include "model/ProgramImage.h"
#include "model/QOR_PROGRAM.h"

inline QOR_PROGRAM programOf(char fill = 0) {
    QOR_PROGRAM p;
    p.SetData(QByteArray(QOR_PROGRAM::Size, fill));
    return p;
}

inline ProgramImage imageOf(char fill = 0) { return *ProgramImage::From(QByteArray(ProgramImage::Size, fill)); }
