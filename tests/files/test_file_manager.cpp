// Loading and saving through the dialogs: the program, bank, all-data and
// snapshot files. The dialogs and the message box are scripted.
#include "core/WholeFiles.h"
#include "model/ProgramFields.h"
#include "model/ModelState.h"
#include "protocol/ProtocolFiles.h"
#include "test_datafiles_support.h"
#include "protocol/ProtocolState.h"

using namespace filetest;

// --- single programs --------------------------------------------------------------------

TEST_F(FilesTest, SingleProgramSavedAndLoadedBack) {
    // The colon and the dot are there to be replaced in the suggested file name, while the program
    // itself must keep them.
    const QByteArray img = image(77, "My:Sound.v2");
    ProgramImage prgImage = ProgramImage::From(img).value();
    ProgramFields prg(prgImage);
    const QString path = workFile("prog.r12p");
    dialogs.answers << path;
    // The program is passed in packed, as an edit dump, and written as it is, which makes the file
    // 1176 bytes long.
    ASSERT_TRUE(ProgramFiles::Save_Single_Program_As(editDump(img), QString::fromLatin1(prgImage.TrimmedName())));
    ASSERT_EQ(dialogs.calls.size(), 1);
    EXPECT_TRUE(dialogs.calls[0].save);
    EXPECT_EQ(dialogs.calls[0].title, QString("Save Rodazed 12 Program"));
    EXPECT_EQ(typeNames(dialogs.calls[0].types), (QStringList{"Rodazed 12 Program .r12p", "Raw Sysex Data .syx"}));
    // Separators become spaces one for one, so "My:Sound.v2" is offered as "My Sound v2".
    EXPECT_EQ(dialogs.calls[0].suggested, QString("My Sound v2"));
    EXPECT_EQ(ProgramFiles::FILEMAN_FileName(), path);
    EXPECT_EQ(readFile(path).size(), 1176);

    dialogs.answers << path;
    SentMessages out;
    // Loading into the edit buffer also sends the program to the instrument. The output is a local
    // object that dies before the fixture's protocol, so it is taken out again right after the
    // load.
    protocol.SetMidi(&out, nullptr);
    EXPECT_TRUE(ProgramFiles::Load_RAM_Program_As());
    protocol.SetMidi(nullptr, nullptr);
    EXPECT_EQ(dialogs.calls[1].title, QString("Load Rodazed 12 Program"));
    EXPECT_FALSE(dialogs.calls[1].save);
    EXPECT_EQ(ModelAccess::EditedProgram()->ToByteArray(), img);
    // Exactly one message leaves, the same edit dump that was saved, so the instrument and the
    // edit buffer hold the same program.
    EXPECT_EQ(out.sysex, QList<QByteArray>{editDump(img)});
    EXPECT_EQ(KeptDataFiles::FILEMANFileName(), path);
}

TEST_F(FilesTest, SingleProgramFileSizesAccepted) {
    const QByteArray dump = editDump(image(5));
    struct Case {
        const char* name;
        QByteArray content;
        bool accepted;
    };
    // Files from 1176 to 1179 bytes pass, which covers both kinds of dump with a stray byte behind
    // them. A program dump is taken for its contents: its bank and program numbers don't matter,
    // as it goes to the edit buffer.
    const Case cases[] = {
        {"1176", dump, true},
        {"1177", dump + "x", true},
        {"1179", programDump(1, 2, image(5)) + "x", true},
        {"1175", dump.left(1175), false},
        {"1180", dump + "xxxx", false},
        {"two program dumps", programDump(0, 0, image(5)) + programDump(0, 1, image(6)), false},
        {"empty file", QByteArray(), false},
    };
    for (const Case& c : cases) {
        const QString path = workFile("p.syx");
        writeFile(path, c.content);
        dialogs.answers << path;
        messages.boxes.clear();
        // The buffer is set back to another program before each case, so a refused file is seen to
        // change nothing and an accepted one can't pass on the result of the case before.
        Model::Current().Edit().Load(*ProgramImage::From(image(1)));
        EXPECT_EQ(ProgramFiles::Load_RAM_Program_As(), c.accepted) << c.name;
        EXPECT_EQ(ModelAccess::EditedProgram()->ToByteArray(), c.accepted ? image(5) : image(1)) << c.name;
        // A refusal is always told, in one box, and an accepted file says nothing.
        EXPECT_EQ(messages.texts(), c.accepted ? QStringList() : QStringList{ProgramFiles::NotProgramFileMessage}) << c.name;
    }
    // A cancelled dialog: nothing, and nothing said.
    messages.boxes.clear();
    // The answers are used up, so this call sees a cancelled dialog. That is the user's own choice
    // and needs no message, unlike a wrong file.
    EXPECT_FALSE(ProgramFiles::Load_RAM_Program_As());
    EXPECT_TRUE(messages.boxes.isEmpty());
}

TEST_F(FilesTest, IncompleteProgramIsNotSaved) {
    // An empty dump stands for a program that can't be saved. The message comes in place of the
    // dialog, not after it.
    EXPECT_FALSE(ProgramFiles::Save_Single_Program_As(QByteArray(), "x"));
    EXPECT_TRUE(dialogs.calls.isEmpty());
    EXPECT_EQ(messages.texts(), QStringList{ProgramFiles::ProgramNotCompleteMessage});
}

TEST_F(FilesTest, SuggestedNamesLoseSeparatorsAndControlCharacters) {
    struct Case {
        QString in, out;
    };
    // Each separator or control character becomes one space, and spaces at both ends are then cut.
    // Runs in the middle are kept, so "a: b" gives two spaces and "..." shrinks to nothing.
    // Brackets, hyphens, underscores and accented letters stay.
    const Case cases[] = {
        {"Bass.Lead", "Bass Lead"},
        {"  a/b\\c|d,e:f;g  ", "a b c d e f g"},
        {QString("Pad") + QChar(9) + "X" + QChar(0x7F) + QChar(1), "Pad X"},
        {"...", ""},
        {"1/2", "1 2"},
        {"a: b", "a  b"},
        {"end.", "end"},
        {QString("Caf\u00e9 [x]-y_z"), QString("Caf\u00e9 [x]-y_z")},
        {QString("x") + QChar(0x1F) + QChar(0x7F) + "y", "x  y"},
    };
    for (const Case& c : cases) EXPECT_EQ(ProgramFiles::checkFileName(c.in), c.out) << c.in.toStdString();
}

// --- program banks ---------------------------------------------------------------------

TEST_F(FilesTest, BankSavedAndLoadedBackIntoTheBankLoader) {
    // With base 50, bank 2 holds the seeds 248 to 346.
    fillBanks(0, 50);
    const QString path = workFile("bank.r12b");
    dialogs.answers << path;
    ASSERT_TRUE(ProgramFiles::Save_Single_Bank_As(2, "Rodazed 12 Bank U3"));
    EXPECT_EQ(dialogs.calls[0].title, QString("Save Rodazed 12 Program Bank"));
    EXPECT_EQ(typeNames(dialogs.calls[0].types), (QStringList{"Rodazed 12 Program Bank .r12b", "Raw Sysex Data .syx"}));
    const QByteArray file = readFile(path);
    // A bank file is 99 program dumps of 1178 bytes with nothing before, between or after them.
    ASSERT_EQ(file.size(), 116622);
    // Equal lengths mean that program p starts at 1178 * p. The dump at 10 must name bank 2,
    // program 10 and hold seed 258.
    EXPECT_EQ(file.mid(1178 * 10, 1178), programDump(2, 10, image(50 + 2 * 99 + 10)));
    // The save builds its dumps in the shared queue and leaves them there, one per program.
    EXPECT_EQ(BankQueue::Dumps().size(), 99);

    dialogs.answers << path;
    ASSERT_TRUE(ProgramFiles::Load_Single_Bank_As(1));
    ASSERT_EQ(stagedBanks.size(), 1);
    QByteArray expected;
    for (int p = 0; p < 99; ++p) expected += image(50 + 2 * 99 + p);
    // The loader receives unpacked images joined end to end, 99 * 1024 bytes, and no sysex
    // framing.
    EXPECT_EQ(stagedBanks[0], expected);
    EXPECT_EQ(stagedNames[0], path);
    // The bank asked for wins over the one in the dumps: the file names bank 2, yet the programs
    // are staged for bank 1.
    EXPECT_EQ(stagedDest[0], 1);
}

TEST_F(FilesTest, BankFileMustBeExactly99ProgramDumps) {
    QByteArray dumps;
    // The hundredth dump wraps to program 0, so it is a valid dump, and the file is refused for
    // its count alone.
    for (int p = 0; p < 100; ++p) dumps += programDump(0, p % 99, image(p));
    const QByteArray ninetyNine = dumps.left(99 * 1178);
    const QByteArray ninetyEight = dumps.left(98 * 1178);
    // This file also has 99 messages, but the last is an edit dump without a slot number, so
    // counting messages isn't enough.
    const QByteArray withEditDump = dumps.left(98 * 1178) + editDump(image(3));
    const QString notBank = ProgramFiles::NotBankFileMessage;
    const QString none = KeptDataFiles::NoProgramsMessage;
    // The expected message is part of each case because two different refusals exist: a file that
    // is no bank, and a file with the right number of messages but no program in it.
    struct Case {
        const char* name;
        QByteArray content;
        bool result;
        int stagedPrograms;  // -1: the bank loader is not called
        QString told;        // empty: nothing said
    };
    const Case cases[] = {
        {"99 program dumps", ninetyNine, true, 99, {}},
        {"98 messages", ninetyEight, false, -1, notBank},
        {"100 messages", dumps, false, -1, notBank},
        // A bank of 98 programs would load every program after the gap into
        // the wrong slot: refused whole.
        {"99 with one edit-buffer dump", withEditDump, false, -1, notBank},
        {"99 messages, none a program dump", QByteArray("\xF0" "ab" "\xF7").repeated(99), false, -1, none},
        {"4 bytes", "abcd", false, -1, notBank},
    };
    for (const Case& c : cases) {
        // Both recorders are emptied for each case, since the checks below look at the first
        // staged bank and at the full list of messages.
        stagedBanks.clear();
        messages.boxes.clear();
        writeFile(workFile("b.syx"), c.content);
        dialogs.answers << workFile("b.syx");
        // The result of the load and the staged data are checked separately, so a refusal that
        // still handed something over would fail.
        EXPECT_EQ(ProgramFiles::Load_Single_Bank_As(0), c.result) << c.name;
        if (c.stagedPrograms < 0)
            EXPECT_TRUE(stagedBanks.isEmpty()) << c.name;
        else
            EXPECT_EQ(stagedBanks.value(0).size(), c.stagedPrograms * 1024) << c.name;
        EXPECT_EQ(messages.texts(), c.told.isEmpty() ? QStringList() : QStringList{c.told}) << c.name;
    }
}

TEST_F(FilesTest, GoodFilesWithNoWindowToTakeThemLoadNothingAndSaySo) {
    fillBanks(0, 10);
    // The two saves below take these paths in this order, and the saved files serve as input for
    // the loads further down.
    dialogs.answers << workFile("bank.r12b") << workFile("all.p_12");
    ASSERT_TRUE(ProgramFiles::Save_Single_Bank_As(0, "x"));
    ASSERT_TRUE(ProgramFiles::Save_All_Data_As());
    // The remaining files are written directly, so that each kind of load gets a file it would
    // accept if a window were there.
    writeFile(workFile("snaps.r12l"), DataFiles::SnapFile({image(1), image(2)}));
    writeFile(workFile("progs.syx"), programDump(0, 0, image(1)) + programDump(0, 1, image(2)));
    writeFile(workFile("arps.r12a"), QByteArray("Zu12ArpTempl>") + QByteArray(1024, 't') + "<Zu12ArpTempl");
    // no bank loader, snapshot list or arpeggiator window
    Protocol::Current().Loader = nullptr;
    Protocol::Current().Snapshots = nullptr;
    Protocol::Current().Arp = nullptr;

    struct Case {
        const char* name;
        QString path;
        // F_LOAD returns nothing, so its two cases return false themselves, and just the message
        // says whether they behaved.
        std::function<bool()> load;  // false when the load reports nothing loaded
    };
    const Case cases[] = {
        {"bank file", workFile("bank.r12b"), [] { return ProgramFiles::Load_Single_Bank_As(1); }},
        {"all-data file", workFile("all.p_12"), [] { return ProgramFiles::Load_All_Data_As(); }},
        {"snapshot file", workFile("snaps.r12l"), [] { return ProgramFiles::Load_Snap_Shots(); }},
        {"sysex file to the banks", workFile("progs.syx"), [] { DialogFiles::F_LOAD(15, QString(), 98); return false; }},
        {"arpeggiator templates", workFile("arps.r12a"), [] { DialogFiles::F_LOAD(16, QString(), 0); return false; }},
    };
    for (const Case& c : cases) {
        messages.boxes.clear();
        dialogs.answers << c.path;
        EXPECT_FALSE(c.load()) << c.name;
        // Exactly one message may appear, and it must blame the lack of a receiver, not the file,
        // which is a good one.
        EXPECT_EQ(messages.texts(), QStringList{KeptDataFiles::NoReceiverMessage}) << c.name;
    }
    using KeptDataFiles::LoadResult;
    // The same holds one layer below the dialogs, where the outcome is a result value, and a
    // missing receiver has its own value.
    EXPECT_EQ(KeptDataFiles::Load_Synth_All(readFile(workFile("all.p_12"))), LoadResult::NoReceiver);
    EXPECT_EQ(KeptDataFiles::LoadSysexFileToBanks(readFile(workFile("progs.syx"))), LoadResult::NoReceiver);
    EXPECT_EQ(KeptDataFiles::Load_Snap_File(readFile(workFile("snaps.r12l"))), LoadResult::NoReceiver);
}

TEST_F(FilesTest, IncompleteBankIsNotSavedAndNoDialogShows) {
    fillBanks(0, 1);
    // Just the last slot is emptied, so a check that stopped before program 98 would miss it.
    Model::Current().Store().ClearSlot(1, 98);
    EXPECT_FALSE(ProgramFiles::Save_Single_Bank_As(1, "x"));
    // Banks run from 0 to 7. A bank that doesn't exist is reported like an incomplete one and must
    // not reach the store as an index.
    EXPECT_FALSE(ProgramFiles::Save_Single_Bank_As(8, "x"));
    EXPECT_TRUE(dialogs.calls.isEmpty());
    EXPECT_EQ(messages.texts(), (QStringList{"Program Bank not complete!", "Program Bank not complete!"}));
}

// --- all data ----------------------------------------------------------------------------

TEST_F(FilesTest, AllDataSavedAndLoadedBack) {
    // The user banks and the playlists are both filled, as the all-data file carries both.
    fillBanks(0, 600);
    setPlaylists(2);
    const QString path = workFile("all.p_12");
    dialogs.answers << path;
    ASSERT_TRUE(ProgramFiles::Save_All_Data_As());
    EXPECT_EQ(dialogs.calls[0].title, QString("Save Rodazed 12 Program"));
    EXPECT_EQ(typeNames(dialogs.calls[0].types), QStringList{"Rodazed 12 All Banks Data .p_12"});
    const QByteArray file = readFile(path);
    // Four banks of 99 programs take 405504 bytes, the playlists 320, and four markers of 13 bytes
    // another 52, which makes 405876.
    ASSERT_EQ(file.size(), 405876);

    struct Case {
        const char* name;
        QByteArray content;
        bool result;
    };
    // The size must match to the byte: one less or one more is refused, even though the banks
    // inside are still whole.
    const Case cases[] = {
        {"405,876 bytes", file, true},
        {"405,875 bytes", file.chopped(1), false},
        {"405,877 bytes", file + "x", false},
    };
    for (const Case& c : cases) {
        stagedBanks.clear();
        writeFile(workFile("in.p_12"), c.content);
        dialogs.answers << workFile("in.p_12");
        EXPECT_EQ(ProgramFiles::Load_All_Data_As(), c.result) << c.name;
        // A refused file stages nothing, not even the banks that could still be read from it.
        EXPECT_EQ(stagedBanks.size(), c.result ? 1 : 0) << c.name;
    }
    // Loading offers libraries besides all-data files, while saving offers one type.
    EXPECT_EQ(dialogs.calls.last().title, QString("Load Rodazed 12 User Data"));
    EXPECT_EQ(typeNames(dialogs.calls.last().types),
              (QStringList{"Rodazed 12 All Banks Data .p_12", "Rodazed 12 Program Library .r12l"}));
}

// --- snapshots ---------------------------------------------------------------------------

TEST_F(FilesTest, SnapshotsSavedAndLoaded) {
    // The fixture acts as the snapshot list, so setting this member is what fills the window that
    // Save_Snap_Shots reads from.
    snapshots = {image(1)};
    dialogs.answers << workFile("one.r12l");
    ASSERT_TRUE(ProgramFiles::Save_Snap_Shots(QString()));
    // One image of 1024 bytes between two markers of 13 bytes makes 1050.
    EXPECT_EQ(readFile(workFile("one.r12l")).size(), 1050);
    EXPECT_EQ(dialogs.calls[0].title, QString("Save Rodazed 12 Program Library"));

    // Snapshots without a whole image are left out.
    QByteArray shortOne(500, 's');
    // The short entry stands between two good ones, to show that it is skipped without ending the
    // save and that the order of the others is kept.
    snapshots = {image(2), shortOne, image(3)};
    dialogs.answers << workFile("two.r12l");
    ASSERT_TRUE(ProgramFiles::Save_Snap_Shots(QString()));
    EXPECT_EQ(readFile(workFile("two.r12l")), DataFiles::SnapFile({image(2), image(3)}));

    // Loading adds to the list, so it must be empty for the comparison to show what came from the
    // file.
    snapshots.clear();
    dialogs.answers << workFile("two.r12l");
    ASSERT_TRUE(ProgramFiles::Load_Snap_Shots());
    EXPECT_EQ(snapshots, (QList<QByteArray>{image(2), image(3)}));
    EXPECT_EQ(dialogs.calls.last().title, QString("Load Rodazed 12 Programs"));

    // The first 199 bytes hold the opening marker but no whole program.
    writeFile(workFile("small.r12l"), readFile(workFile("two.r12l")).left(199));
    dialogs.answers << workFile("small.r12l");
    messages.boxes.clear();
    EXPECT_FALSE(ProgramFiles::Load_Snap_Shots());
    // The two snapshots of the load before are still there: a refused file neither adds to the
    // list nor empties it.
    EXPECT_EQ(snapshots.size(), 2);
    EXPECT_EQ(messages.texts(), QStringList{ProgramFiles::NotSnapFileMessage});
}

// Libraries grow past the size every other file is held to: one larger than
// that still loads whole; one past the libraries' own cap is refused unread.
TEST_F(FilesTest, LibraryFilesHaveACapOfTheirOwn) {
    // The division rounds down, so two more programs put the file past the general limit for
    // whatever value that limit has.
    const qsizetype programs = WholeFiles::MaxFileSize / DataFiles::ProgramSize + 2;
    QByteArray big = DataFiles::LibrOpen;
    // Reserving the final size avoids copying the growing buffer again and again.
    big.reserve(programs * DataFiles::ProgramSize + 2 * DataFiles::MarkerSize);
    for (qsizetype k = 0; k < programs; ++k) big += image(int(k % 1000));
    big += DataFiles::LibrClose;
    ASSERT_GT(big.size(), WholeFiles::MaxFileSize);
    ASSERT_TRUE(writeFile(workFile("big.r12l"), big));
    // The contents are on disk now. The large buffer is released before the load needs about as
    // much memory again.
    big.clear();
    snapshots.clear();
    dialogs.answers << workFile("big.r12l");
    ASSERT_TRUE(ProgramFiles::Load_Snap_Shots());
    ASSERT_EQ(snapshots.size(), programs);
    // The last program is checked because it lies past the general limit, so a read cut off there
    // would lose it. Seeds repeat after 1000 programs, hence the remainder.
    EXPECT_EQ(snapshots.last(), image(int((programs - 1) % 1000)));
    snapshots.clear();

    // The same size is too large for any other kind of file.
    dialogs.answers << workFile("big.r12l");
    messages.boxes.clear();
    // The file is refused for its size, and the message speaks of reading, not of a wrong kind of
    // file.
    EXPECT_FALSE(ProgramFiles::Load_All_Data_As());
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("could not be read"))) << messages.texts()[0].toStdString();

    QFile huge(workFile("huge.r12l"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // Resizing sets the length without writing any contents from here. The length is all that
    // matters, as it exceeds the libraries' cap by one byte.
    ASSERT_TRUE(huge.resize(DataFiles::MaxLibraryFileSize + 1));
    huge.close();
    dialogs.answers << workFile("huge.r12l");
    messages.boxes.clear();
    EXPECT_FALSE(ProgramFiles::Load_Snap_Shots());
    EXPECT_TRUE(snapshots.isEmpty());
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("too large"))) << messages.texts()[0].toStdString();
}

TEST_F(FilesTest, EmptySnapshotListIsNotSaved) {
    // Both entries lack a whole image. The list isn't empty, but once they are skipped nothing
    // remains, so the save ends before the dialog.
    snapshots = {QByteArray(), QByteArray(10, 'x')};
    EXPECT_FALSE(ProgramFiles::Save_Snap_Shots("x"));
    EXPECT_TRUE(dialogs.calls.isEmpty());
    EXPECT_EQ(messages.texts(), QStringList{"Nothing to save."});
}

// --- failed writes ---------------------------------------------------------------------------

TEST_F(FilesTest, FailedSaveReturnsFalseTellsAndKeepsTheOldFile) {
    fillBanks(0, 1);
    const QString path = workFile("keep.p_12");
    // The old contents differ from an all-data file in both length and bytes, so a partly
    // overwritten file would be noticed.
    const QByteArray old = QByteArray(20000, 'o');
    writeFile(path, old);
    dialogs.answers << path;
    {
        // Writes fail just inside this block, so the checks after it work with normal files again.
        FailingWrites failing;
        EXPECT_FALSE(ProgramFiles::Save_All_Data_As());
    }
    // A failed save must not cost the user the file that was there: it is still complete, byte for
    // byte.
    EXPECT_EQ(readFile(path), old);
    ASSERT_EQ(messages.boxes.size(), 1);
    // The message names the path, so the user knows which file wasn't saved.
    EXPECT_TRUE(messages.boxes[0].text.contains(path));

    // This save fails without any help, because the folder doesn't exist. The boxes add up, so two
    // in all means one message for each failure.
    dialogs.answers << workFile("no/such/folder/x.p_12");
    EXPECT_FALSE(ProgramFiles::Save_All_Data_As());
    EXPECT_EQ(messages.boxes.size(), 2);
}
