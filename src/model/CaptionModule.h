#pragma once
// Note names of the keyboard.
#include <QString>
#include <QtGlobal>

namespace CaptionModule {
// The name of a note number: "C", "C#" ... "B" for the remainder of the
// number divided by 12, followed by the octave (the number divided by 12,
// truncated toward zero): 0 -> "C0", 60 -> "C5", 61 -> "C#5", -12 -> "C-1".
// A negative number that is not a multiple of 12 has no name (empty text).
QString KeyListCol(qint64 note);
// The name alone ("C#" for 37); empty where KeyListCol is.
QString KeyListColNote(qint64 note);
// The octave alone ("3" for 37, "0" for -1).
QString KeyListColNum(qint64 note);
}  // namespace CaptionModule
