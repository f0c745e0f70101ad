// The program library: its own copies, categories 0-30, names cleaned as
// they come in, deletes, moves, swaps and its cap.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <cstring>

#include "model/CategoryNames.h"
#include "library/ProgramLibrary.h"
#include "LibraryPrograms.h"

namespace {

QByteArray image(const char* name, int cat = 0, char fill = 'x') { return LibraryPrograms::Named(name, cat, fill); }
QStringList names(const ProgramLibrary& lib, int cat) { return LibraryPrograms::Names(lib, cat); }

}  // namespace

TEST(Library, StartsEmptyWithTheDefaultNames) {
    ProgramLibrary lib;
    for (int c = 0; c < ProgramLibrary::Categories; ++c) {
        EXPECT_EQ(lib.getCatSize(c), 0);
        EXPECT_EQ(lib.CatLabel(c), CategoryNames::Default_Category(c));
    }
    EXPECT_FALSE(lib.hasData());
    EXPECT_EQ(ProgramLibrary::Header(9), "CATEGORY09");
    EXPECT_EQ(ProgramLibrary::Header(10), "CATEGORY10");
    EXPECT_EQ(lib.cat_FormatHeader(1), "CATEGORY01Keys");
}

// What comes in is copied and cleaned; the caller's bytes stay as they were.
TEST(Library, AddingCopiesAndCleans) {
    ProgramLibrary lib;
    QByteArray mine = image("Brass", 3);
    mine[ProgramLibrary::NameAt + 6] = 10;   // below 20: blanked in the library
    mine[ProgramLibrary::NameAt + 7] = 25;   // 20 and above: kept
    const QByteArray before = mine;
    EXPECT_EQ(lib.AddItem(mine, 7), ProgramLibrary::Added::Added);
    EXPECT_EQ(mine, before);
    const QByteArray in = lib.getItem(0, 7);
    EXPECT_EQ(in[ProgramLibrary::CategoryAt], 7);
    EXPECT_EQ(in[ProgramLibrary::NameAt + 6], ' ');
    EXPECT_EQ(in[ProgramLibrary::NameAt + 7], 25);
    // A copy taken out is the caller's own.
    QByteArray out = lib.getItem(0, 7);
    out[0] = 'Z';
    EXPECT_NE(lib.getItem(0, 7)[0], 'Z');
    // Reading a name writes nothing.
    EXPECT_EQ(lib.get_Name(7, 0).size(), ProgramLibrary::NameLength);
    EXPECT_EQ(lib.getItem(0, 7), in);
    EXPECT_TRUE(lib.hasData());

    struct Case {
        const char* what;
        QByteArray block;
        qint64 cat;
        ProgramLibrary::Added answer;
    };
    const Case refused[] = {
        {"category 31", image("A"), 31, ProgramLibrary::Added::BadCategory},
        {"category -1", image("A"), -1, ProgramLibrary::Added::BadCategory},
        {"short image", QByteArray(1023, 'a'), 0, ProgramLibrary::Added::NotAnImage},
        {"long image", QByteArray(1025, 'a'), 0, ProgramLibrary::Added::NotAnImage},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(lib.AddItem(c.block, c.cat), c.answer);
        EXPECT_EQ(lib.Total(), 1);
    }
    // Categories 26-30 hold programs too, and count for "has data".
    ProgramLibrary high;
    high.AddItem(image("High"), 28);
    EXPECT_TRUE(high.hasData());
    EXPECT_EQ(high.get_Cat(28, 0), 28);
}

TEST(Library, AccessorsOutsideTheCategory) {
    ProgramLibrary lib;
    QByteArray p = image("P");
    p[ProgramLibrary::ArpAt] = 1;
    p[ProgramLibrary::UnisonAt] = 1;
    p[ProgramLibrary::TempoAt] = char(90);
    lib.AddItem(p, 2);
    EXPECT_TRUE(lib.getPar_Arp(2, 0));
    EXPECT_TRUE(lib.getPar_Uni(2, 0));
    EXPECT_EQ(lib.get_BPM(2, 0), "BPM 90");
    for (auto [cat, item] : {std::pair{2, 1}, {2, -1}, {31, 0}, {-5, 0}}) {
        EXPECT_TRUE(lib.getItem(item, cat).isEmpty());
        EXPECT_TRUE(lib.get_Name(cat, item).isEmpty());
        EXPECT_EQ(lib.get_Cat(cat, item), 0);
        EXPECT_FALSE(lib.getPar_Arp(cat, item));
        EXPECT_FALSE(lib.getPar_Uni(cat, item));
        EXPECT_TRUE(lib.get_BPM(cat, item).isEmpty());
        EXPECT_FALSE(lib.set_Name(cat, item, "x"));
        EXPECT_FALSE(lib.ReplaceItem(cat, item, image("x")));
    }
}

TEST(Library, DeletesKeepTheOrder) {
    struct Case {
        const char* what;
        QList<qint64> numbers;
        QStringList left;
    };
    const Case cases[] = {
        {"0 and 2", {0, 2}, {"B", "D"}},
        {"repeated and beyond", {0, 0, 2, 4, 99, -1}, {"B", "D"}},
        {"the count itself", {4}, {"A", "B", "C", "D"}},
        {"all", {3, 2, 1, 0}, {}},
        {"none", {}, {"A", "B", "C", "D"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramLibrary lib;
        for (const char* n : {"A", "B", "C", "D"}) lib.AddItem(image(n), 5);
        lib.DeleteItemS(c.numbers, 5);
        EXPECT_EQ(names(lib, 5), c.left);
        EXPECT_EQ(lib.Total(), c.left.size());
    }
    ProgramLibrary lib;
    lib.AddItem(image("A"), 0);
    lib.DeleteItem(1, 0);
    EXPECT_EQ(lib.getCatSize(0), 1);
    lib.DeleteItem(0, 0);
    EXPECT_EQ(lib.getCatSize(0), 0);
}

TEST(Library, NamesReplaceMoveAndSwap) {
    ProgramLibrary lib;
    for (const char* n : {"A", "B", "C"}) lib.AddItem(image(n), 1);
    lib.set_Name(1, 0, "abc");
    EXPECT_EQ(lib.get_Name(1, 0), QStringLiteral("abc").leftJustified(20));
    lib.set_Name(1, 1, "123456789012345678901234567890");
    EXPECT_EQ(lib.get_Name(1, 1), "12345678901234567890");
    // A replaced item keeps byte 426 as it comes.
    EXPECT_TRUE(lib.ReplaceItem(1, 2, image("New", 9)));
    EXPECT_EQ(lib.get_Cat(1, 2), 9);
    // A swap needs both rows in the category.
    EXPECT_FALSE(lib.SwapItems(1, 0, 3));
    EXPECT_TRUE(lib.SwapItems(1, 0, 2));
    EXPECT_EQ(names(lib, 1), (QStringList{"New", "12345678901234567890", "abc"}));
    // A move appends to the other category; to 26-30 byte 426 becomes 0.
    lib.MoveItems({0, 2}, 1, 4);
    EXPECT_EQ(names(lib, 1), QStringList{"12345678901234567890"});
    EXPECT_EQ(names(lib, 4), (QStringList{"New", "abc"}));
    EXPECT_EQ(lib.get_Cat(4, 0), 4);
    lib.MoveItems({0}, 4, 27);
    EXPECT_EQ(lib.get_Cat(27, 0), 0);
    // A whole category to an empty one.
    lib.MoveItems({0}, 1, 12);
    EXPECT_EQ(lib.getCatSize(1), 0);
    EXPECT_EQ(names(lib, 12), QStringList{"12345678901234567890"});
    EXPECT_EQ(lib.get_Cat(12, 0), 12);
    EXPECT_EQ(lib.Total(), 3);
}

// Records file themselves by their byte 426; one beyond 30 goes to 0.
TEST(Library, RecordsGoWhereTheirCategorySays) {
    ProgramLibrary lib;
    const QByteArray records = image("Five", 5) + image("Far", 31) + image("Zero", 0) + QByteArray(500, 'r');
    QSignalSpy changed(&lib, &ProgramLibrary::categoryChanged);
    EXPECT_EQ(lib.AddRecords(records), 3);
    EXPECT_EQ(names(lib, 5), QStringList{"Five"});
    EXPECT_EQ(names(lib, 0), (QStringList{"Far", "Zero"}));
    EXPECT_EQ(changed.size(), 2);
}

// Records filed apart from the library (as the autosave's reading thread
// files them) come in by category, each in the order filed: a category
// still empty takes its list whole, however few copies are allowed; one
// that holds programs gets them behind its own, at most the copies allowed
// per call. Only the first that fit come in.
TEST(Library, FiledRecordsComeInWholeOrBehindWhatACategoryHolds) {
    ProgramLibrary lib(nullptr, 6);
    lib.AddItem(image("Mine", 2), 2);
    const QByteArray records =
        image("A", 1) + image("B", 2) + image("C", 1) + image("D", 2) + image("E", 2) + image("Far", 31);
    ProgramLibrary::Counts counts{};
    counts[0] = 1;
    counts[1] = 2;
    counts[2] = 3;
    ProgramLibrary::Filed filed(counts);
    filed.Put(records + QByteArray(100, 'r'));
    ASSERT_EQ(filed.Rest(), 6);
    // Room for five: the last filed is left.
    filed.KeepFirst(lib.Room());
    ASSERT_EQ(filed.Rest(), 5);

    QSignalSpy changed(&lib, &ProgramLibrary::categoryChanged);
    EXPECT_EQ(lib.Take(filed, 0), 2);
    EXPECT_EQ(names(lib, 1), (QStringList{"A", "C"}));
    EXPECT_EQ(names(lib, 2), QStringList{"Mine"});
    EXPECT_EQ(lib.Take(filed, 2), 2);
    EXPECT_EQ(names(lib, 2), (QStringList{"Mine", "B", "D"}));
    EXPECT_EQ(lib.Take(filed, 2), 1);
    EXPECT_EQ(names(lib, 2), (QStringList{"Mine", "B", "D", "E"}));
    EXPECT_EQ(names(lib, 0), QStringList{});
    EXPECT_EQ(filed.Rest(), 0);
    EXPECT_EQ(lib.Total(), 6);
    EXPECT_EQ(changed.size(), 3);
    EXPECT_EQ(lib.Take(filed, 10), 0);

    // Never beyond the room, also into an empty category.
    ProgramLibrary small(nullptr, 2);
    ProgramLibrary::Filed three(counts);
    three.Put(image("A", 1) + image("C", 1) + image("G", 1));
    EXPECT_EQ(small.Take(three, 10), 2);
    EXPECT_EQ(names(small, 1), (QStringList{"A", "C"}));
    EXPECT_EQ(three.Rest(), 1);
}

TEST(Library, AFullLibraryAddsNothing) {
    ProgramLibrary lib(nullptr, 3);
    EXPECT_EQ(lib.AddRecords(image("A") + image("B")), 2);
    EXPECT_EQ(lib.AddRecords(image("C") + image("D")), -1);
    EXPECT_EQ(lib.Total(), 2);
    const QByteArray two[] = {image("C"), image("D")};
    EXPECT_EQ(lib.AddItems(two, 3), 0);
    EXPECT_EQ(lib.AddItem(image("C"), 3), ProgramLibrary::Added::Added);
    EXPECT_EQ(lib.AddItem(image("D"), 3), ProgramLibrary::Added::Full);
    EXPECT_EQ(lib.Total(), 3);
}

// Long categories: what is left after deletes and moves stays in order, and
// adding afterwards appends behind it, however many programs there are.
TEST(Library, LongCategoriesKeepTheirOrder) {
    ProgramLibrary lib;
    QStringList expected;
    for (int k = 0; k < 150; ++k) {
        const QByteArray name = QByteArray::number(k);
        lib.AddItem(image(name.constData()), 2);
        expected << QString::fromLatin1(name);
    }
    QList<qint64> third;
    for (qint64 k = 0; k < 150; k += 3) third << k;
    lib.DeleteItemS(third, 2);
    for (qsizetype i = third.size() - 1; i >= 0; --i) expected.removeAt(third[i]);
    ASSERT_EQ(names(lib, 2), expected);

    // Down to 64 and then 63, each followed by additions.
    QList<qint64> fromTheEnd;
    for (qint64 k = 64; k < lib.getCatSize(2); ++k) fromTheEnd << k;
    lib.MoveItems(fromTheEnd, 2, 7);
    QStringList moved = expected.mid(64);
    expected = expected.first(64);
    EXPECT_EQ(names(lib, 7), moved);
    lib.DeleteItem(63, 2);
    expected.removeLast();
    for (const char* n : {"new 1", "new 2"}) {
        lib.AddItem(image(n), 2);
        expected << n;
    }
    EXPECT_EQ(names(lib, 2), expected);
    lib.ClearCat(2);
    lib.AddItem(image("again"), 2);
    EXPECT_EQ(names(lib, 2), QStringList{"again"});
    EXPECT_EQ(lib.Total(), 1 + moved.size());
}

// Room given back by one category is used again by another: what the others
// keep stays as it was, also across an emptied library.
TEST(Library, RoomGivenBackIsUsedAgainWithoutTouchingKeptPrograms) {
    ProgramLibrary lib;
    QStringList one, two;
    for (int k = 0; k < 100; ++k) {
        lib.AddItem(image(("one " + QByteArray::number(k)).constData()), 1);
        lib.AddItem(image(("two " + QByteArray::number(k)).constData()), 2);
        one << "one " + QString::number(k);
        two << "two " + QString::number(k);
    }
    QList<qint64> even;
    for (qint64 k = 0; k < 100; k += 2) even << k;
    lib.DeleteItemS(even, 1);
    for (qsizetype i = even.size() - 1; i >= 0; --i) one.removeAt(even[i]);
    lib.MoveItems({0, 1, 2}, 2, 3);
    const QStringList three = two.first(3);
    two = two.mid(3);
    QStringList four;
    for (int k = 0; k < 80; ++k) {
        lib.AddItem(image(("four " + QByteArray::number(k)).constData()), 4);
        four << "four " + QString::number(k);
    }
    EXPECT_EQ(names(lib, 1), one);
    EXPECT_EQ(names(lib, 2), two);
    EXPECT_EQ(names(lib, 3), three);
    EXPECT_EQ(names(lib, 4), four);
    EXPECT_EQ(lib.Total(), one.size() + two.size() + three.size() + four.size());

    // A file's many records take the room given back, the rest of the last
    // block and a new block.
    QByteArray records;
    QStringList five;
    for (int k = 0; k < 300; ++k) {
        records += image(("five " + QByteArray::number(k)).constData(), 5);
        five << "five " + QString::number(k);
    }
    EXPECT_EQ(lib.AddRecords(records), 300);
    lib.AddItem(image("four last"), 4);
    four << "four last";
    for (const auto& [cat, kept] : {std::pair{1, one}, {2, two}, {3, three}, {4, four}, {5, five}})
        EXPECT_EQ(names(lib, cat), kept) << cat;

    lib.ClearAll();
    EXPECT_EQ(lib.AddRecords(image("Back", 6) + image("Again", 6)), 2);
    EXPECT_EQ(names(lib, 6), (QStringList{"Back", "Again"}));
    EXPECT_EQ(lib.Total(), 2);
}

// COPY of library rows: copies in the order listed, rows not there skipped;
// nothing there leaves the clipboard as it was.
TEST(Library, CopyToClipTakesTheListedRows) {
    ProgramLibrary lib;
    for (const char* n : {"A", "B", "C"}) lib.AddItem(image(n), 8);
    lib.CopyToClip(8, {2, 7, 0, -1});
    ASSERT_EQ(lib.Clip().Count(), 2);
    EXPECT_EQ(lib.Clip().RangeString(true), "C and A");
    lib.set_Name(8, 2, "Renamed");
    EXPECT_EQ(lib.Clip().RangeString(false), "C");
    lib.CopyToClip(8, {5});
    lib.CopyToClip(9, {0});
    EXPECT_EQ(lib.Clip().RangeString(true), "C and A");
    // A copy of the clipboard's programs taken before keeps them through
    // the later COPYs.
    const QList<ProgramImage> taken = lib.Clip().Programs();
    lib.CopyToClip(8, {1, 2});
    EXPECT_EQ(lib.Clip().RangeString(true), "B and Renamed");
    lib.CopyToClip(8, {0, 1});
    EXPECT_EQ(lib.Clip().RangeString(true), "A and B");
    EXPECT_EQ(taken.size(), 2);
    EXPECT_EQ(taken.front().TrimmedName(), "C");
}
