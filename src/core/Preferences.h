#pragma once
// The editor's preferences, kept in "zu12rf.ini" (27 positional lines: six
// carried texts, then the 21 numbers of Pref_Control). Every reader reads the
// entry each time it needs it, so a change takes effect at once.
#include <QString>
#include <array>

#include "core/CoreState.h"

namespace Preferences {

constexpr int Entries = 21;
constexpr int Colours = 21;
// 0: mouse-wheel step, 1 "Scroll Down to Increase values", -1 "Scroll Up ...";
// 1: knob drag mode, 0 circular, 1 vertical, 2 vertical and horizontal;
// 2: start/stop command mode, 0 MIDI song START/STOP, 1 sysex;
// 3-20: kept and written back, read by nothing.
// The wheel step starts at 1 (start-up sets it again before the file is
// read), so a control never steps by 0.
// Both tables are facades over the core state (core/CoreState.h).
struct PrefNumbers {
    qint64& operator[](int entry) const;
    qint64* begin() const;
    qint64* end() const;
    std::array<qint64, Entries> Values() const;
};
inline constexpr PrefNumbers Pref_Control{};
// Entries 0-5 carry the first six lines of the file unchanged.
struct PrefTexts {
    QString& operator[](int entry) const;
    std::array<QString, Colours> Values() const;
};
inline constexpr PrefTexts PrefColor{};

constexpr int WheelStep = 0, DragMode = 1, StartStopMode = 2;
inline constexpr QLatin1StringView PreferencesFile{"zu12rf.ini"};
constexpr int PreferencesFileLines = 27;

// Whether a value fits an entry: the wheel step is 1 or -1, the drag mode 0
// to 2, the start/stop mode 0 or 1; the other entries take any number.
bool Fits(int entry, qint64 value);

// "R": a file with fewer than 21 lines (a missing or damaged one too) changes
// nothing; otherwise the carried texts are taken and each entry whose line is
// there and whose number fits (a line without a number reads as 0) replaces
// the value in memory. "W"
// writes the 27 lines. Any other mode does nothing. False only when a write
// failed (the reason in *why). A file that could not be read whole is kept
// (core/KeptFiles).
bool ReadWrite_Pref(const QString& mode, QString* why = nullptr);
// The 27 lines of these preferences written (what "W" writes for the run's).
bool Write(const Core::State::Preferences& prefs, QString* why = nullptr);

// Start values (tests): every entry 0, the wheel step 1, the texts empty.
void Reset();

}  // namespace Preferences
