/*
 * Splits a note number into a position within the octave and an octave number, and joins the two
 * parts into one caption.
 */
#include "model/CaptionModule.h"

namespace CaptionModule {

QString KeyListColNote(qint64 note) {
    static const char* const names[12] = {"C",  "C#", "D",  "D#", "E",  "F",
                                          "F#", "G",  "G#", "A",  "A#", "B"};
    // C++ division truncates toward zero, so 37 leaves 1 ("C#") but -1 leaves -1, which must not
    // index the table.
    const qint64 rest = note - 12 * (note / 12);
    if (rest < 0) return QString();
    return QString::fromLatin1(names[rest]);
}

QString KeyListColNum(qint64 note) { return QString::number(note / 12); }

QString KeyListCol(qint64 note) {
    const QString name = KeyListColNote(note);
    if (name.isEmpty()) return QString();
    return name + KeyListColNum(note);
}

}  // namespace CaptionModule
