/*
 * Turns panel coordinates into touch areas and slider values, and slider values back into lamps
 * and pad lines. The functions keep no state: the caller remembers the area that AreaAt gave for
 * the press and hands it to the drag and release functions.
 */
#include "panels/TouchSliders.h"

#include <algorithm>

namespace TouchSliders {

namespace {

qint64 clamp127(qint64 v) { return std::clamp<qint64>(v, 0, 127); }

constexpr int kLampY[LampRows] = {172, 159, 146, 133, 120, 107, 94, 81, 68};
constexpr qint64 kLampAbove[LampRows] = {0, 12, 24, 33, 50, 63, 88, 100, 113};

// 16/11 as the single-precision number the pad has always used.
constexpr float kPadScale = 1.454545497894287f;

}  // namespace

Area AreaAt(qint64 x, qint64 y) {
    if (16 < x && x < 52 && 60 < y && y < 190) return Strip1;
    if (72 < x && x < 108 && 60 < y && y < 190) return Strip2;
    if (PadLeft < x && x < PadRight && PadTop < y && y < PadBottom) return Pad;
    return None;
}

// On strip 1 the point (60, 100) gives position 87 and pressure 8; left of the right edge the
// pressure is negative.
QPoint StripDragArguments(Area strip, qint64 x, qint64 y) {
    const qint64 rightEdge = strip == Strip2 ? 108 : 52;
    return QPoint(int(187 - y), int(x - rightEdge));
}

QPoint PadDragArguments(qint64 x, qint64 y) { return QPoint(int(x - PadLeft), int(PadBottom - y)); }

// The top of the square, 88 pixels up, comes to 128 and is clamped to 127.
PadPositions PadPoint(qint64 right, qint64 up) {
    return {clamp127(qint64(double(up) * double(kPadScale))), clamp127(qint64(double(right) * double(kPadScale)))};
}

// A lamp needs a value above its threshold, not equal to it: 33 lights three lamps, 34 four, and 0
// none.
QList<QPoint> LitLamps(qint64 value, int column) {
    QList<QPoint> lamps;
    for (int r = 0; r < LampRows; ++r)
        if (value > kLampAbove[r]) lamps.append(QPoint(column, kLampY[r]));
    return lamps;
}

int PositionColumn(Area strip) { return strip == Strip2 ? 92 : 36; }
int PressureColumn(Area strip) { return strip == Strip2 ? 77 : 21; }

std::optional<int> PadRow(qint64 slider1) {
    if (slider1 <= 0) return std::nullopt;
    // Rows grow downwards, so a higher value moves the line up: 64 gives row 254, 127 gives 210.
    const int y = int(PadTop + (88 - double(slider1) * 0.6875));
    return std::max(y, PadTop);
}

std::optional<int> PadColumn(qint64 slider2) {
    if (slider2 <= 0) return std::nullopt;
    return int(double(slider2) * 0.6875 + PadLeft);
}

Values AfterRelease(Area area, bool latch1, bool latch2, Values v) {
    switch (area) {
        case Strip1:
            if (!latch1) v.value1 = v.pressure1 = 0;
            break;
        case Strip2:
            if (!latch2) v.value2 = v.pressure2 = 0;
            break;
        case Pad:
            // A pad release leaves both pressures as they are.
            if (!latch1) v.value1 = 0;
            if (!latch2) v.value2 = 0;
            break;
        case None: break;
    }
    return v;
}

}  // namespace TouchSliders
