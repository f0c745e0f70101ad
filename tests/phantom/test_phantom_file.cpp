// The phantom bank file and the bank files: the format written, what the
// reader takes and refuses, the damaged file kept aside, and the bank files
// imported and exported.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/R12Sysex.h"
#include "core/WholeFiles.h"
#include "model/ProgramFields.h"
#include "model/ProgramClipboard.h"
#include "phantom/PhantomFile.h"
#include "phantom_fixture.h"

using namespace PhantomFixture;

namespace {

// Checks the phantom bank file from its bytes up, then the separate format of single bank files. A
// store is turned into bytes by Format, Parse reads them back into a bank count and names, and
// Replace puts the result into a store; LoadAtStart and Save do the same on disk and keep a
// damaged or oversized file under a second name. ImportBank and ExportBank handle one bank as raw
// bytes or as program dumps. Sizes are counted in whole banks of 99 programs of 1024 bytes, 101376
// in all.
constexpr qsizetype B = PhantomBanks::BankBytes;

TEST(PhantomFileTest, OneBankOfASevenByteNameIsTheGoldenFile) {
    ProgramClipboard clip;
    PhantomBanks banks{clip};
    banks.AddBank(bank("GOLD"), "SEVEN B");
    const QByteArray file = PhantomFile::Format(banks);
    // One bank of 101376 bytes, the 10 bytes of the marker, 7 of the name and 2 for the line end
    // make 101395.
    ASSERT_EQ(file.size(), 101395);
    EXPECT_EQ(file.left(B), bank("GOLD"));
    EXPECT_EQ(file.mid(B), QByteArray("endofbanksSEVEN B\r\n"));

    const auto read = PhantomFile::Parse(file);
    ASSERT_TRUE(read);
    PhantomBanks again{clip};
    again.Replace(*read);
    ASSERT_EQ(again.Count(), 1);
    EXPECT_EQ(again.Name(0), "SEVEN B");
    EXPECT_EQ(again.BankImage(0), bank("GOLD"));
    // A store without banks writes nothing.
    PhantomBanks none{clip};
    EXPECT_TRUE(PhantomFile::Format(none).isEmpty());
}

TEST(PhantomFileTest, TheReaderTakesWholeBanksBeforeTheMarker) {
    const QByteArray marker = PhantomFile::EndMarker;
    // A bank whose program 0 is named "endofbanks".
    QByteArray named = bank("N");
    // Ten bytes are replaced by the ten of the marker, so the bank keeps its length and the real
    // marker after it still falls on a bank boundary.
    named.replace(ProgramFields::NameA, 10, marker);
    struct Case {
        const char* what;
        QByteArray data;
        int banks;  // -1: refused
        QList<QByteArray> names;
    };
    // The marker decides how many whole banks count, not the file's length: one byte early leaves
    // no whole bank and the file is refused, while 500 bytes beyond two banks are dropped. Names
    // are matched to banks in order; an empty one becomes "BANK 1" and surplus ones are ignored.
    // In the last case a reader that stopped at the first marker text, inside bank 2, would lose
    // that bank.
    const QList<Case> cases = {
        {"shorter than a bank", QByteArray(B - 1, 1) + marker, -1, {}},
        {"no marker", QByteArray(2 * B, 1), -1, {}},
        {"marker at one bank", QByteArray(B, 1) + marker + "ONE\r\n", 1, {"ONE"}},
        {"marker one byte early", QByteArray(B - 1, 1) + marker + "ONE\r\n", -1, {}},
        {"two banks and 500 bytes", QByteArray(2 * B + 500, 1) + marker + "A1\r\nA2\r\n", 2, {"A1", "A2"}},
        {"an empty first name", QByteArray(2 * B, 1) + marker + "\r\nZ\r\n", 2, {"BANK 1", "Z"}},
        {"bare CR line ends", QByteArray(2 * B, 1) + marker + "FIRST\rSECOND\r", 2, {"FIRST", "SECOND"}},
        {"names beyond the banks", QByteArray(B, 1) + marker + "A\r\nB\r\nC\r\n", 1, {"A"}},
        {"marker text in a program of bank 0", named + marker + "NAMED\r\n", 1, {"NAMED"}},
        {"marker text in a program of bank 2", bank("X") + bank("Y") + named + marker + "X\r\nY\r\nN\r\n", 3,
         {"X", "Y", "N"}},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(PhantomFile::FileName);
    KeptFiles::Register files;
    ProgramClipboard clip;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto read = PhantomFile::Parse(c.data);
        // The file read at the start (bank by bank where its marker stands at
        // a bank boundary) takes the same banks and names.
        ASSERT_TRUE(WholeFiles::Write(path, c.data));
        PhantomBanks loaded{clip};
        // Three old banks are as many as the largest case loads, so any bank that survives the
        // load shows up in the count or the names.
        loaded.AddBank(bank("OLD"), "OLD 1");
        loaded.AddBank(bank("OLD"), "OLD 2");
        loaded.AddBank(bank("OLD"), "OLD 3");
        const QString told = PhantomFile::LoadAtStart(files, loaded, path);
        if (c.banks < 0) {
            EXPECT_FALSE(read);
            EXPECT_FALSE(told.isEmpty());
            // A refused file does not leave the old banks standing either: the store ends with the
            // single initial bank.
            ASSERT_EQ(loaded.Count(), 1);
            EXPECT_EQ(loaded.Name(0), PhantomBanks::InitialName);
            continue;
        }
        ASSERT_TRUE(read);
        EXPECT_EQ(read->banks, c.banks);
        EXPECT_EQ(read->names, c.names);
        EXPECT_TRUE(told.isEmpty()) << told.toStdString();
        ASSERT_EQ(loaded.Count(), c.banks);
        for (int b = 0; b < c.banks; ++b) {
            EXPECT_EQ(loaded.Name(b), c.names[b]);
            EXPECT_EQ(loaded.BankImage(b), c.data.mid(b * B, B));
        }
        EXPECT_TRUE(loaded.BankImage(c.banks).isEmpty());
    }
}

TEST(PhantomFileTest, AFileOfMoreThan1001BanksIsCut) {
    // One bank more than the store takes, about 102 MB in memory.
    QByteArray data(qsizetype(1002) * B, 2);
    data.append(PhantomFile::EndMarker);
    bool cut = false;
    const auto read = PhantomFile::Parse(data, &cut);
    ASSERT_TRUE(read);
    // Too many banks are no reason to refuse the file. Parse succeeds with the first 1001 and
    // reports the loss only through this flag.
    EXPECT_TRUE(cut);
    EXPECT_EQ(read->banks, PhantomBanks::MaxBanks);
}

class PhantomStartTest : public ::testing::Test {
protected:
    QString path() const { return dir.filePath(PhantomFile::FileName); }
    QTemporaryDir dir;
    KeptFiles::Register files;  // the file's own: what the run found elsewhere is no matter here
    ProgramClipboard clip;
    // The banks are built on the clipboard, and members are constructed in the order they are
    // declared, so clip has to stay above this line.
    PhantomBanks banks{clip};
};

TEST_F(PhantomStartTest, AMissingFileGivesOneInitialBankSilently) {
    EXPECT_TRUE(PhantomFile::LoadAtStart(files, banks, path()).isEmpty());
    ASSERT_EQ(banks.Count(), 1);
    EXPECT_EQ(banks.Name(0), PhantomBanks::InitialName);
    // A missing file is not a damaged one, so no copy is set aside.
    EXPECT_FALSE(QFile::exists(path() + PhantomFile::DamagedSuffix));
}

TEST_F(PhantomStartTest, ADamagedFileIsKeptAsideBeforeAnythingReplacesIt) {
    // Shorter than one bank and without a marker, so it cannot be read as a bank file.
    const QByteArray damaged(5000, 'x');
    ASSERT_TRUE(WholeFiles::Write(path(), damaged));
    const QString message = PhantomFile::LoadAtStart(files, banks, path());
    EXPECT_TRUE(message.contains(PhantomFile::FileName + PhantomFile::DamagedSuffix)) << message.toStdString();
    EXPECT_EQ(WholeFiles::Read(path() + PhantomFile::DamagedSuffix), damaged);
    ASSERT_EQ(banks.Count(), 1);
    EXPECT_EQ(banks.Name(0), PhantomBanks::InitialName);
}

TEST_F(PhantomStartTest, BanksSurviveASaveAndARead) {
    banks.AddBank(bank("ONE"), "FIRST BANK");
    banks.AddBank(bank("TWO"), "SECOND BANK");
    QString why;
    ASSERT_TRUE(PhantomFile::Save(files, banks, path(), &why)) << why.toStdString();
    PhantomBanks again{clip};
    EXPECT_TRUE(PhantomFile::LoadAtStart(files, again, path()).isEmpty());
    ASSERT_EQ(again.Count(), 2);
    EXPECT_EQ(again.Name(1), "SECOND BANK");
    EXPECT_EQ(again.BankImage(1), bank("TWO"));

    // Every bank removed: nothing is written and the earlier file stays.
    again.RemoveAll();
    const QByteArray before = WholeFiles::Read(path());
    // Saving an empty store counts as a success although nothing is written, so the earlier file
    // must be compared byte for byte.
    EXPECT_TRUE(PhantomFile::Save(files, again, path()));
    EXPECT_EQ(WholeFiles::Read(path()), before);
    // A write that fails says why and leaves the file as it was.
    EXPECT_FALSE(PhantomFile::Save(files, banks, dir.filePath("missing/folder/x.dat"), &why));
    EXPECT_FALSE(why.isEmpty());
}

// A file of more banks than the store takes (copied or merged): the first
// 1001 are read, and the whole file is kept before a save replaces it.
TEST_F(PhantomStartTest, AFileOfMoreBanksThanTheStoreTakesIsKeptWhole) {
    const qsizetype banksInFile = PhantomBanks::MaxBanks + 1;
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Written bank by bank, so the whole file is never held in memory. The changing letter
        // makes neighbouring banks differ.
        for (qsizetype b = 0; b < banksInFile; ++b) ASSERT_EQ(f.write(QByteArray(B, char('a' + b % 26))), B);
        f.write(PhantomFile::EndMarker);
    }
    const qint64 size = QFileInfo(path()).size();
    const QString message = PhantomFile::LoadAtStart(files, banks, path());
    EXPECT_EQ(banks.Count(), PhantomBanks::MaxBanks);
    EXPECT_TRUE(message.contains(PhantomFile::FileName + PhantomFile::DamagedSuffix)) << message.toStdString();
    EXPECT_TRUE(message.contains("more than 1001 banks")) << message.toStdString();
    EXPECT_EQ(QFileInfo(path() + PhantomFile::DamagedSuffix).size(), size);
    QString why;
    EXPECT_TRUE(PhantomFile::Save(files, banks, path(), &why)) << why.toStdString();
    // The save has now replaced the file with the 1001 banks that were read, so the copy set aside
    // is the one that still has the full length.
    EXPECT_EQ(QFileInfo(path() + PhantomFile::DamagedSuffix).size(), size);
}

TEST(PhantomBankFileTest, ImportTakesARawBankOrNinetyNineDumpsByLengthAlone) {
    const QByteArray raw = bank("RAW");
    QByteArray dumps;
    // The dumps name bank 3 in their headers, yet the result must equal the raw bank, so the
    // import does not depend on the bank number.
    for (int s = 0; s < 99; ++s) dumps.append(R12Sysex::BuildProgramDump(raw.mid(s * 1024, 1024), 3, s));
    ASSERT_EQ(dumps.size(), PhantomFile::DumpBankSize);
    QByteArray headless = dumps;
    // Only the first byte of each 1178-byte dump is cleared. The length stays 99 * 1178 = 116622,
    // and that alone must be enough for the import.
    for (int s = 0; s < 99; ++s) headless[s * 1178] = 0;
    struct Case {
        const char* what;
        QByteArray data;
        bool taken;
    };
    const QList<Case> cases = {
        {"raw", raw, true},
        {"raw + 1", raw + 'x', false},
        {"raw - 1", raw.chopped(1), false},
        {"dumps", dumps, true},
        {"dumps without their heads", headless, true},
        {"dumps + 1", dumps + 'x', false},
        {"dumps - 1", dumps.chopped(1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto image = PhantomFile::ImportBank(c.data);
        EXPECT_EQ(bool(image), c.taken);
        if (image) {
            EXPECT_EQ(*image, raw);
        }
    }
}

TEST(PhantomBankFileTest, ExportWritesNinetyNineDumpsForTheChosenBankAndReadsBackTheSame) {
    ProgramClipboard clip;
    PhantomBanks banks{clip};
    banks.SetActive(true);
    banks.AddBank(bank("EXP"), "EXPORTED");
    // Two targets show that the choice changes only the bank byte in each header; the programs
    // read back are the same.
    for (int target : {0, 6}) {
        const QByteArray file = PhantomFile::ExportBank(banks, target);
        ASSERT_EQ(file.size(), PhantomFile::DumpBankSize);
        for (int s = 0; s < 99; ++s) {
            const QByteArray m = file.mid(s * 1178, 1178);
            // Each dump has four fixed bytes, then the target bank and the slot, then the packed
            // program, and F7 as its last byte at 1177.
            EXPECT_EQ(m.left(4), QByteArray::fromHex("F0012A02"));
            EXPECT_EQ(int(m[4]), target);
            EXPECT_EQ(int(m[5]), s);
            EXPECT_EQ(quint8(m[1177]), 0xF7);
        }
        EXPECT_EQ(*PhantomFile::ImportBank(file), bank("EXP"));
    }
    EXPECT_TRUE(PhantomFile::ExportBank(banks, 8).isEmpty());
    // A bank with a program that is not whole is not exported.
    banks.SetActive(false);
    banks.ShowFactoryBank(QByteArray(50, 0));
    EXPECT_TRUE(PhantomFile::ExportBank(banks, 0).isEmpty());
}

}  // namespace
