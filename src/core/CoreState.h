#pragma once
// What the bottom layer holds for one run of a program, in one object: the
// "loading, send nothing" flag with its holds, the lines of the settings file
// carried to the next write, the preferences, the preferences and resources
// folders, what became of the kept files, the seams used empty and the
// clock of the service timers. The application object owns it: the first use
// makes it, and it goes when the application object goes. The names the
// editor has always used (Declarations::LoadingNow, Preferences::Pref_Control,
// PreferencesFolder::SetFolderPreference, ManualClock, ...) are thin facades over it.
#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <stdexcept>

#include "core/KeptFiles.h"

class ServiceTimer;

namespace Core {

struct State {
    // Declarations::LoadingNow and the holds open on it (LoadingHold).
    struct Loading {
        bool On = false;
        int Depth = 0;
        bool Before = false;  // the flag as the outermost hold found it
    };
    Loading LoadFlag;

    // Lines 0 and 1 of "Tessarinepro.ini" as last read (Declarations::ssA).
    QList<QByteArray> SettingsLines;

    // The preferences of "zu12rf.ini" (Preferences): the numbers, the wheel
    // step 1 at start, and the carried texts.
    struct Preferences {
        Preferences() { Numbers[0] = 1; }
        std::array<qint64, 21> Numbers{};
        std::array<QString, 21> Texts{};
    };
    Preferences Prefs;

    // Where the files are: the preferences folder set instead of the
    // platform's (empty: the platform's), what became of the files kept
    // between runs (core/KeptFiles), the resources folder set instead of the default (empty: the
    // default), the default once looked for, and how often the resources
    // folder was set (caches of what was read from it compare it).
    struct Folders {
        QString Preferences;
        KeptFiles::Register Kept;
        QString Resources;
        QString ResourcesDefault;
        quint64 ResourcesGeneration = 0;
    };
    Folders Files;

    // The seams used with nothing connected, each once, in order (core/Seams.h).
    QStringList MissingSeams;

    // The service timers' clock: hand-stepped or the event loop's, the hand
    // clock's time, the order of arming, and every live timer.
    struct Clock {
        bool Manual = false;
        qint64 Now = 0;
        quint64 Sequence = 0;
        QSet<ServiceTimer*> Timers;
    };
    Clock Timers;

    // Everything back to its start but the clock (ManualClock::Enable(false)
    // puts that back) and the live timers. The resources generation only
    // grows, so no cache takes an older folder's files for the new one's.
    void Reset();
};

// Used with no application object (before it is made or after it went).
class NoStateError : public std::logic_error {
public:
    NoStateError() : std::logic_error("no application object: the core state is missing") {}
};

// The state of the running application object (made at the first use);
// throws NoStateError without one.
State& Current();
// The state if it was made and the application object still runs, else nullptr.
State* Attached();

}  // namespace Core
