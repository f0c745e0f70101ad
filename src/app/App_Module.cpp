/*
 * Finds the preferences folder and reads and writes the files in it, as raw bytes or as lists of
 * lines. The folder comes from FOLDER_PREFERENCE, which a folder set through SetFolderPreference
 * overrides, and writes end in WriteWholeFile.
 */
#include "App_Module.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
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

// QSaveFile writes to a temporary file and replaces the target at commit, so a failed write leaves
// the old file whole.
bool WriteWholeFile(const QString& path, const QByteArray& data, QString* error) {
    if (error) error->clear();
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size() || !f.commit()) {
        // Read before cancelWriting, which can put its own text in place of the reason.
        if (error) *error = f.errorString();
        f.cancelWriting();
        return false;
    }
    return true;
}

QString FOLDER_PREFERENCE() {
    if (!g_override.isEmpty()) return withSlash(g_override);
#ifdef Q_OS_MACOS
    const QString base = QDir::homePath() + QStringLiteral("/Library/Preferences");
#else
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
#endif
    return withSlash(base) + QStringLiteral("Tessarine/");
}

// An empty folder brings back the platform's own.
void SetFolderPreference(const QString& folder) { g_override = folder; }

bool CREATE_FOLDER() { return QDir().mkpath(FOLDER_PREFERENCE()); }

QByteArray Load_PREFER(const QString& fileName) {
    QFile f(FOLDER_PREFERENCE() + fileName);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

bool Save_PREFER(const QString& fileName, const QByteArray& data) {
    if (!CREATE_FOLDER()) return false;
    return WriteWholeFile(FOLDER_PREFERENCE() + fileName, data);
}

QList<QByteArray> READ_T_FILE(const QString& path) {
    QByteArray data;
    QFile f(path);
    if (f.open(QIODevice::ReadOnly)) data = f.readAll();
    QList<QByteArray> lines;
    QByteArray current;
    const qsizetype n = data.size();
    qsizetype j = 0;
    // A line ends at two newlines; a single one stays in its line. "a\n\nb\n\n" gives "a" and "b".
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
    // A missing or empty file gives 101 empty lines, never an empty list.
    if (lines.isEmpty()) return QList<QByteArray>(101);
    return lines;
}

// A line must not contain two newlines in a row or end in one, or it reads back differently.
bool WRITE_T_FILE(const QList<QByteArray>& lines, const QString& path) {
    QByteArray text;
    for (const QByteArray& l : lines) {
        text += l;
        text += "\n\n";
    }
    return WriteWholeFile(path, text);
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
    // Keeps the cast within qint64, whose limit is about 9.22e18. "12.7" gives 12, "-3.9" gives
    // -3, and "abc" gives 0.
    if (v >= 9.2e18 || v <= -9.2e18) return 0;
    return static_cast<qint64>(std::trunc(v));
}

}  // namespace App_Module
