#pragma once
// The touch sliders and pad of the "SLIDERS" panel without a widget: where
// a press lands, what a drag point means for the two sliders, which lamps a
// value lights, where the pad draws its cross lines, and what a release
// clears. The values themselves are TouchSliderState's.
#include <QList>
#include <QPoint>
#include <QRect>
#include <QtGlobal>
#include <optional>

namespace TouchSliders {

// The touch area of a press: none, strip 1, strip 2, the pad.
enum Area : qint64 { None = 0, Strip1 = 1, Strip2 = 2, Pad = 3 };

// The area under a press, strict on all sides; the first match wins.
Area AreaAt(qint64 x, qint64 y);

// Where the pictures sit in the panel.
constexpr QPoint Strip1At{16, 60};
constexpr QPoint Strip2At{72, 60};
constexpr QPoint PadAt{17, 209};
// The pad's active square: x 18-106, y 210-298.
constexpr int PadLeft = 18, PadTop = 210, PadRight = 106, PadBottom = 298;

// A drag point of a strip as (position, pressure): the position follows
// the height (127 at y 60, 0 at y 187), the pressure is the pixels right of
// the strip's right edge (x 52 or 108). Not clamped: the slider clamps.
QPoint StripDragArguments(Area strip, qint64 x, qint64 y);
// A drag point of the pad as (pixels right of x 18, pixels above y 298).
QPoint PadDragArguments(qint64 x, qint64 y);

// The two slider positions of a pad point given as pixels right and above
// its bottom-left corner: the 88 pixels span 0-128 on both axes (16/11 a
// pixel), clamped to 0-127. Slider 1 follows the height, slider 2 x.
struct PadPositions {
    qint64 slider1, slider2;
    bool operator==(const PadPositions&) const = default;
};
PadPositions PadPoint(qint64 right, qint64 up);

// Lamps of a strip, bottom to top: the top-left corners of the lit 8 x 8
// lamps of a value in a column.
constexpr int LampRows = 9;
constexpr int LampSize = 8;
QList<QPoint> LitLamps(qint64 value, int column);
// The lamp columns of a strip: position and pressure.
int PositionColumn(Area strip);
int PressureColumn(Area strip);

// The pad's cross lines: the row of slider 1's position and the column of
// slider 2's; none for a position 0.
std::optional<int> PadRow(qint64 slider1);
std::optional<int> PadColumn(qint64 slider2);

// The slider values after a release of an area with the latches as given
// (true: latched, the values stay). Nothing is sent at release.
struct Values {
    qint64 value1 = 0, pressure1 = 0, value2 = 0, pressure2 = 0;
    bool operator==(const Values&) const = default;
};
Values AfterRelease(Area area, bool latch1, bool latch2, Values v);

// The positions of the two latch parameters.
constexpr int Latch1 = 422, Latch2 = 423;

}  // namespace TouchSliders
