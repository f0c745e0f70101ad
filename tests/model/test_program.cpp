#include <gtest/gtest.h>

#include "FilledProgram.h"
#include "model/QOR_PROGRAM.h"
#include "core/ResourceFiles.h"
#include "core/VOD_Zip.h"

TEST(Program, NewObjectHasNoImage) {
    QOR_PROGRAM p;
    EXPECT_FALSE(p.HasData());
    EXPECT_TRUE(p.GetData().isEmpty());
    EXPECT_FALSE(p.OK());
    EXPECT_FALSE(p.HasData());  // asking changed nothing
    EXPECT_TRUE(p.GetData().isEmpty());
}

TEST(Program, AccessorsOnMissingOrShortDataThrowTypedErrors) {
    QOR_PROGRAM none;
    EXPECT_THROW(none.Name(), MissingDataError);
    EXPECT_THROW(none.Cat(), MissingDataError);
    EXPECT_THROW(none.SetNameA("x"), MissingDataError);
    QOR_PROGRAM source;
    QOR_PROGRAM target;
    EXPECT_THROW(target.CopyFrom(source), MissingDataError);

    QOR_PROGRAM shortOne;
    shortOne.SetData(QByteArray(100, '\0'));
    EXPECT_THROW(shortOne.Name(), ImageRangeError);
    EXPECT_THROW(shortOne.SetCat(3), ImageRangeError);
    EXPECT_THROW(shortOne.GetLayerB(), ImageRangeError);
    EXPECT_EQ(shortOne.Byte(99), 0);
}

TEST(Program, CopiesHoldTheirOwnBytes) {
    QByteArray image(1024, '\0');
    QOR_PROGRAM p;
    p.SetData(image);
    image[5] = 9;
    EXPECT_EQ(p.Byte(5), 0);
    QByteArray out = p.GetData();
    out[6] = 9;
    EXPECT_EQ(p.Byte(6), 0);
    QOR_PROGRAM copy;
    copy.CopyFrom(p);
    p.SetByte(7, 1);
    EXPECT_EQ(copy.Byte(7), 0);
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
        QOR_PROGRAM p = programOf();
        p.SetNameA(c.given);
        EXPECT_EQ(p.Name(), c.stored);
        EXPECT_EQ(p.GetData().mid(402, 20), c.stored);
        EXPECT_EQ(p.trimName(), c.stored.trimmed());
        p.SetNameB(c.given);
        EXPECT_EQ(p.GetData().mid(914, 20), c.stored);
    }
}

TEST(Program, NameCLBlanksBytesBelowTwentyOnly) {
    QOR_PROGRAM p = programOf();
    p.SetNameA(QByteArray("a\x0d" "b\x1f" "c"));
    const QByteArray n = p.NameCL();
    EXPECT_EQ(n.left(5), QByteArray("a b\x1f" "c"));
    EXPECT_EQ(p.Byte(403), 32);
    EXPECT_EQ(p.Byte(405), 31);
}

TEST(Program, Category) {
    QOR_PROGRAM p = programOf();
    p.SetByte(426, 30);
    // Reading the category (as every display does) leaves the image as it is;
    // only the explicit repair writes the 0 back.
    EXPECT_EQ(p.Cat(), 0);
    EXPECT_EQ(p.Category(), QString("- Not Assigned -"));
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
    EXPECT_EQ(p.Category(), QString("Keys"));
    p.SetByte(426, 200);
    EXPECT_EQ(p.Category(), QString("- Not Assigned -"));
    EXPECT_EQ(p.Byte(426), 200);
}

TEST(Program, SetLayerAKeepsNameAndProgramBytes) {
    QOR_PROGRAM p = programOf(0x11);
    QByteArray layer(512, 0x22);
    p.SetLayerA(layer);
    for (int i = 0; i < 402; ++i) ASSERT_EQ(p.Byte(i), 0x22) << i;
    for (int i = 402; i < 1024; ++i) ASSERT_EQ(p.Byte(i), 0x11) << i;
    for (int n : {511, 513}) {
        QOR_PROGRAM q = programOf(0x11);
        q.SetLayerA(QByteArray(n, 0x22));
        EXPECT_EQ(q.GetData(), QByteArray(1024, 0x11));
    }
}

TEST(Program, SetLayerBClearsSplitAndABMode) {
    QOR_PROGRAM p = programOf(0x11);
    QByteArray layer(512, 0x22);
    layer[424] = 64;
    layer[425] = 2;
    layer.replace(402, 20, "Layer B name        ");
    p.SetLayerB(layer);
    EXPECT_EQ(p.Byte(936), 0);
    EXPECT_EQ(p.Byte(937), 0);
    EXPECT_EQ(p.GetData().mid(914, 20), QByteArray("Layer B name        "));
    EXPECT_EQ(p.GetLayerA(), QByteArray(512, 0x11));
    QOR_PROGRAM q = programOf(0x11);
    q.SetLayerB(QByteArray(511, 0x22));
    EXPECT_EQ(q.GetData(), QByteArray(1024, 0x11));
}

TEST(Program, FieldTexts) {
    QOR_PROGRAM p = programOf();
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
    QOR_PROGRAM p = programOf(0x7F);
    const QByteArray msg = p.Format_Program_ROM(2, 98);
    ASSERT_EQ(msg.size(), 1178);
    EXPECT_TRUE(msg.startsWith(QByteArray::fromHex("F0012A020262")));
    EXPECT_EQ(static_cast<unsigned char>(msg.back()), 0xF7);
    EXPECT_EQ(VOD_Zip::UnPackData(msg), p.GetData());

    QOR_PROGRAM shortOne;
    shortOne.SetData(QByteArray(1000, '\0'));
    EXPECT_THROW(shortOne.Format_Program_ROM(0, 0), InvalidProgramError);
    EXPECT_THROW(p.Format_Program_ROM(8, 0), std::out_of_range);
    EXPECT_THROW(p.Format_Program_ROM(0, 99), std::out_of_range);
}

TEST(Program, InitializeLoadsTheInitialProgram) {
    QOR_PROGRAM p;
    p.INITIALIZE();
    ASSERT_TRUE(p.OK());
    EXPECT_EQ(p.trimName(), QByteArray("Init Program"));
    EXPECT_EQ(p.Cat(), 0);
}

TEST(Program, InitializeFallsBackToTheBuiltInImage) {
    ResourceFiles::setFolder("/nonexistent-folder");
    QOR_PROGRAM p;
    p.INITIALIZE();
    ResourceFiles::setFolder({});
    EXPECT_TRUE(p.OK());
    EXPECT_EQ(p.trimName(), QByteArray("Init Program"));
}
