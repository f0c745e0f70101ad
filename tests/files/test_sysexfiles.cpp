// Sysex, program, all-data and snapshot files as read by the loaders, and the
// sysex file of all user banks as written.
#include "test_datafiles_support.h"
#include "model/ModelState.h"
#include "core/Seams.h"
#include "protocol/ProtocolState.h"

using namespace filetest;
using KeptDataFiles::LoadResult;

namespace {

// These are one-byte arrays, not plain chars, so that + joins them to dumps and string literals; a
// char added to a literal would only move a pointer.
const QByteArray F0(1, char(0xF0));
const QByteArray F7(1, char(0xF7));

// The images take the seeds base to base + count - 1 in order, so snapFile(3, 10) wraps images 10,
// 11 and 12.
QByteArray snapFile(int count, int base) {
    QList<QByteArray> images;
    for (int k = 0; k < count; ++k) images << image(base + k);
    return DataFiles::SnapFile(images);
}

}  // namespace

// --- cutting into messages -------------------------------------------------------------

TEST(SortSysexFile, CutsMessagesFromF0ToTheFirstF7) {
    const QByteArray d1 = programDump(0, 1, image(1));
    const QByteArray d2 = programDump(1, 2, image(2));
    struct Case {
        const char* name;
        QByteArray data;
        QList<QByteArray> items;
    };
    // A piece runs from an F0 to the next F7, and a further F0 on the way does not start it anew:
    // F0 a F0 b F7 is one item of five bytes. Bytes between pieces are dropped. The last case sits
    // exactly on the message limit and must still pass.
    const Case cases[] = {
        {"two dumps with stray bytes around them", "ab" + d1 + "\x01\x02" + d2 + "zz", {d1, d2}},
        {"a final F0 without F7 gives no item", d1 + F0 + "abc", {d1}},
        {"an F0 inside stays in the piece", F0 + "a" + F0 + "b" + F7, {F0 + "a" + F0 + "b" + F7}},
        {"no F0", "abc" + F7, {}},
        {"no F7 after the first F0", "ab" + F0 + "cd", {}},
        {"empty", QByteArray(), {}},
        {"as many empty messages as a file may hold", (F0 + F7).repeated(R12Sysex::MaxMessagesPerFile),
         QList<QByteArray>(R12Sysex::MaxMessagesPerFile, F0 + F7)},
    };
    for (const Case& c : cases) {
        // The result is the number of pieces, 0 when there is no whole message; -1 is kept for too
        // many messages, as the next test shows.
        EXPECT_EQ(KeptDataFiles::SortSysexFile(c.data), c.items.size()) << c.name;
        QList<QByteArray> cut;
        // The pieces are views that own no bytes, so they are copied out to compare them with the
        // expected arrays.
        for (QByteArrayView m : std::as_const(KeptDataFiles::SysexCol())) cut << m.toByteArray();
        EXPECT_EQ(cut, c.items) << c.name;
    }
}

TEST(SortSysexFile, RefusesMoreMessagesThanAnyFileHolds) {
    // Empty pairs by the million must not become a million allocations.
    const QByteArray pairs = QByteArray("\xF0\xF7").repeated(1000000);
    // A refusal gives -1 and leaves the list empty, instead of holding the messages up to the
    // limit, so a caller can tell it from a file without messages.
    EXPECT_EQ(KeptDataFiles::SortSysexFile(pairs), -1);
    EXPECT_TRUE(KeptDataFiles::SysexCol().isEmpty());
    // One message past the limit; with the case at exactly the limit above, this pins the boundary
    // from both sides.
    EXPECT_EQ(KeptDataFiles::SortSysexFile((F0 + F7).repeated(R12Sysex::MaxMessagesPerFile + 1)), -1);
}

TEST(DumpChecks, OnlyWholeDumpsOfTheInstrumentCount) {
    const QByteArray img = image(7);
    // The three spoiled dumps keep their length and their F0 and F7, so a refusal has to come from
    // the one byte changed: header byte 2, a data byte with its top bit set, or byte 3, which
    // tells an edit-buffer dump from a program dump.
    QByteArray foreign = programDump(0, 0, img);
    foreign[2] = 0x2B;
    QByteArray highByte = programDump(0, 0, img);
    highByte[600] = char(0x85);
    QByteArray editAsProgram = editDump(img);
    editAsProgram[3] = 0x02;
    // With true the address is checked too: banks 0 to 7 and programs 0 to 98. This dump has the
    // highest address allowed, and the next two are one past it in bank and in program.
    EXPECT_TRUE(R12Sysex::IsProgramDump(programDump(7, 98, img), true));
    EXPECT_FALSE(R12Sysex::IsProgramDump(programDump(8, 0, img), true));
    EXPECT_FALSE(R12Sysex::IsProgramDump(programDump(0, 99, img), true));
    // With false the address may be out of range, but header and data bytes still count, as the
    // next two lines show.
    EXPECT_TRUE(R12Sysex::IsProgramDump(programDump(9, 120, img), false));
    EXPECT_FALSE(R12Sysex::IsProgramDump(foreign, false));
    EXPECT_FALSE(R12Sysex::IsProgramDump(highByte, false));
    EXPECT_TRUE(R12Sysex::IsEditBufferDump(editDump(img)));
    EXPECT_FALSE(R12Sysex::IsEditBufferDump(editAsProgram));
    // Taking off the last byte and adding an x keeps the length, so the missing F7 alone must
    // refuse it.
    EXPECT_FALSE(R12Sysex::IsEditBufferDump(editDump(img).chopped(1) + 'x'));
}

// --- single program files -----------------------------------------------------------------

TEST_F(FilesTest, ProgramFileLoadsIntoTheEditBufferAndIsSent) {
    const QByteArray img = image(42, "LOADED");
    QByteArray otherDevice = editDump(img);
    otherDevice[1] = 0x7E;
    QByteArray highData = editDump(img);
    highData[100] = char(0x90);
    struct Case {
        const char* name;
        QByteArray content;
        bool loads;
    };
    // The first message decides: a stray byte after a good dump does no harm, but a good dump
    // behind another message is not searched for. The dump cut short still ends in F7, so it is a
    // whole message, only 1001 bytes long.
    const Case cases[] = {
        {"edit-buffer dump", editDump(img), true},
        {"program dump, its address ignored", programDump(9, 120, img), true},
        {"dump followed by a stray byte", editDump(img) + "x", true},
        {"raw 1024-byte image", img, true},
        {"another message before the dump", F0 + QByteArray(20, 'a') + F7 + editDump(img), false},
        {"another device's message of the same length", otherDevice, false},
        {"data byte above 7 bits", highData, false},
        {"no message", QByteArray(1176, 'a'), false},
        {"cut short", editDump(img).left(1000) + F7, false},
    };
    SentMessages out;
    protocol.SetMidi(&out, nullptr);
    for (const Case& c : cases) {
        // Each round starts from image 1, so a refused file can be seen to leave the edited
        // program alone, and a load can't pass on what the round before left.
        Model::Current().Edit().Load(*ProgramImage::From(image(1)));
        out.sysex.clear();
        EXPECT_EQ(KeptDataFiles::Load_Program_Single_File(c.content), c.loads) << c.name;
        EXPECT_EQ(ModelAccess::EditedProgram()->ToByteArray(), c.loads ? img : image(1)) << c.name;
        // What goes out is an edit-buffer dump whichever form the file had, even a program dump
        // for bank 9, program 120. A refused file sends nothing.
        EXPECT_EQ(out.sysex, c.loads ? QList<QByteArray>{editDump(img)} : QList<QByteArray>{}) << c.name;
    }
    // The recorder lives on this test's stack, so the protocol has to let go of it before it is
    // destroyed.
    protocol.SetMidi(nullptr, nullptr);
}

// --- all-data files -----------------------------------------------------------------------

TEST_F(FilesTest, AllDataFileHandsItsFourBanksToTheBankLoader) {
    fillBanks(0, 20);
    setPlaylists(3);
    const QByteArray file = KeptDataFiles::Save_Synth_All_Banks();
    // Four banks of 99 programs at 1024 bytes come to 405,504 bytes, which leaves 372 for the rest
    // of the file.
    ASSERT_EQ(file.size(), 405876);
    // The name has to be set before the load, because it is handed to the bank loader together
    // with the data.
    KeptDataFiles::FILEMANFileName() = "/some/where/all.p_12";
    EXPECT_EQ(KeptDataFiles::Load_Synth_All(file), LoadResult::Loaded);
    ASSERT_EQ(stagedBanks.size(), 1);
    EXPECT_EQ(stagedBanks[0], KeptDataFiles::UserBanksSection());
    EXPECT_EQ(stagedNames[0], QString("/some/where/all.p_12"));
    EXPECT_EQ(stagedDest[0], -1);

    // One byte less shifts everything behind it. The file must be refused before anything reaches
    // the bank loader, so the count of hand-overs stays at the 1 from the first load.
    QByteArray broken = file;
    broken.remove(100, 1);
    EXPECT_EQ(KeptDataFiles::Load_Synth_All(broken), LoadResult::Refused);
    EXPECT_EQ(stagedBanks.size(), 1);
}

// --- sysex files to the bank loader ---------------------------------------------------------

TEST_F(FilesTest, SysexFileStagesItsProgramDumpsAndSkipsBadAddresses) {
    // The good dumps take both ends of the address range, 0/0 and 7/98; the bad ones are one past
    // it, in the bank (8) or in the program (99).
    const QByteArray good1 = programDump(0, 0, image(1));
    const QByteArray good2 = programDump(7, 98, image(2));
    const QByteArray badBank = programDump(8, 3, image(3));
    const QByteArray badProgram = programDump(2, 99, image(4));
    const QByteArray content = "junk" + good1 + editDump(image(5)) + badBank + good2 + badProgram;
    KeptDataFiles::FILEMANFileName() = "x.syx";
    EXPECT_EQ(KeptDataFiles::LoadSysexFileToBanks(content), LoadResult::Loaded);
    // The cut list also keeps what is not staged: two good dumps, one edit-buffer dump and two
    // with bad addresses. The word junk gives no piece.
    EXPECT_EQ(KeptDataFiles::SysexCol().size(), 5);
    ASSERT_EQ(stagedDumps.size(), 1);
    EXPECT_EQ(stagedDumps[0], (QList<QByteArray>{good1, good2}));
    EXPECT_EQ(stagedNames[0], QString("x.syx"));
    EXPECT_EQ(stagedDest[0], -1);
    // Both bad addresses share one message, and its count of 2 leaves out the edit-buffer dump.
    ASSERT_EQ(messages.boxes.size(), 1);
    EXPECT_TRUE(messages.boxes[0].text.startsWith("2 program dumps"));
}

// The loader takes program dumps by their frames and has the bank loader
// check them as it unpacks; a dump with a byte of 80 hex or more inside sends
// the whole file the exact way: what is staged, cut and told is what the
// exact cut gives.
TEST_F(FilesTest, SysexFileWithAHighByteInsideADumpLoadsAsTheExactCutFindsIt) {
    const QByteArray d0 = programDump(0, 0, image(10));
    const QByteArray d1 = programDump(3, 50, image(11));
    const QByteArray d2 = programDump(7, 98, image(12));
    // The bytes are overwritten in place, so the dump keeps its 1178 bytes and its outer F0 and
    // F7: by its frame it still looks whole.
    const auto with = [](QByteArray dump, int at, QByteArray bytes) { return dump.replace(at, bytes.size(), bytes); };
    const QByteArray high = QByteArray(1, char(0x85));
    // Pairs inside a dump: more messages than a file may hold for the
    // exact cut, fewer for the cut by frames.
    const QByteArray pairs = d1.left(6) + (F0 + F7).repeated(585) + QByteArray(1, '\0') + F7;
    // The exact cut finds 1 + 585 + 3600 = 4186 messages in d0, pairs and these, while the cut by
    // frames finds 1 + 1 + 3600 = 3602. The limit lies between the two, so only the exact count
    // refuses the file.
    const QByteArray many = (F0 + F7).repeated(3600);
    struct Case {
        const char* what;
        QByteArray content;
        LoadResult result;
        QList<QByteArray> staged;  // none: nothing handed to the bank loader
        QList<qsizetype> sizes;    // the messages cut
        QList<bool> dumps;         // which of them are program dumps
        QStringList told;
    };
    // The count covers dumps with a bad address. A dump spoiled by an eight-bit byte is not told
    // of, hence the 1 in the case that has both.
    const QString skipped =
        "1 program dumps of this file name a bank or program the instrument does not have; they were skipped.";
    // An eight-bit byte leaves the message 1178 long but no longer a dump. An F7 at 600 ends it
    // after 601 bytes, and the rest, having no F0, is dropped. F7 F0 01 F7 at 100 gives a piece of
    // 101 bytes and one of 3.
    const Case cases[] = {
        {"an eight-bit byte inside the first dump", with(d0, 700, high) + d1 + d2, LoadResult::Loaded, {d1, d2},
         {1178, 1178, 1178}, {false, true, true}, {}},
        {"an eight-bit byte inside the middle dump", d0 + with(d1, 6, high) + d2, LoadResult::Loaded, {d0, d2},
         {1178, 1178, 1178}, {true, false, true}, {}},
        {"an F7 inside the last dump", d0 + d1 + with(d2, 600, F7), LoadResult::Loaded, {d0, d1}, {1178, 1178, 601},
         {true, true, false}, {}},
        {"an F7 inside the first dump", with(d0, 1176, F7) + d1 + d2, LoadResult::Loaded, {d1, d2}, {1177, 1178, 1178},
         {false, true, true}, {}},
        {"F7 F0 01 F7 inside the middle dump", d0 + with(d1, 100, F7 + F0 + "\x01" + F7) + d2, LoadResult::Loaded,
         {d0, d2}, {1178, 101, 3, 1178}, {true, false, false, true}, {}},
        {"the only dump holds an eight-bit byte", with(d1, 500, high), LoadResult::NothingFound, {}, {1178}, {false},
         {KeptDataFiles::NoProgramsMessage}},
        {"an eight-bit byte inside a dump beside a dump for bank 9",
         with(d0, 40, high) + programDump(9, 0, image(13)) + d2, LoadResult::Loaded, {d2}, {1178, 1178, 1178},
         {false, true, true}, {skipped}},
        {"pairs inside a dump, past the messages a file may hold", d0 + pairs + many, LoadResult::Refused, {}, {}, {},
         {KeptDataFiles::TooManyMessagesMessage()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stagedDumps.clear();
        messages.boxes.clear();
        EXPECT_EQ(KeptDataFiles::LoadSysexFileToBanks(c.content), c.result);
        // Nothing to stage means no call to the bank loader at all, not a call with an empty list.
        EXPECT_EQ(stagedDumps, c.staged.isEmpty() ? QList<QList<QByteArray>>{} : QList<QList<QByteArray>>{c.staged});
        QList<qsizetype> sizes;
        QList<bool> dumps;
        for (qsizetype k = 0; k < KeptDataFiles::SysexCol().size(); ++k) {
            sizes << KeptDataFiles::SysexCol()[k].size();
            dumps << KeptDataFiles::SysexIsDump(k);
        }
        EXPECT_EQ(sizes, c.sizes);
        EXPECT_EQ(dumps, c.dumps);
        EXPECT_EQ(messages.texts(), c.told);
    }
}

TEST_F(FilesTest, SysexFileWithoutProgramDumpsSaysSo) {
    // The length is that of a real playlist dump: 4 header bytes, 320 data bytes and the F7 make
    // 325.
    const QByteArray playlistDump = QByteArray::fromHex("F0012A5C") + QByteArray(320, '\0') + F7;
    // The last case is a proper program dump one bank past the end. As no other dump is left to
    // load, this message comes alone, without the note about skipped addresses.
    const QByteArray cases[] = {
        QByteArray("no sysex at all"),
        editDump(image(1)) + editDump(image(2)),
        playlistDump,
        programDump(8, 0, image(1)),
    };
    for (const QByteArray& content : cases) {
        messages.boxes.clear();
        EXPECT_EQ(KeptDataFiles::LoadSysexFileToBanks(content), LoadResult::NothingFound);
        ASSERT_EQ(messages.texts(), QStringList{"No Rodazed 12 Programs Data found in this file!"});
    }
    EXPECT_TRUE(stagedDumps.isEmpty());
}

TEST_F(FilesTest, SysexFileOfMoreMessagesThanAnyFileHoldsIsRefused) {
    // One good dump and then a full limit of empty messages is one too many; the good dump must
    // not be staged on the way to the refusal.
    const QByteArray content = programDump(0, 0, image(1)) + (F0 + F7).repeated(R12Sysex::MaxMessagesPerFile);
    EXPECT_EQ(KeptDataFiles::LoadSysexFileToBanks(content), LoadResult::Refused);
    EXPECT_EQ(messages.texts(), QStringList{KeptDataFiles::TooManyMessagesMessage()});
    EXPECT_TRUE(stagedDumps.isEmpty());
}

TEST_F(FilesTest, SysexFileToTheLibraryOnlyBeeps) {
    KeptDataFiles::LoadSysexFileToLibrary(programDump(0, 0, image(1)));
    EXPECT_EQ(messages.beeps, 1);
    EXPECT_TRUE(stagedDumps.isEmpty());
}

// --- the sysex file of all user banks -------------------------------------------------------

TEST_F(FilesTest, AllUserBanksSysexFileLayout) {
    fillBanks(0, 300);
    setPlaylists(9);
    const QByteArray file = KeptDataFiles::SaveAllBanksasSysexFile();
    // 396 program dumps of 1178 bytes make 466,488, and the playlist dump adds 325.
    ASSERT_EQ(file.size(), 466813);
    // The dump of bank b, program p starts at 1178 * (99 * b + p). The last one, 3/98, starts at
    // 465,310 and ends at 466,488, where the playlists begin.
    for (int b = 0; b < 4; ++b)
        for (int p : {0, 57, 98})
            EXPECT_EQ(file.mid(1178 * (99 * b + p), 1178), programDump(b, p, image(300 + 99 * b + p)));
    const QByteArray lists = file.mid(466488);
    ASSERT_EQ(lists.size(), 325);
    EXPECT_EQ(lists.left(4), QByteArray::fromHex("F0012A5C"));
    EXPECT_EQ(lists.right(1), F7);
    // An entry is a bank byte followed by a program byte, 40 entries to a list: entry 2 of list 1
    // is at 4 + 80 + 4 = 88 and 89.
    for (int n = 0; n < 4; ++n)
        for (int i = 0; i < 40; ++i) {
            ASSERT_EQ(int(lists[4 + 80 * n + 2 * i]), R12Module::PLAY_LIST[n].BankAt(i));
            ASSERT_EQ(int(lists[4 + 80 * n + 2 * i + 1]), R12Module::PLAY_LIST[n].ProgramAt(i));
        }
    // Read back: 396 program dumps for the bank loader, every one in range.
    EXPECT_EQ(KeptDataFiles::SortSysexFile(file), 397);
    EXPECT_EQ(KeptDataFiles::LoadSysexFileToBanks(file), LoadResult::Loaded);
    ASSERT_EQ(stagedDumps.size(), 1);
    EXPECT_EQ(stagedDumps[0].size(), 396);
    EXPECT_TRUE(messages.boxes.isEmpty());
}

TEST_F(FilesTest, AllUserBanksSysexFileNeedsCompleteBanksAndSevenBitPlaylists) {
    fillBanks(0, 1);
    setPlaylists(0);
    // 200 is C8 hex; with its top bit set it can't be a data byte inside a sysex message.
    QByteArray bad(40, char(200));
    R12Module::PLAY_LIST[2].Bank = bad;  // an entry no instrument bank carries
    const QByteArray file = KeptDataFiles::SaveAllBanksasSysexFile();
    ASSERT_EQ(file.size(), 466813);
    const QByteArray lists = file.right(325);
    EXPECT_TRUE(R12Sysex::IsPlaylistDump(lists));
    // List 2 starts at 4 + 2 * 80 = 164. The whole list goes out as zeros, programs as well as
    // banks, while list 0 keeps its entries.
    EXPECT_EQ(lists.mid(4 + 160, 80), QByteArray(80, '\0'));
    EXPECT_EQ(int(lists[4 + 1]), R12Module::PLAY_LIST[0].ProgramAt(0));

    // One empty slot among the 396 is enough to give no file at all, instead of a shorter one.
    Model::Current().Store().ClearSlot(3, 98);
    EXPECT_TRUE(KeptDataFiles::SaveAllBanksasSysexFile().isEmpty());
}

// --- snapshot files -----------------------------------------------------------------------

TEST_F(FilesTest, SnapshotFilesAppendWholeRecords) {
    // 2500 bytes are two records of 1024 and a remainder of 452, which is dropped.
    const QByteArray two = QByteArray(2500, 'a');
    struct Case {
        const char* name;
        QByteArray content;
        LoadResult result;
        int added;
        bool toldNothingFound;
    };
    // A section without a whole record is told to the user as nothing found; a file without a
    // section is refused with no message from the loader.
    const Case cases[] = {
        {"section of 2,500 bytes", "Vedav12 Libr>" + two + "<Vedav12 Libr", LoadResult::Loaded, 2, false},
        {"section of 500 bytes", "Vedav12 Libr>" + QByteArray(500, 'b') + "<Vedav12 Libr", LoadResult::NothingFound, 0, true},
        {"no section", QByteArray(3000, 'c'), LoadResult::Refused, 0, false},
        {"three snapshots", snapFile(3, 10), LoadResult::Loaded, 3, false},
    };
    for (const Case& c : cases) {
        // Loading appends to the list, so it is emptied here for the count to be that of this file
        // alone.
        snapshots.clear();
        messages.boxes.clear();
        EXPECT_EQ(KeptDataFiles::Load_Snap_File(c.content), c.result) << c.name;
        EXPECT_EQ(snapshots.size(), c.added) << c.name;
        EXPECT_EQ(messages.texts(), c.toldNothingFound ? QStringList{KeptDataFiles::NoProgramsMessage} : QStringList())
            << c.name;
    }
}

TEST_F(FilesTest, SnapshotNamedLikeTheCloseMarkerDoesNotCutTheList) {
    // A reader that stopped at the first close marker would end inside the second image and keep
    // just one whole record.
    QList<QByteArray> images{image(1), image(2, "<Vedav12 Libr"), image(3)};
    const QByteArray file = DataFiles::SnapFile(images);
    EXPECT_EQ(KeptDataFiles::Load_Snap_File(file), LoadResult::Loaded);
    EXPECT_EQ(snapshots, images);

    // A library file: category names after the close marker; the programs
    // are added in file order.
    snapshots.clear();
    // The 31 names of 14 bytes put 434 bytes behind the close marker, so the marker can't be
    // expected at the end of the file.
    QByteArray names;
    for (int n = 0; n < 31; ++n) names += "CATEGORY" + QByteArray::number(n).rightJustified(2, '0') + "Name";
    EXPECT_EQ(KeptDataFiles::Load_Snap_File(file + names), LoadResult::Loaded);
    EXPECT_EQ(snapshots, images);
}

TEST_F(FilesTest, OsUpdaterShowsItsWindow) {
    struct Window : FileHooks::OSUpdateWindow {
        int shown = 0;
        void ShowOSUpdate() override { ++shown; }
    } window;
    KeptDataFiles::OpenOsUpdate();  // no window yet: reported, nothing shown
    EXPECT_TRUE(Seams::WasMissing("OS-update window"));
    // The window is looked up when the call is made, so setting the pointer now is enough for the
    // second call to reach it.
    Protocol::Current().OSUpdate = &window;
    KeptDataFiles::OpenOsUpdate();
    EXPECT_EQ(window.shown, 1);
}
