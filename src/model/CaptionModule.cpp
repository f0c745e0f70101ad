#include "model/CaptionModule.h"

namespace CaptionModule {

QString KeyListCol(qint64 note) {
    static const char* const names[12] = {"C",  "C#", "D",  "D#", "E",  "F",
                                          "F#", "G",  "G#", "A",  "A#", "B"};
    if (note < 0)
        return QString();
    return QString::fromLatin1(names[note % 12]) + QString::number(note / 12);
}

}  // namespace CaptionModule
