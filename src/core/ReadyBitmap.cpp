#include "core/ReadyBitmap.h"

#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <memory>

namespace ReadyBitmap {

namespace {
constexpr int FileHeader = 14;
constexpr int V4Header = 108;
constexpr int V5Header = 124;
// The rows start on a 4-byte boundary of the file (two bytes after a V4
// header), so that the pixels of a file read into memory are aligned.
constexpr int PixelsAt = 124;
constexpr quint32 BitFields = 3;
constexpr quint32 RedMask = 0x00FF0000, GreenMask = 0x0000FF00, BlueMask = 0x000000FF, AlphaMask = 0xFF000000;

quint32 u32(const uchar* b, qsizetype at) { return qFromLittleEndian<quint32>(b + at); }
quint16 u16(const uchar* b, qsizetype at) { return qFromLittleEndian<quint16>(b + at); }

// The picture over a file's bytes when they are of the ready form; it keeps
// them (release(keeper) runs when the picture and its copies are gone).
QImage shared(const uchar* file, qsizetype size, QImageCleanupFunction release, void* keeper) {
    if (Q_BYTE_ORDER != Q_LITTLE_ENDIAN || size < FileHeader + V4Header || file[0] != 'B' || file[1] != 'M') return {};
    const quint32 pixelsAt = u32(file, 10);
    const quint32 header = u32(file, 14);
    if ((header != V4Header && header != V5Header) || pixelsAt < FileHeader + header) return {};
    const qint32 width = qint32(u32(file, 18));
    const qint32 height = qint32(u32(file, 22));  // negative: top down
    if (u16(file, 26) != 1 || u16(file, 28) != 32 || u32(file, 30) != BitFields) return {};
    if (u32(file, 54) != RedMask || u32(file, 58) != GreenMask || u32(file, 62) != BlueMask) return {};
    const quint32 alpha = u32(file, 66);
    if ((alpha != AlphaMask && alpha != 0) || width <= 0 || height >= 0 || height < -0x8000 || width > 0x8000)
        return {};
    const qsizetype rows = -qsizetype(height);
    const qsizetype bytesPerLine = qsizetype(width) * 4;
    if (qsizetype(pixelsAt) + rows * bytesPerLine > size) return {};
    const uchar* pixels = file + pixelsAt;
    // A picture's rows lie on 4-byte boundaries in memory.
    if (quintptr(pixels) % 4 != 0) return {};
    if (alpha == 0) {
        // An opaque picture: its fourth bytes must say so for the RGB32 form
        // (all of them looked at in one pass, without a test for each).
        const auto* words = reinterpret_cast<const quint32*>(pixels);
        quint32 all = AlphaMask;
        for (qsizetype i = 0, n = rows * width; i < n; ++i) all &= words[i];
        if ((all & AlphaMask) != AlphaMask) return {};
    }
    return QImage(pixels, width, int(rows), bytesPerLine, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32,
                  release, keeper);
}

void releaseArray(void* bytes) { delete static_cast<QByteArray*>(bytes); }
void releaseFile(void* file) { delete static_cast<QFile*>(file); }

// Decoded by Qt's own decoder of the file's kind; with transparency it is
// kept premultiplied, the form the painter draws without converting it at
// every drawing.
QImage decoded(QByteArrayView file) {
    const QByteArray format = FormatOf(file);
    QImage picture = QImage::fromData(file, format.isEmpty() ? nullptr : format.constData());
    if (picture.format() == QImage::Format_ARGB32) picture.convertTo(QImage::Format_ARGB32_Premultiplied);
    return picture;
}
}  // namespace

QByteArray FormatOf(QByteArrayView file) {
    if (file.startsWith("\x89PNG\r\n\x1a\n")) return QByteArrayLiteral("PNG");
    if (file.startsWith("BM")) return QByteArrayLiteral("BMP");
    return {};
}

QSize SizeOf(QByteArrayView file) {
    const QByteArray format = FormatOf(file);
    qint64 width = 0, height = 0;
    if (format == "BMP" && file.size() >= FileHeader + 12) {
        width = qFromLittleEndian<qint32>(file.data() + 18);
        height = std::abs(qint64(qFromLittleEndian<qint32>(file.data() + 22)));
    } else if (format == "PNG" && file.size() >= 24 && file.sliced(12, 4) == "IHDR") {
        width = qFromBigEndian<quint32>(file.data() + 16);
        height = qFromBigEndian<quint32>(file.data() + 20);
    }
    if (width <= 0 || height <= 0 || width > 0x8000 || height > 0x8000) return {};
    return QSize(int(width), int(height));
}

QImage Picture(const QByteArray& file) {
    // A copy of the array shares its bytes: the pixels stay where they are.
    auto* kept = new QByteArray(file);
    QImage picture = shared(reinterpret_cast<const uchar*>(kept->constData()), kept->size(), releaseArray, kept);
    if (!picture.isNull()) return picture;
    delete kept;
    return decoded(file);
}

QImage PictureOfFile(const QString& path, qint64 maxSize) {
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly)) return {};
    const qint64 size = file->size();
    if (size <= 0 || size > maxSize) return {};
    // Mapped, the file's pages are read as they are drawn.
    if (const uchar* bytes = file->map(0, size)) {
        QImage picture = shared(bytes, qsizetype(size), releaseFile, file.get());
        if (!picture.isNull()) {
            file.release();
            return picture;
        }
        return decoded(QByteArrayView(bytes, qsizetype(size)));
    }
    return decoded(file->readAll());
}

QByteArray Encode(const QImage& picture) {
    const bool alpha = picture.hasAlphaChannel();
    const QImage image = picture.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    const qsizetype pixels = qsizetype(image.width()) * image.height() * 4;
    QByteArray file(PixelsAt, '\0');
    auto put32 = [&](qsizetype at, quint32 v) { qToLittleEndian<quint32>(v, file.data() + at); };
    auto put16 = [&](qsizetype at, quint16 v) { qToLittleEndian<quint16>(v, file.data() + at); };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, quint32(PixelsAt + pixels));
    put32(10, PixelsAt);
    put32(14, V4Header);
    put32(18, quint32(image.width()));
    put32(22, quint32(-image.height()));
    put16(26, 1);
    put16(28, 32);
    put32(30, BitFields);
    put32(34, quint32(pixels));
    put32(38, 2835);  // 72 dots an inch
    put32(42, 2835);
    put32(54, RedMask);
    put32(58, GreenMask);
    put32(62, BlueMask);
    put32(66, alpha ? AlphaMask : 0);
    put32(70, 0x73524742);  // "sRGB"
    file.reserve(file.size() + pixels);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            char word[4];
            qToLittleEndian<quint32>(image.pixel(x, y) | (alpha ? 0 : AlphaMask), word);
            file.append(word, 4);
        }
    return file;
}

}  // namespace ReadyBitmap
