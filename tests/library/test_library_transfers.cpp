// The one program clipboard (its names for the menus, its own copies),
// the bank writes composed from the clipboard and from library rows, and
// the search list of the bank programs.
#include <gtest/gtest.h>

#include "library/LibraryTransfers.h"
#include "library/ProgramLibrary.h"
#include "model/ModelState.h"
#include "model/ProgramClipboard.h"
#include "library/ProgramSearch.h"

namespace {

// Builds a full-size image whose unset bytes are all 'q'. The name is padded with spaces to
// NameLength, so no 'q' runs into it. leftJustified does not cut a longer name: replace would then
// make the array grow past Size, so names here must fit the field.
ProgramImage named(const QByteArray& name, int cat = 0) {
    QByteArray d(ProgramImage::Size, 'q');
    d.replace(ProgramLibrary::NameAt, ProgramLibrary::NameLength, name.leftJustified(ProgramLibrary::NameLength, ' '));
    d[ProgramLibrary::CategoryAt] = char(cat);
    return *ProgramImage::From(d);
}

// The flag picks between the first name alone and a text for the whole range. The range joins two
// names with "and", but for three it gives only the first and last, so "Pad" drops out. Names come
// back trimmed: "  Brass  " reads as "Brass".
TEST(ProgramClipboardNames, RangeStringByCountAndFlag) {
    const QList<ProgramImage> all{named("  Brass  "), named("Pad"), named("Lead")};
    const struct {
        int count;
        QString plain, range;
    } cases[] = {
        {0, "", ""}, {1, "Brass", "Brass"}, {2, "Brass", "Brass and Pad"}, {3, "Brass", "Brass ... Lead"}};
    for (const auto& c : cases) {
        ProgramClipboard clip;
        clip.Set(all.mid(0, c.count));
        EXPECT_EQ(clip.Copy_RangeString(false), c.plain) << c.count;
        EXPECT_EQ(clip.Copy_RangeString(true), c.range) << c.count;
    }
    // Only whole programs are taken.
    ProgramClipboard clip;
    // The 1000-byte middle block is dropped, which leaves two entries and so the "and" form rather
    // than the dotted one.
    clip.ReplaceBytes({named("ONE").ToByteArray(), QByteArray(1000, 'x'), named("TWO").ToByteArray()});
    EXPECT_EQ(clip.RangeString(true), "ONE and TWO");
}

TEST(ProgramClipboardNames, EntriesAreCopiesTakenAtCopyTime) {
    Model::StateScope scope;
    Model::State& state = scope.state();
    state.Store().Put(0, 4, named("Brass", 2));
    ProgramLibrary library;
    ProgramClipboard& clip = library.Clip();
    clip.Set({*state.Store().Image(0, 4)});
    // A later rename of the bank program does not reach the entry ...
    state.Store().Put(0, 4, named("Renamed", 2));
    EXPECT_EQ(clip.RangeString(true), "Brass");
    // ... and appending the clipboard to category 5 leaves the store's byte 426.
    const QList<QByteArray> blocks = clip.Blocks();
    // Both iterators must come from one list, hence the named local. The category argument decides
    // where the copies go: the clipboard image carries 2, the library row reads 5.
    library.AddItems(std::vector<QByteArray>(blocks.begin(), blocks.end()), 5);
    EXPECT_EQ(library.get_Cat(5, 0), 5);
    EXPECT_EQ(state.Store().Image(0, 4)->Byte(ProgramLibrary::CategoryAt), 2);
}

TEST(BankWrites, SlotsAndTexts) {
    Model::StateScope scope;
    Model::State& state = scope.state();
    // Slots count from 0 and texts from 1: slot 98, the last in the bank, holds "Slot 99".
    for (int p = 0; p < 99; ++p) state.Store().Put(0, p, named("Slot " + QByteArray::number(p + 1)));
    state.Store().Put(0, 4, named("  Brass "));
    ProgramClipboard clip;
    // Each call replaces the clipboard's content, so the cases do not add up.
    const auto paste = [&](int n, qint64 first) {
        QList<ProgramImage> programs;
        for (int i = 0; i < n; ++i) programs << named("CLIP " + QByteArray::number(i));
        clip.Set(programs);
        return LibraryTransfers::copy_PasteToBank(clip, state.Store(), 0, first);
    };
    // The last slot is the smaller of first + count - 1 and 98. Five programs at 98 would end at
    // 102, so one is written, and the text turns singular and names the program being replaced.
    // Three at 97 leave room for two.
    const struct {
        const char* what;
        int count;
        qint64 first, last;
        QString caption, message;
    } cases[] = {
        {"one", 1, 4, 4, "Write/Replace Program: ", "U-1 5 Brass in the Bank?"},
        {"three", 3, 4, 6, "Write/Replace Programs: ", "U-1 5  . . . U-1 7 in the Bank?"},
        {"three at 97", 3, 97, 98, "Write/Replace Programs: ", "U-1 98  . . . U-1 99 in the Bank?"},
        {"five at 98", 5, 98, 98, "Write/Replace Program: ", "U-1 99 Slot 99 in the Bank?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto w = paste(c.count, c.first);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->last, c.last);
        EXPECT_EQ(w->caption, c.caption);
        EXPECT_EQ(w->message, c.message);
        // Programs beyond the last slot are left out of the write, not just of the text. The check
        // is fatal because front() needs a non-empty list.
        ASSERT_EQ(qint64(w->programs.size()), c.last - c.first + 1);
        EXPECT_EQ(w->programs.front().TrimmedName(), "CLIP 0");
    }
    // No write results from an empty clipboard, a negative row or a row past slot 98.
    EXPECT_FALSE(paste(0, 4));
    EXPECT_FALSE(paste(2, -1));
    EXPECT_FALSE(paste(2, 99));

    // Library rows 0, 3 and 7 onto bank row 4: slots 4, 5 and 6 in row order.
    ProgramLibrary lib;
    for (int i = 0; i < 8; ++i) lib.AddItem(named("LIB " + QByteArray::number(i)).ToByteArray(), 3);
    const auto w = LibraryTransfers::WriteProgramsFromLib(lib, 3, {0, 3, 7}, state.Store(), 0, 4);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->message, "U-1 5  . . . U-1 7 in the Bank?");
    ASSERT_EQ(w->programs.size(), 3u);
    EXPECT_EQ(w->programs[1].TrimmedName(), "LIB 3");
    EXPECT_EQ(w->programs[2].TrimmedName(), "LIB 7");
}

TEST(SearchList, FindsWholeNamesLowerBankFirst) {
    ProgramStore store;
    for (int b = 0; b < 8; ++b)
        for (int p = 0; p < 99; ++p) store.Put(b, p, named("P" + QByteArray::number(b * 100 + p)));
    // With 99 programs a bank, the list index is bank * 99 + program: this one sits at 108, its
    // namesake in bank 5 at 497, and the lower index must win.
    store.Put(1, 9, named("Brass Stab"));
    store.Put(5, 2, named("Brass Stab"));
    store.Put(2, 2, named("   "));
    ProgramSearchList list;
    list.PREPARESEARCH(store, -1, "4");
    // 8 * 99 - 1 = 791, so the blank-named program keeps its entry and later indexes do not shift.
    ASSERT_EQ(list.ListUBound(), 791);
    EXPECT_EQ(list.ITEMZ().front(), "P0");
    EXPECT_EQ(list.ITEMZ().back(), "P798");
    // The number is bank * 1000 + program here: 7 * 1000 + 98.
    EXPECT_EQ(list.ENO().back(), 7098);
    // Case is ignored, but the whole name must match: a trailing space or a mere beginning finds
    // nothing.
    const struct {
        QString text;
        qint64 found;
    } cases[] = {{"Brass Stab", 108}, {"bRASS sTAB", 108}, {"Brass Stab ", -1}, {"Brass", -1}, {"", -1},
                 {"P798", 791}};
    for (const auto& c : cases) EXPECT_EQ(list.FindSelected(c.text), c.found) << c.text.toStdString();
    qint64 bank = -1, program = -1;
    // The way back from index to place: 108 = 1 * 99 + 9. Both variables start at -1, so the
    // values can only come from this call.
    ASSERT_TRUE(list.At(108, bank, program));
    EXPECT_EQ(bank, 1);
    EXPECT_EQ(program, 9);
    // A snapshot: a later rename is not seen.
    store.Put(0, 0, named("New Name"));
    EXPECT_EQ(list.FindSelected("New Name"), -1);
    EXPECT_EQ(list.FindSelected("P0"), 0);
    // Any other mode lists nothing and selects nothing.
    list.PREPARESEARCH(store, -1, "1");
    EXPECT_TRUE(list.SearchMode().isEmpty());
    EXPECT_EQ(list.ListUBound(), -1);
    EXPECT_FALSE(list.At(0, bank, program));
}

}  // namespace
