/*
 * Checks, against real files in a temporary folder, how settings and state files are located, read
 * and saved. The fixture points the process-wide preferences folder at a path below its temporary
 * folder; the tests then go through PreferencesFolder, or first put raw bytes in place for it to
 * read. ReadStateFile returns empty bytes for a missing file and for one it refuses, so the tests
 * tell the two apart by the error text. The override outlives a test and has to be cleared after
 * each.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/PreferencesFolder.h"
#include "core/ResourceFiles.h"
#include "core/ResourcePictures.h"
#include "core/WholeFiles.h"

namespace {

class PrefFolder : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        PreferencesFolder::SetFolderPreference(dir.path() + "/prefs");
    }
    void TearDown() override { PreferencesFolder::SetFolderPreference({}); }
    QString file(const QString& name) { return PreferencesFolder::Path() + name; }
    // Bypasses WriteStateFile, so that a test can start from contents the program would not write.
    // A failed ASSERT leaves only this helper, not the calling test. The file is closed, and so
    // flushed, when f goes out of scope.
    void writeRaw(const QString& name, const QByteArray& bytes) {
        ASSERT_TRUE(PreferencesFolder::Create());
        QFile f(file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QTemporaryDir dir;
};

}  // namespace

TEST_F(PrefFolder, FolderEndsInTessarineOrTheOverride) {
    PreferencesFolder::SetFolderPreference({});
    EXPECT_TRUE(PreferencesFolder::Path().endsWith("/Tessarine/"));
    PreferencesFolder::SetFolderPreference(dir.path() + "/prefs");
    EXPECT_EQ(PreferencesFolder::Path(), dir.path() + "/prefs/");
}

TEST_F(PrefFolder, StateFilesRoundTripAndMissingReadsEmpty) {
    EXPECT_TRUE(PreferencesFolder::ReadStateFile("vedav12.dat").isEmpty());
    // The length is given because the first byte is a NUL, where a plain C string would end: 3 odd
    // bytes and the 8 of " payload" make 11.
    const QByteArray bytes("\x00\x01\xFF payload", 11);
    ASSERT_TRUE(PreferencesFolder::WriteStateFile("vedav12.dat", bytes));  // creates the folder
    EXPECT_EQ(PreferencesFolder::ReadStateFile("vedav12.dat"), bytes);
    ASSERT_TRUE(PreferencesFolder::WriteStateFile("vedav12.dat", "shorter"));
    EXPECT_EQ(PreferencesFolder::ReadStateFile("vedav12.dat"), QByteArray("shorter"));
}

TEST_F(PrefFolder, FailedSaveKeepsTheOldFile) {
    ASSERT_TRUE(PreferencesFolder::WriteStateFile("keep.dat", "old contents"));
    // A folder in the file's place can't be replaced by a file.
    ASSERT_TRUE(QDir().mkpath(file("blocked.dat")));
    EXPECT_FALSE(PreferencesFolder::WriteStateFile("blocked.dat", "new"));
    QFile::setPermissions(PreferencesFolder::Path(), QFile::ReadOwner | QFile::ExeOwner);
    const bool saved = PreferencesFolder::WriteStateFile("keep.dat", "new contents");
    // Write permission comes back before the checks, or the temporary folder could not be emptied
    // at the end.
    QFile::setPermissions(PreferencesFolder::Path(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!saved) EXPECT_EQ(PreferencesFolder::ReadStateFile("keep.dat"), QByteArray("old contents"));
    // (root may write into a read-only folder; then the new contents are whole)
    else EXPECT_EQ(PreferencesFolder::ReadStateFile("keep.dat"), QByteArray("new contents"));
}

TEST_F(PrefFolder, OutsideFilesAboveTheCapOrUnreadableAreNotRead) {
    // Sparse files one byte above the cap: quick to make, never read whole.
    for (const char* name : {"huge.dat", "qordsiph12.ini", "MoLCD.bmp"}) {
        writeRaw(name, "x");
        ASSERT_TRUE(QFile::resize(file(name), WholeFiles::MaxFileSize + 1));
    }
    QString error;
    EXPECT_TRUE(PreferencesFolder::ReadStateFile("huge.dat", &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(PreferencesFolder::ReadSettingsLines("qordsiph12.ini"), QStringList(101));
    ResourceFiles::setFolder(PreferencesFolder::Path());
    // Emptied here so that MoLCD is loaded from the oversized file, and again below so that the
    // null picture does not reach later tests.
    ResourcePictures::ClearCache();
    EXPECT_TRUE(ResourceFiles::data("huge.dat").isEmpty());
    EXPECT_TRUE(ResourcePictures::MoLCD().isNull());
    ResourceFiles::setFolder({});
    ResourcePictures::ClearCache();

    // A file that exists but can't be read is told apart from a missing one.
    ASSERT_TRUE(QDir().mkpath(file("folder.dat")));
    EXPECT_TRUE(PreferencesFolder::ReadStateFile("folder.dat", &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
    // error still holds the text of the failed read above, so this also proves that reading a
    // missing file clears it.
    EXPECT_TRUE(PreferencesFolder::ReadStateFile("absent.dat", &error).isEmpty());
    EXPECT_TRUE(error.isEmpty());
}

TEST_F(PrefFolder, PositionalLines) {
    struct Case {
        const char* name;
        QByteArray bytes;
        QList<QByteArray> lines;
    };
    // Only a pair of LFs ends a line, so a lone LF belongs to the text. A file without any pair
    // gives 101 empty lines.
    const QList<QByteArray> empty101(101);
    const Case cases[] = {
        {"missing-like empty file", "", empty101},
        {"single LF endings", "a\nb\nc\n", empty101},
        {"single LFs then a pair", "a\nb\n\n", {"a\nb"}},
        {"last line without its pair is dropped", "one\n\ntwo\n\nthree", {"one", "two"}},
        {"blanks and CR stay", " x\r\n\n\n\n", {" x\r", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeRaw("t.ini", c.bytes);
        EXPECT_EQ(PreferencesFolder::ReadTextLines(file("t.ini")), c.lines);
    }
    EXPECT_EQ(PreferencesFolder::ReadTextLines(file("absent.ini")), empty101);
}

TEST_F(PrefFolder, SettingsLinesRoundTrip) {
    const QStringList lines = {"3", "", "Rodazed 12 Port", "on", "off", "Mïdi"};
    ASSERT_TRUE(PreferencesFolder::WriteSettingsLines("qordsiph12.ini", lines));
    // The empty second setting is just its LF pair, hence four LFs after the 3. Leaving it out
    // would move the later settings up by one index.
    EXPECT_EQ(PreferencesFolder::ReadStateFile("qordsiph12.ini"),
              QByteArray("3\n\n\n\nRodazed 12 Port\n\non\n\noff\n\n") + QString("Mïdi").toUtf8() + "\n\n");
    EXPECT_EQ(PreferencesFolder::ReadSettingsLines("qordsiph12.ini"), lines);
}

TEST(SettingsNumber, TruncatesTowardZero) {
    // Text that is no finite number gives 0; 1e400 is too large for a double and counts as such.
    struct {
        const char* text;
        qint64 value;
    } cases[] = {{"7.9", 7}, {"-7.9", -7}, {"", 0}, {"abc", 0}, {"42", 42}, {"-3", -3}, {"1e400", 0}};
    for (auto c : cases) EXPECT_EQ(PreferencesFolder::SettingsNumber(c.text), c.value) << c.text;
}
