/*
 * Encodes drawn pictures as PNG or ready bitmaps, writes them out, and runs the generators in
 * turn. putPicture chooses the format from the name and passes the image to writePicture, which
 * takes its bytes from encodePicture and adds the ready twin where the name has one. An empty byte
 * array means encoding failed; failures travel up as false through writeAll to main.
 */
#include <QBuffer>
#include <QLinearGradient>
#include <QPainter>

#include "core/ReadyBitmap.h"
#include "core/ResourcePictures.h"
#include "generators.h"

namespace resgen {
bool writeModelPictures(const QDir& out);  // pictures_model.cpp
bool writeFactorySets(const QDir& out);    // factory_sets.cpp
bool writeSetupPictures(const QDir& out);  // pictures_setup.cpp
bool writeControlPictures(const QDir& out);  // pictures_controls.cpp
bool writeKeyPictures(const QDir& out);    // pictures_keys.cpp
bool writePacks(const QDir& out);          // packs.cpp

QByteArray encodePicture(const QImage& image, const char* format) {
    // BMP pictures are written in the form the editor takes without decoding.
    if (format == QByteArray("BMP")) return ReadyBitmap::Encode(image);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Quality 0 asks Qt for the strongest PNG compression, still lossless, which helps pictures
    // fit the fixed slices writePack enforces.
    if (!image.save(&buffer, format, format == QByteArray("PNG") ? 0 : -1)) return {};
    return bytes;
}

bool writePicture(const QDir& out, const char* name, const QImage& image, const char* format) {
    const QString file = QString::fromLatin1(name);
    const QByteArray bytes = encodePicture(image, format);
    bool ok = !bytes.isEmpty() && writeFile(out.filePath(file), bytes);
    // Beside a PNG, its ready twin: what the editor draws.
    const QString twin = ResourcePictures::ReadyTwin(file);
    if (!twin.isEmpty()) ok = writeFile(out.filePath(twin), ReadyBitmap::Encode(image)) && ok;
    return ok;
}

bool putPicture(const QDir& out, const char* name, const QImage& image) {
    const bool png = QByteArray(name).endsWith(".png");
    // The suffix test is case-sensitive: "a.PNG" would become an opaque bitmap, its alpha dropped
    // by RGB32.
    return writePicture(out, name, png ? image : image.convertToFormat(QImage::Format_RGB32), png ? "PNG" : "BMP");
}

QImage verticalGradient(int width, int height, std::initializer_list<std::pair<qreal, QColor>> stops) {
    QImage image(width, height, QImage::Format_RGB32);
    QLinearGradient g(0, 0, 0, height);
    for (const auto& [at, colour] : stops) g.setColorAt(at, colour);
    QPainter p(&image);
    p.fillRect(image.rect(), g);
    return image;
}

bool writeAll(const QDir& out) {
    bool ok = true;
    // Each call stands left of && so that a failure doesn't skip the later writers, yet ok stays
    // false.
    ok = writeModelPictures(out) && ok;
    ok = writeFactorySets(out) && ok;
    ok = writeSetupPictures(out) && ok;
    ok = writeControlPictures(out) && ok;
    ok = writeKeyPictures(out) && ok;
    ok = writePacks(out) && ok;
    return ok;
}
}
