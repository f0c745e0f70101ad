#include "controls/KnobFilm.h"

#include <QFile>
#include <QHash>
#include <QPaintDevice>
#include <cmath>

#include "controls/ControlMath.h"
#include "core/ReadyBitmap.h"
#include "core/ResourceFiles.h"
#include "core/ResourcePictures.h"

namespace KnobFilm {

namespace {
// Enough of a picture file for its size (ReadyBitmap::SizeOf).
constexpr qint64 HeadBytes = 32;

// The strip in use: decoded, or still the pack's picture file (read and
// decoded at its first use, when no drawn size has a ready strip), with its
// size read from the file's header.
struct Strip {
    QImage picture;
    QByteArray pack;     // the pack, kept for the picture file in it
    QByteArray encoded;  // the picture file, read in place in the pack
    QSize size;
    bool fromResources = false;
    bool packRead = false;  // the resources' pack read whole (for its picture file)
    // Strips scaled to a frame size in device pixels, made or taken ready.
    QHash<int, QImage> scaled;
    // Single frames of those, premultiplied for drawing, by size and frame.
    QHash<qint64, QImage> frames;
};
Strip& strip() {
    static Strip s;
    return s;
}

// The resources' pack read whole, and its picture file found in it.
void readPack(Strip& s) {
    s.packRead = true;
    s.pack = ResourceFiles::phknpack();
    const qsizetype from = std::min<qsizetype>(ResourceFiles::KnobStripOffset, s.pack.size());
    s.encoded = QByteArray::fromRawData(s.pack.constData() + from,
                                        std::min<qsizetype>(ResourceFiles::KnobStripLength, s.pack.size() - from));
}

const QImage& decoded() {
    Strip& s = strip();
    if (s.picture.isNull() && s.fromResources && !s.packRead) readPack(s);
    if (s.picture.isNull() && !s.encoded.isEmpty()) {
        s.picture = ReadyBitmap::Picture(s.encoded);
        s.encoded.clear();
        s.pack.clear();
        s.size = s.picture.size();
    }
    return s.picture;
}

// The strip at a frame size of that many device pixels. The resources carry
// it ready for the size the knobs of an ordinary screen are drawn at; other
// sizes are scaled down from the whole strip with area averaging, once.
const QImage& stripAt(int pixels) {
    Strip& s = strip();
    if (pixels <= 0 || pixels >= FrameSize) return decoded();
    auto it = s.scaled.find(pixels);
    if (it == s.scaled.end()) {
        const int frames = s.size.width() / FrameSize;
        QImage ready;
        if (s.fromResources && pixels == ReadyPixels) ready = ResourcePictures::Picture(ReadyStripFile);
        if (ready.height() != pixels || ready.width() < frames * pixels)
            ready = decoded().scaled(frames * pixels, pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        it = s.scaled.insert(pixels, ready);
    }
    return *it;
}

// One frame of the strip at that size, in the form the painter draws without
// converting anything (a picture of another form would be converted whole
// at every drawing).
const QImage& frameAt(int pixels, qint64 frame) {
    Strip& s = strip();
    const qint64 key = qint64(pixels) * 1024 + frame;
    auto it = s.frames.find(key);
    if (it == s.frames.end()) {
        const QImage& source = stripAt(pixels);
        const int side = source.height();
        const QImage one = source.copy(int(side * frame), 0, side, side);
        it = s.frames.insert(key, one.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
    return *it;
}
}  // namespace

QImage DecodeStrip(const QByteArray& pack) {
    const QByteArray cut = ResourceFiles::Slice(pack, ResourceFiles::KnobStripOffset, ResourceFiles::KnobStripLength);
    if (cut.isEmpty()) return {};
    return ReadyBitmap::Picture(cut);
}

bool Load_Knob_PH() {
    Strip& s = strip();
    s = Strip();
    // Only the picture file's header is read now: the knobs of an ordinary
    // screen are drawn from the ready strip, and the pack is read whole only
    // for a size that has none.
    QFile pack(ResourceFiles::path(QStringLiteral("phknpack")));
    QByteArray head;
    if (pack.open(QIODevice::ReadOnly) && pack.size() > ResourceFiles::KnobStripOffset &&
        pack.seek(ResourceFiles::KnobStripOffset))
        head = pack.read(std::min<qint64>(ResourceFiles::KnobStripLength, HeadBytes));
    s.size = ReadyBitmap::SizeOf(head);
    if (!s.size.isValid()) {
        s = Strip();
        return false;
    }
    s.fromResources = true;
    return true;
}

const QImage& KnobFilmImage_sm() { return decoded(); }

void SetStrip(const QImage& picture) {
    strip() = Strip();
    strip().picture = picture;
    strip().size = picture.size();
}

qint64 GetKnobValue(qint64 value, qint64 min, qint64 max) { return ControlMath::GetKnobValue(value, min, max); }

void Draw_Rudidor_Knob(QPainter& g, qint64 x, qint64 y, qint64 w, qint64 frame, float scale) {
    const int width = strip().size.width();
    if (frame < 0 || (frame + 1) * FrameSize > width) return;
    const QRectF target = ControlMath::KnobRect(x, y, w, scale);
    const qreal ratio = g.device() ? g.device()->devicePixelRatioF() : 1.0;
    const int pixels = int(std::lround(target.width() * ratio * g.worldTransform().m11()));
    const QImage& source = frameAt(pixels, frame);
    if (source.isNull()) return;
    if (ratio == 1.0 && g.worldTransform().type() <= QTransform::TxTranslate && source.height() == pixels) {
        // The frame is of the size drawn: placed on whole pixels, it is
        // copied as it is, without a scaling pass over each of its pixels.
        g.drawImage(QPointF(std::round(target.x()), std::round(target.y())), source);
        return;
    }
    g.save();
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    g.drawImage(target, source);
    g.restore();
}

}  // namespace KnobFilm
