#pragma once
// The knob film strip and the painter every knob uses. The strip is one wide
// picture of 200 x 200 frames side by side (frame n at x = 200 n), cut once
// out of the picture pack "phknpack". Knob painters draw frame 1 for a
// parameter's lowest value up to frame 59 for its highest, every knob from
// the same frames.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QPainter>
#include <QtGlobal>

namespace KnobFilm {

constexpr int FrameSize = 200;

// The knobs of an ordinary screen are drawn 63 device pixels wide: the
// resources carry the strip scaled to that size ready to draw, a BMP that
// needs no decoding, and the pack's strip is decoded only for other sizes.
constexpr int ReadyPixels = 63;
inline constexpr QLatin1StringView ReadyStripFile{"phknstrip63.bmp"};

// The strip picture decoded from a pack's slice (bytes 4096 on, 513,292 of
// them); a null image when the slice holds no decodable picture.
QImage DecodeStrip(const QByteArray& pack);

// Takes the strip of the resources folder's "phknpack", replacing any
// earlier one: only the picture's header is read now, the picture itself at
// its first use. False (and no strip) when the pack is missing or its slice
// holds no picture.
bool Load_Knob_PH();
// The whole strip now in use, decoded; null when there is none.
const QImage& KnobFilmImage_sm();
// Puts a strip in place directly (tests, hosts with their own strip).
void SetStrip(const QImage& strip);

// Frame index 0-58 for a value of range min..max; 0 for an empty range.
qint64 GetKnobValue(qint64 value, qint64 min, qint64 max);

// Draws one frame for a control whose left is x, top y and width w, scaled
// to 66 x scale pixels. Without a strip, or for a frame the strip does not
// hold, nothing is drawn.
// The strip is scaled down with area averaging once per drawn pixel size and
// kept, so small knobs stay crisp.
void Draw_Rudidor_Knob(QPainter& g, qint64 x, qint64 y, qint64 w, qint64 frame, float scale);

}  // namespace KnobFilm
