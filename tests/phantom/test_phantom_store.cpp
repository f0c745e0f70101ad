// The phantom bank store: adding, removing and showing banks, the selection,
// the program operations, the texts and the row menu of the program list.
#include <gtest/gtest.h>

#include "model/InitProgram.h"
#include "model/ProgramFields.h"
#include "model/ProgramClipboard.h"
#include "phantom/PhantomBanks.h"
#include "phantom_fixture.h"

using namespace PhantomFixture;

namespace {

// Exercises one phantom bank store together with the program clipboard it is built on, through the
// store's public calls. Each test starts from an active, empty store, fills it with banks whose
// program names tell bank and slot, then picks a bank and slots before it runs an operation.
// Results are read on two paths: the program on show, and the bytes of the stored bank image,
// where slot s starts at s * 1024. Both matter, because with the store inactive a change can reach
// the shown rows and leave the bank as it was.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override { banks.SetActive(true); }
    // Bank i is called "BANKi" and its programs "Bi slot", so "B2 17" can only be slot 17 of the
    // third bank. Adding selects the new bank, so the last one added is on show afterwards.
    void addBanks(int n) {
        for (int i = 0; i < n; ++i) banks.AddBank(bank("B" + QByteArray::number(i)), "BANK" + QByteArray::number(i));
    }
    // A slot without a program gives an empty name, so a failed expectation reports a mismatch
    // instead of dereferencing null.
    QByteArray shownName(int slot) const { return banks.Shown(slot) ? banks.Shown(slot)->TrimmedName() : QByteArray(); }
    // Must stay declared before the store: members are built in this order, and the store is
    // constructed from the clipboard.
    ProgramClipboard clip;
    PhantomBanks banks{clip};
};

TEST_F(StoreTest, AddBankTakesOnlyWholeBanksAndNamesShortOnesByNumber) {
    struct Case {
        qsizetype size;
        QByteArray name;
        bool added;
        QByteArray stored;
    };
    // A whole bank is 99 * 1024 = 101376 bytes; one byte less or more is refused. Names under
    // three characters give way to the bank's number, which counts accepted banks only: the empty
    // name after two refusals becomes "1". CR and LF each turn into a blank.
    const Case cases[] = {
        {101375, "LONG NAME", false, ""}, {101377, "LONG NAME", false, ""}, {101376, "", true, "1"},
        {101376, "A", true, "2"},         {101376, "AB", true, "3"},        {101376, "ABC", true, "ABC"},
        {101376, "CR\rLF\n", true, "CR LF "},
    };
    int count = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        const auto result = banks.AddBank(QByteArray(c.size, 1), c.name);
        EXPECT_EQ(result == PhantomBanks::Added::Yes, c.added);
        if (c.added) ++count;
        ASSERT_EQ(banks.Count(), count);
        if (c.added) {
            EXPECT_EQ(banks.Name(count - 1), c.stored);
            // The new bank is shown with its first program selected.
            EXPECT_EQ(banks.SelectedBank(), count - 1);
            EXPECT_EQ(banks.SelectedProgram(), 0);
        }
    }
}

TEST_F(StoreTest, TheStoreHoldsAtMost1001Banks) {
    const QByteArray image = bank("X");
    for (int i = 0; i < PhantomBanks::MaxBanks; ++i)
        ASSERT_EQ(banks.AddBank(image, "BANK"), PhantomBanks::Added::Yes);
    EXPECT_EQ(banks.AddBank(image, "ONE TOO MANY"), PhantomBanks::Added::Full);
    EXPECT_EQ(banks.Count(), PhantomBanks::MaxBanks);
    // The last place still holds its old bank, so the refused one replaced nothing.
    EXPECT_EQ(banks.Name(PhantomBanks::MaxBanks - 1), "BANK");
}

TEST_F(StoreTest, AnotherBankKeepsTheSelectedSlot) {
    addBanks(3);
    // Needed because adding left bank 2 selected; without it the later switch would change
    // nothing.
    banks.SelectBank(0);
    banks.SelectSlots({17});
    banks.SelectBank(2);
    EXPECT_EQ(banks.SelectedProgram(), 17);
    EXPECT_EQ(shownName(17), "B2 17");
}

// Three of six banks remain, so the selected index 5 no longer exists. The store falls back to
// bank 0 and lists its programs, but selects none of them (-1).
TEST_F(StoreTest, RepopulateWithARememberedBankBeyondTheBanksShowsBankZeroWithoutProgram) {
    addBanks(6);
    banks.SelectBank(5);
    banks.RemoveBank(5);
    banks.RemoveBank(4);
    banks.RemoveBank(3);
    EXPECT_EQ(banks.SelectedBank(), 0);
    EXPECT_EQ(banks.SelectedProgram(), -1);
    EXPECT_EQ(shownName(0), "B0 0");
}

TEST_F(StoreTest, RemovingBanks) {
    addBanks(5);
    banks.SelectBank(1);
    banks.RemoveBank(1);
    ASSERT_EQ(banks.Count(), 4);
    const QByteArray expected[] = {"BANK0", "BANK2", "BANK3", "BANK4"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(banks.Name(i), expected[i]);
    // The images have to move down with the names: old bank 2 now answers at index 1, old bank 4
    // at index 3.
    EXPECT_EQ(nameOf(banks.BankImage(1), 5), "B2 5");
    EXPECT_EQ(nameOf(banks.BankImage(3), 98), "B4 98");

    PhantomBanks one{clip};
    one.SetActive(true);
    one.AddBank(bank("ONLY"), "ONLY");
    one.RemoveBank(0);
    EXPECT_EQ(one.Count(), 0);
    EXPECT_EQ(one.ShownCount(), 0);
    EXPECT_EQ(one.SelectedBank(), -1);
    // The number comes from the banks now held, not from a running counter, so it starts at "1"
    // again once the store is empty.
    one.AddBank(bank("NEW"), "");
    EXPECT_EQ(one.Name(0), "1");
}

// Slots count from 0 and texts from 1. Neighbours are joined with "and", a wider range with "...
// to", and ends outside the bank are pulled to slots 0 and 98: -3 to 120 reads as 1 to 99.
TEST_F(StoreTest, RangeTextsClampAndJoin) {
    addBanks(1);
    EXPECT_EQ(banks.RangeText(4, 4), QStringLiteral("5  B0 4"));
    EXPECT_EQ(banks.RangeText(4, 5), QStringLiteral("5  B0 4 and 6  B0 5"));
    EXPECT_EQ(banks.RangeText(-3, 120), QStringLiteral("1  B0 0... to 99  B0 98"));
    EXPECT_EQ(PhantomBanks::SlotText(0), QStringLiteral("1"));
    EXPECT_EQ(PhantomBanks::SlotText(98), QStringLiteral("99"));
}

TEST_F(StoreTest, SelectedSlotsNeedABankAndAProgram) {
    addBanks(1);
    banks.SelectSlots({8, 2, 7});
    // Slots come back in ascending order, whatever order they were given in.
    EXPECT_EQ(banks.SelectedSlots(), (QList<int>{2, 7, 8}));
    banks.SelectSlots({});
    EXPECT_TRUE(banks.SelectedSlots().isEmpty());
    banks.SelectSlots({2});
    banks.SelectBank(-1);
    EXPECT_TRUE(banks.SelectedSlots().isEmpty());
}

TEST_F(StoreTest, CopyInitializeAndPasteWorkOnTheSelectedRows) {
    addBanks(1);
    // Something already on the clipboard shows that copying replaces its content: three programs
    // afterwards, not four.
    clip.Set({ProgramImage(*ProgramImage::From(programBytes("OLD CLIP")))});
    banks.SelectSlots({3, 4, 10});
    banks.CopySelected();
    ASSERT_EQ(clip.Count(), 3);
    EXPECT_EQ(clip.Programs()[2].TrimmedName(), "B0 10");

    banks.InitializeSelected();
    ProgramImage initImage = InitProgram::Initial();
    ProgramFields init(initImage);
    for (int s : {3, 4, 10}) {
        ASSERT_NE(banks.Shown(s), nullptr) << s;
        EXPECT_EQ(banks.Shown(s)->ToByteArray(), init.Image().ToByteArray()) << s;
        EXPECT_EQ(banks.BankImage(0).mid(s * 1024, 1024), init.Image().ToByteArray()) << s;
    }
    // The selection becomes an unbroken run of the same length from the first row, although slot
    // 10 was initialized and slot 5 was not.
    EXPECT_EQ(banks.SelectedSlots(), (QList<int>{3, 4, 5}));

    // Four programs pasted at slot 97: two fit, the rest are dropped.
    clip.Set({*ProgramImage::From(programBytes("P1")), *ProgramImage::From(programBytes("P2")), *ProgramImage::From(programBytes("P3")),
              *ProgramImage::From(programBytes("P4"))});
    banks.SelectSlots({97});
    banks.PasteClipboard();
    EXPECT_EQ(shownName(97), "P1");
    EXPECT_EQ(shownName(98), "P2");
    EXPECT_EQ(nameOf(banks.BankImage(0), 98), "P2");
    EXPECT_EQ(banks.SelectedSlots(), (QList<int>{97, 98}));
    // Pasting leaves the clipboard whole, including the two programs that did not fit.
    EXPECT_EQ(clip.Count(), 4);
}

TEST_F(StoreTest, AFactoryBankOnShowNeverWritesIntoAPhantomBank) {
    addBanks(1);
    banks.SetActive(false);
    ASSERT_TRUE(banks.ShowFactoryBank(bank("FAC")));
    EXPECT_EQ(banks.SelectedProgram(), 0);
    EXPECT_EQ(banks.SelectedBank(), 0);
    // Renaming reports success here because the shown row does change; only the bank behind it
    // stays untouched.
    EXPECT_TRUE(banks.RenameRow(0, "RENAMED IN FACTORY"));
    EXPECT_EQ(shownName(0), "RENAMED IN FACTORY");
    clip.Set({*ProgramImage::From(programBytes("PASTED"))});
    banks.PasteClipboard();
    banks.InitializeSelected();
    EXPECT_FALSE(banks.SetCategory(5));
    // Comparing the whole image covers the rename, paste, initialize and category calls at once.
    EXPECT_EQ(banks.BankImage(0), bank("B0"));
    // Missing factory data: no rows.
    EXPECT_FALSE(banks.ShowFactoryBank(QByteArray(500, 0)));
    EXPECT_EQ(banks.ShownCount(), 0);
}

TEST_F(StoreTest, RenameAndCategoryReachTheBank) {
    addBanks(1);
    EXPECT_TRUE(banks.RenameRow(5, "A NAME OF TWENTY-FIVE BYTES"));
    ASSERT_NE(banks.Shown(5), nullptr);
    // Names are cut at 20 characters.
    EXPECT_EQ(banks.Shown(5)->Name(), "A NAME OF TWENTY-FIV");
    EXPECT_EQ(nameOf(banks.BankImage(0), 5), "A NAME OF TWENTY-FIV");
    banks.SelectSlots({40});
    EXPECT_TRUE(banks.SetCategory(9));
    EXPECT_EQ(banks.BankImage(0)[40 * 1024 + ProgramFields::CategoryByte], 9);
    EXPECT_EQ(banks.SelectedProgram(), 40);
    EXPECT_FALSE(banks.RenameRow(-1, "X"));
    EXPECT_FALSE(banks.RenameRow(99, "X"));
}

TEST_F(StoreTest, TheEditBufferGoesIntoTheSelectedSlot) {
    EXPECT_EQ(banks.CurrentDestination(), PhantomBanks::Destination::NoBanks);
    banks.AddInitializedBank();
    // Empties the selection so that a bank exists but no slot is chosen, the state between NoBanks
    // and a usable destination.
    banks.SelectSlots({});
    EXPECT_EQ(banks.CurrentDestination(), PhantomBanks::Destination::NoSlot);
    banks.SelectSlots({6});
    // A slot of the initial program is replaced without a question.
    EXPECT_TRUE(banks.ReplaceQuestion().isEmpty());
    const ProgramImage edit = *ProgramImage::From(programBytes("  EDIT BUFFER  "));
    EXPECT_TRUE(banks.PutProgram(edit, edit.TrimmedName(), 4));
    EXPECT_EQ(nameOf(banks.BankImage(0), 6), "EDIT BUFFER");
    // The slot no longer holds the initial program, so replacing it now asks, naming the program
    // that would be lost.
    EXPECT_EQ(banks.ReplaceQuestion(), QStringLiteral("Replace EDIT BUFFER?"));
    banks.SetActive(false);
    EXPECT_EQ(banks.CurrentDestination(), PhantomBanks::Destination::Inactive);
    EXPECT_FALSE(banks.PutProgram(edit, "X", 0));
}

TEST_F(StoreTest, TheRowMenuFollowsTheViewTheSelectionAndTheClipboard) {
    addBanks(1);
    struct Case {
        const char* what;
        bool phantom;
        QList<int> rows;
        int clipboard;
        QStringList items;
    };
    // A single program's name is padded to 20 characters in the menu, "B0 3" with 16 blanks; texts
    // for several rows are not padded.
    const QString name3 = QStringLiteral("B0 3").leftJustified(20);
    // Inactive, the menu offers Copy alone, even with three programs on the clipboard. Paste
    // appears only when the clipboard holds something. Rows 2, 7 and 8 are named by their ends
    // only, so the text does not show the gap.
    const QList<Case> cases = {
        {"factory, one", false, {3}, 0, {"Copy " + name3}},
        {"factory, several", false, {3, 4}, 3, {"Copy: 4  B0 3 and 5  B0 4"}},
        {"phantom, one, empty clipboard", true, {3}, 0,
         {"Add Current Program ", "Copy " + name3, "-", "Initialize " + name3}},
        {"phantom, several, one on the clipboard", true, {3, 4}, 1,
         {"Add Current Program ", "Copy: 4  B0 3 and 5  B0 4", "Paste C0", "-", "Initialize: 4  B0 3 and 5  B0 4"}},
        {"phantom, gapped, three on the clipboard", true, {2, 7, 8}, 3,
         {"Add Current Program ", "Copy: 3  B0 2... to 9  B0 8", "Paste C0...C2", "-",
          "Initialize: 3  B0 2... to 9  B0 8"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        banks.SetActive(c.phantom);
        QList<ProgramImage> onClip;
        for (int i = 0; i < c.clipboard; ++i) onClip << *ProgramImage::From(programBytes("C" + QByteArray::number(i)));
        clip.Set(onClip);
        banks.SelectSlots(c.rows);
        const auto menu = banks.ProgramMenu();
        ASSERT_TRUE(menu);
        QStringList items;
        for (const auto& item : menu->Children) items << item.Text;
        EXPECT_EQ(items, c.items);
    }
    banks.SelectBank(-1);
    EXPECT_FALSE(banks.ProgramMenu());
}

TEST_F(StoreTest, UnknownMenuTagsChangeNothing) {
    addBanks(1);
    banks.SelectSlots({4});
    // A filled clipboard and a selected slot make an accidental paste by an unknown tag visible in
    // the bank.
    clip.Set({*ProgramImage::From(programBytes("CLIP"))});
    for (qint64 tag : {0, 3, 6, -1}) EXPECT_FALSE(banks.RunMenu(tag));
    EXPECT_EQ(banks.BankImage(0), bank("B0"));
    EXPECT_TRUE(banks.RunMenu(PhantomBanks::AddCurrentTag));
    // False does not mean that nothing happened: Paste returns it too, yet slot 4 holds "CLIP"
    // afterwards. Only the Add Current tag gives true here.
    EXPECT_FALSE(banks.RunMenu(PhantomBanks::PasteTag));
    EXPECT_EQ(nameOf(banks.BankImage(0), 4), "CLIP");
}

}  // namespace
