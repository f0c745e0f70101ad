// The generator's settings files ("soundGen.prfn", "soundMorph.prfn") in the
// panel state folder, and the parent record.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/KeptFiles.h"
#include "core/WholeFiles.h"
#include "generator/GeneratorRoot.h"
#include "generator/ProgramGenerator.h"
#include "model/ModelState.h"

namespace {

using Load = ProgramGenerator::SettingsLoad;

// Runs the generator against a temporary folder. The order of the members matters: the generators
// are built from the folder path, the scope and the register, so those three come first and are
// destroyed last.
class GeneratorSettings : public ::testing::Test {
protected:
    QTemporaryDir dir;
    Model::StateScope scope;
    // The settings files in a folder and under a register of their own.
    KeptFiles::Register files;
    GeneratorRoot generators{scope.state().Store(), scope.state().Params(), Core::Current().LoadFlag,
                             {files, dir.path() + QStringLiteral("/Tessarina/")}};
    ProgramGenerator& gen = generators.GeneticsGenerator();

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The generator's folder must exist beforehand, because some tests put files there
        // themselves before anything has been saved.
        ASSERT_TRUE(QDir().mkpath(folder()));
    }
    // Must give the same path as the one handed to the generators above, or the tests would look
    // in a folder the generator does not use.
    QString folder() const { return dir.path() + QStringLiteral("/Tessarina/"); }
    QString path(const char* name) const { return folder() + QLatin1String(name); }
    // A file whose byte i is (i * 31 + 7) mod 251 + 1: never 0.
    static QByteArray pattern(int size) {
        QByteArray bytes(size, '\0');
        // Byte 0 is 8 and byte 1 is 39. The values repeat after 251 bytes, and none of the block
        // offsets 1000, 2000 and 2100 is a multiple of 251, so a block read from the wrong place
        // does not match.
        for (int i = 0; i < size; ++i) bytes[i] = char((i * 31 + 7) % 251 + 1);
        return bytes;
    }
    // char may be signed, so a byte such as 200 would compare as -56 without the conversion.
    static quint8 at(const QByteArray& b, int i) { return quint8(b[i]); }
};

TEST_F(GeneratorSettings, SaveWritesTheThreeBlocksWhole) {
    // Each block gets its own kind of values, so blocks written in the wrong order or at a wrong
    // offset are noticed.
    for (int r = 0; r < 1000; ++r) gen.FilterBlock[size_t(r)] = quint8(r % 3);
    for (int j = 0; j < 1000; ++j) gen.ButtonBlock[size_t(j)] = quint8(j % 5);
    for (int k = 0; k < 100; ++k) gen.PadBlock[size_t(k)] = quint8(200 + k % 50);
    // The parent record is filled too, although it must not reach the file: the size stays at 1000
    // + 1000 + 100 = 2100 bytes.
    gen.ParentBlock.fill(9);
    ASSERT_TRUE(gen.File_Save_Instance(ProgramGenerator::GeneticsPanel));
    const QByteArray file = WholeFiles::Read(path("soundGen.prfn"));
    ASSERT_EQ(file.size(), 2100);
    for (int r = 0; r < 1000; ++r) ASSERT_EQ(at(file, r), r % 3) << r;
    for (int j = 0; j < 1000; ++j) ASSERT_EQ(at(file, 1000 + j), j % 5) << j;
    for (int k = 0; k < 100; ++k) ASSERT_EQ(at(file, 2000 + k), 200 + k % 50) << k;

    // The morpher panel's file; no other.
    ASSERT_TRUE(gen.File_Save_Instance(ProgramGenerator::MorpherPanel));
    EXPECT_EQ(WholeFiles::Read(path("soundMorph.prfn")), file);
    // 5 is not a panel with a settings file. The save must report failure and leave just the two
    // files in the folder.
    EXPECT_FALSE(gen.File_Save_Instance(5));
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files).size(), 2);
}

TEST_F(GeneratorSettings, LoadTakesWhatTheFileHoldsBySize) {
    struct Case {
        int size;  // -1: no file
        Load result;
        bool parents;
    };
    // Three blocks need 2100 bytes, and a shorter file is refused as a whole. The parent record is
    // taken from 2200 bytes on: at 2199 its incomplete 99 bytes are ignored, and at 2300 the
    // surplus is.
    const Case cases[] = {{-1, Load::Refused, false},  {0, Load::Refused, false},    {999, Load::Refused, false},
                          {1000, Load::Refused, false}, {2099, Load::Refused, false}, {2100, Load::Loaded, false},
                          {2199, Load::Loaded, false},  {2200, Load::Loaded, true},   {2300, Load::Loaded, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        // Without this, the file of the case before would still be there, and the case with no
        // file would not be tested.
        QFile::remove(path("soundMorph.prfn"));
        const QByteArray file = pattern(std::max(c.size, 0));
        if (c.size >= 0) {
            ASSERT_TRUE(WholeFiles::Write(path("soundMorph.prfn"), file));
        }
        // Marks the blocks so that a byte the load did not write can be told from one it did. A
        // refused load must leave the marker everywhere.
        gen.FilterBlock.fill(0xEE);
        gen.ButtonBlock.fill(0xEE);
        gen.PadBlock.fill(0xEE);
        gen.ParentBlock.fill(0xEE);
        EXPECT_EQ(gen.File_Load_Instance(ProgramGenerator::MorpherPanel), c.result);
        const bool loaded = c.result == Load::Loaded;
        // The file stores 1000 bytes for each of the first two blocks, but a load takes just rows
        // 0 to 266 and switches 0 to 120. The bytes beyond keep what the object held before.
        for (int r = 0; r < 1000; ++r)
            ASSERT_EQ(gen.FilterBlock[size_t(r)], loaded && r <= 266 ? at(file, r) : 0xEE) << r;
        for (int j = 0; j < 1000; ++j)
            ASSERT_EQ(gen.ButtonBlock[size_t(j)], loaded && j <= 120 ? at(file, 1000 + j) : 0xEE) << j;
        for (int k = 0; k < 100; ++k) {
            ASSERT_EQ(gen.PadBlock[size_t(k)], loaded ? at(file, 2000 + k) : 0xEE) << k;
            ASSERT_EQ(gen.ParentBlock[size_t(k)], c.parents ? at(file, 2100 + k) : 0xEE) << k;
        }
        // A missing or short file is refused but does not block later saves, unlike a file that
        // can't be read.
        EXPECT_FALSE(gen.SavesHeld(ProgramGenerator::MorpherPanel));
    }
    EXPECT_EQ(gen.File_Load_Instance(12), Load::Refused);
}

TEST_F(GeneratorSettings, RoundTripGivesBackTheBlocks) {
    // The rows and switches set here stay within 266 and 120, the part that a load takes over. The
    // remaining bytes are zero in both objects, so whole blocks can be compared at the end.
    for (int r = 0; r <= 266; r += 3) gen.set_ParFilter(r, true);
    gen.set_ButFilter(100, true);
    gen.set_ButFilter(22, true);
    gen.set_ButFilter(120, true);
    // Odd values from 1 to 199, so a pad byte that is not restored stays 0 and is noticed.
    for (int k = 0; k < 100; ++k) gen.PadBlock[size_t(k)] = quint8(k * 2 + 1);
    ASSERT_TRUE(gen.File_Save_Instance(ProgramGenerator::GeneticsPanel));

    // Built on the same links, so it reads from the folder that the first object saved to.
    ProgramGenerator other(generators.Links());
    // Gives the record some content first. The saved file has no parent part, so loading it must
    // leave this name and its tag alone.
    other.set_MOMDAD_name(3, "kept");
    const auto parents = other.ParentBlock;
    ASSERT_EQ(other.File_Load_Instance(ProgramGenerator::GeneticsPanel), Load::Loaded);
    EXPECT_EQ(other.FilterBlock, gen.FilterBlock);
    EXPECT_EQ(other.ButtonBlock, gen.ButtonBlock);
    EXPECT_EQ(other.PadBlock, gen.PadBlock);
    EXPECT_EQ(other.ParentBlock, parents);
}

// A file there that can't be read: larger than any file the editor reads,
// made sparse so it costs no space.
class UnreadableSettings : public GeneratorSettings {
protected:
    void makeUnreadable() {
        QFile f(path("soundGen.prfn"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // One byte over the size limit. Resizing sets the length without writing any data.
        ASSERT_TRUE(f.resize(WholeFiles::MaxFileSize + 1));
    }
    qint64 fileSize() { return QFileInfo(path("soundGen.prfn")).size(); }
    // The genetics panel's show step, then its hide step.
    Load showAndHide() {
        const Load result = gen.File_Load_Instance(ProgramGenerator::GeneticsPanel);
        // A refused load counts as loaded too, so a panel shown without a file writes one when it
        // is hidden. The flag is not cleared on an unreadable file: if an earlier showing set it,
        // the hide step still tries to save, and then the generator itself has to refuse.
        if (result != Load::Unreadable) gen.Pref_Loaded = true;
        if (gen.Pref_Loaded) gen.File_Save_Instance(ProgramGenerator::GeneticsPanel);
        return result;
    }
};

TEST_F(UnreadableSettings, FirstShowingLeavesTheFileAndPrefLoadedAlone) {
    makeUnreadable();
    // An unsaved change, which the failed load must not overwrite.
    gen.set_ParFilter(4, true);
    const auto filter = gen.FilterBlock;
    EXPECT_EQ(showAndHide(), Load::Unreadable);
    EXPECT_FALSE(gen.Pref_Loaded);
    EXPECT_EQ(gen.FilterBlock, filter);
    // The flag was never set, so the hide step did not save and the large file is still there.
    EXPECT_EQ(fileSize(), WholeFiles::MaxFileSize + 1);
}

TEST_F(UnreadableSettings, LaterShowingHoldsTheSavesUntilTheFileReadsAgain) {
    EXPECT_EQ(showAndHide(), Load::Refused);  // no file yet: the hide writes one
    EXPECT_TRUE(gen.Pref_Loaded);
    EXPECT_EQ(fileSize(), 2100);

    makeUnreadable();
    // The flag is still true from the first showing, so this hide does call the save. The
    // unchanged size below shows that the hold stopped it.
    EXPECT_EQ(showAndHide(), Load::Unreadable);
    EXPECT_TRUE(gen.SavesHeld(ProgramGenerator::GeneticsPanel));
    EXPECT_FALSE(gen.File_Save_Instance(ProgramGenerator::GeneticsPanel));
    EXPECT_EQ(fileSize(), WholeFiles::MaxFileSize + 1);
    // The other panel's file is not held.
    EXPECT_TRUE(gen.File_Save_Instance(ProgramGenerator::MorpherPanel));

    // Replaces the file from outside, past the generator's hold. The next successful load lifts
    // the hold, and the hide after it can save again.
    ASSERT_TRUE(WholeFiles::Write(path("soundGen.prfn"), pattern(2100)));
    EXPECT_EQ(showAndHide(), Load::Loaded);
    EXPECT_FALSE(gen.SavesHeld(ProgramGenerator::GeneticsPanel));
    EXPECT_EQ(fileSize(), 2100);
}

// --- the parent record --------------------------------------------------------------------

TEST_F(GeneratorSettings, ParentRecordSettersWriteTheirBytesAndTag) {
    // The first argument is the tag, which goes into byte 99; the name and six single values
    // follow in the order the getters below read them.
    gen.set_MOMDAD(5, "Mother and Father", 1, 2, 3, 4, 6, 77);
    EXPECT_EQ(gen.ParentBlock[99], 5);
    EXPECT_EQ(gen.get_MOMDAD_name(), QByteArray("Mother and Father"));
    EXPECT_EQ(gen.get_MOMDAD_BN_mom(), 1);
    EXPECT_EQ(gen.get_MOMDAD_PR_mom(), 2);
    EXPECT_EQ(gen.get_MOMDAD_BN_dad(), 3);
    EXPECT_EQ(gen.get_MOMDAD_PR_dad(), 4);
    EXPECT_EQ(gen.get_MOMDAD_fun(), 6);
    EXPECT_EQ(gen.get_MOMDAD_perc(), 77);

    // The smaller setters change their own bytes and the tag as well, so after these four calls
    // byte 99 holds the last one, 11. The value 255 checks that a full byte comes back unsigned.
    gen.set_MOMDAD_mom(8, 7, 98);
    gen.set_MOMDAD_dad(9, 0, 12);
    gen.set_MOMDAD_fun(10, 3);
    gen.set_MOMDAD_perc(11, 255);
    EXPECT_EQ(gen.ParentBlock[99], 11);
    EXPECT_EQ(gen.get_MOMDAD_BN_mom(), 7);
    EXPECT_EQ(gen.get_MOMDAD_PR_mom(), 98);
    EXPECT_EQ(gen.get_MOMDAD_BN_dad(), 0);
    EXPECT_EQ(gen.get_MOMDAD_PR_dad(), 12);
    EXPECT_EQ(gen.get_MOMDAD_fun(), 3);
    EXPECT_EQ(gen.get_MOMDAD_perc(), 255);

    // Tag 0: nothing at all changes.
    const auto before = gen.ParentBlock;
    gen.set_MOMDAD(0, "x", 9, 9, 9, 9, 9, 9);
    gen.set_MOMDAD_mom(0, 1, 1);
    gen.set_MOMDAD_dad(0, 1, 1);
    gen.set_MOMDAD_fun(0, 1);
    gen.set_MOMDAD_perc(0, 1);
    // An empty name must not clear the stored one either when the tag is 0.
    gen.set_MOMDAD_name(0, "");
    gen.default_MOMDAD(ProgramGenerator::GeneticsPanel);
    EXPECT_EQ(gen.ParentBlock, before);
}

TEST_F(GeneratorSettings, ParentRecordNameKeepsSixtyBytesAndInnerZeros) {
    struct Case {
        QByteArray name;
        QByteArray back;
    };
    const QByteArray sixtyOne(61, 'n');
    // The name has 60 bytes, so 61 are cut to 60. A zero between characters is kept, while zeros
    // at the end are dropped on reading: "abc" with two zeros after it comes back as "abc". The
    // lengths are given explicitly because a QByteArray made from a plain literal stops at the
    // first zero.
    const Case cases[] = {
        {sixtyOne, sixtyOne.left(60)},
        {QByteArray("ab\0cd", 5), QByteArray("ab\0cd", 5)},
        {QByteArray("abc\0\0", 5), QByteArray("abc")},
        {QByteArray(), QByteArray()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toHex().toStdString());
        // Old content in the whole record. A short or empty name reads back correctly only if the
        // setter clears the rest of its 60 bytes; otherwise an 'A' would follow it.
        gen.ParentBlock.fill(0x41);
        gen.set_MOMDAD_name(2, c.name);
        EXPECT_EQ(gen.get_MOMDAD_name(), c.back);
        EXPECT_EQ(gen.ParentBlock[60], 0x41);  // the bytes after the name are not touched
        EXPECT_EQ(gen.ParentBlock[99], 2);
    }
}

}  // namespace
