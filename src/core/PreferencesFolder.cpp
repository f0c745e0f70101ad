#include "core/PreferencesFolder.h"

#include "core/CoreState.h"
#include "core/KeptFiles.h"
#include "core/WholeFiles.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>
#include <limits>

namespace PreferencesFolder {

namespace {

QString withSlash(QString p) {
    if (!p.endsWith('/')) p += '/';
    return p;
}

}  // namespace

QString Path() {
    const QString& set = Core::Current().Files.Preferences;
    if (!set.isEmpty()) return withSlash(set);
#ifdef Q_OS_MACOS
    const QString base = QDir::homePath() + QStringLiteral("/Library/Preferences");
#else
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
#endif
    return withSlash(base) + QStringLiteral("Tessarine/");
}

void SetFolderPreference(const QString& folder) { Core::Current().Files.Preferences = folder; }

bool Create() { return QDir().mkpath(Path()); }

QString PanelStateFolder() {
    QString prefs = Path();
    prefs.chop(1);  // the trailing "/"
    const QString parent = QFileInfo(prefs).path();
    if (parent.isEmpty() || parent == QLatin1String(".")) return {};
    return withSlash(parent) + QStringLiteral("Tessarina/");
}

StateRead ReadStateFileChecked(const QString& fileName) {
    StateRead r;
    KeptFiles::Reading read = KeptFiles::Run().Read(Path() + fileName);
    r.bytes = std::move(read.bytes);
    r.error = std::move(read.error);
    if (!r.error.isEmpty())
        r.status = StateFile::Unreadable;
    else if (!r.bytes.isEmpty())
        r.status = StateFile::Read;
    return r;
}

QByteArray ReadStateFile(const QString& fileName, QString* error) {
    StateRead r = ReadStateFileChecked(fileName);
    if (error) *error = r.error;
    return r.bytes;
}

bool WriteStateFile(const QString& fileName, const QByteArray& data, QString* error) {
    return KeptFiles::Run().WriteIn(Path(), fileName, data, error);
}

QStringList UnreadableStateFiles() {
    QStringList names;
    for (const KeptFiles::Held& held : KeptFiles::Run().HeldFiles()) names << held.name;
    return names;
}

void ForgetUnreadableStateFiles() { KeptFiles::Run().Forget(); }

namespace {
// The lines of a positional text: each ends at a pair of LF bytes; a rest
// without its pair is no line.
QList<QByteArray> linesOf(const QByteArray& data) {
    QList<QByteArray> lines;
    QByteArray current;
    const qsizetype n = data.size();
    qsizetype j = 0;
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
    return lines;
}

// A line of text: no control bytes but tab, CR and LF (a line of a hand-made
// file may hold single LFs).
bool isText(const QByteArray& line) {
    for (char c : line) {
        const auto b = static_cast<quint8>(c);
        if ((b < 0x20 && b != '\t' && b != '\r' && b != '\n') || b == 0x7F) return false;
    }
    return true;
}
}  // namespace

QList<QByteArray> ReadTextLines(const QString& path) {
    QList<QByteArray> lines = linesOf(WholeFiles::Read(path));
    if (lines.isEmpty()) return QList<QByteArray>(101);
    return lines;
}

bool WriteTextLines(const QList<QByteArray>& lines, const QString& path, QString* why) {
    QByteArray text;
    for (const QByteArray& l : lines) {
        text += l;
        text += "\n\n";
    }
    return KeptFiles::Run().Write(path, text, why);
}

QStringList ReadSettingsLines(const QString& fileName) {
    QStringList out;
    for (const QByteArray& l : ReadTextLines(Path() + fileName)) out << QString::fromUtf8(l);
    return out;
}

bool WriteSettingsLines(const QString& fileName, const QStringList& lines, QString* why) {
    if (!KeptFiles::Run().MayWrite(Path() + fileName, why)) return false;
    if (!Create()) {
        if (why) *why = QStringLiteral("The preferences folder can't be created.");
        return false;
    }
    QList<QByteArray> bytes;
    for (const QString& l : lines) bytes << l.toUtf8();
    return WriteTextLines(bytes, Path() + fileName, why);
}

std::optional<QList<QByteArray>> ReadSettingsFile(const QString& fileName, int linesWritten,
                                                  const std::function<bool(const QList<QByteArray>&)>& keepsAll) {
    const QString path = Path() + fileName;
    const KeptFiles::Reading read = KeptFiles::Run().Read(path);
    if (!read.error.isEmpty()) {
        KeptFiles::Run().Unreadable(path, read.error, QStringLiteral("Its settings start from their defaults."));
        return std::nullopt;
    }
    QList<QByteArray> lines = linesOf(read.bytes);
    // Fewer lines than the editor writes, or a line without its end: the
    // file was cut short. What it held is kept before the next write, and so
    // is a file with lines the next write would not give back.
    const bool cutShort = !read.bytes.isEmpty() && (!read.bytes.endsWith("\n\n") || lines.size() < linesWritten);
    const bool notKept = !cutShort && !lines.isEmpty() && keepsAll && !keepsAll(lines);
    if (cutShort || notKept) {
        // Such a file is no longer all the editor's: it is read up to its
        // first line of bytes that are not text (control bytes but tab, CR
        // and LF), which hold no setting. A number line without a number
        // would read as 0 and be written back at the quit, into this file
        // or into another that keeps the same values.
        const auto firstNotText = std::find_if_not(lines.cbegin(), lines.cend(), isText);
        const bool notText = firstNotText != lines.cend();
        lines.erase(firstNotText, lines.cend());
        if (notText)
            KeptFiles::Run().NotWhole(path, read.bytes, QStringLiteral("It holds bytes that are not text."),
                                      QStringLiteral("Nothing from the first of them on was read."));
        else if (cutShort)
            KeptFiles::Run().NotWhole(path, read.bytes, QStringLiteral("It is cut short."),
                                      QStringLiteral("The settings it still holds were read."));
        else
            KeptFiles::Run().NotWhole(path, read.bytes, QStringLiteral("It holds lines the editor does not keep."),
                                      QStringLiteral("The settings it holds were read."));
    }
    if (lines.isEmpty()) return std::nullopt;
    return lines;
}

std::optional<qint64> ParseNumber(const QString& line) {
    const QString text = line.trimmed();
    if (text.isEmpty()) return std::nullopt;
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    // 2^63 is the first double past the range; everything from it on saturates.
    constexpr double top = 9223372036854775808.0;
    if (v >= top) return std::numeric_limits<qint64>::max();
    if (v <= -top) return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(std::trunc(v));
}

qint64 SettingsNumber(const QString& line) { return ParseNumber(line).value_or(0); }

namespace {
constexpr int PortFileLines = 10;
constexpr int PortFileRequired = 9;
constexpr int MainSettingsRequired = 9;
QString onOff(bool on) { return on ? QStringLiteral("on") : QStringLiteral("off"); }

// A number line that is there: its number, 0 for a line without one.
template <typename Lines>
std::optional<qint64> numberOn(const Lines& lines, int index) {
    if (index >= lines.size()) return std::nullopt;
    return SettingsNumber(QString::fromUtf8(lines[index]));
}
// Replaces target by the number on line `index` when the line is there and
// its number (0 for a line without one) lies from lo to hi.
template <typename Lines>
void takeNumber(const Lines& lines, int index, qint64 lo, qint64 hi, qint64& target) {
    const std::optional<qint64> n = numberOn(lines, index);
    if (n && *n >= lo && *n <= hi) target = *n;
}
// A port number: -1 (none) or an index of the device lists, 0 for a line
// without a number; a number outside them is no port.
constexpr qint64 NoPort = -1, LastPort = 65535;
template <typename Lines>
void takePort(const Lines& lines, int index, qint64& target) {
    const std::optional<qint64> n = numberOn(lines, index);
    if (n) target = *n < NoPort || *n > LastPort ? NoPort : *n;
}

// The lines of the settings file and what each holds.
constexpr int CarriedLines = 2;
constexpr int InLine = 2, OutLine = 3, KbdLine = 4, ChannelLine = 29, VolumeLine = 32;
bool isNumberLine(int i) {
    return i == InLine || i == OutLine || i == KbdLine || i == ChannelLine || i == VolumeLine;
}

// A carried line worth carrying: a short text, nothing binary.
bool carriable(const QByteArray& line) {
    return line.size() <= LongestCarriedLine && QString::fromUtf8(line).toUtf8() == line && isText(line);
}

// Whether the write gives back everything the lines hold: carried lines it
// can carry, and no text on a line it writes empty (the number lines are
// read as numbers).
bool settingsKeepAll(const QList<QByteArray>& l) {
    for (int i = 0; i < l.size(); ++i) {
        if (i < CarriedLines) {
            if (!carriable(l[i])) return false;
        } else if (!isNumberLine(i) && !l[i].isEmpty()) {
            return false;
        }
    }
    return true;
}
}  // namespace

bool ReadWrite_Ini(const QString& mode, MainSettings& s, QString* why) {
    const QString path = Path() + MainSettingsFile;
    if (mode == QLatin1String("R")) {
        const std::optional<QList<QByteArray>> l = ReadSettingsFile(MainSettingsFile, MainSettingsLines, settingsKeepAll);
        if (!l) return true;
        // Lines 0 and 1 of any file read are written back, as long as they
        // are texts worth carrying (a file with others was kept aside).
        s.ssA = QList<QByteArray>(CarriedLines);
        for (int i = 0; i < CarriedLines && i < l->size(); ++i)
            if (carriable((*l)[i])) s.ssA[i] = (*l)[i];
        if (l->size() < MainSettingsRequired) return true;
        takePort(*l, InLine, s.inNumber);
        takePort(*l, OutLine, s.outNumber);
        takePort(*l, KbdLine, s.kbdNumber);
        takeNumber(*l, ChannelLine, 0, 15, s.midiChannel);
        // The velocity of played notes keeps its value over a line without
        // a number: 0 would make every note silent.
        if (VolumeLine < l->size() && ParseNumber(QString::fromUtf8((*l)[VolumeLine])))
            takeNumber(*l, VolumeLine, 0, 127, s.midiVolume);
        return true;
    }
    if (mode == QLatin1String("W")) {
        QList<QByteArray> l(MainSettingsLines);
        for (int i = 0; i < CarriedLines && i < s.ssA.size(); ++i)
            if (carriable(s.ssA[i])) l[i] = s.ssA[i];
        l[InLine] = QByteArray::number(s.inNumber);
        l[OutLine] = QByteArray::number(s.outNumber);
        l[KbdLine] = QByteArray::number(s.kbdNumber);
        l[ChannelLine] = QByteArray::number(s.midiChannel);
        l[VolumeLine] = QByteArray::number(s.midiVolume);
        if (!KeptFiles::Run().MayWrite(path, why)) return false;
        if (!Create()) {
            if (why) *why = QStringLiteral("The preferences folder can't be created.");
            return false;
        }
        return WriteTextLines(l, path, why);
    }
    return true;
}

bool ReadWrite_MIDI(const QString& mode, MidiPortSettings& s, QString* why) {
    if (mode == QLatin1String("R")) {
        const std::optional<QList<QByteArray>> file = ReadSettingsFile(MidiPortFile, PortFileRequired);
        if (!file || file->size() < PortFileRequired) return true;
        QStringList l;
        for (const QByteArray& line : *file) l << QString::fromUtf8(line);
        takePort(*file, 0, s.inNumber);
        takePort(*file, 1, s.outNumber);
        takePort(*file, 2, s.kbdNumber);
        s.inName = l[3];
        s.kbdName = l[4];
        s.outName = l[5];
        if (l[6] == QLatin1String("on")) s.clockOn = true;
        s.realTime = l[7] != QLatin1String("off");
        s.vsysex = l[8] == QLatin1String("on");
        if (l.size() >= PortFileLines) s.xp = l[9] == QLatin1String("on");
        return true;
    }
    if (mode == QLatin1String("W")) {
        const QStringList l{QString::number(s.inNumber), QString::number(s.outNumber),
                            QString::number(s.kbdNumber), s.inName, s.kbdName, s.outName,
                            onOff(s.clockOn), onOff(s.realTime), onOff(s.vsysex), onOff(s.xp)};
        return WriteSettingsLines(MidiPortFile, l, why);
    }
    return true;
}

}  // namespace PreferencesFolder
