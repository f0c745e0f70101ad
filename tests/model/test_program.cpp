#include <gtest/gtest.h>

#include "FilledProgram.h"
#include "model/CategoryNames.h"
#include "model/InitProgram.h"
#include "model/QOR_PROGRAM.h"
#include "core/ResourceFiles.h"
#include "core/VOD_Zip.h"

// A view reads and writes the image it is made over, in place, and refuses
// positions outside the image.
TEST(Program, AViewWritesItsImageInPlace) {
    ProgramImage image = imageOf();
    QOR_PROGRAM p(image);
    p.SetByte(5, 9);
    p.SetNameA("Glass");
    EXPECT_EQ(image.Byte(5), 9);
    EXPECT_EQ(image.TrimmedName(), QByteArray("Glass"));
    EXPECT_EQ(&p.Image(), &image);
    for (int pos : {-1, 1024}) {
        EXPECT_THROW(p.Byte(pos), ImageRangeError) << pos;
        EXPECT_THROW(p.SetByte(pos, 1), ImageRangeError) << pos;
    }
    EXPECT_EQ(image, [] {
        ProgramImage expected = imageOf();
        expected.SetByte(5, 9);
        QOR_PROGRAM(expected).SetNameA("Glass");
        return expected;
    }());
}

TEST(Program, Names) {
    struct Case {
        QByteArray given, stored;
    } cases[] = {
        {"abc", "abc                 "},
        {"1234567890123456789012345", "12345678901234567890"},
        {"", QByteArray(20, ' ')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given.constData());
        ProgramImage image = imageOf();
        QOR_PROGRAM p(image);
        p.SetNameA(c.given);
        EXPECT_EQ(p.Name(), c.stored);
        EXPECT_EQ(image.ToByteArray().mid(402, 20), c.stored);
        EXPECT_EQ(p.trimName(), c.stored.trimmed());
        p.SetNameB(c.given);
        EXPECT_EQ(image.ToByteArray().mid(914, 20), c.stored);
    }
}

TEST(Program, NameCLBlanksBytesBelowTwentyOnly) {
    ProgramImage image = imageOf();
    QOR_PROGRAM p(image);
    p.SetNameA(QByteArray("a\x0d" "b\x1f" "c"));
    const QByteArray n = p.NameCL();
    EXPECT_EQ(n.left(5), QByteArray("a b\x1f" "c"));
    EXPECT_EQ(p.Byte(403), 32);
    EXPECT_EQ(p.Byte(405), 31);
}

TEST(Program, Category) {
    const CategoryLabels labels = CategoryNames::DefaultLabels();
    ProgramImage image = imageOf();
    QOR_PROGRAM p(image);
    p.SetByte(426, 30);
    // Reading the category (as every display does) leaves the image as it is;
    // only the explicit repair writes the 0 back.
    EXPECT_EQ(p.Cat(), 0);
    EXPECT_EQ(p.Category(labels), QString("- Not Assigned -"));
    EXPECT_EQ(p.Byte(426), 30);
    EXPECT_EQ(p.RepairCat(), 0);
    EXPECT_EQ(p.Byte(426), 0);
    p.SetByte(426, 25);
    EXPECT_EQ(p.RepairCat(), 25);
    EXPECT_EQ(p.Byte(426), 25);
    struct {
        int given, stored;
    } cases[] = {{25, 25}, {26, 0}, {0, 0}, {-1, 0}, {7, 7}};
    for (auto c : cases) {
        p.SetCat(c.given);
        EXPECT_EQ(p.Byte(426), c.stored) << c.given;
    }
    p.SetCat(1);
    EXPECT_EQ(p.Category(labels), QString("Keys"));
    p.SetByte(426, 200);
    EXPECT_EQ(p.Category(labels), QString("- Not Assigned -"));
    EXPECT_EQ(p.Byte(426), 200);
}

TEST(Program, SetLayerAKeepsNameAndProgramBytes) {
    ProgramImage image = imageOf(0x11);
    QOR_PROGRAM p(image);
    QByteArray layer(512, 0x22);
    p.SetLayerA(layer);
    for (int i = 0; i < 402; ++i) ASSERT_EQ(p.Byte(i), 0x22) << i;
    for (int i = 402; i < 1024; ++i) ASSERT_EQ(p.Byte(i), 0x11) << i;
    for (int n : {511, 513}) {
        ProgramImage other = imageOf(0x11);
        QOR_PROGRAM q(other);
        q.SetLayerA(QByteArray(n, 0x22));
        EXPECT_EQ(other.ToByteArray(), QByteArray(1024, 0x11));
    }
}

TEST(Program, SetLayerBClearsSplitAndABMode) {
    ProgramImage image = imageOf(0x11);
    QOR_PROGRAM p(image);
    QByteArray layer(512, 0x22);
    layer[424] = 64;
    layer[425] = 2;
    layer.replace(402, 20, "Layer B name        ");
    p.SetLayerB(layer);
    EXPECT_EQ(p.Byte(936), 0);
    EXPECT_EQ(p.Byte(937), 0);
    EXPECT_EQ(image.ToByteArray().mid(914, 20), QByteArray("Layer B name        "));
    EXPECT_EQ(p.GetLayerA(), QByteArray(512, 0x11));
    ProgramImage other = imageOf(0x11);
    QOR_PROGRAM q(other);
    q.SetLayerB(QByteArray(511, 0x22));
    EXPECT_EQ(other.ToByteArray(), QByteArray(1024, 0x11));
}

TEST(Program, FieldTexts) {
    ProgramImage image = imageOf();
    QOR_PROGRAM p(image);
    EXPECT_FALSE(p.Arp_ON());
    p.SetByte(808, 1);
    EXPECT_TRUE(p.Arp_ON());
    p.SetByte(808, 0);
    p.SetByte(296, 1);
    EXPECT_TRUE(p.Arp_ON());

    p.SetByte(256, 140);
    EXPECT_EQ(p.is_BPM(), QByteArray("BPM 140"));
    p.SetByte(605, 99);
    EXPECT_EQ(p.GetVoiceLevel(1), 99);

    struct {
        int mode;
        const char* str;
        const char* strP;
    } cases[] = {{0, "NOR", ""}, {1, "A + B", "A+B"}, {2, "A | B", "A | B"}, {3, "", ""}};
    for (auto c : cases) {
        p.SetByte(425, c.mode);
        EXPECT_EQ(p.SplitTypeStr(), QByteArray(c.str)) << c.mode;
        EXPECT_EQ(p.SplitTypeStrP(), QByteArray(c.strP)) << c.mode;
    }
}

TEST(Program, ProgramDumpMessage) {
    ProgramImage image = imageOf(0x7F);
    QOR_PROGRAM p(image);
    const QByteArray msg = p.Format_Program_ROM(2, 98);
    ASSERT_EQ(msg.size(), 1178);
    EXPECT_TRUE(msg.startsWith(QByteArray::fromHex("F0012A020262")));
    EXPECT_EQ(static_cast<unsigned char>(msg.back()), 0xF7);
    EXPECT_EQ(VOD_Zip::UnPackData(msg), image.ToByteArray());

    EXPECT_THROW(p.Format_Program_ROM(8, 0), std::out_of_range);
    EXPECT_THROW(p.Format_Program_ROM(0, 99), std::out_of_range);
}

TEST(Program, TheInitialProgram) {
    EXPECT_EQ(InitProgram::Initial().TrimmedName(), QByteArray("Init Program"));
    EXPECT_EQ(InitProgram::Initial().Cat(), 0);
    // A missing resource gives the image built into the editor.
    ResourceFiles::setFolder("/nonexistent-folder");
    const ProgramImage fallback = InitProgram::Initial();
    ResourceFiles::setFolder({});
    EXPECT_EQ(fallback.ToByteArray(), InitProgram::Image());
}
