/*
 * Draws a knob as one square frame of a film strip, a single picture with its frames side by side.
 * The strip is decoded from a resource pack into shared static storage; drawing picks a frame and
 * takes it from a copy scaled once for each size on the screen. Until a strip is set nothing is
 * drawn.
 */
#include "controls/Rudidor_Knob.h"

#include <QHash>
#include <QPaintDevice>
#include <cmath>

#include "controls/ControlMath.h"
#include "core/ResourceFiles.h"

namespace Rudidor_Knob {

namespace {
QImage& strip() {
    static QImage s;
    return s;
}
// Scaled copies of the strip by frame size in device pixels.
QHash<int, QImage>& scaled() {
    static QHash<int, QImage> c;
    return c;
}
const QImage& stripAt(int pixels) {
    // Copies only ever shrink the strip. Larger sizes, and a zero or negative one from a turned or
    // mirrored painter, use the strip itself.
    if (pixels <= 0 || pixels >= FrameSize) return strip();
    auto it = scaled().find(pixels);
    if (it == scaled().end()) {
        const int frames = strip().width() / FrameSize;
        // A whole number of frames times pixels keeps each frame exactly pixels wide, so frame n
        // begins at n * pixels.
        QImage whole = strip().scaled(frames * pixels, pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        it = scaled().insert(pixels, whole);
    }
    return *it;
}
}  // namespace

QImage DecodeStrip(const QByteArray& pack) {
    const QByteArray cut = ResourceFiles::Slice(pack, ResourceFiles::KnobStripOffset, ResourceFiles::KnobStripLength);
    if (cut.isEmpty()) return {};
    return QImage::fromData(cut);
}

void Load_Knob_PH() { SetStrip(DecodeStrip(ResourceFiles::phknpack())); }

const QImage& KnobFilmImage_sm() { return strip(); }

void SetStrip(const QImage& s) {
    strip() = s;
    // The copies were made from the former strip and would otherwise go on being drawn.
    scaled().clear();
}

qint64 GetKnobValue(qint64 value, qint64 min, qint64 max) { return ControlMath::GetKnobValue(value, min, max); }

void Draw_Rudidor_Knob(QPainter& g, qint64 x, qint64 y, qint64 w, qint64 frame, float scale, bool bipolar) {
    if (strip().isNull() || frame < 0 || (frame + 1) * FrameSize > strip().width()) return;
    // A strip too short for the shifted frame keeps the unshifted one.
    if (bipolar && frame < BipolarFirst && (BipolarFirst + frame + 1) * FrameSize <= strip().width())
        frame += BipolarFirst;
    const QRectF target = ControlMath::KnobRect(x, y, w, scale);
    const qreal ratio = g.device() ? g.device()->devicePixelRatioF() : 1.0;
    const int pixels = int(std::lround(target.width() * ratio * g.worldTransform().m11()));
    const QImage& source = stripAt(pixels);
    // Frames are square, so the height also gives the frame width, in the strip and in a copy.
    const int side = source.height();
    g.save();
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    g.drawImage(target, source, QRectF(double(side) * double(frame), 0, side, side));
    g.restore();
}

}  // namespace Rudidor_Knob
