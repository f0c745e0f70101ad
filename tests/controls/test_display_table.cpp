// The owner-painted list box: the row height and font it keeps whatever its
// owner asked for, the picture slice behind each row, black below the last,
// and the text colours by column and by the first selected row, read from
// the painted pixels.
#include <gtest/gtest.h>

#include <QDir>
#include <QStandardItemModel>

#include "controls/DisplayTableView.h"
#include "core/Fonts.h"
#include "core/ResourcePictures.h"

namespace {

struct Painted {
    QImage image;
    // Pixels of exactly that colour inside a cell.
    int count(const QRect& place, QRgb colour) const {
        const QRect cell = place & image.rect();
        int n = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) == colour;
        return n;
    }
};

class ListBoxClassTest : public ::testing::Test {
protected:
    void SetUp() override {
        list.setGeometry(0, 0, 400, 200);
        list.setHeaderHidden(true);
        list.setSelectionMode(QAbstractItemView::ExtendedSelection);
        auto* rows = new QStandardItemModel(3, 4, &list);
        for (int r = 0; r < 3; ++r) {
            rows->setItem(r, 0, new QStandardItem(QString::asprintf("%03d", r + 1)));
            rows->setItem(r, 1, new QStandardItem(QStringLiteral("WWWW MMMM %1").arg(r)));
            rows->setItem(r, 2, new QStandardItem(QStringLiteral("MMMM")));
            rows->setItem(r, 3, new QStandardItem(QStringLiteral("MM")));
        }
        QObject::connect(&list, &DisplayTableView::OpenMe, &list, [this] {
            list.SetColumnWidths({70, 160, 120});
            list.setFont(Fonts::Face(QStringLiteral("Arial"), 18));  // the list keeps its own
        });
        list.setModel(rows);
        QPalette own = list.palette();
        own.setColor(QPalette::Text, QColor::fromRgb(OwnText));
        list.setPalette(own);
        list.show();
    }
    Painted paint() {
        list.viewport()->repaint();
        return {list.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32)};
    }
    QRect cell(int row, int column) { return list.visualRect(list.model()->index(row, column)); }
    void select(std::initializer_list<int> rows) {
        list.clearSelection();
        for (int r : rows)
            list.selectionModel()->select(list.model()->index(r, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    static constexpr QRgb OwnText = 0x00FF00;
    DisplayTableView list;
};

TEST_F(ListBoxClassTest, RowsAre22HighInSystem12WhateverTheOwnerAsked) {
    EXPECT_EQ(cell(0, 1).height(), DisplayTableView::RowHeight);
    EXPECT_EQ(cell(2, 0).top(), 2 * DisplayTableView::RowHeight);
    EXPECT_EQ(list.font().family(), Fonts::System(12).family());
    EXPECT_EQ(list.font().pixelSize(), 12);
}

TEST_F(ListBoxClassTest, PictureBehindEachRowBlackBelowTheLast) {
    const Painted p = paint();
    const QImage picture = ResourcePictures::MoLCD();
    ASSERT_FALSE(picture.isNull());
    // Below the last row: black from side to side.
    const QRect below(0, 3 * DisplayTableView::RowHeight + 1, p.image.width(), 20);
    EXPECT_EQ(p.count(below, 0x000000), below.width() * below.height());
    // The cell's top-left pixel is the picture's, whatever the column's width.
    for (int column : {0, 1, 2})
        EXPECT_EQ(p.image.pixel(cell(1, column).topLeft()) & 0xFFFFFF, picture.pixel(0, 0) & 0xFFFFFF) << column;
}

TEST_F(ListBoxClassTest, TextColoursByColumnAndFirstSelectedRow) {
    struct Case {
        const char* what;
        std::initializer_list<int> selected;
        int cream;  // the row drawn in cream, -1 none
    };
    const Case cases[] = {
        {"nothing selected: no cream text", {}, -1},
        {"row 1 selected", {1}, 1},
        {"rows 2 and 1 selected: only the first is cream", {2, 1}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        select(c.selected);
        const Painted p = paint();
        for (int row = 0; row < 3; ++row) {
            const bool cream = row == c.cream;
            EXPECT_EQ(p.count(cell(row, 0), DisplayTableView::NumberText) > 0, !cream) << row;
            EXPECT_EQ(p.count(cell(row, 1), DisplayTableView::NameText) > 0, !cream) << row;
            EXPECT_EQ(p.count(cell(row, 2), DisplayTableView::CategoryText) > 0, !cream) << row;
            EXPECT_EQ(p.count(cell(row, 1), DisplayTableView::SelectedText) > 0, cream) << row;
            // Columns beyond 2 keep the list's own colour.
            EXPECT_EQ(p.count(cell(row, 3), OwnText) > 0, !cream) << row;
        }
    }
}

}  // namespace
