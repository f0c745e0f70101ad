#pragma once
// The preferences folder and its files: the state files read and written
// whole, and the positional settings files (one value a line, every line
// ending with two LF bytes).
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace App_Module {

// The preferences folder, ending in "/": on Linux the XDG configuration
// folder followed by "Tessarine/", on macOS the user's Preferences folder
// followed by "Tessarine/".
QString FOLDER_PREFERENCE();
// Points the preferences folder somewhere else (tests); empty restores it.
void SetFolderPreference(const QString& folder);
// Creates the preferences folder when it is missing; false when it can't be made.
bool CREATE_FOLDER();

// The whole content of a file of the preferences folder; empty when the file
// is missing, unreadable, too large or empty. *error then says why the file
// could not be read (empty for a missing or empty file).
QByteArray Load_PREFER(const QString& fileName, QString* error = nullptr);
// Writes data as the whole file of that name in the preferences folder,
// creating the folder when needed. The bytes go to a temporary file that
// replaces the old one only once written completely, so a failed save keeps
// the previous file. False when the folder or the file can't be written.
bool Save_PREFER(const QString& fileName, const QByteArray& data);

// Positional text files. A line ends only at a pair of LF bytes; a file with
// no complete line (missing, empty, single LFs) reads as 101 empty lines.
QList<QByteArray> READ_T_FILE(const QString& path);
// Each line followed by two LF bytes, written whole (temporary file, rename).
bool WRITE_T_FILE(const QList<QByteArray>& lines, const QString& path);

// The same for a file of the preferences folder, lines as UTF-8 text.
QStringList ReadSettingsLines(const QString& fileName);
bool WriteSettingsLines(const QString& fileName, const QStringList& lines);

// A number line: decimal text read as a real and truncated toward zero; an
// empty or unreadable text gives 0.
qint64 SettingsNumber(const QString& line);

// The port file "qordsiph12.ini": ten positional lines, the three port
// numbers, the three remembered display names (instrument input, keyboard
// input, output) and four switches ("on"/"off").
inline const QString MidiPortFile = QStringLiteral("qordsiph12.ini");
struct MidiPortSettings {
    qint64 inNumber = -1, outNumber = -1, kbdNumber = -1;
    QString inName, kbdName, outName;
    bool clockOn = false;   // line 7: "on" sets it, anything else leaves it
    bool realTime = true;   // line 8: "off" clears it, anything else sets it
    bool vsysex = false;    // line 9: "on"
    bool xp = false;        // line 10: "on"
};
// "R" reads the file into settings (a missing file reads as empty lines),
// "W" writes the same ten values; any other mode does nothing. Returns false
// only when a write failed.
bool ReadWrite_MIDI(const QString& mode, MidiPortSettings& settings);

}  // namespace App_Module
