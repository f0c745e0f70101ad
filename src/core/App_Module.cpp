/*
 * Works out where the preferences folder lies and reads and writes its files, whole or as
 * positional lines. The bytes pass through WholeFiles; the settings functions convert them to and
 * from UTF-8 text, and the port settings sit on top, each value known only by its position. The
 * folder override is shared by the whole process, so it must be set before the first read or write
 * it should affect.
 */
#include "core/App_Module.h"

#include "core/WholeFiles.h"

#include <QDir>
#include <QStandardPaths>
#include <cmath>

namespace App_Module {

namespace {
QString g_override;

QString withSlash(QString p) {
    if (!p.endsWith('/')) p += '/';
    return p;
}

}  // namespace

QString FOLDER_PREFERENCE() {
    if (!g_override.isEmpty()) return withSlash(g_override);
#ifdef Q_OS_MACOS
    const QString base = QDir::homePath() + QStringLiteral("/Library/Preferences");
#else
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
#endif
    return withSlash(base) + QStringLiteral("Tessarine/");
}

void SetFolderPreference(const QString& folder) { g_override = folder; }

bool CREATE_FOLDER() { return QDir().mkpath(FOLDER_PREFERENCE()); }

QByteArray Load_PREFER(const QString& fileName, QString* error) {
    return WholeFiles::Read(FOLDER_PREFERENCE() + fileName, error);
}

bool Save_PREFER(const QString& fileName, const QByteArray& data) {
    if (!CREATE_FOLDER()) return false;
    return WholeFiles::Write(FOLDER_PREFERENCE() + fileName, data);
}

QList<QByteArray> READ_T_FILE(const QString& path) {
    const QByteArray data = WholeFiles::Read(path);
    QList<QByteArray> lines;
    QByteArray current;
    const qsizetype n = data.size();
    qsizetype j = 0;
    // A line is added only at its closing pair, so text after the last pair is dropped: "a\n\nb"
    // gives just "a". A single LF stays inside its line. With fewer than two bytes n - 2 is
    // negative or zero; n is signed, so an empty file skips the loop.
    while (j <= n - 2) {
        if (data[j] == '\n' && data[j + 1] == '\n') {
            lines.append(current);
            current.clear();
            j += 2;
        } else {
            current.append(data[j]);
            ++j;
        }
    }
    if (lines.isEmpty()) return QList<QByteArray>(101);
    return lines;
}

bool WRITE_T_FILE(const QList<QByteArray>& lines, const QString& path) {
    QByteArray text;
    for (const QByteArray& l : lines) {
        // A line must not contain two LFs in a row or end in one, or the lines after it shift when
        // read back.
        text += l;
        text += "\n\n";
    }
    return WholeFiles::Write(path, text);
}

QStringList ReadSettingsLines(const QString& fileName) {
    QStringList out;
    for (const QByteArray& l : READ_T_FILE(FOLDER_PREFERENCE() + fileName)) out << QString::fromUtf8(l);
    return out;
}

bool WriteSettingsLines(const QString& fileName, const QStringList& lines) {
    if (!CREATE_FOLDER()) return false;
    QList<QByteArray> bytes;
    for (const QString& l : lines) bytes << l.toUtf8();
    return WRITE_T_FILE(bytes, FOLDER_PREFERENCE() + fileName);
}

qint64 SettingsNumber(const QString& line) {
    bool ok = false;
    const double v = line.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v)) return 0;
    // Casting a double beyond the range of qint64 (about 9.22e18) is undefined, so such values
    // become 0 first.
    if (v >= 9.2e18 || v <= -9.2e18) return 0;
    return static_cast<qint64>(std::trunc(v));
}

namespace {
constexpr int PortFileLines = 10;
QString onOff(bool on) { return on ? QStringLiteral("on") : QStringLiteral("off"); }
// A port number as read: anything outside -1 .. 65535 is no port.
qint64 portNumber(const QString& line) {
    const qint64 n = SettingsNumber(line);
    return n < -1 || n > 65535 ? -1 : n;
}
}  // namespace

bool ReadWrite_MIDI(const QString& mode, MidiPortSettings& s) {
    if (mode == QLatin1String("R")) {
        QStringList l = ReadSettingsLines(MidiPortFile);
        while (l.size() < PortFileLines) l.append(QString());
        // An empty line counts as 0, which is in range, so a missing file gives port number 0 and
        // not the default -1; "70000" gives -1.
        s.inNumber = portNumber(l[0]);
        s.outNumber = portNumber(l[1]);
        s.kbdNumber = portNumber(l[2]);
        s.inName = l[3];
        s.kbdName = l[4];
        s.outName = l[5];
        if (l[6] == QLatin1String("on")) s.clockOn = true;
        s.realTime = l[7] != QLatin1String("off");
        s.vsysex = l[8] == QLatin1String("on");
        s.xp = l[9] == QLatin1String("on");
        return true;
    }
    if (mode == QLatin1String("W")) {
        // The order here must match the indexes read above.
        const QStringList l{QString::number(s.inNumber), QString::number(s.outNumber),
                            QString::number(s.kbdNumber), s.inName, s.kbdName, s.outName,
                            onOff(s.clockOn), onOff(s.realTime), onOff(s.vsysex), onOff(s.xp)};
        return WriteSettingsLines(MidiPortFile, l);
    }
    return true;
}

}  // namespace App_Module
