#pragma once
// Note names of the keyboard.
#include <QString>
#include <QtGlobal>

namespace CaptionModule {
// The name of a note number: "C", "C#" ... "B" for the number modulo 12,
// followed by the octave (the number divided by 12): 0 -> "C0", 60 -> "C5",
// 61 -> "C#5". A negative number has no name (empty text).
QString KeyListCol(qint64 note);
// The two halves of that name, for notes 0-255: the pitch name alone ("C#"
// for 61, 190 and 253 alike) and the octave number alone ("5" for 61). A
// negative number gives the empty text.
QString KeyListColNote(qint64 note);
QString KeyListColNum(qint64 note);
}  // namespace CaptionModule
