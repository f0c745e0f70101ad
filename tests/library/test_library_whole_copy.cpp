// A whole category taken at once (COPY of every row, a drag of every row):
// what was taken stays as it was taken whatever the library does to the
// category next, and what is done with what was taken (pasted, pasted and
// renamed) leaves the category as it was.
#include <gtest/gtest.h>

#include <functional>
#include <span>

#include "library/DragBroker.h"
#include "library/LibraryFile.h"
#include "library/ProgramLibrary.h"
#include "model/ProgramStore.h"
#include "LibraryPrograms.h"

namespace {

constexpr int kCat = 8;
constexpr int kOther = 9;

QByteArray lettered(const char* name, char fill) { return LibraryPrograms::Named(name, kCat, fill); }

// The bytes of each program, copied out.
QList<QByteArray> takenBytes(std::span<const ProgramImage> programs) {
    QList<QByteArray> out;
    for (const ProgramImage& p : programs) out << p.ToByteArray();
    return out;
}

QStringList takenNames(std::span<const ProgramImage> programs) {
    QStringList out;
    for (const ProgramImage& p : programs) out << QString::fromLatin1(p.TrimmedName());
    return out;
}

// Category 8 holding A, B and C (each of its own fill bytes), and a drag
// broker over it.
struct ThreeInCategory {
    ThreeInCategory() {
        lib.AddItem(lettered("A", 'a'), kCat);
        lib.AddItem(lettered("B", 'b'), kCat);
        lib.AddItem(lettered("C", 'c'), kCat);
    }
    ProgramLibrary lib;
    ProgramStore store;
    DragBroker drags{store, lib};
};

// Who takes the programs, and a view of what it then holds.
struct CategoryTaker {
    const char* what;
    std::function<std::span<const ProgramImage>(ThreeInCategory&)> take;
    QStringList names;
};

// A change after the programs were taken, and the names categories 8 and 9
// then hold (from the names taken).
struct CategoryChange {
    using Names = std::function<QStringList(const QStringList& taken)>;
    const char* what;
    std::function<void(ProgramLibrary&, std::span<const ProgramImage> taken)> apply;
    Names cat, other;
};

CategoryChange::Names fixedNames(const QStringList& fixed) {
    return [fixed](const QStringList&) { return fixed; };
}

}  // namespace

TEST(LibraryWholeCopy, WhatWasTakenAndTheCategoryNeverChangeEachOther) {
    const CategoryTaker takers[] = {
        {"COPY of every row",
         [](ThreeInCategory& f) -> std::span<const ProgramImage> {
             f.lib.CopyToClip(kCat, {0, 1, 2});
             return f.lib.Clip().Programs();
         },
         {"A", "B", "C"}},
        {"COPY of every row, listed backwards",
         [](ThreeInCategory& f) -> std::span<const ProgramImage> {
             f.lib.CopyToClip(kCat, {2, 1, 0});
             return f.lib.Clip().Programs();
         },
         {"C", "B", "A"}},
        {"a drag of every row, selected in any order",
         [](ThreeInCategory& f) -> std::span<const ProgramImage> {
             EXPECT_TRUE(f.drags.drag_row_LIBLIST(kCat, {1, 2, 0}, 0));
             return f.drags.Held();
         },
         {"A", "B", "C"}},
        {"a drag of two rows",
         [](ThreeInCategory& f) -> std::span<const ProgramImage> {
             EXPECT_TRUE(f.drags.drag_row_LIBLIST(kCat, {0, 2}, 0));
             return f.drags.Held();
         },
         {"A", "C"}},
    };
    using L = ProgramLibrary;
    using Taken = std::span<const ProgramImage>;
    const QStringList abc{"A", "B", "C"};
    const CategoryChange changes[] = {
        {"rename", [](L& lib, Taken) { lib.set_Name(kCat, 1, "Renamed"); }, fixedNames({"A", "Renamed", "C"}), fixedNames({})},
        {"replace", [](L& lib, Taken) { lib.ReplaceItem(kCat, 0, lettered("New", 'n')); }, fixedNames({"New", "B", "C"}),
         fixedNames({})},
        {"delete rows", [](L& lib, Taken) { lib.DeleteItemS({0, 2}, kCat); }, fixedNames({"B"}), fixedNames({})},
        {"swap two rows", [](L& lib, Taken) { lib.SwapItems(kCat, 0, 2); }, fixedNames({"C", "B", "A"}), fixedNames({})},
        {"move a row out", [](L& lib, Taken) { lib.MoveItems({1}, kCat, kOther); }, fixedNames({"A", "C"}), fixedNames({"B"})},
        // Every moved program gets the new category's number.
        {"move the whole category", [](L& lib, Taken) { lib.MoveItems({0, 1, 2}, kCat, kOther); }, fixedNames({}),
         fixedNames(abc)},
        {"clear and add",
         [](L& lib, Taken) {
             lib.ClearCat(kCat);
             lib.AddItem(lettered("D", 'd'), kCat);
         },
         fixedNames({"D"}), fixedNames({})},
        {"load a file of the library over it",
         [](L& lib, Taken) { LibraryFile::Load(lib, LibraryFile::Collect(lib)); }, fixedNames(abc + abc), fixedNames({})},
        {"paste into the category", [](L& lib, Taken taken) { lib.AddItems(taken, kCat); },
         [&](const QStringList& taken) { return abc + taken; }, fixedNames({})},
        {"paste elsewhere, rename what was pasted",
         [](L& lib, Taken taken) {
             lib.AddItems(taken, kOther);
             for (qint64 i = 0; i < lib.getCatSize(kOther); ++i) lib.set_Name(kOther, i, "Pasted");
         },
         fixedNames(abc), [](const QStringList& taken) { return QStringList(taken.size(), QStringLiteral("Pasted")); }},
    };
    for (const CategoryTaker& t : takers)
        for (const CategoryChange& c : changes) {
            SCOPED_TRACE(std::string(t.what) + " / " + c.what);
            ThreeInCategory f;
            const std::span<const ProgramImage> taken = t.take(f);
            ASSERT_EQ(takenNames(taken), t.names);
            const QList<QByteArray> before = takenBytes(taken);
            c.apply(f.lib, taken);
            EXPECT_EQ(takenBytes(taken), before);
            EXPECT_EQ(LibraryPrograms::Names(f.lib, kCat), c.cat(t.names));
            EXPECT_EQ(LibraryPrograms::Names(f.lib, kOther), c.other(t.names));
        }
}
