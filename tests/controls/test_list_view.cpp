// The program list as a view over its model: the delegate paints each row
// from the program's image with the row painter of the list's height, a burst
// of store writes paints once, and the selection stays with its program (or
// goes with it) while the rows follow the store.
#include <gtest/gtest.h>

#include <QPainter>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QTest>

#include "EventLoopIdle.h"
#include "controls/StoreListView.h"
#include "controls/ProgramRowDelegate.h"
#include "model/ModelState.h"
#include "generator/Offspring.h"
#include "generator/OffspringSource.h"
#include "model/ProgramListModel.h"
#include "controls/ProgramRows.h"
#include "model/ProgramSource.h"

namespace {

ProgramImage program(const char* name, int category, bool arp, bool unison) {
    ProgramImage p;
    for (int i = 0; i < 20; ++i) p.SetByte(402 + i, ' ');
    for (int i = 0; name[i] && i < 20; ++i) p.SetByte(402 + i, name[i]);
    p.SetByte(426, category);
    p.SetByte(296, arp);
    p.SetByte(257, unison);
    p.SetByte(256, 120);
    p.SetByte(425, 2);
    return p;
}

QImage blank(int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::magenta);
    return image;
}

// Counts the paints a widget gets.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

class ListView : public ::testing::Test {
protected:
    void SetUp() override { Model::Current().Reset(); }
    void TearDown() override { Model::Current().Reset(); }
    ProgramStore& store() { return Model::Current().Store(); }
};

}  // namespace

// Each row height draws what its painter draws from the image itself and the
// category names handed in (not the model's), for a row selected or not; the
// paint after a store write shows the new program; an empty slot is black.
TEST_F(ListView, TheDelegatePaintsFromTheImage) {
    store().Put(3, 4, program("Glass Choir", 7, true, true));
    ProgramListModel rows;
    StoreBankSource bank(store(), 3);
    rows.SetSource(&bank);
    CategoryLabels names = CategoryNames::DefaultLabels();
    names[7] = QStringLiteral("Handed Seven");
    ProgramRowDelegate delegate(rows, names);
    using Painter = std::function<void(const ProgramImage&, const CategoryLabels&, bool, QPainter&, const QRect&)>;
    struct Case {
        int height;
        Painter paint;
    };
    using P = const ProgramImage&;
    using N = const CategoryLabels&;
    const Case cases[] = {
        {48, [](P p, N n, bool s, QPainter& g, const QRect& r) { ROW_DRAW_exp(p, n, s, 3, 4, g, r, 24); }},
        {20, [](P p, N, bool s, QPainter& g, const QRect& r) { ROW_DRAW_nn(p, s, 3, 4, g, r); }},
        {32, [](P p, N n, bool s, QPainter& g, const QRect& r) { ROW_DRAW_ncat(p, n, s, 3, 4, g, r); }},
        {30, [](P p, N n, bool s, QPainter& g, const QRect& r) { ROW_DRAW_ncat(p, n, s, 3, 4, g, r); }},
    };
    auto viaDelegate = [&](int row, int h, bool selected) {
        QImage image = blank(240, h);
        QPainter g(&image);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 240, h);
        option.state = selected ? QStyle::State_Selected : QStyle::State_None;
        delegate.paint(&g, option, rows.index(row));
        return image;
    };
    auto direct = [&](const Painter& paint, const ProgramImage& p, int h, bool selected,
                      const CategoryLabels& with) {
        QImage image = blank(240, h);
        QPainter g(&image);
        paint(p, with, selected, g, QRect(0, 0, 240, h));
        return image;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        delegate.SetRowHeight(c.height);
        EXPECT_EQ(delegate.sizeHint({}, rows.index(4)).height(), c.height);
        for (bool selected : {false, true}) {
            const QImage painted = viaDelegate(4, c.height, selected);
            EXPECT_EQ(painted, direct(c.paint, *store().Image(3, 4), c.height, selected, names)) << selected;
            EXPECT_EQ(painted, direct(c.paint, program("Glass Choir", 7, true, true), c.height, selected, names));
            // Rows that show the category show the name handed in.
            if (c.height != 20) {
                EXPECT_NE(painted, direct(c.paint, *store().Image(3, 4), c.height, selected,
                                          Model::Current().CategoryLabels()));
            }
        }
        QImage black = blank(240, c.height);
        black.fill(Qt::black);
        EXPECT_EQ(viaDelegate(5, c.height, false), black);
    }
    const QImage before = viaDelegate(4, 32, false);
    store().Put(3, 4, program("Night Drive", 2, false, false));
    const QImage after = viaDelegate(4, 32, false);
    EXPECT_NE(after, before);
    EXPECT_EQ(after, direct(cases[2].paint, program("Night Drive", 2, false, false), 32, false, names));
}

// A burst of writes to the shown bank, slot by slot or whole, paints the list
// once; writes to another bank don't paint it.
TEST_F(ListView, ABurstOfSlotWritesPaintsOnce) {
    for (int p = 0; p < 99; ++p) store().Put(2, p, program("Init", 0, false, false));
    StoreListView list(store(), Model::Current().View(), Model::Current().CategoryLabels());
    list.resize(230, 600);
    list.SetRowHeight(48);
    list.Populate_Bank(2);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    ASSERT_TRUE(EventLoopIdle());  // the first paints are done
    PaintCounter counter;
    list.viewport()->installEventFilter(&counter);
    struct Case {
        const char* what;
        std::function<void()> burst;
        int paints;
    };
    const QByteArray whole(ProgramStore::BankImageSize, '\x20');
    const Case cases[] = {
        {"99 slots", [&] { for (int p = 0; p < 99; ++p) store().Put(2, p, program("Burst", p % 26, false, false)); }, 1},
        {"the bank whole", [&] { store().FillBank(2, whole); }, 1},
        {"the bank read anew 99 times", [&] { for (int p = 0; p < 99; ++p) list.RefreshMe(); }, 1},
        {"another bank", [&] { for (int p = 0; p < 99; ++p) store().Put(3, p, program("Other", 0, false, false)); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        counter.paints = 0;
        c.burst();
        ASSERT_TRUE(EventLoopIdle());  // every paint the burst made due has come
        EXPECT_EQ(counter.paints, c.paints);
    }
}

// The selection chooses a program on the instrument: when rows come before
// it, it stays on its program; when its row goes, nothing is selected and no
// other program is chosen.
TEST_F(ListView, TheSelectionStaysWithItsProgramOrGoesWithIt) {
    for (int p : {10, 20, 30}) store().Put(1, p, program("Pad", 4, false, false));
    StoreListView list(store(), Model::Current().View(), Model::Current().CategoryLabels());
    list.resize(230, 400);
    list.Populate_Cat(4);
    ASSERT_EQ(list.count(), 3);
    QSignalSpy action(&list, &StoreListView::ACTION);
    list.setCurrentRow(1);
    ASSERT_EQ(action.count(), 1);
    EXPECT_EQ(action[0][1].toLongLong(), 20);

    store().Put(0, 5, program("Pad", 4, false, false));  // a row before it
    EXPECT_EQ(list.count(), 4);
    EXPECT_EQ(list.currentRow(), 2);
    EXPECT_EQ(list.get_ProgNo(list.currentRow()), 20);
    store().Put(1, 20, program("Pad", 9, false, false));  // its program leaves the category
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.currentRow(), -1);
    EXPECT_EQ(action.count(), 1);  // nothing more chosen
}

// Rows of a source kept elsewhere (here the offspring) plug into the list;
// rows named one by one are appended to what the list shows.
TEST_F(ListView, OtherSourcesPlugIn) {
    Offspring kids;
    kids.SetKid(0, program("Kid 1", 3, false, false));
    OffspringSource offspring(kids);
    StoreListView list(store(), Model::Current().View(), Model::Current().CategoryLabels());
    list.ShowSource(&offspring);
    EXPECT_EQ(list.count(), 99);
    EXPECT_EQ(list.get_BankNo(0), 8);
    EXPECT_EQ(list.Rows().Image(0), kids.Kid(0));

    list.Populate_Bank(4);
    list.setListindex(7);
    list.Add_Row(9, 12);
    EXPECT_EQ(list.count(), 100);
    EXPECT_EQ(list.currentRow(), 7);
    EXPECT_EQ(list.get_BankNo(99), 9);
    EXPECT_EQ(list.get_ProgNo(99), 12);
    EXPECT_EQ(list.get_ProgNo(98), 98);
    list.clear();
    EXPECT_EQ(list.count(), 0);
}
