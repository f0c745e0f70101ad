#pragma once
// The preferences folder and its files: the state files read and written
// whole, and the positional settings files (one value a line, every line
// ending with two LF bytes).
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace PreferencesFolder {

// The preferences folder, ending in "/": on Linux the XDG configuration
// folder followed by "Tessarine/", on macOS the user's Preferences folder
// followed by "Tessarine/".
QString Path();
// Points the preferences folder somewhere else (tests); empty restores it.
void SetFolderPreference(const QString& folder);
// Creates the preferences folder when it is missing; false when it can't be made.
bool Create();

// The folder of the panels' state files: the preferences folder's parent
// followed by "Tessarina/", beside "Tessarine/" (on Linux ~/.config/Tessarina/).
QString PanelStateFolder();

// How a state file was found when it was read.
enum class StateFile {
    Missing,     // no file there, or an empty one: the owner starts from its defaults
    Read,        // read whole
    Unreadable,  // a file is there but could not be read (rights, size, I/O)
};
struct StateRead {
    StateFile status = StateFile::Missing;
    QByteArray bytes;
    QString error;  // why it could not be read
};
// Reads a whole file of the preferences folder. A file that is there but
// can't be read is held for the rest of the run (core/KeptFiles):
// WriteStateFile then leaves it as it is, so nothing the user may still recover
// is replaced by a file built from defaults.
StateRead ReadStateFileChecked(const QString& fileName);
// The whole content of a file of the preferences folder; empty when the file
// is missing, unreadable, too large or empty (see ReadStateFileChecked).
// *error then says why the file could not be read (empty for a missing or
// empty file).
QByteArray ReadStateFile(const QString& fileName, QString* error = nullptr);
// Writes data as the whole file of that name in the preferences folder,
// creating the folder when needed. The bytes go to a temporary file that
// replaces the old one only once written completely, so a failed save keeps
// the previous file. False when the folder or the file can't be written, or
// when the file is held because it could not be read whole (*error says
// which, in the system's words where it gave them).
bool WriteStateFile(const QString& fileName, const QByteArray& data, QString* error = nullptr);
// The names of the kept files held now, in the order they were met.
QStringList UnreadableStateFiles();
// Forgets what became of the kept files (tests).
void ForgetUnreadableStateFiles();

// The panels' state files ("soundPad.prfn", "soundGen.prfn",
// "soundMorph.prfn") lie in PanelStateFolder(); their owners read and write
// them through the KeptFiles::Folder the root hands them.

// Positional text files. A line ends only at a pair of LF bytes; a file with
// no complete line (missing, empty, single LFs) reads as 101 empty lines.
QList<QByteArray> ReadTextLines(const QString& path);
// Each line followed by two LF bytes, written whole (temporary file, rename);
// a kept file that is held is not written (core/KeptFiles).
bool WriteTextLines(const QList<QByteArray>& lines, const QString& path, QString* why = nullptr);

// The same for a file of the preferences folder, lines as UTF-8 text.
QStringList ReadSettingsLines(const QString& fileName);
bool WriteSettingsLines(const QString& fileName, const QStringList& lines, QString* why = nullptr);
// The lines of a settings file as they are, nothing when the file holds no
// complete line (missing, empty, damaged): the readers then change nothing.
// One that could not be read is held; one with fewer lines than
// linesWritten (the lines the editor writes), a last line without its end,
// or lines for which keepsAll (when given) says the next write would not
// give them back, is kept as a backup before the next write (core/KeptFiles)
// and read only up to its first line of bytes that are not text (control
// bytes but tab, CR and LF): a damaged file gives no value it does not hold.
std::optional<QList<QByteArray>> ReadSettingsFile(const QString& fileName, int linesWritten = 0,
                                                  const std::function<bool(const QList<QByteArray>&)>& keepsAll = {});

// A number line: decimal text read as a real and truncated toward zero,
// saturated at the ends of the 64-bit range. Nothing for an empty line, for
// text that is no number and for infinities and NaN.
std::optional<qint64> ParseNumber(const QString& line);
// The same with 0 for every line that holds no number.
qint64 SettingsNumber(const QString& line);

// The settings file "Tessarinepro.ini": 49 positional lines. Lines 0 and 1
// are carried from the file as read to the file as written; 2-4 the port
// numbers, 29 the MIDI channel, 32 the velocity of played notes; the rest
// are written empty.
inline constexpr QLatin1StringView MainSettingsFile{"Tessarinepro.ini"};
constexpr int MainSettingsLines = 49;
struct MainSettings {
    QList<QByteArray> ssA;  // lines 0 and 1 of the file as last read
    qint64 inNumber = 0, outNumber = 0, kbdNumber = 0;
    qint64 midiChannel = 0;   // 0-15
    qint64 midiVolume = 100;  // 0-127
};
// "R": lines 0 and 1 of any file read go to ssA, each when it is a text of
// at most LongestCarriedLine bytes without control characters but tab, CR
// and LF (else empty). A file with fewer than 9 lines (a missing or damaged
// one too) changes no value; otherwise each value whose line is there takes
// the line's number when it is in its range (a port number outside -1 to
// 65535 reads as -1, no port). A line without a number reads as 0, but the
// velocity keeps its value then. A file whose lines the next write would not
// give back (a line 0 or 1 not carried, text on a line written empty) is
// kept aside first (core/KeptFiles). "W" writes the 49 lines (the carried
// ones empty when ssA holds none). Any other mode does nothing. False only
// when a write failed.
constexpr int LongestCarriedLine = 256;
bool ReadWrite_Ini(const QString& mode, MainSettings& settings, QString* why = nullptr);

// The port file "qordsiph12.ini": ten positional lines, the three port
// numbers, the three remembered display names (instrument input, keyboard
// input, output) and four switches ("on"/"off").
inline constexpr QLatin1StringView MidiPortFile{"qordsiph12.ini"};
struct MidiPortSettings {
    qint64 inNumber = -1, outNumber = -1, kbdNumber = -1;
    QString inName, kbdName, outName;
    bool clockOn = false;   // line 7: "on" sets it, anything else leaves it
    bool realTime = true;   // line 8: "off" clears it, anything else sets it
    bool vsysex = false;    // line 9: "on"
    bool xp = false;        // line 10: "on"
};
// "R" reads the file into settings: a file with fewer than 9 lines (a
// missing or damaged one too) changes nothing, a number line without a
// number reads as 0, and a tenth line that isn't there leaves the carried
// switch.
// "W" writes the same ten values; any other mode does nothing. Returns false
// only when a write failed (the reason in *why).
bool ReadWrite_MIDI(const QString& mode, MidiPortSettings& settings, QString* why = nullptr);

}  // namespace PreferencesFolder
