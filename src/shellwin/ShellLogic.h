#pragma once
// The arithmetic of the shell's windows, free of widgets: where the splash
// picture stands, when the splash ends, how the About credits scroll and what
// a pick in the Preferences window sets.
#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <array>
#include <optional>

namespace ShellLogic {

// The project's page, shown and opened by the About window.
inline constexpr QLatin1StringView HomePage{"https://rodazed12-editor.example.org"};

// The splash picture: the slice of the picture pack "basicrez.dat" from
// byte 1,042,668 (0-based), 429,574 bytes long, decoded as one image. A null
// image when the pack is missing, short or the slice is no picture.
constexpr qint64 SplashOffset = 1042668;
constexpr qint64 SplashLength = 429574;
QImage SplashPicture();
QImage SplashPictureFrom(const QByteArray& pack);

// The picture's top-left corner when centred in an area of width x height,
// each half-difference truncated toward zero (so -1 gives 0, -3 gives -1).
QPoint SplashPlace(int areaWidth, int areaHeight, int pictureWidth, int pictureHeight);

// The splash's 400 ms ticks: on the sixth the show ends (the overlay closes
// 150 ms later and the main window comes to the front).
constexpr int SplashTickMs = 400;
constexpr int SplashCloseMs = 150;
constexpr int SplashTicks = 6;

// One 100 ms step of the About credits: the offset grows by 3.5 pixels and
// goes back to 0 once it passes 15 pixels for every line after the first.
// Without lines it stays 0.
float CreditsStep(float offset, qsizetype lines);
// The baseline of credits line i at the offset (lines stand 16 pixels apart).
float CreditsBaseline(int line, float offset);

// The Preferences window's combo boxes: the entry a pick of item `item` in
// box `box` (0-2) sets, and to what; nothing for no item (-1) or an unknown
// box. Box 0 sets the wheel step: 1 for its first item, -1 for any other.
struct Pick {
    int entry;
    qint64 value;
};
std::optional<Pick> PrefPick(int box, int item);
// The item a box shows for the preference numbers: box 0 its first item
// when the wheel step is 1, else its second; boxes 1 and 2 the item of their
// entry's number, or -1 (no item) when that number is no item of theirs.
int PrefItem(int box, const std::array<qint64, 21>& numbers);

}  // namespace ShellLogic
