// The pictures of the resources in the form drawn without decoding: every
// BMP is taken as it is (the picture shares the file's bytes) and reads the
// same through the platform's own BMP decoder; the knob strip ready for the
// ordinary screen is the pack's strip as the painter would scale it.
#include <gtest/gtest.h>

#include <QDir>
#include <QBuffer>
#include <QFile>

#include "controls/KnobFilm.h"
#include "core/ReadyBitmap.h"
#include "core/ResourceFiles.h"
#include "core/ResourcePictures.h"

namespace {

// The largest difference of any channel of any pixel.
int largestDifference(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_ARGB32), y = b.convertToFormat(QImage::Format_ARGB32);
    if (x.size() != y.size()) return 256;
    int most = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                             std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    return most;
}

}  // namespace

TEST(ReadyPictures, EveryBmpIsTakenAsItIsAndReadsTheSameForAnyDecoder) {
    const QStringList names = QDir(ResourceFiles::folder()).entryList({QStringLiteral("*.bmp")}, QDir::Files);
    ASSERT_GE(names.size(), 20);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        QFile file(ResourceFiles::path(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const QImage taken = ReadyBitmap::Picture(bytes);
        ASSERT_FALSE(taken.isNull());
        // The file's own bytes, not a decoded copy.
        EXPECT_GE(taken.constBits(), reinterpret_cast<const uchar*>(bytes.constData()));
        EXPECT_LT(taken.constBits(), reinterpret_cast<const uchar*>(bytes.constData()) + bytes.size());
        EXPECT_EQ(largestDifference(taken, QImage::fromData(bytes, "BMP")), 0);
        EXPECT_EQ(largestDifference(ResourcePictures::Picture(name), taken), 0);
    }
}

// Every PNG is drawn from its ready twin, which holds the PNG's picture.
TEST(ReadyPictures, EveryPngIsDrawnFromATwinOfTheSamePicture) {
    const QStringList names = QDir(ResourceFiles::folder()).entryList({QStringLiteral("*.png")}, QDir::Files);
    ASSERT_GE(names.size(), 20);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString twin = ResourcePictures::ReadyTwin(name);
        QFile file(ResourceFiles::path(twin));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const QImage taken = ReadyBitmap::Picture(bytes);
        EXPECT_GE(taken.constBits(), reinterpret_cast<const uchar*>(bytes.constData()));
        QFile png(ResourceFiles::path(name));
        ASSERT_TRUE(png.open(QIODevice::ReadOnly));
        const QImage decoded = QImage::fromData(png.readAll(), "PNG");
        // Compared premultiplied: a channel of a nearly clear pixel may round apart.
        const auto premultiplied = [](const QImage& i) { return i.convertToFormat(QImage::Format_ARGB32_Premultiplied); };
        EXPECT_LE(largestDifference(premultiplied(ResourcePictures::Picture(name)), premultiplied(decoded)), 1);
    }
    EXPECT_TRUE(ResourcePictures::ReadyTwin(QStringLiteral("ParGBack.bmp")).isEmpty());
}

TEST(ReadyPictures, ABmpOfAnotherFormOrAnotherPictureIsDecoded) {
    QImage picture(5, 3, QImage::Format_ARGB32);
    picture.fill(qRgba(10, 200, 30, 128));
    for (const char* format : {"BMP", "PNG"}) {
        SCOPED_TRACE(format);
        QByteArray bytes;
        {
            QBuffer out(&bytes);
            out.open(QIODevice::WriteOnly);
            ASSERT_TRUE(picture.save(&out, format));
        }
        const QImage read = ReadyBitmap::Picture(bytes);
        EXPECT_EQ(read.size(), picture.size());
        // Kept premultiplied: a channel may round apart by one.
        EXPECT_LE(largestDifference(read, QImage::fromData(bytes, format)), 1);
    }
    EXPECT_TRUE(ReadyBitmap::Picture(QByteArray("BM not a picture")).isNull());
    // An opaque picture whose fourth bytes say otherwise is decoded, not
    // taken as opaque.
    QByteArray file = ReadyBitmap::Encode(QImage(4, 4, QImage::Format_RGB32));
    file[file.size() - 1] = 0;
    EXPECT_EQ(largestDifference(ReadyBitmap::Picture(file), QImage::fromData(file, "BMP")), 0);
}

// An opaque picture is taken as it is only when every pixel's fourth byte
// says so, wherever the one that does not stands: in the first, a middle or
// the last pixel, of pictures whose pixels fill whole steps of the check or
// leave a rest.
TEST(ReadyPictures, AnOpaquePictureWithOnePixelNotOpaqueAnywhereIsDecoded) {
    const QSize sizes[] = {{1, 1}, {3, 3}, {4, 2}, {5, 7}, {16, 16}, {17, 3}};
    for (const QSize size : sizes) {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(qRgb(40, 90, 160));
        const QByteArray whole = ReadyBitmap::Encode(picture);
        const qsizetype pixels = qsizetype(size.width()) * size.height();
        const qsizetype first = whole.size() - pixels * 4;
        {
            const QImage taken = ReadyBitmap::Picture(whole);
            SCOPED_TRACE(QStringLiteral("%1x%2 opaque").arg(size.width()).arg(size.height()).toStdString());
            EXPECT_GE(taken.constBits(), reinterpret_cast<const uchar*>(whole.constData()));
            EXPECT_LT(taken.constBits(), reinterpret_cast<const uchar*>(whole.constData()) + whole.size());
        }
        for (const qsizetype at : {qsizetype(0), pixels / 2, pixels - 1}) {
            SCOPED_TRACE(QStringLiteral("%1x%2, pixel %3").arg(size.width()).arg(size.height()).arg(at).toStdString());
            QByteArray file = whole;
            file[first + at * 4 + 3] = char(0x7f);
            const QImage read = ReadyBitmap::Picture(file);
            const auto* bytes = reinterpret_cast<const uchar*>(file.constData());
            EXPECT_FALSE(read.constBits() >= bytes && read.constBits() < bytes + file.size());
            EXPECT_EQ(read.size(), size);
        }
    }
}

TEST(ReadyPictures, TheReadyKnobStripIsThePacksStripScaled) {
    const QImage whole = KnobFilm::DecodeStrip(ResourceFiles::phknpack());
    ASSERT_FALSE(whole.isNull());
    const int side = KnobFilm::ReadyPixels;
    const QImage scaled = whole.scaled(whole.width() / KnobFilm::FrameSize * side, side, Qt::IgnoreAspectRatio,
                                       Qt::SmoothTransformation);
    // Alpha is stored unpremultiplied: a channel of a nearly clear pixel
    // may round apart, so the colours are compared premultiplied.
    const QImage ready = ResourcePictures::Picture(KnobFilm::ReadyStripFile);
    EXPECT_LE(largestDifference(ready.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                                scaled.convertToFormat(QImage::Format_ARGB32_Premultiplied)),
              1);
}
