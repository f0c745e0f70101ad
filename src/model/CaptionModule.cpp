#include "model/CaptionModule.h"

namespace CaptionModule {

namespace {
constexpr const char* kNames[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
}  // namespace

QString KeyListCol(qint64 note) {
    if (note < 0)
        return QString();
    return KeyListColNote(note) + KeyListColNum(note);
}

QString KeyListColNote(qint64 note) { return note < 0 ? QString() : QString::fromLatin1(kNames[note % 12]); }

QString KeyListColNum(qint64 note) { return note < 0 ? QString() : QString::number(note / 12); }

}  // namespace CaptionModule
