/*
 * Pure arithmetic behind the knobs and scroll bars: no function here keeps state or paints.
 * Pointer angles and moves become candidate values, and an empty optional means the pointer asks
 * for no change. Rounding is mostly truncation after a step through single precision, so altering
 * a cast can move a result by one. The linear drag and the scroll position may lie outside their
 * range, and the caller must clamp them.
 */
#include "controls/ControlMath.h"

#include <algorithm>
#include <cmath>

namespace ControlMath {

qint64 GetKnobValue(qint64 value, qint64 min, qint64 max) {
    if (max == min) return 0;
    const float s = float(300.0 / double(max - min));
    const float a = float(300.0 - double(max - value) * double(s));
    // For value 64 in 0..127, s is about 2.362 and a about 151.2, giving frame 29. The maximum
    // gives 300 / 5.1 = 58.8, which the next line caps at 58.
    float k = float(double(a) / 5.1);
    if (k > 58) k = 58;
    if (k < 0) k = 0;
    return qint64(k);
}

QRectF KnobRect(qint64 x, qint64 y, qint64 w, float scale) {
    const float size = 66.0f * scale;
    const double left = double(x) + std::trunc((double(w) - 44.0 * double(scale)) / 2.0) + double(2.0f * scale);
    return QRectF(left, double(y), double(size), double(size));
}

std::optional<qint64> KnobImg_Turn(qint64 x, qint64 y, qint64 c, qint64 min, qint64 max) {
    if (x == c && y == c) return std::nullopt;
    float angle = 0;
    // A pointer level with the centre would divide by zero, so d is 0 there and the branches below
    // set the angle themselves.
    const float d = y == c ? 0.0f : float(std::atan(double(x - c) / double(y - c)) * 57.295828);
    if (x > c) {
        angle = y < c ? 180.0f - d : (y == c ? 270.0f : 360.0f - d);
    } else if (x == c) {
        angle = y < c ? 180.0f : 0.0f;
    } else {
        angle = y > c ? -d : (y < c ? 180.0f - d : 90.0f);
    }
    angle -= 35.0f;
    if (angle < 0) angle = 0;
    if (angle > 290) angle = 290;
    const float perDegree = float(double(max - min) / 290.0);
    // A pointer straight left has angle 90, less 35 is 55; over a range of 127 that is 24.08, so
    // 24.
    return qint64(std::trunc(perDegree * angle));
}

qint64 DragStep(qint64 max) { return max < 15 ? 15 : 1; }

std::optional<qint64> CircularDragValue(qint64 x, qint64 y, qint64 c, qint64 min, qint64 max, qint64 last) {
    const std::optional<qint64> a = KnobImg_Turn(x, y, c, min, max);
    if (!a) return std::nullopt;
    const qint64 v = std::max(min, std::min(max, *a + min));
    if (v == last) return std::nullopt;
    const double middle = double(max + min) / 2.0;
    if (last == max && double(v) < middle) return std::nullopt;
    if (last == min && double(v) > middle) return std::nullopt;
    return v;
}

std::optional<qint64> LinearDragValue(qint64 mode, qint64 pressValue, qint64 max, qint64 dx, qint64 dy) {
    const double step = double(DragStep(max));
    // Truncation leaves a still zone around the press: with max 10 the step is 15, so 14 pixels
    // change nothing and 31 down lower the value by 2.
    const qint64 up = qint64(std::trunc(double(dy) / step));
    if (mode == 1) return pressValue - up;
    if (mode == 2) return pressValue - (up + qint64(std::trunc(double(-dx) / step)));
    return std::nullopt;
}

float ScrollGeometry::scaleForTravel(qint64 travel) const { return float(double(travel) / double(max)); }

float ScrollGeometry::scale() const { return scaleForTravel(length - 32 - thumbLength); }

bool ScrollGeometry::hasThumb() const { return max > 0 && std::isfinite(scale()); }

qint64 ScrollGeometry::thumbOffset(qint64 value) const {
    if (!hasThumb()) return 0;
    return qint64(std::trunc(double(value) * double(scale())));
}

qint64 ScrollGeometry::thumbStart(qint64 value) const {
    if (!hasThumb()) return 16;
    // With length 174, thumb 42 and max 100 the scale is 1, so position 50 starts at 66;
    // dragPosition(87) leads back to 50.
    return qint64(std::trunc(double(value) * double(scale()) + 16.0));
}

ScrollGeometry::Zone ScrollGeometry::hit(qint64 p, qint64 value) const {
    if (p < thickness) return Zone::FirstArrow;
    if (p > length - thickness) return Zone::SecondArrow;
    if (!hasThumb()) return Zone::AfterThumb;
    const qint64 t = thumbStart(value);
    if (p < t) return Zone::BeforeThumb;
    if (p <= t + thumbLength) return Zone::Thumb;
    return Zone::AfterThumb;
}

qint64 ScrollGeometry::dragPosition(qint64 p) const {
    const float a = float(double(p) - double(thumbLength / 2) - 16.0);
    const float q = float(double(a) / double(scale()));
    // A thumb that fills its track has scale 0, and the division then gives no finite number.
    if (!std::isfinite(q)) return 0;
    return qint64(std::trunc(q));
}

qint64 ClampPosition(qint64 p, qint64 max) {
    // The lower bound comes second so that a negative max still ends at 0.
    if (p > max) p = max;
    if (p < 0) p = 0;
    return p;
}

}  // namespace ControlMath
