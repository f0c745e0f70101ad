/*
 * Loads pictures from the resources folder by name, keeps them in memory and derives two kinds of
 * altered picture: the logo with its mask applied, and a brightened or darkened copy. The getters
 * made by the macro go through Picture, which asks the cache first and then ReadyBitmap. The
 * masked logo is held apart from the plain pictures, together with the folder it came from.
 */
#include "core/ResourcePictures.h"

#include <QHash>
#include <algorithm>

#include "core/ReadyBitmap.h"
#include "core/ResourceFiles.h"
#include "core/WholeFiles.h"

namespace ResourcePictures {

namespace {
// Keyed by name and dropped whenever the resources are pointed at another
// folder, so a lookup of a picture already loaded touches no file.
struct Cache {
    QHash<QString, QImage> images;
    quint64 generation = 0;
};

QHash<QString, QImage>& cache() {
    static Cache c;
    // setFolder does not know this cache, so staleness is tested here at every access, before a
    // lookup can return a picture of the former folder.
    if (c.generation != ResourceFiles::generation()) {
        c.images.clear();
        c.generation = ResourceFiles::generation();
    }
    return c.images;
}
QImage& logoCache() {
    static QImage logo;
    return logo;
}
QString& logoFolder() {
    static QString folder;
    return folder;
}
}  // namespace

QImage Picture(const QString& name) {
    QHash<QString, QImage>& images = cache();
    auto it = images.constFind(name);
    if (it != images.constEnd()) return *it;
    // The picture's format comes from its content, and a BMP of the ready
    // form is not decoded at all.
    const QString twin = ReadyTwin(name);
    QImage image;
    if (!twin.isEmpty()) image = ReadyBitmap::PictureOfFile(ResourceFiles::path(twin), WholeFiles::MaxFileSize);
    // Reached when the name has no twin or the twin gave no picture.
    if (image.isNull()) image = ReadyBitmap::PictureOfFile(ResourceFiles::path(name), WholeFiles::MaxFileSize);
    // A failure is not stored, so the next call tries the files again.
    if (image.isNull()) return {};
    images.insert(name, image);
    return image;
}

QString ReadyTwin(const QString& name) {
    return name.endsWith(QLatin1String(".png"), Qt::CaseInsensitive) ? name + QLatin1String(".bmp") : QString();
}

#define R12_DEFINE_PICTURE(getter, file) \
    QImage getter() { return Picture(QStringLiteral(file)); }
R12_RESOURCE_PICTURES(R12_DEFINE_PICTURE)
#undef R12_DEFINE_PICTURE

QImage r12logo() {
    if (!logoCache().isNull() && logoFolder() == ResourceFiles::folder()) return logoCache();
    const QImage logo = Picture(QStringLiteral("r12logo.png"));
    if (logo.isNull()) return {};
    const QImage mask = r12logo_mask();
    // The plain logo is returned without filling the logo cache, so a later call looks for the
    // mask again.
    if (mask.isNull()) return logo;
    // Four bytes a pixel with colours not premultiplied: the loop can then replace alpha alone and
    // leave the colours as they are.
    QImage masked = logo.convertToFormat(QImage::Format_ARGB32);
    const QImage grey = mask.convertToFormat(QImage::Format_RGB32);
    // Only the area both pictures cover is masked; logo pixels beyond it keep their own alpha.
    const int w = std::min(masked.width(), grey.width());
    const int h = std::min(masked.height(), grey.height());
    for (int y = 0; y < h; ++y) {
        // The mask works inverted and replaces the logo's alpha: black (0) gives 255, opaque, and
        // white (255) gives 0, transparent.
        auto* line = reinterpret_cast<QRgb*>(masked.scanLine(y));
        const auto* m = reinterpret_cast<const QRgb*>(grey.constScanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), 255 - qGray(m[x]));
    }
    logoCache() = masked;
    logoFolder() = ResourceFiles::folder();
    return masked;
}

QCursor MousePointer_Cross() { return QCursor(Qt::ArrowCursor); }

QImage Brightness(const QImage& picture, int amount) {
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    // Percent becomes channel steps, rounded towards zero: 50 gives 127, -50 gives -127, and 100
    // gives 255, which turns every colour white.
    const int shift = std::clamp(amount, -100, 100) * 255 / 100;
    if (shift == 0) return out;
    auto channel = [shift](int c) { return std::clamp(c + shift, 0, 255); };
    for (int y = 0; y < out.height(); ++y) {
        // scanLine detaches the image from shared pixels, so the caller's picture stays unchanged.
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb p = line[x];
            line[x] = qRgba(channel(qRed(p)), channel(qGreen(p)), channel(qBlue(p)), qAlpha(p));
        }
    }
    return out;
}

void ClearCache() {
    cache().clear();
    logoCache() = QImage();
    logoFolder().clear();
}

}  // namespace ResourcePictures
