/*
 * Serves category names from two places: a constant table of defaults and the label set in the
 * model's state. Reading, renaming and resetting all go through one reference to that set, so a
 * change is seen by the next read.
 */
#include "model/CategoryNames.h"

#include <array>

#include "model/ModelState.h"

namespace CategoryNames {

namespace {
constexpr std::array<const char*, 32> kDefaults = {
    "- Not Assigned -", "Keys",        "Organs",      "Strings",    "Soft Lead", "Bright Lead", "Res Lead",
    "Sync",             "Soft Bass",   "Bright Bass", "Res Bass",   "Sub Bass",  "Brass",       "Instruments",
    "Evolution",        "Motion",      "Synth",       "Vox",        "Bells",     "Harmonics",   "Sequence",
    "Percussion",       "Noise",       "Sound FX",    "Pads",       "Arpeggiator", "Harmonics", "Ring",
    "Noise",            "Bright Bass", "Res Bass",    "Sub Bass"};

CategoryLabels& labels() { return Model::Current().CategoryLabels(); }
}  // namespace

QString Default_Category(int n) {
    if (n < 0 || n > 31) return {};
    return QString::fromLatin1(kDefaults[n]);
}

QString CategoryLabel(int n) { return Label(labels(), n); }

void SetCategoryLabel(int n, const QString& name) {
    if (n < 0 || n > 31) return;
    labels()[n] = name;
}

// Stops before entry 31, which therefore stays an empty text although kDefaults has a name there
// that Default_Category(31) does return.
CategoryLabels DefaultLabels() {
    CategoryLabels names;
    for (int i = 0; i < 31; ++i) names[size_t(i)] = Default_Category(i);
    return names;
}

void ResetCategoryLabels() { labels() = DefaultLabels(); }

}  // namespace CategoryNames
