#pragma once
// The arithmetic of the drawn controls, free of widgets and painting so it
// can be tested without a display: knob frames and the knob's picture
// rectangle, the pointer angle of a circular knob drag, drag steps, and the
// geometry and hit zones of the scroll bars.
#include <QRectF>
#include <QtGlobal>
#include <optional>

namespace ControlMath {

// --- knobs ----------------------------------------------------------------------

// Frame index 0-58 of a value of a parameter with range min..max (painters
// draw index + 1). An empty range (max == min) gives 0.
qint64 GetKnobValue(qint64 value, qint64 min, qint64 max);

// Where a knob frame goes for a control whose left is x, top y and width w:
// 66 x scale square, left x + trunc((w - 44 scale) / 2) + 2 scale.
QRectF KnobRect(qint64 x, qint64 y, qint64 w, float scale);

// The value offset (0..max - min) of a pointer at (x, y) around the centre
// (c, c) of a circular knob: the angle runs clockwise from 0 straight below
// through 90 at the left, 180 at the top to 270 at the right; the travel
// starts 35 degrees past the bottom and spans 290 degrees. A pointer exactly
// on the centre has no angle: nothing.
std::optional<qint64> KnobImg_Turn(qint64 x, qint64 y, qint64 c, qint64 min, qint64 max);

// The value a circular knob drag to (x, y) asks for, `last` being the value
// asked for before: none on the centre, none when it equals `last`, and none
// when it would jump across the dead zone at the bottom (from max into the
// lower half of the range, or from min into the upper half).
std::optional<qint64> CircularDragValue(qint64 x, qint64 y, qint64 c, qint64 min, qint64 max, qint64 last);

// Pixels of drag per value step: 15 when max < 15, else 1.
qint64 DragStep(qint64 max);

// The candidate of a knob drag in drag mode 1 (vertical) or 2 (vertical and
// horizontal) from the value at the press and the pointer's move (dx, dy)
// since the press; nothing for any other mode. Up and right raise the value.
std::optional<qint64> LinearDragValue(qint64 mode, qint64 pressValue, qint64 max, qint64 dx, qint64 dy);

// --- scroll bars ------------------------------------------------------------------

// The geometry of a scroll bar along its length: arrow ends of 16 pixels,
// a track between them, a thumb of thumbLength pixels travelling over
// length - 32 - thumbLength pixels for positions 0..max.
struct ScrollGeometry {
    qint64 length = 0;       // height of a vertical bar, width of a horizontal one
    qint64 thickness = 16;   // the other dimension; also the length of the arrow zones
    qint64 thumbLength = 42;
    qint64 max = 100;

    enum class Zone { FirstArrow, SecondArrow, BeforeThumb, Thumb, AfterThumb };

    // Pixels per position, taken in double precision and rounded to single;
    // not finite for max 0.
    float scale() const;
    float scaleForTravel(qint64 travel) const;
    // False when max <= 0 or the scale is not finite: no thumb is drawn and
    // nothing can be grabbed.
    bool hasThumb() const;
    // Thumb offset in the track: trunc(value x scale); 0 without a thumb.
    qint64 thumbOffset(qint64 value) const;
    // Thumb start in the bar: trunc(value x scale + 16).
    qint64 thumbStart(qint64 value) const;
    // What a press at p along the bar hits.
    Zone hit(qint64 p, qint64 value) const;
    // The position a thumb drag to p asks for (the pointer holds the thumb's
    // middle); 0 when the quotient is not finite. Not yet clamped.
    qint64 dragPosition(qint64 p) const;
};

// A position clamped to 0..max and never below 0, whatever max holds.
qint64 ClampPosition(qint64 p, qint64 max);

}  // namespace ControlMath
