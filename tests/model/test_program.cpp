/*
 * Checks how a program's fields are written through a view and read back from the image under it.
 * The view keeps a reference to the image, so the image has to outlive it and a write shows at
 * once in the image's own accessors. Names, categories and whole layers each have a rule for input
 * that doesn't fit: names are padded or cut, categories outside the range become 0, and layers of
 * the wrong length are ignored.
 */
#include <gtest/gtest.h>

#include "FilledProgram.h"
#include "model/CategoryNames.h"
#include "model/InitProgram.h"
#include "model/ProgramFields.h"
#include "core/ResourceFiles.h"

// A view writes the image it is made over, in place.
TEST(Program, AViewWritesItsImageInPlace) {
    ProgramImage image = imageOf();
    ProgramFields p(image);
    p.SetNameA("Glass");
    p.SetCat(7);
    EXPECT_EQ(image.TrimmedName(), QByteArray("Glass"));
    EXPECT_EQ(image.Cat(), 7);
    EXPECT_EQ(&p.Image(), &image);
}

TEST(Program, Names) {
    struct Case {
        QByteArray given, stored;
    } cases[] = {
        {"abc", "abc                 "},
        {"1234567890123456789012345", "12345678901234567890"},
        {"", QByteArray(20, ' ')},
    };
    // A stored name is exactly 20 bytes: "abc" gains 17 blanks and the 25 digits lose their last
    // five. Layer B's copy goes to 914, which is 402 + 512.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given.constData());
        ProgramImage image = imageOf();
        ProgramFields p(image);
        p.SetNameA(c.given);
        EXPECT_EQ(image.Name(), c.stored);
        EXPECT_EQ(image.ToByteArray().mid(402, 20), c.stored);
        EXPECT_EQ(image.TrimmedName(), c.stored.trimmed());
        p.SetNameB(c.given);
        EXPECT_EQ(image.ToByteArray().mid(914, 20), c.stored);
    }
}

TEST(Program, Category) {
    const CategoryLabels labels = CategoryNames::DefaultLabels();
    ProgramImage image = imageOf();
    ProgramFields p(image);
    // 30 is above the highest category, 25. Reading treats it as 0 but keeps the byte.
    image.SetByte(426, 30);
    // Reading the category (as every display does) leaves the image as it is.
    EXPECT_EQ(image.Cat(), 0);
    EXPECT_EQ(CategoryNames::Label(labels, image.Cat()), QString("- Not Assigned -"));
    EXPECT_EQ(image.Byte(426), 30);
    struct {
        int given, stored;
    } cases[] = {{25, 25}, {26, 0}, {0, 0}, {-1, 0}, {7, 7}};
    // Writing is stricter than reading: 26 and -1 are stored as 0, so the setter never puts an
    // invalid category into the image.
    for (auto c : cases) {
        p.SetCat(c.given);
        EXPECT_EQ(image.Byte(426), c.stored) << c.given;
    }
    p.SetCat(1);
    EXPECT_EQ(CategoryNames::Label(labels, image.Cat()), QString("Keys"));
    image.SetByte(426, 200);
    EXPECT_EQ(CategoryNames::Label(labels, image.Cat()), QString("- Not Assigned -"));
    EXPECT_EQ(image.Byte(426), 200);
}

TEST(Program, SetLayerAKeepsNameAndProgramBytes) {
    ProgramImage image = imageOf(0x11);
    ProgramFields p(image);
    QByteArray layer(512, 0x22);
    p.SetLayerA(layer);
    // Only bytes 0 to 401 come from the given layer; its name and the bytes after it are left out.
    for (int i = 0; i < 402; ++i) ASSERT_EQ(image.Byte(i), 0x22) << i;
    for (int i = 402; i < 1024; ++i) ASSERT_EQ(image.Byte(i), 0x11) << i;
    // One byte too few or too many refuses the whole layer, so no partial copy is left.
    for (int n : {511, 513}) {
        ProgramImage other = imageOf(0x11);
        ProgramFields q(other);
        q.SetLayerA(QByteArray(n, 0x22));
        EXPECT_EQ(other.ToByteArray(), QByteArray(1024, 0x11));
    }
}

TEST(Program, SetLayerBClearsSplitAndABMode) {
    ProgramImage image = imageOf(0x11);
    ProgramFields p(image);
    QByteArray layer(512, 0x22);
    // These land at 936 and 937 in the image. They are nonzero so that the zeros below prove the
    // bytes were cleared, not copied.
    layer[424] = 64;
    layer[425] = 2;
    layer.replace(402, 20, "Layer B name        ");
    p.SetLayerB(layer);
    EXPECT_EQ(image.Byte(936), 0);
    EXPECT_EQ(image.Byte(937), 0);
    EXPECT_EQ(image.ToByteArray().mid(914, 20), QByteArray("Layer B name        "));
    EXPECT_EQ(image.Layer(0).toByteArray(), QByteArray(512, 0x11));
    ProgramImage other = imageOf(0x11);
    ProgramFields q(other);
    q.SetLayerB(QByteArray(511, 0x22));
    EXPECT_EQ(other.ToByteArray(), QByteArray(1024, 0x11));
}

TEST(Program, TheInitialProgram) {
    EXPECT_EQ(InitProgram::Initial().TrimmedName(), QByteArray("Init Program"));
    EXPECT_EQ(InitProgram::Initial().Cat(), 0);
    // A missing resource gives the image built into the editor.
    ResourceFiles::setFolder("/nonexistent-folder");
    const ProgramImage fallback = InitProgram::Initial();
    // The folder is set for the whole process, so it is put back before anything else reads a
    // resource.
    ResourceFiles::setFolder({});
    EXPECT_EQ(fallback.ToByteArray(), InitProgram::Image());
}
