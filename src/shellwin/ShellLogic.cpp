/*
 * Computes positions, scroll offsets and preference mappings from the arguments alone; only
 * SplashPicture keeps anything between calls. PrefPick and PrefItem are the two directions of one
 * mapping and must change together.
 */
#include "shellwin/ShellLogic.h"

#include "core/Preferences.h"
#include "core/ReadyBitmap.h"
#include "core/ResourceFiles.h"

namespace ShellLogic {

QImage SplashPictureFrom(const QByteArray& pack) {
    if (pack.size() <= SplashOffset) return {};
    return ReadyBitmap::Picture(pack.mid(SplashOffset, SplashLength));
}

QImage SplashPicture() {
    // Decoded once per resources folder; a pack that is missing now is
    // looked for again next time.
    static QString folder;
    static QImage picture;
    if (picture.isNull() || folder != ResourceFiles::folder()) {
        folder = ResourceFiles::folder();
        picture = SplashPictureFrom(ResourceFiles::data(QStringLiteral("basicrez.dat")));
    }
    return picture;
}

QPoint SplashPlace(int areaWidth, int areaHeight, int pictureWidth, int pictureHeight) {
    // Integer division truncates toward zero, as the floating-point halves would.
    return QPoint((areaWidth - pictureWidth) / 2, (areaHeight - pictureHeight) / 2);
}

float CreditsStep(float offset, qsizetype lines) {
    if (lines <= 0) return offset;
    offset += 3.5f;
    // With 3 lines the limit is 30: 28 grows to 31.5 and restarts at 0. A single line has limit 0
    // and so never moves.
    if (offset > 15.0f * float(lines - 1)) offset = 0.0f;
    return offset;
}

float CreditsBaseline(int line, float offset) { return 16.0f * float(line) - offset + 25.0f; }

namespace {
// Must match the item lists filled in by PreferencesWindow; a pick beyond these counts is dropped.
constexpr int Items[] = {2, 3, 2};  // items of boxes 0, 1 and 2
}

std::optional<Pick> PrefPick(int box, int item) {
    if (box < 0 || box > 2 || item < 0 || item >= Items[box]) return std::nullopt;
    if (box == 0) return Pick{Preferences::WheelStep, item == 0 ? 1 : -1};
    // For boxes 1 and 2 the box number is itself the entry's index.
    return Pick{box, item};
}

int PrefItem(int box, const std::array<qint64, 21>& numbers) {
    if (box == 0) return numbers[Preferences::WheelStep] == 1 ? 0 : 1;
    if (box < 0 || box > 2) return -1;
    const qint64 v = numbers[box];
    // The range is checked before narrowing to int, so a huge number cannot wrap round to a valid
    // item.
    return v >= 0 && v < Items[box] ? int(v) : -1;
}

}  // namespace ShellLogic
