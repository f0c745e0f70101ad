#pragma once
// Note names of the keyboard.
#include <QString>
#include <QtGlobal>

namespace CaptionModule {
// The name of a note number: "C", "C#" ... "B" for the number modulo 12,
// followed by the octave (the number divided by 12): 0 -> "C0", 60 -> "C5",
// 61 -> "C#5". A negative number has no name (empty text).
QString KeyListCol(qint64 note);
}  // namespace CaptionModule
