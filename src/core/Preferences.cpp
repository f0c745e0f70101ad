/*
 * Moves the preferences between the run's core state and the positional lines of the settings
 * file. The two tables hold no data: each access looks up Core::Current() again, so they follow
 * whichever state is current. Reading goes through the tables and checks each number with Fits,
 * while writing takes the state it is handed.
 */
#include "core/Preferences.h"

#include <QList>

#include "core/PreferencesFolder.h"
#include "core/CoreState.h"

namespace Preferences {

namespace {
constexpr int CarriedTexts = 6;
// Six texts and the numbers of entries 0 to 14; a file of just 21 lines leaves entries 15 to 20 as
// they are in memory.
constexpr int RequiredLines = 21;
}  // namespace

// An entry outside the table throws, as at() checks the range; a negative one becomes a huge
// size_t.
qint64& PrefNumbers::operator[](int entry) const { return Core::Current().Prefs.Numbers.at(size_t(entry)); }
qint64* PrefNumbers::begin() const { return Core::Current().Prefs.Numbers.data(); }
qint64* PrefNumbers::end() const { return begin() + Entries; }
std::array<qint64, Entries> PrefNumbers::Values() const { return Core::Current().Prefs.Numbers; }

QString& PrefTexts::operator[](int entry) const { return Core::Current().Prefs.Texts.at(size_t(entry)); }
std::array<QString, Colours> PrefTexts::Values() const { return Core::Current().Prefs.Texts; }

bool Fits(int entry, qint64 value) {
    switch (entry) {
        case WheelStep: return value == 1 || value == -1;
        case DragMode: return value >= 0 && value <= 2;
        case StartStopMode: return value == 0 || value == 1;
        default: return entry >= 0 && entry < Entries;
    }
}

bool ReadWrite_Pref(const QString& mode, QString* why) {
    if (mode == QLatin1String("R")) {
        const std::optional<QList<QByteArray>> l = PreferencesFolder::ReadSettingsFile(PreferencesFile, CarriedTexts + Entries);
        if (!l || l->size() < RequiredLines) return true;
        for (int i = 0; i < CarriedTexts; ++i) PrefColor[i] = QString::fromUtf8((*l)[i]);
        // A line without a number reads as 0, which not every entry takes.
        for (int e = 0; e < Entries && e + CarriedTexts < l->size(); ++e) {
            const qint64 n = PreferencesFolder::SettingsNumber(QString::fromUtf8((*l)[e + CarriedTexts]));
            if (Fits(e, n)) Pref_Control[e] = n;
        }
        return true;
    }
    if (mode == QLatin1String("W")) return Write(Core::Current().Prefs, why);
    return true;
}

// Only the first six texts are written; the numbers follow at once, so entry 0 is the seventh
// line, where reading looks for it.
bool Write(const Core::State::Preferences& prefs, QString* why) {
    QStringList l;
    for (int i = 0; i < CarriedTexts; ++i) l << prefs.Texts[size_t(i)];
    for (qint64 v : prefs.Numbers) l << QString::number(v);
    return PreferencesFolder::WriteSettingsLines(PreferencesFile, l, why);
}

// Zero fits every entry except the wheel step.
void Reset() {
    Core::State::Preferences& p = Core::Current().Prefs;
    p.Numbers.fill(0);
    p.Numbers[WheelStep] = 1;
    p.Texts.fill(QString());
}

}  // namespace Preferences
