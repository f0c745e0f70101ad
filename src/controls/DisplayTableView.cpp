/*
 * A tree view used as a flat table whose cells are drawn by a delegate of its own. On first show
 * the view raises OpenMe for the owner to set up its columns, then puts its own font and row
 * height back. The delegate asks the view for the first selected row at each cell, because that
 * row's text colour differs from other selected rows.
 */
#include "controls/DisplayTableView.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QStyledItemDelegate>

#include "core/Fonts.h"
#include "core/ResourcePictures.h"

namespace {

// Paints each cell over its slice of the display picture, its text in the
// column's colour.
class CellPainter final : public QStyledItemDelegate {
public:
    explicit CellPainter(DisplayTableView* list) : QStyledItemDelegate(list), m_list(list) {}

    void paint(QPainter* g, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QRect cell = option.rect;
        g->save();
        const QImage picture = ResourcePictures::MoLCD();
        // The slice is as tall as the cell, so only its width is scaled.
        if (!picture.isNull())
            g->drawImage(cell, picture, QRect(0, 0, DisplayTableView::SliceWidth, cell.height()));
        else
            g->fillRect(cell, Qt::black);
        if (option.state & QStyle::State_Selected) {  // the list's own highlighting, over the picture
            QColor mark = option.palette.color(QPalette::Highlight);
            // Partly transparent, so the display picture still shows through the selection.
            mark.setAlpha(150);
            g->fillRect(cell, mark);
        }
        const QColor own = option.palette.color(QPalette::Text);
        g->setPen(DisplayTableView::TextColour(index.row(), m_list->FirstSelectedRow(), index.column(), own));
        g->setFont(option.font);
        // A model without an alignment role yields 0, which falls back to left and vertically
        // centred below.
        const Qt::Alignment align(index.data(Qt::TextAlignmentRole).toInt());
        g->drawText(cell.adjusted(4, 0, -2, 0), int(align ? align : Qt::AlignLeft | Qt::AlignVCenter),
                    index.data(Qt::DisplayRole).toString());
        g->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The width follows the content, but the height is fixed whatever font or data the row
        // has.
        return {QStyledItemDelegate::sizeHint(option, index).width(), DisplayTableView::RowHeight};
    }

private:
    DisplayTableView* m_list;
};

}  // namespace

DisplayTableView::DisplayTableView(QWidget* parent) : QTreeView(parent) {
    setRootIsDecorated(false);
    setItemsExpandable(false);
    // The view measures one row and uses its height for the rest, which fits the delegate's
    // constant height.
    setUniformRowHeights(true);
    setSortingEnabled(false);
    header()->setSectionsClickable(false);
    header()->setSortIndicatorShown(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setItemDelegate(new CellPainter(this));
    // Below the last row the list is black.
    QPalette p = palette();
    p.setColor(QPalette::Base, Qt::black);
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
    viewport()->setAutoFillBackground(true);
    ownLook();
}

void DisplayTableView::showEvent(QShowEvent* event) {
    if (!m_opened) {
        // Set before Prepare, so a handler of OpenMe that shows the list again cannot start a
        // second preparation.
        m_opened = true;
        Prepare();
    }
    QTreeView::showEvent(event);
}

void DisplayTableView::Prepare() {
    emit OpenMe();
    // Must follow the signal, since the owner's handler may have changed the font.
    ownLook();
}

void DisplayTableView::ownLook() {
    QFont f = Fonts::System(FontPixels);
    f.setStyleStrategy(QFont::NoAntialias);  // the display's crisp letters
    setFont(f);
    // The row height comes from the cell painter; the view asks again.
    doItemsLayout();
}

void DisplayTableView::RefreshMe() { viewport()->update(); }

void DisplayTableView::SetColumnWidths(std::initializer_list<int> widths) {
    int column = 0;
    for (int w : widths) setColumnWidth(column++, w);
}

int DisplayTableView::FirstSelectedRow() const {
    const QItemSelectionModel* chosen = selectionModel();
    // There is no selection model until a model is set.
    if (!chosen) return -1;
    int first = -1;
    // The selection's order is not the row order, so the lowest row is searched for.
    for (const QModelIndex& i : chosen->selectedRows())
        if (first < 0 || i.row() < first) first = i.row();
    return first;
}

QColor DisplayTableView::TextColour(int row, int selectedRow, int column, const QColor& own) {
    // With no selection selectedRow is -1, which matches no real row. fromRgb ignores alpha, so
    // the constants without an alpha byte come out opaque.
    if (row == selectedRow) return QColor::fromRgb(SelectedText);
    switch (column) {
    case 0: return QColor::fromRgb(NumberText);
    case 1: return QColor::fromRgb(NameText);
    case 2: return QColor::fromRgb(CategoryText);
    default: return own;
    }
}
