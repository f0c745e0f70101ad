// The generated resources as the getters see them: the two packs sliced
// exactly as their users cut them, every picture getter, the logo's mask, and
// the data files read once.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/ResourceFiles.h"
#include "controls/KnobFilm.h"
#include "core/ResourcePictures.h"

namespace {

class Resources : public ::testing::Test {
protected:
    void TearDown() override {
        ResourceFiles::setFolder(QString());
        ResourcePictures::ClearCache();
    }
    static void put(const QString& folder, const QString& name, const QByteArray& bytes) {
        QFile f(QDir(folder).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

}  // namespace

TEST_F(Resources, KnobPackDecodesAtItsSlice) {
    const QByteArray pack = ResourceFiles::phknpack();
    ASSERT_EQ(pack.size(), 4096 + 513292);
    const QImage strip = KnobFilm::DecodeStrip(pack);
    ASSERT_FALSE(strip.isNull());
    EXPECT_EQ(strip.height(), 200);
    EXPECT_GE(strip.width(), 200 * 60);
    EXPECT_EQ(strip.width() % 200, 0);
    // The slice starts with the picture's own signature.
    EXPECT_TRUE(pack.mid(4096, 8) == QByteArray::fromHex("89504E470D0A1A0A"));
    // Frames 1 and 59 differ (the pointer moved), frames 0 and 1 agree.
    const QImage f0 = strip.copy(0, 0, 200, 200), f1 = strip.copy(200, 0, 200, 200),
                 f59 = strip.copy(200 * 59, 0, 200, 200);
    EXPECT_EQ(f0, f1);
    EXPECT_NE(f1, f59);
    // A cut one byte off is no picture.
    EXPECT_TRUE(QImage::fromData(ResourceFiles::Slice(pack, 4097, 513292)).isNull());
}

// The envelope graph's ground is the envelope section's screen itself, cut
// where the graph's picture lies on it (10 right, 8 down): no edge and no
// curve of its own. The screen carries no curve either: the graph draws the
// one envelope there is.
TEST_F(Resources, TheEnvelopeGraphsGroundIsTheSectionsScreen) {
    const QImage screen = ResourcePictures::EnvNew().convertToFormat(QImage::Format_ARGB32);
    const QImage ground = ResourcePictures::EnvBkNew().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(ground.size(), QSize(200, 58));
    EXPECT_EQ(ground, screen.copy(10, 8, 200, 58));
    int cyan = 0;
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x) {
            const QColor c = screen.pixelColor(x, y);
            cyan += c.green() > 150 && c.blue() > 150 && c.red() < 130;
        }
    EXPECT_EQ(cyan, 0);
}

TEST_F(Resources, SplashPackDecodesAtItsSlice) {
    const QByteArray pack = ResourceFiles::basicrez();
    ASSERT_EQ(pack.size(), 1042668 + 429574);
    const QImage splash =
        QImage::fromData(ResourceFiles::Slice(pack, ResourceFiles::SplashOffset, ResourceFiles::SplashLength));
    ASSERT_FALSE(splash.isNull());
    EXPECT_EQ(splash.size(), QSize(600, 400));
}

TEST_F(Resources, SlicesOfShortOrEmptyPacks) {
    const QByteArray small("0123456789");
    EXPECT_EQ(ResourceFiles::Slice(small, 4, 100), QByteArray("456789"));
    EXPECT_TRUE(ResourceFiles::Slice(small, 10, 5).isEmpty());
    EXPECT_TRUE(ResourceFiles::Slice(QByteArray(), 4096, 513292).isEmpty());
    EXPECT_TRUE(KnobFilm::DecodeStrip(QByteArray(5000, 'x')).isNull());
}

// Every picture a getter names exists and decodes; the pictures the controls
// cut rectangles from cover those rectangles.
TEST_F(Resources, EveryPictureIsThereAtTheSizesItsUsersNeed) {
#define R12_CHECK_PICTURE(getter, file) EXPECT_FALSE(ResourcePictures::getter().isNull()) << file;
    R12_RESOURCE_PICTURES(R12_CHECK_PICTURE)
#undef R12_CHECK_PICTURE
    struct Case { QImage picture; QSize atLeast; const char* name; };
    const Case cases[] = {{ResourcePictures::ParGBack(), {1024, 768}, "ParGBack"},
                          {ResourcePictures::MoLCD(), {240, 62}, "MoLCD"},
                          {ResourcePictures::R12_Wood_L(), {33, 740}, "R12_Wood_L"},
                          {ResourcePictures::R12_Wood_R(), {33, 740}, "R12_Wood_R"},
                          {ResourcePictures::LED_Rect0(), {20, 12}, "LED_Rect0"},
                          {ResourcePictures::LED_Rect1(), {20, 12}, "LED_Rect1"},
                          {ResourcePictures::LabelBoxL(), {200, 18}, "LabelBoxL"},
                          {ResourcePictures::LabelBoxR(), {14, 18}, "LabelBoxR"},
                          {ResourcePictures::ButtSlvL(), {300, 16}, "ButtSlvL"},
                          {ResourcePictures::ButtSlvL18(), {300, 18}, "ButtSlvL18"},
                          {ResourcePictures::Thumb_Ver(), {16, 42}, "Thumb_Ver"},
                          {ResourcePictures::Thumb_Hor(), {42, 16}, "Thumb_Hor"}};
    for (const Case& c : cases) {
        EXPECT_GE(c.picture.width(), c.atLeast.width()) << c.name;
        EXPECT_GE(c.picture.height(), c.atLeast.height()) << c.name;
    }
    EXPECT_EQ(ResourcePictures::LED_Ch0().size(), QSize(12, 12));
}

TEST_F(Resources, GettersKeepTheirPictureAndRetryAMissingOne) {
    EXPECT_EQ(ResourcePictures::LED_Rect1().cacheKey(), ResourcePictures::LED_Rect1().cacheKey());

    QTemporaryDir dir;
    ResourceFiles::setFolder(dir.path());
    ResourcePictures::ClearCache();
    EXPECT_TRUE(ResourcePictures::IledR11().isNull());
    EXPECT_TRUE(ResourcePictures::IledR11().isNull());
    QImage led(20, 20, QImage::Format_ARGB32);
    led.fill(Qt::red);
    ASSERT_TRUE(led.save(QDir(dir.path()).filePath(QStringLiteral("IledR1.png"))));
    const QImage found = ResourcePictures::IledR11();
    ASSERT_FALSE(found.isNull());
    EXPECT_EQ(ResourcePictures::IledR11().cacheKey(), found.cacheKey());
    EXPECT_TRUE(ResourcePictures::key_Sd().isNull());  // ".bmp", not the ".png" of the other keys
    EXPECT_EQ(ResourcePictures::MousePointer_Cross().shape(), Qt::ArrowCursor);
}

TEST_F(Resources, LogoTakesItsMask) {
    const QImage logo = ResourcePictures::r12logo();
    const QImage plain = ResourcePictures::Picture(QStringLiteral("r12logo.png"));
    const QImage mask = ResourcePictures::r12logo_mask();
    ASSERT_FALSE(logo.isNull());
    EXPECT_EQ(logo.size(), plain.size());
    EXPECT_TRUE(logo.hasAlphaChannel());
    int clear = 0, solid = 0;
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x) {
            const int grey = qGray(mask.pixel(x, y));
            if (grey == 255) clear += qAlpha(logo.pixel(x, y)) == 0;
            if (grey == 0) solid += qAlpha(logo.pixel(x, y)) == 255;
        }
    EXPECT_GT(clear, 1000);
    EXPECT_GT(solid, 300);
    EXPECT_EQ(ResourcePictures::r12logo().cacheKey(), logo.cacheKey());

    QTemporaryDir dir;
    ResourceFiles::setFolder(dir.path());
    EXPECT_TRUE(ResourcePictures::r12logo().isNull());
}

TEST_F(Resources, DataFilesAreReadOnceWithEveryByte) {
    QTemporaryDir dir;
    ResourceFiles::setFolder(dir.path());
    QByteArray bytes("\x00\x0D\x0A\x1A", 4);
    for (int b = 0x80; b <= 0xFF; ++b) bytes.append(char(b));
    put(dir.path(), QStringLiteral("phknpack"), bytes);
    EXPECT_EQ(ResourceFiles::phknpack(), bytes);
    put(dir.path(), QStringLiteral("phknpack"), QByteArray("changed"));
    EXPECT_EQ(ResourceFiles::phknpack(), bytes);  // the first read is kept

    EXPECT_TRUE(ResourceFiles::R12AllBanksData().isEmpty());
    put(dir.path(), QStringLiteral("R12 All Banks Data.p_12"), QByteArray("late"));
    EXPECT_TRUE(ResourceFiles::R12AllBanksData().isEmpty());  // missing once, missing for the run

    put(dir.path(), QStringLiteral("R12banksCat"), QByteArray("cat"));
    put(dir.path(), QStringLiteral("R12banksCat.p_12"), QByteArray("wrong"));
    EXPECT_EQ(ResourceFiles::R12banksCat(), QByteArray("cat"));
    put(dir.path(), QStringLiteral("R12_Basic_Programs.syx"), QByteArray());
    EXPECT_TRUE(ResourceFiles::R12_Basic_Programs().isEmpty());
    put(dir.path(), QStringLiteral("basicrez.dat"), QByteArray("b"));
    EXPECT_EQ(ResourceFiles::basicrez(), QByteArray("b"));
}

// The knob strip is taken from the pack only when the pack holds a picture
// file where the strip stands; its pixels are the pack's, read when first
// drawn at a size without a ready strip.
TEST_F(Resources, TheKnobStripIsTakenOnlyFromAPackThatHoldsIt) {
    const QByteArray real = ResourceFiles::phknpack();
    ASSERT_GT(real.size(), ResourceFiles::KnobStripOffset);
    const QImage whole = KnobFilm::DecodeStrip(real);
    ASSERT_FALSE(whole.isNull());
    struct Case {
        const char* what;
        QByteArray pack;  // none: no file
        bool taken;
    };
    const Case cases[] = {
        {"no pack", QByteArray(), false},
        {"a pack that ends before the strip", real.left(ResourceFiles::KnobStripOffset), false},
        {"a pack without a picture where the strip stands", QByteArray(real.size(), 'x'), false},
        {"the resources' pack", real, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        ResourceFiles::setFolder(dir.path());
        if (!c.pack.isNull()) put(dir.path(), QStringLiteral("phknpack"), c.pack);
        EXPECT_EQ(KnobFilm::Load_Knob_PH(), c.taken);
        EXPECT_EQ(KnobFilm::KnobFilmImage_sm().isNull(), !c.taken);
        if (c.taken) {
            EXPECT_EQ(KnobFilm::KnobFilmImage_sm(), whole);
        }
    }
    ResourceFiles::setFolder(QString());
    KnobFilm::Load_Knob_PH();
}
