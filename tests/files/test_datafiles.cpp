// The user and factory data files: layout, round trip, load thresholds, the
// factory-set fallback, damaged files kept aside, and saves that must not
// replace a good file.
#include <unistd.h>
#include "model/InitProgram.h"
#include "model/ProgramFields.h"
#include "model/ModelState.h"

#include <QSet>

#include "LogLines.h"
#include "test_datafiles_support.h"
#include "files/FilesState.h"

using namespace filetest;

namespace {

// Gives 396 records of 1024 bytes, 405,504 in all, in the order of four banks of 99 programs.
// Program p of bank b is image(base + 99 * b + p), so with base 1 program 5 of bank 2 is
// image(204). The tests rely on this formula to name the record they expect in a slot.
QByteArray bankSection(int base) {
    QByteArray s;
    for (int k = 0; k < 396; ++k) s += image(base + k);
    return s;
}

// Four lists of 80 bytes, each with 40 bank numbers followed by 40 program numbers. The remainders
// keep the banks within 0-7 and the programs within 0-98, so no entry is refused on loading. With
// seed 3, byte 0 is bank 3 and byte 40 is program 43.
QByteArray playlistBlock(int seed) {
    QByteArray b(320, '\0');
    for (int i = 0; i < 320; ++i) b[i] = char((i % 80) < 40 ? (seed + i) % 8 : (seed + i) % 99);
    return b;
}

// Both parts have the exact length that UserFile asks for, so the result is a whole file of
// 405,876 bytes which a test can then damage.
QByteArray userFile(int base, int listSeed) { return DataFiles::UserFile(bankSection(base), playlistBlock(listSeed)); }

}  // namespace

// --- the marker cutter -------------------------------------------------------------

TEST(DataFilesBetween, FollowsTheMarkerRules) {
    const QByteArray O = "<<", C = ">>";
    struct Case {
        const char* name;
        QByteArray data;
        QByteArray expected;
    };
    // Twenty bytes move the markers past offset 14, below which a close marker is not seen, so
    // only the cases about that limit are touched by it.
    const QByteArray pad(20, 'x');
    // In the case about offset 14, the first ">>" stands at offset 4 and is passed over. The next
    // one stands at offset 14, so the section runs from offset 2 to 13 and takes the early marker
    // with it as content. Where a close marker stands before the open one, the search does not go
    // on to a later close marker, and the section is empty.
    const Case cases[] = {
        {"plain section", pad + "<<abc>>" + pad, "abc"},
        {"no open marker", pad + "abc>>" + pad, ""},
        {"no close marker", pad + "<<abc" + pad, ""},
        {"leading and trailing bytes ignored", "junk" + pad + "<<abc>>tail>>", "abc"},
        {"close marker before offset 14 is not seen", "<<ab>>" + QByteArray(8, 'y') + ">>", "ab>>yyyyyyyy"},
        {"close marker before the open marker empties the section", pad + ">>" + "<<abc>>", ""},
        {"empty section behind an open marker at offset 0 is not seen", "<<>>" + QByteArray(14, 'z'), ""},
        {"overlapping markers give nothing", QByteArray(12, 'q') + "<<>" + ">", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(DataFiles::Between(O, C, c.data), c.expected) << c.name;
    EXPECT_EQ(KeptDataFiles::SectionBetween(O, C, pad + "<<abc>>"), QByteArray("abc"));
}

// The offsets add up from 13-byte markers: 13 + 396 * 1024 = 405,517 for the closing bank marker,
// 405,530 for the opening playlist marker, 405,543 for the lists, 405,863 for the last marker and
// 405,876 for the end.
TEST(DataFilesLayout, WritersGiveTheExactSizesAndOffsets) {
    const QByteArray section = bankSection(1);
    const QByteArray lists = playlistBlock(3);
    const QByteArray user = DataFiles::UserFile(section, lists);
    ASSERT_EQ(user.size(), 405876);
    EXPECT_EQ(user.left(13), QByteArray("Vedav12 Data>"));
    EXPECT_EQ(user.mid(405517, 13), QByteArray("<Vedav12 Data"));
    EXPECT_EQ(user.mid(405530, 13), QByteArray("Vedav12pList>"));
    EXPECT_EQ(user.mid(405863, 13), QByteArray("<Vedav12pList"));
    // Record 203 is program 5 of bank 2 and starts at 13 + 203 * 1024 = 207,885. A slip in the
    // order of banks or programs shows here, though the sizes would still be right.
    EXPECT_EQ(user.mid(13 + (99 * 2 + 5) * 1024, 1024), image(1 + 99 * 2 + 5));
    EXPECT_EQ(user.mid(405543, 320), lists);

    const QByteArray factory = DataFiles::FactoryFile(section);
    ASSERT_EQ(factory.size(), 405530);
    // The factory file is the user file without its playlist part, so one reader of the bank
    // section serves both.
    EXPECT_EQ(factory, user.left(405530));

    // Input of a wrong length, even by one byte, gives an empty array and not a file with shifted
    // offsets. A caller has to take empty as a refusal.
    EXPECT_TRUE(DataFiles::UserFile(section.chopped(1), lists).isEmpty());
    EXPECT_TRUE(DataFiles::UserFile(section, lists + 'x').isEmpty());
    EXPECT_TRUE(DataFiles::FactoryFile(section + 'x').isEmpty());
}

TEST(DataFilesLayout, MarkerTextInAProgramNameDoesNotCutTheSection) {
    QByteArray section = bankSection(1);
    // Offset 402 of a record lies in the program's name, so these bytes are legal content that
    // happens to read like a closing marker.
    section.replace(5 * 1024 + 402, 13, "<Vedav12 Data");
    section.replace(7 * 1024 + 402, 13, "<Vedav12pList");
    const QByteArray lists = playlistBlock(1);
    const QByteArray file = DataFiles::UserFile(section, lists);
    // The whole section comes back because the markers are found at their fixed offsets first. A
    // plain search would stop inside record 5, after 5 * 1024 + 402 = 5,522 bytes.
    EXPECT_EQ(DataFiles::BankSection(file), section);
    EXPECT_EQ(DataFiles::PlaylistSection(file), lists);
    // Away from the fixed offsets the marker search takes over and finds the
    // marker in the name first.
    EXPECT_EQ(DataFiles::BankSection("x" + file).size(), 5 * 1024 + 402);
    // The playlist section is found by its own markers anywhere.
    EXPECT_EQ(DataFiles::PlaylistSection("junk" + QByteArray("Vedav12pList>") + lists + "<Vedav12pList"), lists);
}

// --- store round trip and thresholds -------------------------------------------------

TEST_F(FilesTest, SavedDataFilesRestoreEveryByteOfBanksAndPlaylists) {
    // The two halves start from distant numbers, 10 and 2000, so a user bank loaded into a factory
    // bank's place, or the reverse, would not compare equal.
    fillBanks(0, 10);
    fillBanks(4, 2000);
    setPlaylists(5);
    const QByteArray lists = playlistsNow();
    ASSERT_TRUE(KeptDataFiles::SaveUserData());
    ASSERT_TRUE(KeptDataFiles::SaveFactoryData());
    EXPECT_EQ(readFile(prefsFile("vedav12.dat")).size(), 405876);
    EXPECT_EQ(readFile(prefsFile("vedav12fk.dat")).size(), 405530);
    EXPECT_EQ(readFile(prefsFile("vedav12.dat")), KeptDataFiles::Save_Synth_All_Banks());

    // Banks and playlists are emptied first, so what the comparisons below find can only have come
    // from the files.
    Model::Current().Reset();
    for (auto& pl : R12Module::PLAY_LIST) pl.InitializeMe();
    updatedBanks.clear();
    EXPECT_TRUE(KeptDataFiles::LoadFactoryData(PreferencesFolder::ReadStateFile("vedav12fk.dat")));
    EXPECT_TRUE(KeptDataFiles::LoadUserData(PreferencesFolder::ReadStateFile("vedav12.dat")));
    for (int b = 0; b < 8; ++b)
        for (int p = 0; p < 99; ++p)
            ASSERT_EQ(slotData(b, p), image((b < 4 ? 10 : 2000) + (b % 4) * 99 + p)) << b << "/" << p;
    EXPECT_EQ(playlistsNow(), lists);
    // Each bank is announced once, in the order of loading: the factory file fills banks 4-7 and
    // the user file, loaded second, banks 0-3.
    EXPECT_EQ(updatedBanks, (QList<int>{4, 5, 6, 7, 0, 1, 2, 3}));
    EXPECT_TRUE(messages.boxes.isEmpty());
}

// The loaders return true only if the banks came from the file itself. In the other cases here the
// factory set fills the four banks and the result is false, which is why each case checks both the
// answer and a slot's bytes.
TEST_F(FilesTest, LoadThresholdsOfTheTwoFiles) {
    const QByteArray factorySection = DataFiles::BankSection(KeptDataFiles::R12_Factory_AllBanks());
    ASSERT_EQ(factorySection.size(), 405504);
    struct Case {
        const char* name;
        bool user;
        QByteArray content;
        bool ownBanks;
    };
    const QByteArray section = bankSection(40);
    // The contents around 1000 bytes are runs of one letter without markers, so they end in the
    // factory set on either side of the limit. The short and long sections are joined by hand,
    // because the writers return nothing for a wrong length.
    const Case cases[] = {
        {"user file of 1000 bytes is not read", true, QByteArray(1000, 'a'), false},
        {"user file of 1001 bytes is read (and holds no banks)", true, QByteArray(1001, 'a'), false},
        {"factory file of 999 bytes is not read", false, QByteArray(999, 'a'), false},
        {"factory file of 1000 bytes is read (and holds no banks)", false, QByteArray(1000, 'a'), false},
        {"bank section of exactly 405,504 bytes loads", true, DataFiles::UserFile(section, playlistBlock(0)), true},
        {"bank section one byte short", true, "Vedav12 Data>" + section.chopped(1) + "<Vedav12 Data", false},
        {"bank section one byte long", true, "Vedav12 Data>" + section + "x<Vedav12 Data", false},
        {"factory section of exactly 405,504 bytes", false, DataFiles::FactoryFile(section), true},
        {"factory section one byte long", false, "Vedav12 Data>" + section + "x<Vedav12 Data", false},
        {"extra leading and trailing bytes", true, "lead" + DataFiles::UserFile(section, playlistBlock(0)) + "trail", true},
    };
    for (const Case& c : cases) {
        // Without the reset, programs left by the case before could make a load that did nothing
        // look right.
        Model::Current().Reset();
        const bool own = c.user ? KeptDataFiles::LoadUserData(c.content) : KeptDataFiles::LoadFactoryData(c.content);
        EXPECT_EQ(own, c.ownBanks) << c.name;
        // User data belongs in banks 0-3 and factory data in banks 4-7; the record order within
        // the file is the same for both.
        const int first = c.user ? 0 : 4;
        // Whatever the file, every slot holds a valid program afterwards.
        EXPECT_TRUE(allSlotsValid(first, first + 3)) << c.name;
        const QByteArray expected = c.ownBanks ? section : factorySection;
        // Bank 2, program 17 is record 215, at offset 215 * 1024 = 220,160. For a file's own banks
        // that is image(40 + 215) = image(255). A record from the middle also shows a shift that
        // the first slot would hide.
        EXPECT_EQ(slotData(first + 2, 17), expected.mid((2 * 99 + 17) * 1024, 1024)) << c.name;
    }
}

TEST_F(FilesTest, PlaylistSectionMustBeExactly320Bytes) {
    const QByteArray section = bankSection(3);
    const QByteArray lists = playlistBlock(7);
    struct Case {
        const char* name;
        QByteArray playlists;
        bool loaded;
    };
    const Case cases[] = {
        {"320 bytes", lists, true},
        {"319 bytes", lists.chopped(1), false},
        {"321 bytes", lists + char(1), false},
    };
    for (const Case& c : cases) {
        // The file is put together by hand, since UserFile gives an empty array for lists that are
        // not 320 bytes long.
        const QByteArray file = "Vedav12 Data>" + section + "<Vedav12 Data" + "Vedav12pList>" + c.playlists + "<Vedav12pList";
        // The lists are set to something else before each load, so that lists left as they were
        // can be told from lists the load has set or cleared.
        setPlaylists(1);
        KeptDataFiles::LoadUserData(file);
        // A section of a wrong length is not read in part: all four lists end up zero, and the
        // earlier entries do not survive.
        EXPECT_EQ(playlistsNow(), c.loaded ? lists : QByteArray(320, '\0')) << c.name;
        // The banks load whatever the playlist section is like: program 1 of bank 1 is record 100,
        // so image(3 + 100) = image(103).
        EXPECT_EQ(slotData(1, 1), image(3 + 99 + 1)) << c.name;
    }
}

TEST_F(FilesTest, OutOfRangePlaylistEntriesAreClearedAndTold) {
    QByteArray lists = playlistBlock(2);
    lists[3] = char(8);           // bank 8 in list 0, entry 3
    lists[80 + 40 + 9] = char(99);  // program 99 in list 1, entry 9
    KeptDataFiles::LoadUserData(DataFiles::UserFile(bankSection(1), lists));
    EXPECT_EQ(R12Module::PLAY_LIST[0].BankAt(3), 0);
    // An entry is cleared as a pair. Its program byte, 2 + 43 = 45, was within range, but goes to
    // 0 along with the bad bank 8.
    EXPECT_EQ(R12Module::PLAY_LIST[0].ProgramAt(3), 0);
    EXPECT_EQ(R12Module::PLAY_LIST[1].BankAt(9), 0);
    EXPECT_EQ(R12Module::PLAY_LIST[1].ProgramAt(9), 0);
    // The neighbouring entry keeps its bank, (2 + 4) % 8 = 6, so the clearing stays with the entry
    // at fault.
    EXPECT_EQ(R12Module::PLAY_LIST[0].BankAt(4), int(lists[4]));
    ASSERT_EQ(messages.boxes.size(), 1);
    EXPECT_TRUE(messages.boxes[0].text.contains("2 playlist entries"));
}

// --- damaged files --------------------------------------------------------------------

TEST_F(FilesTest, DamagedUserFileIsKeptAsideAndTheFactorySetStandsIn) {
    // The damage is one byte taken out of the bank section, which leaves 405,503 bytes between
    // markers that are still whole. The playlist section behind it keeps its 320 bytes.
    QByteArray file = userFile(100, 4);
    file.remove(5000, 1);  // the bank section is one byte short
    ASSERT_TRUE(writeFile(prefsFile("vedav12.dat"), file));

    EXPECT_FALSE(KeptDataFiles::LoadUserData(PreferencesFolder::ReadStateFile("vedav12.dat")));
    EXPECT_TRUE(allSlotsValid(0, 3));
    const QByteArray factorySection = DataFiles::BankSection(KeptDataFiles::R12_Factory_AllBanks());
    // Bank 3, program 98 is the last of the 396 records, so this shows that the factory set was
    // laid in to its end.
    EXPECT_EQ(slotData(3, 98), factorySection.right(1024));
    // The playlists of the damaged file are still read.
    EXPECT_EQ(playlistsNow(), playlistBlock(4));
    // The file is kept byte for byte, and the user is told where.
    EXPECT_EQ(readFile(prefsFile("vedav12.dat.bad")), file);
    ASSERT_EQ(messages.boxes.size(), 1);
    EXPECT_TRUE(messages.boxes[0].text.contains("vedav12.dat.bad"));

    // The next save replaces the damaged file; the backup stays.
    ASSERT_TRUE(KeptDataFiles::SaveUserData());
    EXPECT_EQ(readFile(prefsFile("vedav12.dat")).size(), 405876);
    EXPECT_EQ(readFile(prefsFile("vedav12.dat.bad")), file);

    // A second, different damaged file does not overwrite the first backup.
    QByteArray other = userFile(500, 4);
    // At 300,000 bytes the file has lost its closing bank marker and the playlists, and differs
    // from the first backup.
    other.truncate(300000);
    messages.boxes.clear();
    // These bytes were never written to vedav12.dat, which holds the good save by now. The backup
    // is therefore made from the content handed to the loader, not by copying the file on disk.
    KeptDataFiles::LoadUserData(other);
    EXPECT_EQ(readFile(prefsFile("vedav12.dat.bad")), file);
    EXPECT_EQ(readFile(prefsFile("vedav12.dat.bad2")), other);
}

TEST_F(FilesTest, DamagedFactoryFileIsKeptAside) {
    // 5000 bytes are well over the 1000 from which a factory file is read, so this counts as
    // damage and not as a file that is missing.
    const QByteArray file = QByteArray(5000, 'z');
    KeptDataFiles::LoadFactoryData(file);
    EXPECT_TRUE(allSlotsValid(4, 7));
    EXPECT_EQ(readFile(prefsFile("vedav12fk.dat.bad")), file);
    // A missing file is a first start, not damage: nothing is told or kept.
    messages.boxes.clear();
    // Empty content without an error text stands for a missing file. The same empty content with
    // an error text means a file that is there but unreadable, and is handled differently.
    KeptDataFiles::LoadFactoryData(QByteArray());
    KeptDataFiles::LoadUserData(QByteArray());
    EXPECT_TRUE(messages.boxes.isEmpty());
    EXPECT_FALSE(QFile::exists(prefsFile("vedav12.dat.bad")));
}

TEST_F(FilesTest, DamagedFileIsNotReplacedUntilItHasBeenKept) {
    const QByteArray damaged = QByteArray(3000, 'd');
    ASSERT_TRUE(writeFile(prefsFile("vedav12.dat"), damaged));
    // Something that is not a file stands where the backup must go.
    ASSERT_TRUE(QDir(prefs.path()).mkdir("vedav12.dat.bad"));
    // Together with the folder above, this takes all the names from .bad to .bad99, so the search
    // for a free backup name finds none.
    for (int n = 2; n <= 99; ++n) QDir(prefs.path()).mkdir(QString("vedav12.dat.bad%1").arg(n));
    const LogLines log("r12.files");
    KeptDataFiles::LoadUserData(damaged);
    ASSERT_EQ(messages.boxes.size(), 1);
    EXPECT_TRUE(messages.boxes[0].text.contains("will not be replaced"));
    // The log says so once, by the file's path.
    const QString logged = QStringLiteral("The file \"%1\" ").arg(QDir::cleanPath(QFileInfo(prefsFile("vedav12.dat")).absoluteFilePath()));
    ASSERT_EQ(log.Lines().size(), 1) << log.Lines().join("\n").toStdString();
    EXPECT_TRUE(log.Lines()[0].startsWith(logged + "could not be read completely: ") &&
                log.Lines()[0].contains("It will not be replaced until it can be kept as \"vedav12.dat.bad\""))
        << log.Lines()[0].toStdString();

    // The refused load is remembered: the save tries the backup again, fails, and leaves the only
    // copy of the damaged bytes in place.
    EXPECT_FALSE(KeptDataFiles::SaveUserData());
    EXPECT_EQ(readFile(prefsFile("vedav12.dat")), damaged);
    // A save refused for the same reason adds no second line to the log.
    EXPECT_EQ(log.Lines().size(), 1) << log.Lines().join("\n").toStdString();

    // Once the backup can be written, the save goes through, and the log
    // says where the bytes went.
    QDir(prefs.path()).rmdir("vedav12.dat.bad");
    // One call does both steps, and their order matters: the damaged bytes go to the freed name
    // first, and only then is vedav12.dat replaced.
    EXPECT_TRUE(KeptDataFiles::SaveUserData());
    EXPECT_EQ(readFile(prefsFile("vedav12.dat.bad")), damaged);
    EXPECT_EQ(readFile(prefsFile("vedav12.dat")).size(), 405876);
    EXPECT_EQ(log.Lines().mid(1), QStringList{logged + "was kept as \"vedav12.dat.bad\" now, and may be replaced."});
}

// Runs the same course for both files through function pointers: a load that is told of a read
// error, a save that has to refuse, and a check that the bytes on disk are as before.
TEST_F(FilesTest, DataFileThatIsThereButUnreadableIsKeptAndNeverWrittenOver) {
    struct Case {
        const char* name;
        QByteArray file;
        bool (*preload)(const QByteArray&, const QString&);
        bool (*presave)(QString*);
        int firstBank;
    };
    const Case cases[] = {
        {"vedav12.dat", userFile(100, 4), KeptDataFiles::LoadUserData, KeptDataFiles::SaveUserData, 0},
        {"vedav12fk.dat", DataFiles::FactoryFile(bankSection(700)), KeptDataFiles::LoadFactoryData,
         KeptDataFiles::SaveFactoryData, 4},
    };
    const QByteArray factorySection = DataFiles::BankSection(KeptDataFiles::R12_Factory_AllBanks());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The refusal to write is kept in this state between load and save, so it is cleared
        // before the next file's turn.
        Files::Current().Reset();
        messages.boxes.clear();
        const QString path = prefsFile(c.name);
        ASSERT_TRUE(writeFile(path, c.file));
        // Write-only for its owner. Root reads it all the same: the reader's
        // answer for such a file stands in.
        QFile::setPermissions(path, QFile::WriteOwner);
        QString error;
        QByteArray content = PreferencesFolder::ReadStateFile(c.name, &error);
        if (geteuid() == 0) {
            content.clear();
            error = QStringLiteral("Permission denied");
        }
        ASSERT_TRUE(content.isEmpty());
        ASSERT_FALSE(error.isEmpty());

        // Empty content with an error text makes the loader put in the factory set and block later
        // saves of this file.
        EXPECT_FALSE(c.preload(content, error));
        EXPECT_TRUE(allSlotsValid(c.firstBank, c.firstBank + 3));
        EXPECT_EQ(slotData(c.firstBank + 3, 98), factorySection.right(1024));
        ASSERT_EQ(messages.boxes.size(), 1);
        EXPECT_TRUE(messages.boxes[0].text.contains(QString("\"%1\"").arg(c.name)));
        EXPECT_TRUE(messages.boxes[0].text.contains("could not be read"));
        EXPECT_TRUE(messages.boxes[0].text.contains("will not be written over"));
        // The system's reason is a sentence of the message, with its full stop.
        EXPECT_TRUE(messages.boxes[0].text.contains(": Permission denied. ")) << messages.boxes[0].text.toStdString();

        // The quit's save leaves the file alone, and says so.
        messages.boxes.clear();
        // With a null pointer the save shows its refusal in a message box; with a string it hands
        // over the same text and shows nothing, so the count of boxes stays at 1.
        EXPECT_FALSE(c.presave(nullptr));
        EXPECT_EQ(messages.boxes.size(), 1);
        // The quit's road: the reason handed back, no box of its own.
        QString why;
        EXPECT_FALSE(c.presave(&why));
        EXPECT_EQ(messages.boxes.size(), 1);
        EXPECT_EQ(why, messages.boxes[0].text);
        // The owner's read permission has to come back before the comparison, or readFile could
        // not see the bytes.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        EXPECT_EQ(readFile(path), c.file);
        // No backup is made, as there were no bytes to keep; the file itself is the only copy.
        EXPECT_FALSE(QFile::exists(path + ".bad"));
    }
}

// --- saves that must not replace a good file ------------------------------------------

TEST_F(FilesTest, IncompleteBankIsNotWrittenOverAGoodFile) {
    fillBanks(0, 1);
    fillBanks(4, 500);
    ASSERT_TRUE(KeptDataFiles::SaveUserData());
    ASSERT_TRUE(KeptDataFiles::SaveFactoryData());
    const QByteArray goodUser = readFile(prefsFile("vedav12.dat"));
    const QByteArray goodFactory = readFile(prefsFile("vedav12fk.dat"));

    // A slot left empty in a user and in a factory bank.
    Model::Current().Store().ClearSlot(2, 40);
    Model::Current().Store().ClearSlot(6, 1);

    // One empty slot makes the whole section empty, so the saves stop before they touch a file and
    // never write a set with a gap.
    EXPECT_TRUE(KeptDataFiles::UserBanksSection().isEmpty());
    EXPECT_TRUE(KeptDataFiles::Save_Synth_Factory_Banks().isEmpty());
    EXPECT_FALSE(KeptDataFiles::SaveUserData());
    EXPECT_FALSE(KeptDataFiles::SaveFactoryData());
    EXPECT_EQ(readFile(prefsFile("vedav12.dat")), goodUser);
    EXPECT_EQ(readFile(prefsFile("vedav12fk.dat")), goodFactory);
    ASSERT_EQ(messages.boxes.size(), 2);
    // Messages count banks from 1 within each half: bank 2 is USER 3, and bank 6 is FACTORY 3,
    // from 6 - 4 + 1.
    EXPECT_TRUE(messages.boxes[0].text.contains("USER 3"));
    EXPECT_TRUE(messages.boxes[1].text.contains("FACTORY 3"));
}

// A save that fails keeps the file saved before byte for byte, and says what
// it left: that file, or, where no file was saved before, no file at all.
TEST_F(FilesTest, FailedSaveKeepsTheOldFileByteForByteAndTellsWhatItLeft) {
    struct Case {
        const char* how;
        bool incomplete;  // a bank holds an empty slot; else the write fails
        bool savedBefore;
        const char* told;
    } const cases[] = {
        {"write fails, nothing saved before", false, false, "could not be saved"},
        {"bank incomplete, nothing saved before", true, false, "not complete"},
        {"write fails over a saved file", false, true, "could not be saved"},
        {"bank incomplete over a saved file", true, true, "not complete"},
    };
    const QString path = prefsFile("vedav12.dat");
    // The cases share one folder, and a file saved in one is still there in the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        messages.boxes.clear();
        fillBanks(0, 1);
        fillBanks(4, 2);
        if (c.savedBefore)
            ASSERT_TRUE(KeptDataFiles::SaveUserData());
        else
            ASSERT_FALSE(QFile::exists(path)) << "the cases with nothing saved before come first";
        const QByteArray before = readFile(path);
        // The banks now differ from what was saved, so a save that went through by mistake would
        // change the file's bytes.
        fillBanks(0, 300);
        if (c.incomplete) {
            Model::Current().Store().ClearSlot(2, 40);
            EXPECT_FALSE(KeptDataFiles::SaveUserData());
        } else {
            // Writes fail as long as this object lives; the end of the block lets the next case
            // save again.
            FailingWrites failing;
            EXPECT_FALSE(KeptDataFiles::SaveUserData());
        }
        EXPECT_EQ(QFile::exists(path), c.savedBefore);
        EXPECT_EQ(readFile(path), before);
        ASSERT_EQ(messages.boxes.size(), 1);
        const QString& text = messages.boxes[0].text;
        EXPECT_TRUE(text.contains(c.told)) << text.toStdString();
        const QString left = c.savedBefore ? "The file \"vedav12.dat\" is unchanged." : "No file was written.";
        EXPECT_TRUE(text.endsWith(left)) << text.toStdString();
        EXPECT_TRUE(messages.boxes[0].ok);
    }
}

TEST_F(FilesTest, SaveIntoAReadOnlyFolderKeepsTheOldFile) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders; covered by the file-size limit test";
    fillBanks(0, 1);
    ASSERT_TRUE(KeptDataFiles::SaveUserData());
    const QByteArray before = readFile(prefsFile("vedav12.dat"));
    // Without write permission on the folder no new file can be made in it, while the old one can
    // still be read.
    QFile::setPermissions(prefs.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    fillBanks(0, 77);
    EXPECT_FALSE(KeptDataFiles::SaveUserData());
    // Permission is given back before the checks, so that the temporary folder can also be emptied
    // and removed afterwards.
    QFile::setPermissions(prefs.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(readFile(prefsFile("vedav12.dat")), before);
    EXPECT_EQ(messages.boxes.size(), 1);
}

// --- the factory sets -----------------------------------------------------------------

TEST_F(FilesTest, FirstStartWithAnEmptyPreferencesFolderGivesFullFactoryBanks) {
    EXPECT_FALSE(KeptDataFiles::LoadFactoryData(PreferencesFolder::ReadStateFile("vedav12fk.dat")));
    EXPECT_FALSE(KeptDataFiles::LoadUserData(PreferencesFolder::ReadStateFile("vedav12.dat")));
    EXPECT_TRUE(messages.boxes.isEmpty());
    ASSERT_TRUE(allSlotsValid(0, 7));
    // Names carry the bank and the program counted from 1, the program in three digits. Bank 5 is
    // the second factory bank, so its program 41 is F2-042.
    EXPECT_EQ(ModelAccess::Slot(0, 0)->TrimmedName(), QByteArray("F1-001"));
    EXPECT_EQ(ModelAccess::Slot(3, 98)->TrimmedName(), QByteArray("F4-099"));
    EXPECT_EQ(ModelAccess::Slot(5, 41)->TrimmedName(), QByteArray("F2-042"));
    // With neither file present both halves are filled from the same factory set, so bank b equals
    // bank b + 4.
    for (int b = 0; b < 4; ++b)
        for (int p = 0; p < 99; ++p) ASSERT_EQ(slotData(b, p), slotData(b + 4, p));
    for (const auto& pl : R12Module::PLAY_LIST) EXPECT_EQ(pl.RenderMe(), QByteArray(80, '\0'));
    // Quitting right away writes both files whole.
    EXPECT_TRUE(KeptDataFiles::SaveUserData());
    EXPECT_TRUE(KeptDataFiles::SaveFactoryData());
}

TEST_F(FilesTest, OurFactorySetsHold396DistinctValidPrograms) {
    struct Set {
        const char* resource;
        char prefix;
    };
    for (const Set& s : {Set{"R12 All Banks Data.p_12", 'F'}, Set{"R12banksCat", 'C'}}) {
        const QByteArray file = ResourceFiles::data(s.resource);
        ASSERT_EQ(file.size(), 405876) << s.resource;
        const QByteArray section = DataFiles::BankSection(file);
        ASSERT_EQ(section.size(), 405504);
        EXPECT_EQ(DataFiles::PlaylistSection(file), QByteArray(320, '\0'));
        const QList<QByteArray> records = DataFiles::Records(section);
        ASSERT_EQ(records.size(), 396);
        QSet<QByteArray> distinct;
        QSet<int> categories;
        for (int k = 0; k < 396; ++k) {
            ProgramImage pImage = ProgramImage::From(records[k]).value();
            ProgramFields p(pImage);
            // The expected name follows from the record number alone: for k = 140, 140 / 99 + 1 =
            // 2 and 140 % 99 + 1 = 42 give "F2-042" or "C2-042".
            const QByteArray name = QByteArray(1, s.prefix) + QByteArray::number(k / 99 + 1) + "-" +
                                    QByteArray::number(k % 99 + 1).rightJustified(3, '0');
            EXPECT_EQ(pImage.TrimmedName(), name);
            EXPECT_EQ(pImage.Cat(), pImage.Byte(426)) << "category within 0-25";
            categories.insert(pImage.Cat());
            // Every parameter within its range.
            for (int pos = 0; pos < 1024; ++pos) {
                const ParameterControl* d = Model::Current().Params().At(pos);
                // The range is looked at only for positions that are parameters; the entry fetched
                // above is not used for the others.
                if (!R12Module::IsParameter(pos)) continue;
                ASSERT_GE(pImage.Byte(pos), d->Min) << s.resource << " program " << k << " byte " << pos;
                ASSERT_LE(pImage.Byte(pos), d->Max) << s.resource << " program " << k << " byte " << pos;
            }
            // Only the 402 bytes before the name are compared, so two programs that differ in name
            // alone would count as one.
            distinct.insert(records[k].left(402));
        }
        EXPECT_EQ(categories.size(), 26);
        EXPECT_EQ(distinct.size(), 396) << "sounds differ";
    }
    EXPECT_NE(DataFiles::BankSection(KeptDataFiles::R12_Factory_All_1C()),
              DataFiles::BankSection(KeptDataFiles::R12_Factory_AllBanks()));
}

TEST_F(FilesTest, MissingFactorySetStillGivesValidProgramsAndTellsOnce) {
    QTemporaryDir emptyResources;
    // The resource folder is empty from here on, so neither load can find the factory set it falls
    // back on.
    ResourceFiles::setFolder(emptyResources.path());
    KeptDataFiles::LoadFactoryData(QByteArray());
    KeptDataFiles::LoadUserData(QByteArray());
    EXPECT_TRUE(allSlotsValid(0, 7));
    // Both loads miss the set, but the user is told once, not once for each half.
    EXPECT_EQ(messages.boxes.size(), 1);
    EXPECT_TRUE(KeptDataFiles::SaveUserData());
}

TEST_F(FilesTest, LoadSynthBankDataFillsMissingRecordsWithTheInitialProgram) {
    QByteArray data;
    for (int p = 0; p < 50; ++p) data += image(p);
    // The data is 50 * 1024 + 100 = 51,300 bytes. Records 0-49 are whole; the 100 bytes left over
    // are dropped, and slots 50-98 get the initial program.
    data += QByteArray(100, 'r');  // a part of record 50
    EXPECT_FALSE(KeptDataFiles::Load_Synth_Bank_Data(2, data));
    EXPECT_EQ(slotData(2, 49), image(49));
    ProgramImage initImage = InitProgram::Initial();
    ProgramFields init(initImage);
    EXPECT_EQ(slotData(2, 50), init.Image().ToByteArray());
    EXPECT_EQ(slotData(2, 98), init.Image().ToByteArray());
    // The bank is announced even though the load returned false, because its slots did change.
    EXPECT_EQ(updatedBanks, QList<int>{2});
    // Bank numbers outside 0-7 are refused before anything is changed, so the list of updated
    // banks stays as it was.
    EXPECT_FALSE(KeptDataFiles::Load_Synth_Bank_Data(8, data));
    EXPECT_FALSE(KeptDataFiles::Load_Synth_Bank_Data(-1, data));
    EXPECT_EQ(updatedBanks, QList<int>{2});
}
