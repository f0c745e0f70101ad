/*
 * Cleans port names one character for one, so only trimming shortens them.
 */
#include "midi/MidiLayer.h"

QString CleanPortName(const QString& raw) {
    QString s = raw;
    for (QChar& c : s)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.category() == QChar::Other_Control) c = u' ';
    return s.trimmed();
}
