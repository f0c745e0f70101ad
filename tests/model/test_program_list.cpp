// Program lists as models: the rows and labels of each source, the store's
// changes passed on as ranges (one range for a bank), filters following the
// store, empty slots, and sources or stores that go away. Every model runs
// under Qt's model tester, which stops at a change announced wrongly.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalBlocker>
#include <QSignalSpy>
#include <functional>
#include <memory>
#include <vector>

#include "generator/Offspring.h"
#include "generator/OffspringSource.h"
#include "model/ProgramListModel.h"
#include "model/ProgramSource.h"
#include "model/ProgramStore.h"

namespace {

using Label = ProgramSource::Label;
using Labels = std::vector<Label>;

// Sets just the bytes the filters look at. The name byte lets a test change a program without
// moving it in or out of a category.
ProgramImage listImage(int category, bool arp = false, bool unison = false, char nameByte = 'A') {
    ProgramImage p;
    p.SetByte(426, category);
    if (arp) p.SetByte(808, 1);  // the arpeggiator of layer B counts too
    if (unison) p.SetByte(257, 1);
    p.SetByte(402, nameByte);
    return p;
}

Labels labelsOf(const ProgramListModel& model) {
    Labels out;
    for (int row = 0; row < model.rowCount(); ++row) out.push_back(model.LabelOf(row));
    return out;
}

// What a model announced, in order: "changed a-b", "inserted a-b",
// "removed a-b", "reset".
class Announcements {
public:
    // The connections end with m_guard, so a model that lives longer doesn't call into a destroyed
    // recorder.
    explicit Announcements(ProgramListModel& model) {
        QObject::connect(&model, &QAbstractItemModel::dataChanged, &m_guard,
                         [this](const QModelIndex& a, const QModelIndex& b) { add("changed", a.row(), b.row()); });
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, &m_guard,
                         [this](const QModelIndex&, int a, int b) { add("inserted", a, b); });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, &m_guard,
                         [this](const QModelIndex&, int a, int b) { add("removed", a, b); });
        QObject::connect(&model, &QAbstractItemModel::modelReset, &m_guard, [this] { m_said << "reset"; });
    }
    // Hands over the record and empties it, so each call covers only what was announced since the
    // last one.
    QStringList take() { return std::exchange(m_said, {}); }

private:
    void add(const char* what, int a, int b) { m_said << QStringLiteral("%1 %2-%3").arg(what).arg(a).arg(b); }
    QObject m_guard;
    QStringList m_said;
};

// The members' order matters: the tester watches the model from construction and goes first, then
// the model, then the store. Sources are locals of the tests and so go before the model.
class ProgramList : public ::testing::Test {
protected:
    ProgramStore store;
    ProgramListModel model;
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

}  // namespace

TEST_F(ProgramList, ABankShowsItsNinetyNineSlotsInPlace) {
    store.Put(2, 0, listImage(1));
    store.Put(2, 5, listImage(3));
    StoreBankSource bank(store, 2);
    model.SetSource(&bank);
    ASSERT_EQ(model.rowCount(), 99);
    EXPECT_EQ(model.Image(5), store.Image(2, 5));  // the store's own image, not a copy
    EXPECT_EQ(model.Image(1), nullptr);            // an empty slot is a row without a program
    EXPECT_EQ(model.LabelOf(98), (Label{2, 98}));
    // A row past the end gives a default label, and a row below 0 gives no image; neither is an
    // error.
    EXPECT_EQ(model.LabelOf(99), Label{});
    EXPECT_EQ(model.Image(-1), nullptr);

    const QModelIndex five = model.index(5), one = model.index(1);
    EXPECT_EQ(five.data(ProgramListModel::BankRole).toLongLong(), 2);
    EXPECT_EQ(five.data(ProgramListModel::ProgramRole).toLongLong(), 5);
    EXPECT_TRUE(five.data(ProgramListModel::HasImageRole).toBool());
    EXPECT_FALSE(one.data(ProgramListModel::HasImageRole).toBool());
    EXPECT_FALSE(five.data(Qt::DisplayRole).isValid());  // no text to search by typing

    // A bank the store doesn't have: 99 rows, none with a program.
    StoreBankSource outside(store, 12);
    model.SetSource(&outside);
    ASSERT_EQ(model.rowCount(), 99);
    for (int row = 0; row < 99; ++row) EXPECT_EQ(model.Image(row), nullptr);
    // Without a source the model is empty.
    model.SetSource(nullptr);
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(ProgramList, StoreChangesBecomeOneRangeEach) {
    StoreBankSource bank(store, 2);
    model.SetSource(&bank);
    Announcements said(model);
    // One whole bank in bytes, so a single call replaces all 99 slots.
    const QByteArray whole(ProgramStore::BankImageSize, '\x01');
    struct Step {
        const char* what;
        std::function<void()> act;
        QStringList expected;
    };
    // Writing the bank whole is announced as one range 0-98, not 99 single changes. Another bank's
    // changes and a write refused for its length announce nothing, while a refresh announces every
    // row even though none has changed.
    const Step steps[] = {
        {"a slot written", [&] { store.Put(2, 7, listImage(1)); }, {"changed 7-7"}},
        {"the bank written whole", [&] { store.FillBank(2, whole); }, {"changed 0-98"}},
        {"a slot cleared", [&] { store.ClearSlot(2, 7); }, {"changed 7-7"}},
        {"another bank", [&] { store.Put(3, 7, listImage(1)); store.FillBank(1, whole); }, {}},
        {"the bank cleared", [&] { store.ClearBank(2); }, {"changed 0-98"}},
        {"a refused write", [&] { store.Put(2, 3, QByteArrayView("short")); }, {}},
        {"read anew", [&] { model.Refresh(); }, {"changed 0-98"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(said.take(), s.expected);
    }
}

TEST_F(ProgramList, AFilterFollowsTheStore) {
    store.Put(0, 3, listImage(4));
    store.Put(1, 7, listImage(4));
    store.Put(1, 8, listImage(5));
    store.Put(7, 98, listImage(4));
    store.Put(8, 0, listImage(4));  // the scratch bank is not looked at
    // Rows run by bank and then by slot, whatever the order of writing, and (1, 8) is missing
    // because its category is 5.
    StoreFilterSource filter(store, StoreFilterSource::InCategory(4));
    model.SetSource(&filter);
    EXPECT_EQ(labelsOf(model), (Labels{{0, 3}, {1, 7}, {7, 98}}));
    const ProgramImage* listed = model.Image(1);
    EXPECT_EQ(listed, store.Image(1, 7));

    Announcements said(model);
    // All other programs of this bank have category 0. A program's category lies 426 bytes into
    // its 1024, so for program 2 it is byte 2 * 1024 + 426 = 2474.
    QByteArray bankOne(ProgramStore::BankImageSize, '\0');
    for (int p : {2, 50}) bankOne[p * ProgramImage::Size + 426] = 4;
    struct Step {
        const char* what;
        std::function<void()> act;
        QStringList expected;
        Labels rows;
    };
    // The steps build on each other, each starting from the rows the one before left. (1, 8)
    // enters at row 2, between (1, 7) and (7, 98). Filling bank 1 takes out its two old rows and
    // puts in two new ones at the same place, as one removal and one insertion. Filling it again
    // keeps the same slots listed, so the rows are only changed and a view can keep its selection.
    const Step steps[] = {
        {"a program comes into the category", [&] { store.Put(1, 8, listImage(4)); },
         {"inserted 2-2"}, {{0, 3}, {1, 7}, {1, 8}, {7, 98}}},
        {"a listed program renamed", [&] { store.Put(1, 7, listImage(4, false, false, 'Z')); },
         {"changed 1-1"}, {{0, 3}, {1, 7}, {1, 8}, {7, 98}}},
        {"a listed program leaves the category", [&] { store.Put(0, 3, listImage(9)); },
         {"removed 0-0"}, {{1, 7}, {1, 8}, {7, 98}}},
        {"a program outside the category changes", [&] { store.Put(0, 4, listImage(9)); }, {},
         {{1, 7}, {1, 8}, {7, 98}}},
        {"a bank written whole", [&] { store.FillBank(1, bankOne); },
         {"removed 0-1", "inserted 0-1"}, {{1, 2}, {1, 50}, {7, 98}}},
        {"the same bank again", [&] { store.FillBank(1, bankOne); }, {"changed 0-1"}, {{1, 2}, {1, 50}, {7, 98}}},
        {"a bank without the category", [&] { store.ClearBank(1); }, {"removed 0-1"}, {{7, 98}}},
        {"the scratch bank", [&] { store.Put(8, 1, listImage(4)); }, {}, {{7, 98}}},
        {"the last one cleared", [&] { store.ClearSlot(7, 98); }, {"removed 0-0"}, {}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(said.take(), s.expected);
        EXPECT_EQ(labelsOf(model), s.rows);
    }
}

TEST_F(ProgramList, FiltersByCategoryArpeggiatorAndUnison) {
    store.Put(0, 3, listImage(4, true, false));
    store.Put(1, 7, listImage(4, false, true));
    store.Put(5, 0, listImage(30, true, true));  // a category above 25 reads as 0
    store.Put(7, 98, listImage(4));
    struct Case {
        const char* what;
        StoreFilterSource::Test test;
        Labels rows;
    };
    // The program with category byte 30 is found under 0 and not under 30, since the filter uses
    // the category as read. Category 0 lists that one program alone: empty slots never match.
    const Case cases[] = {
        {"category 4", StoreFilterSource::InCategory(4), {{0, 3}, {1, 7}, {7, 98}}},
        {"category 0", StoreFilterSource::InCategory(0), {{5, 0}}},
        {"category 30", StoreFilterSource::InCategory(30), {}},
        {"arpeggiator on", StoreFilterSource::ArpOn(), {{0, 3}, {5, 0}}},
        {"unison on", StoreFilterSource::UnisonOn(), {{1, 7}, {5, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoreFilterSource filter(store, c.test);
        model.SetSource(&filter);
        EXPECT_EQ(labelsOf(model), c.rows);
        // Detaches the filter before it goes out of scope, so each round starts from an empty
        // model.
        model.SetSource(nullptr);
    }
    // Banks of a larger store (phantom banks) by range.
    ProgramStore many(40);
    many.Put(39, 1, listImage(4));
    many.Put(3, 1, listImage(4));
    // The range starts at bank 10, so (3, 1) is passed over, and its end, 99, may lie past the
    // store's last bank, 39. The source is asked directly here; it works without a model.
    StoreFilterSource far(many, StoreFilterSource::InCategory(4), 10, 99);
    EXPECT_EQ(far.Count(), 1);
    EXPECT_EQ(far.LabelOf(0), (Label{39, 1}));
}

TEST_F(ProgramList, ReadingAnewFindsUnannouncedChanges) {
    store.Put(0, 1, listImage(4));
    StoreFilterSource filter(store, StoreFilterSource::InCategory(4));
    model.SetSource(&filter);
    Announcements said(model);
    {
        // With the store's signals blocked the filter isn't told of the write, so the list keeps
        // its one row until it is refreshed.
        const QSignalBlocker quiet(store);
        store.Put(0, 2, listImage(4));
    }
    EXPECT_EQ(model.rowCount(), 1);
    // A refresh that finds other rows than before resets the model; one that finds the same rows,
    // as below, announces them as changed.
    model.Refresh();
    EXPECT_EQ(said.take(), QStringList{"reset"});
    EXPECT_EQ(labelsOf(model), (Labels{{0, 1}, {0, 2}}));
    model.Refresh();
    EXPECT_EQ(said.take(), QStringList{"changed 0-1"});
}

TEST_F(ProgramList, OffspringAndRowsNamedOneByOne) {
    Offspring kids;
    OffspringSource offspring(kids);
    model.SetSource(&offspring);
    ASSERT_EQ(model.rowCount(), 99);
    EXPECT_EQ(model.Image(0), nullptr);  // before the first generation
    Announcements said(model);
    kids.SetKid(3, listImage(7));
    EXPECT_EQ(model.Image(3), kids.Kid(3));
    EXPECT_EQ(model.LabelOf(3), (Label{ProgramStore::ScratchBank, 3}));
    // One new offspring announces all 99 rows, not just row 3.
    EXPECT_EQ(said.take(), QStringList{"changed 0-98"});

    SlotListSource named(store);
    model.SetSource(&named);
    // Drops what the change of source itself announced.
    said.take();
    // Rows keep the order of appending. The same slot may be named twice, and a slot outside the
    // store, such as bank 9, still gets a row.
    for (const Label& l : {Label{0, 3}, Label{9, 1}, Label{0, 3}, Label{0, 4}}) named.Append(l.Bank, l.Program);
    EXPECT_EQ(said.take(), (QStringList{"inserted 0-0", "inserted 1-1", "inserted 2-2", "inserted 3-3"}));
    store.Put(0, 3, listImage(1));
    // The range runs from the first row concerned to the last, so row 1 is included though it
    // names another slot.
    EXPECT_EQ(said.take(), QStringList{"changed 0-2"});  // both rows naming the slot, in one range
    EXPECT_EQ(model.Image(2), store.Image(0, 3));
    EXPECT_EQ(model.Image(1), nullptr);  // a slot outside the store
    store.FillBank(0, QByteArray(ProgramStore::BankImageSize, '\0'));
    // Bank 0 is named in rows 0, 2 and 3, which gives 0-3.
    EXPECT_EQ(said.take(), QStringList{"changed 0-3"});
}

TEST_F(ProgramList, ASourceOrStoreThatGoesLeavesNothingBehind) {
    auto bank = std::make_unique<StoreBankSource>(store, 0);
    model.SetSource(bank.get());
    Announcements said(model);
    // The source goes while the model still uses it; the model has to drop its pointer and
    // announce a reset.
    bank.reset();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(said.take(), QStringList{"reset"});
    EXPECT_EQ(model.Source(), nullptr);

    // Now the store goes first and the sources stay, so they must not read through their reference
    // to it afterwards.
    auto gone = std::make_unique<ProgramStore>();
    gone->Put(0, 1, listImage(4));
    StoreBankSource fromGone(*gone, 0);
    StoreFilterSource filterGone(*gone, StoreFilterSource::InCategory(4));
    ProgramListModel second;
    QAbstractItemModelTester secondTester(&second, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.SetSource(&fromGone);
    second.SetSource(&filterGone);
    ASSERT_EQ(second.rowCount(), 1);
    gone.reset();
    // A bank source has a fixed 99 rows and merely loses its programs, while a filter, which lists
    // only matching programs, becomes empty.
    EXPECT_EQ(model.rowCount(), 99);
    EXPECT_EQ(model.Image(1), nullptr);
    EXPECT_EQ(second.rowCount(), 0);
}
