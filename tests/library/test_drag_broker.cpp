// The program drag broker over fake lists: what a drop of each kind of drag
// does on each kind of list, the overwrite's question and its stop at a
// refused dump, where the drop lands, and what is left after a drag.
#include <gtest/gtest.h>

#include <QMimeData>

#include "generator/GeneratorRoot.h"
#include "library/DragBroker.h"
#include "library/ProgramLibrary.h"
#include "model/ModelState.h"

namespace {

ProgramImage brokerImage(const QByteArray& name, char fill = 'p') {
    QByteArray d(ProgramImage::Size, fill);
    d.replace(ProgramLibrary::NameAt, ProgramLibrary::NameLength, name.leftJustified(ProgramLibrary::NameLength, ' '));
    d[ProgramLibrary::CategoryAt] = 0;
    return *ProgramImage::From(d);
}

QString nameOf(const ProgramImage* image) { return image ? QString::fromLatin1(image->TrimmedName()) : QString(); }

// Writes go into the store (as the program sender does once the dump left),
// up to a refused one.
struct Effects : DragBroker::Effects {
    explicit Effects(ProgramStore& s) : store(s) {}
    bool WriteProgram(const ProgramImage& program, qint64 bank, qint64 slot) override {
        if (writes.size() == refuseAt) return false;
        writes << QStringLiteral("w%1:%2").arg(bank).arg(slot);
        store.Put(bank, slot, program);
        return true;
    }
    bool Ask(const QString& q) override {
        questions << q;
        return yes;
    }
    void Tell(const QString& text) override { told << text; }
    ProgramStore& store;
    QStringList writes, questions, told;
    bool yes = true;
    qsizetype refuseAt = -1;
};

struct Phantom : PhantomTarget {
    Phantom() {
        for (int i = 0; i < 99; ++i) programs.push_back(brokerImage("PH " + QByteArray::number(i)));
    }
    bool Active() const override { return active; }
    qint64 SelectedProgram() const override { return selected; }
    const ProgramImage* Program(qint64 place) const override {
        return place >= 0 && place < 99 ? &programs[size_t(place)] : nullptr;
    }
    void Put(qint64 place, const ProgramImage& program) override {
        puts << QStringLiteral("p%1").arg(place);
        programs[size_t(place)] = program;
    }
    std::vector<ProgramImage> programs;
    QStringList puts;
    bool active = true;
    qint64 selected = 10;
};

class Broker : public ::testing::Test {
protected:
    void SetUp() override {
        for (int b = 0; b < 8; ++b)
            for (int p = 0; p < 99; ++p)
                store().Put(b, p, brokerImage(QStringLiteral("B%1 P%2").arg(b).arg(p).toLatin1()));
        for (int i = 0; i < 4; ++i) library().AddItem(brokerImage("LIB " + QByteArray::number(i)).ToByteArray(), 3);
        std::vector<ProgramImage> kids;
        for (int i = 0; i < 99; ++i) kids.push_back(brokerImage("KID " + QByteArray::number(i)));
        generators.Kids().SetKids(kids);
        generators.Kids().KeepTop(brokerImage("TOP 0"));
        broker().SetEffects(&effects);
        broker().SetPhantom(&phantom);
        broker().UseKids(&generators.Target());
    }
    Model::State& state() { return scope.state(); }
    ProgramStore& store() { return state().Store(); }
    ProgramLibrary& library() { return lib; }
    DragBroker& broker() { return drags; }

    Model::StateScope scope;
    ProgramLibrary lib;
    DragBroker drags{scope.state().Store(), lib};
    GeneratorRoot generators{scope.state().Store(), scope.state().Params(), Core::Current().LoadFlag};
    Effects effects{scope.state().Store()};
    Phantom phantom;
};

TEST_F(Broker, EachKindOfDragOnEachKindOfList) {
    using B = DragBroker;
    // One program from each kind of list: browser bank 0 row 5, bank
    // manager (bank 1) row 5, library category 3 row 1, phantom row 5, top
    // offspring 0, offspring 0.
    const std::function<bool()> starts[] = {
        [&] { return broker().drag_row_PRG(B::TagBrowser, 0, {5}, 5); },
        [&] { return broker().drag_row_PRG(B::TagBank, 1, {5}, 5); },
        [&] { return broker().drag_row_LIBLIST(3, {1}, 1); },
        [&] { return broker().drag_row_PHAN({5}, 5); },
        [&] { return broker().drag_row_TOPKIDS({0}); },
        [&] { return broker().drag_row_KIDS({0}); },
    };
    // Dropped on row 20 of browser bank 2, row 20 of the manager's bank 2,
    // row 0 of the library grid (category 3), category 7, the phantom list
    // (program 10 selected), the top offspring.
    const std::function<void()> drops[] = {
        [&] { broker().drop_toBanks(2, B::TagBrowser, 20); },
        [&] { broker().drop_toBanks(2, B::TagBank, 20); },
        [&] { broker().drop_toLibList(3, B::TagLib, 0); },
        [&] { broker().drop_toLibCat(7); },
        [&] { broker().drop_toPhantom(10); },
        [&] { broker().drop_toTopKids(); },
    };
    const char* sources[] = {"browser", "manager", "library", "phantom", "top", "kid"};
    const QString expected[6][6] = {
        // browser grid       manager grid   library grid  category 7   phantom  top
        {"w2:20 w0:5", "w2:20", "lib3+1", "lib7+1", "p10", "-"},
        {"w2:20", "w2:20 w1:5", "lib3+1", "lib7+1", "p10", "top+1"},
        {"w2:20", "w2:20", "lib3 swap", "moved to 7", "p10", "top+1"},
        {"w2:20", "w2:20", "lib3+1", "lib7+1", "p5 p10", "top+1"},
        {"w2:20", "w2:20", "lib3+1", "lib7+1", "p10", "-"},
        {"w2:20", "w2:20", "lib3+1", "lib7+1", "p10", "top+1"},
    };
    for (int s = 0; s < 6; ++s)
        for (int t = 0; t < 6; ++t) {
            SCOPED_TRACE(std::string(sources[s]) + " onto target " + std::to_string(t));
            SetUp();
            library().ClearCat(3);
            library().ClearCat(7);
            for (int i = 0; i < 4; ++i) library().AddItem(brokerImage("LIB " + QByteArray::number(i)).ToByteArray(), 3);
            effects.writes.clear();
            effects.questions.clear();
            phantom.puts.clear();
            const int top = generators.Kids().TopCount();
            const QString lib1 = library().get_Name(3, 1);
            ASSERT_TRUE(starts[s]());
            drops[t]();
            QStringList what = effects.writes + phantom.puts;
            if (library().getCatSize(3) == 5) what << "lib3+1";
            if (library().getCatSize(7) == 1 && library().getCatSize(3) == 4) what << "lib7+1";
            if (library().getCatSize(7) == 1 && library().getCatSize(3) == 3) what << "moved to 7";
            if (library().get_Name(3, 0) == lib1) what << "lib3 swap";
            if (generators.Kids().TopCount() == top + 1) what << "top+1";
            EXPECT_EQ(what.isEmpty() ? QStringLiteral("-") : what.join(' '), expected[s][t]);
            EXPECT_EQ(broker().DRAG_COUNT(), 0);  // every drop ends the drag
            EXPECT_TRUE(effects.questions.isEmpty() || t == 4);
        }
}

TEST_F(Broker, ABrowserSwapWritesTheDropPlaceFirstAndLeavesTheStoreCrossed) {
    using B = DragBroker;
    ASSERT_TRUE(broker().drag_row_PRG(B::TagBrowser, 1, {5}, 5));
    broker().Source_B(B::TagBrowser, 3, 20);
    broker().drop_toBanks(3, B::TagBrowser, -1);  // released below the last row: the row last crossed there
    EXPECT_EQ(effects.writes, (QStringList{"w3:20", "w1:5"}));
    EXPECT_EQ(nameOf(store().Image(3, 20)), "B1 P5");
    EXPECT_EQ(nameOf(store().Image(1, 5)), "B3 P20");

    const struct {
        const char* what;
        QList<qint64> rows;
        qint64 dropRow;
    } nothing[] = {{"three rows", {5, 6, 7}, 20}, {"onto its own row", {5}, 5}};
    for (const auto& c : nothing) {
        SCOPED_TRACE(c.what);
        effects.writes.clear();
        ASSERT_TRUE(broker().drag_row_PRG(B::TagBrowser, 1, c.rows, 5));
        broker().drop_toBanks(1, B::TagBrowser, c.dropRow);
        EXPECT_TRUE(effects.writes.isEmpty());
        EXPECT_EQ(broker().DRAG_COUNT(), 0);
    }
}

TEST_F(Broker, FiveProgramsOnRow96AskAndWriteWhatFits) {
    struct Case {
        const char* what;
        bool yes;
        qsizetype refuseAt;
        QStringList writes;
        qsizetype told;
    };
    const Case cases[] = {
        {"yes", true, -1, {"w0:96", "w0:97", "w0:98"}, 0},
        {"no", false, -1, {}, 0},
        {"the second dump refused", true, 1, {"w0:96"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store().Put(0, 96, brokerImage("Brass"));
        store().Put(0, 98, brokerImage("Pad"));
        effects.writes.clear();
        effects.questions.clear();
        effects.told.clear();
        effects.yes = c.yes;
        effects.refuseAt = c.refuseAt;
        ASSERT_TRUE(broker().drag_row_PRG(DragBroker::TagBank, 5, {10, 11, 12, 13, 14}, 10));
        broker().drop_toBanks(0, DragBroker::TagBrowser, 96);
        EXPECT_EQ(effects.questions, QStringList{"Replace Presets: U-1 97 Brass... to  U-1 99 Pad?"});
        EXPECT_EQ(effects.writes, c.writes);
        EXPECT_EQ(effects.told.size(), c.told);
        if (!c.writes.isEmpty()) {
            EXPECT_EQ(nameOf(store().Image(0, 96)), "B5 P10");
        }
        EXPECT_EQ(nameOf(store().Image(0, 98)), c.writes.size() == 3 ? "B5 P12" : "Pad");
    }
}

TEST_F(Broker, TheDropRowIsTheTargetListsOwn) {
    using B = DragBroker;
    struct Case {
        const char* what;
        std::function<void()> crossed;
        qint64 dropRow;
        QString write;
    };
    const Case cases[] = {
        {"under the pointer", [] {}, 30, "w2:30"},
        {"never over a row", [] {}, -1, "w2:0"},
        {"the row last crossed in the target", [&] { broker().Source_B(B::TagBrowser, 2, 44); }, -1, "w2:44"},
        {"another list's row is not used", [&] { broker().Source_B(B::TagLib, 3, 400); }, -1, "w2:0"},
        {"a library row beyond the bank", [&] {}, 400, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        effects.writes.clear();
        ASSERT_TRUE(broker().drag_row_LIBLIST(3, {2}, 2));
        c.crossed();
        broker().drop_toBanks(2, B::TagBrowser, c.dropRow);
        EXPECT_EQ(effects.writes.join(' '), c.write);
    }
}

TEST_F(Broker, WhatADragHoldsAndCarries) {
    using B = DragBroker;
    // Nothing selected, or a negative start row: no drag.
    EXPECT_FALSE(broker().drag_row_PRG(B::TagBrowser, 0, {}, 3));
    EXPECT_FALSE(broker().drag_row_LIBLIST(3, {1}, -1));
    EXPECT_FALSE(broker().drag_row_LIBLIST(3, {40}, 40));  // not in the category
    // Own copies: a later change of the library does not reach the drag.
    ASSERT_TRUE(broker().drag_row_LIBLIST(3, {2, 0}, 0));
    library().set_Name(3, 0, "CHANGED");
    EXPECT_EQ(nameOf(&broker().Held()[0]), "LIB 0");
    EXPECT_EQ(nameOf(&broker().Held()[1]), "LIB 2");
    // The drag item: our MIME type with the tag; text is never ours.
    std::unique_ptr<QMimeData> item(broker().DragItem());
    EXPECT_EQ(B::TagOf(item.get()), B::TagLib);
    QMimeData foreign;
    foreign.setText(B::TagLib);
    EXPECT_TRUE(B::TagOf(&foreign).isEmpty());
    QMimeData forged;
    forged.setData(B::MimeType, "drag any prg");
    EXPECT_TRUE(B::TagOf(&forged).isEmpty());
    // A drag that ends without a drop leaves nothing.
    broker().DragEnded();
    EXPECT_EQ(broker().DRAG_COUNT(), 0);
    EXPECT_EQ(broker().exPr_A(), -1);
    broker().drop_toLibList(5, B::TagLib, 0);
    EXPECT_EQ(library().getCatSize(5), 0);
    // No limit of its own: 20,000 library rows go in one drag.
    library().ClearCat(4);
    std::vector<QByteArray> many(20'000, brokerImage("MANY").ToByteArray());
    ASSERT_EQ(library().AddItems(many, 4), 20'000);
    QList<qint64> rows;
    for (qint64 r = 0; r < 20'000; ++r) rows << r;
    ASSERT_TRUE(broker().drag_row_LIBLIST(4, rows, 0));
    broker().drop_toLibCat(9);
    EXPECT_EQ(library().getCatSize(9), 20'000);
}

// The offspring lists name their rows by number: a number outside the
// offspring (however wide) carries nothing, and a drag of nothing but such
// numbers does not start.
TEST_F(Broker, OffspringNumbersOutsideCarryNothing) {
    constexpr qint64 Wide = qint64(1) << 32;
    struct Case {
        const char* what;
        bool top;
        QList<qint64> rows;
        QStringList carried;
    };
    const Case cases[] = {
        {"offspring 0 and 98", false, {98, 0}, {"KID 0", "KID 98"}},
        {"past the offspring", false, {-1, 99}, {}},
        {"a wide number", false, {Wide}, {}},
        {"a wide negative number", false, {-Wide}, {}},
        {"beside a wide one", false, {-Wide + 1, 4}, {"KID 4"}},
        {"top offspring 0", true, {0}, {"TOP 0"}},
        {"past the top offspring", true, {1, -1}, {}},
        {"a wide negative top number", true, {-Wide}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool started = c.top ? broker().drag_row_TOPKIDS(c.rows) : broker().drag_row_KIDS(c.rows);
        EXPECT_EQ(started, !c.carried.isEmpty());
        QStringList carried;
        for (const ProgramImage& image : broker().Held()) carried << nameOf(&image);
        EXPECT_EQ(carried, c.carried);
        broker().DragEnded();
    }
}

TEST_F(Broker, PhantomAndTopOffspringDrops) {
    using B = DragBroker;
    // Four bank programs onto the phantom list with program 10 selected.
    ASSERT_TRUE(broker().drag_row_PRG(B::TagBrowser, 0, {1, 2, 3, 4}, 1));
    broker().drop_toPhantom(50);
    EXPECT_EQ(effects.questions, QStringList{"Replace: 11 PH 10...  ...14 PH 13?"});
    EXPECT_EQ(phantom.puts, (QStringList{"p10", "p11", "p12", "p13"}));
    // No destination selected / the factory banks on view.
    phantom.puts.clear();
    phantom.selected = -1;
    ASSERT_TRUE(broker().drag_row_PRG(B::TagBrowser, 0, {1}, 1));
    broker().drop_toPhantom(0);
    EXPECT_EQ(effects.told, QStringList{"Select destination."});
    phantom.active = false;
    ASSERT_TRUE(broker().drag_row_PRG(B::TagBrowser, 0, {1}, 1));
    broker().drop_toPhantom(0);
    EXPECT_EQ(effects.told.size(), 1);
    EXPECT_TRUE(phantom.puts.isEmpty());
    // Two rows of a factory bank on view never change places.
    ASSERT_TRUE(broker().drag_row_PHAN({5}, 5));
    broker().drop_toPhantom(8);
    EXPECT_TRUE(phantom.puts.isEmpty());
    // Offspring go to the top offspring in row order; the top list and
    // the browser's grids are refused there.
    const int top = generators.Kids().TopCount();
    ASSERT_TRUE(broker().drag_row_KIDS({7, 3}));
    broker().drop_toTopKids();
    ASSERT_EQ(generators.Kids().TopCount(), top + 2);
    EXPECT_EQ(nameOf(generators.Kids().Top(top)), "KID 3");
    for (const auto& start : std::initializer_list<std::function<bool()>>{
             [&] { return broker().drag_row_TOPKIDS({0}); },
             [&] { return broker().drag_row_PRG(B::TagBrowser, 0, {1}, 1); }}) {
        ASSERT_TRUE(start());
        broker().drop_toTopKids();
        EXPECT_EQ(generators.Kids().TopCount(), top + 2);
        EXPECT_EQ(broker().DRAG_COUNT(), 0);
    }
}

}  // namespace
