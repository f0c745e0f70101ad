#pragma once
// An operating-system file for the instrument, as loaded: what it holds and
// the question asked before it goes out unchanged.
#include <QByteArray>
#include <QString>

namespace Transfer {

struct OsFile {
    qsizetype bytes = 0;
    int messages = 0;    // F0 ... F7 messages in it
    bool whole = false;  // nothing but whole messages, back to back, data bytes below 80 hex
    bool ours = false;   // every message starts F0 01 2A

    static OsFile Check(const QByteArray& data);
    // Send "os.syx" (245,760 bytes, 240 messages)? and, for a file that is
    // not whole or not all the instrument's, a warning line.
    QString Question(const QString& fileName) const;
    static constexpr QLatin1StringView Warning{"Warning: not Rodazed 12 messages."};
};

}  // namespace Transfer
