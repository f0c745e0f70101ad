// Bank and program names, the view modes, and the playlist forms.
#include <gtest/gtest.h>
#include "model/ModelState.h"

#include "model/BankNames.h"
#include "model/CategoryNames.h"
#include "model/ModelAccess.h"
#include "model/PlayList.h"
#include "SimInstrument.h"
#include "model/ProgramFields.h"


// Checks the bank and category names, the list row heights and the playlist's byte forms by direct
// calls, with no widget involved. The playlists are local objects, while the view mode and the
// stored programs live in the shared Model::Current(), which the tests that change them reset. A
// playlist holds 40 entries of a bank and a program and is written in two 80-byte layouts, each
// read back by its own loader from a 320-byte block of four lists.
TEST(BankNames, EveryFormOfTheBanks) {
    struct Row {
        int bank;
        const char *shortName, *longName, *button;
    };
    // The short form numbers the banks straight through, while the long and button forms start
    // again at the factory set: bank 7 is F-8 (7 + 1) but Factory 4 (7 - 4 + 1).
    const Row rows[] = {
        {0, "U-1", "User 1", "U - 1"},    {3, "U-4", "User 4", "U - 4"},
        {4, "F-5", "Factory 1", "F - 1"}, {7, "F-8", "Factory 4", "F - 4"},
        {8, "F-9", "Factory 5", "F - 5"},  // outside the banks: the factory form
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.bank);
        EXPECT_EQ(BankNames::Bank_Name_Short(r.bank), QLatin1String(r.shortName));
        EXPECT_EQ(BankNames::Bank_Name_Long(r.bank), QLatin1String(r.longName));
        EXPECT_EQ(BankNames::Bank_Name_Buttons(r.bank), QLatin1String(r.button));
    }
}

TEST(BankNames, ProgramsCountFromZeroInShortNamesAndFromOneInLabels) {
    EXPECT_EQ(BankNames::Bank_Prog_Name_Short(0, 7), QLatin1String("U-1: 007"));
    EXPECT_EQ(BankNames::Bank_Prog_Name_Short(7, 98), QLatin1String("F-8: 098"));
    EXPECT_EQ(BankNames::Format_BankProg(0, 0), QLatin1String("U-1 1"));
    EXPECT_EQ(BankNames::Format_BankProg(4, 98), QLatin1String("F-5 99"));
}

TEST(BankNames, DefaultCategoriesRepeatAndEndAt31) {
    // Numbers 19 and 26 share one name; a number past either end gives an empty string.
    EXPECT_EQ(CategoryNames::Default_Category(26), CategoryNames::Default_Category(19));
    EXPECT_EQ(CategoryNames::Default_Category(0), QLatin1String("- Not Assigned -"));
    EXPECT_TRUE(CategoryNames::Default_Category(32).isEmpty());
    EXPECT_TRUE(CategoryNames::Default_Category(-1).isEmpty());
}

TEST(ViewModes, RowHeightOfEveryMode) {
    // A mode other than 0 or 1 gets the 32 pixels of mode 2, negative ones included.
    const std::pair<qint64, qint64> table[] = {{0, 48}, {1, 20}, {2, 32}, {7, 32}, {-1, 32}};
    for (auto [mode, height] : table) {
        BankNames::SetViewMode(mode);
        EXPECT_EQ(BankNames::RowsHeight(), height) << mode;
    }
    // The loop ends on mode -1, 32 pixels high, so the 48 below can only come from the reset.
    Model::Current().Reset();
    EXPECT_EQ(BankNames::RowsHeight(), 48);  // every run starts expanded
}

TEST(PlayLists, LabelsCountBanksPerSetAndProgramsFromOne) {
    Playlist list;
    list.InitializeMe();
    // Unlike the short bank name, this label restarts at the factory set: bank 4 is F-1 here, not
    // F-5.
    const std::tuple<int, int, const char*> table[] = {
        {0, 0, "U-1 P-1"}, {3, 98, "U-4 P-99"}, {4, 0, "F-1 P-1"}, {7, 98, "F-4 P-99"}};
    for (auto [bank, program, label] : table) {
        ASSERT_TRUE(list.ChangeBnPr(5, bank, program));
        EXPECT_EQ(list.GetBnPrName(5), QLatin1String(label));
    }
}

TEST(PlayLists, StoredAndSysexFormsOfOneEntry) {
    Playlist list;
    list.InitializeMe();
    EXPECT_EQ(list.RenderMe(), QByteArray(80, '\0'));
    EXPECT_EQ(list.SendAsSysex(), QByteArray(80, '\0'));
    ASSERT_TRUE(list.ChangeBnPr(0, 5, 12));
    const QByteArray stored = list.RenderMe(), sysex = list.SendAsSysex();
    // The stored form keeps 40 banks, then 40 programs, so entry 0 has its program at byte 40. The
    // sysex form keeps pairs: entry n lies at bytes 2n and 2n + 1.
    EXPECT_EQ(stored[0], 5);
    EXPECT_EQ(stored[40], 12);
    EXPECT_EQ(sysex[0], 5);
    EXPECT_EQ(sysex[1], 12);

    // Each form read back gives its own slice of a 320-byte block.
    QByteArray block(320, '\0');
    // Values 0 to 6 are valid as bank and as program, so loading replaces none of them. As 80 is
    // no multiple of 7, the four lists start on different values (0, 3, 6, 2) and a wrong slice
    // would show.
    for (int i = 0; i < 320; ++i) block[i] = char(i % 7);
    Playlist a, b;
    ASSERT_TRUE(a.LoadMe(3, block));
    ASSERT_TRUE(b.LoadFromSysex(3, block));
    EXPECT_EQ(a.RenderMe(), block.mid(240, 80));
    EXPECT_EQ(b.SendAsSysex(), block.mid(240, 80));
}

TEST(PlayLists, ExchangeAndRefusedEntries) {
    Playlist list;
    list.InitializeMe();
    list.ChangeBnPr(1, 2, 3);
    list.ChangeBnPr(2, 6, 50);
    const QByteArray before = list.RenderMe();
    list.Exchange(1, 1);
    EXPECT_EQ(list.RenderMe(), before);
    // Bank and program move together: (2, 3) and (6, 50) trade places, and a second exchange
    // restores the list.
    list.Exchange(1, 2);
    EXPECT_EQ(list.BankAt(1), 6);
    EXPECT_EQ(list.ProgramAt(2), 3);
    list.Exchange(1, 2);
    EXPECT_EQ(list.RenderMe(), before);
    list.Exchange(-1, 40);  // outside the slots: nothing
    EXPECT_EQ(list.RenderMe(), before);

    // An entry naming no slot of the instrument is never stored.
    const std::tuple<int, qint64, qint64> refused[] = {{0, 8, 0}, {0, 0, 99}, {0, -1, 0}, {40, 0, 0}, {-1, 0, 0}};
    // Each row breaks one limit: entries end at 39, banks at 7 and programs at 98.
    for (auto [entry, bank, program] : refused) EXPECT_FALSE(list.ChangeBnPr(entry, bank, program));
    EXPECT_EQ(list.RenderMe(), before);
}

TEST(PlayLists, EntriesOutsideTheStoreLoadAsTheFirstProgramOnEitherForm) {
    // Entry 5 of playlist 1 from a block that is whole but names no slot there.
    const std::tuple<const char*, int, int> outside[] = {
        {"bank 8", 8, 0}, {"program 99", 0, 99}, {"bank FF", 0xFF, 3}, {"program 80", 2, 0x80}};
    for (const auto& [why, bank, program] : outside) {
        SCOPED_TRACE(why);
        // The filler 2 is a valid bank and program, so entries 4 and 6 show that only entry 5 is
        // replaced.
        QByteArray stored(320, '\2'), sysex(320, '\2');
        stored[80 + 5] = char(bank);
        stored[80 + 40 + 5] = char(program);
        sysex[80 + 10] = char(bank);
        sysex[80 + 11] = char(program);
        Playlist fromFile, fromDump;
        // A bad entry does not fail the load; both its halves become 0, even a valid one, as with
        // bank 2 and program 0x80.
        ASSERT_TRUE(fromFile.LoadMe(1, stored));
        ASSERT_TRUE(fromDump.LoadFromSysex(1, sysex));
        for (const Playlist* list : {&fromFile, &fromDump}) {
            EXPECT_EQ(list->BankAt(5), 0);
            EXPECT_EQ(list->ProgramAt(5), 0);
            EXPECT_EQ(list->GetBnPrName(5), QLatin1String("U-1 P-1"));
            EXPECT_EQ(list->BankAt(4), 2);
            EXPECT_EQ(list->ProgramAt(6), 2);
        }
    }
}

TEST(PlayLists, NamesComeFromTheStoreAndNeverReachOutsideIt) {
    Model::Current().Reset();
    QByteArray image = SimInstrument::makeImage(3, "GLASS PAD");
    image[426] = 24;
    ProgramImage pImage = ProgramImage::From(image).value();
    ProgramFields p(pImage);
    ASSERT_TRUE(ModelAccess::SetSlot(6, 40, p.Image()));
    Playlist list;
    list.InitializeMe();
    list.ChangeBnPr(0, 6, 40);
    EXPECT_TRUE(list.GetProgName(0).startsWith("GLASS PAD"));
    EXPECT_EQ(list.GetCatName(0), CategoryNames::CategoryLabel(24));
    // Bytes from outside (loaded as they came) past the store's slots: empty.
    list.Bank[1] = char(9);
    // Writing the arrays directly passes by the range check of ChangeBnPr.
    list.Program[2] = char(120);
    EXPECT_TRUE(list.GetProgName(1).isEmpty());
    EXPECT_TRUE(list.GetCatName(2).isEmpty());
    // The label is computed without looking in the store: bank 9 gives 9 - 4 + 1 = 6.
    EXPECT_EQ(list.GetBnPrName(1), QLatin1String("F-6 P-1"));
    // Takes the program put in bank 6 out of the shared model before another test runs.
    Model::Current().Reset();
}
