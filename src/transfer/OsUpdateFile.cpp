/*
 * Scans a loaded file once for complete sysex messages and turns the resulting counts and flags
 * into the text that asks before sending.
 */
#include "transfer/OsUpdateFile.h"

#include <QLocale>

#include "core/R12Sysex.h"

namespace Transfer {

OsFile OsFile::Check(const QByteArray& data) {
    OsFile f;
    f.bytes = data.size();
    bool whole = true, ours = true;
    qsizetype i = 0;
    while (i < data.size()) {
        if (quint8(data[i]) != R12Sysex::Start) {
            whole = false;  // a byte between messages
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        while (end < data.size() && quint8(data[end]) < 0x80) ++end;
        if (end >= data.size() || quint8(data[end]) != R12Sysex::End) {
            whole = false;  // unterminated, or a status byte inside
            // The scan resumes at the byte that stopped it, so an F0 there still opens a message:
            // F0 01 2A F0 01 2A 05 F7 counts one message and is not whole.
            i = end;
            continue;
        }
        ++f.messages;
        if (!data.mid(i, R12Sysex::HeaderSize).startsWith(QByteArrayView(R12Sysex::HeaderBytes, R12Sysex::HeaderSize)))
            ours = false;
        i = end + 1;
    }
    // Without the count an empty file, for which the loop never runs, would pass as whole and
    // ours.
    f.whole = whole && f.messages > 0;
    f.ours = ours && f.messages > 0;
    return f;
}

QString OsFile::Question(const QString& fileName) const {
    const QLocale c(QLocale::English);
    QString q = QStringLiteral("Send \"%1\" (%2 bytes, %3 messages)?")
                    .arg(fileName, c.toString(qlonglong(bytes)), c.toString(messages));
    if (!whole || !ours) q += QLatin1Char('\n') + Warning;
    return q;
}

}  // namespace Transfer
