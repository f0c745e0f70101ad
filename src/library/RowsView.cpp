/*
 * Maps rows to pixels and back by multiplying and dividing by the row height, with the vertical
 * scroll bar's value as the one record of the position. updateGeometries derives the bar's range
 * from the row count and height, so it has to run after either changes. Hit tests, selection and
 * painting add the offset to a viewport y to find rows; drawing a row is left to its delegate.
 * Positions are worked out in 64 bits and cut before they go back into an int.
 */
#include "library/RowsView.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <climits>

RowsView::RowsView(QWidget* parent) : QAbstractItemView(parent) {
    setVerticalScrollMode(ScrollPerPixel);
    setHorizontalScrollMode(ScrollPerPixel);
}

void RowsView::SetRowPixels(int pixels) {
    // The row at the top stays there.
    const qint64 top = verticalOffset() / m_rowPixels;
    // At least 1, since the other methods divide by it.
    m_rowPixels = std::max(1, pixels);
    updateGeometries();
    // The range must already be the new one, as the bar cuts a value to its range. Offset 205 at
    // 20 pixels is row 10; at 30 pixels the bar goes to 300, so the 5 pixels scrolled into the row
    // are dropped.
    verticalScrollBar()->setValue(int(std::min<qint64>(top * m_rowPixels, verticalScrollBar()->maximum())));
    viewport()->update();
}

void RowsView::setModel(QAbstractItemModel* model) {
    if (QAbstractItemModel* old = this->model()) disconnect(old, nullptr, this, nullptr);
    QAbstractItemView::setModel(model);
    if (!model) return;
    // Rows gone or moved change the scroll range and what is in sight.
    connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { scheduleDelayedItemsLayout(); });
    connect(model, &QAbstractItemModel::rowsMoved, this, [this] { scheduleDelayedItemsLayout(); });
}

// Zero without a model, so a caller that has seen a count above 0 can use model() unchecked.
int RowsView::rowCount() const { return model() ? model()->rowCount(rootIndex()) : 0; }

int RowsView::verticalOffset() const { return verticalScrollBar()->value(); }

QRect RowsView::rowsRect(int first, int last) const {
    first = std::max(first, 0);
    last = std::min(last, rowCount() - 1);
    if (first > last) return {};
    const qint64 top = qint64(first) * m_rowPixels - verticalOffset();
    const qint64 height = qint64(last - first + 1) * m_rowPixels;
    // Rows far out of sight are cut to a rectangle an int holds.
    const qint64 from = std::max<qint64>(top, -qint64(m_rowPixels) - viewport()->height());
    // With a viewport 400 high and rows of 20, the rectangle stays within -420 and 820, even for
    // 100,000 selected rows.
    const qint64 to = std::min<qint64>(top + height, 2 * qint64(viewport()->height()) + m_rowPixels);
    // A span wholly out of sight becomes an empty rectangle.
    if (to <= from) return QRect(0, int(std::clamp<qint64>(top, INT_MIN / 2, INT_MAX / 2)), viewport()->width(), 0);
    return QRect(0, int(from), viewport()->width(), int(to - from));
}

QRect RowsView::visualRect(const QModelIndex& index) const {
    if (!index.isValid() || index.parent() != rootIndex() || index.row() >= rowCount()) return {};
    const qint64 top = qint64(index.row()) * m_rowPixels - verticalOffset();
    // Half the int range leaves room for adding the row height to a far-off top.
    return QRect(0, int(std::clamp<qint64>(top, INT_MIN / 2, INT_MAX / 2)), viewport()->width(), m_rowPixels);
}

QModelIndex RowsView::indexAt(const QPoint& point) const {
    if (!model() || point.x() < 0 || point.x() >= viewport()->width()) return {};
    const qint64 y = qint64(point.y()) + verticalOffset();
    // Division rounds toward zero, so -5 / 20 would give row 0 for a point above the list.
    if (y < 0) return {};
    const qint64 row = y / m_rowPixels;
    if (row >= rowCount()) return {};
    return model()->index(int(row), 0, rootIndex());
}

void RowsView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!index.isValid() || index.parent() != rootIndex()) return;
    const qint64 top = qint64(index.row()) * m_rowPixels;
    const qint64 bottom = top + m_rowPixels;
    const qint64 seen = viewport()->height();
    const qint64 now = verticalOffset();
    qint64 to = now;
    switch (hint) {
    // Moves as little as needed: with rows of 20, a view of 200 and offset 0, row 12 ends at 260,
    // so the offset becomes 60. A row already in sight moves nothing.
    case EnsureVisible:
        if (top < now)
            to = top;
        else if (bottom > now + seen)
            to = bottom - seen;
        break;
    case PositionAtTop: to = top; break;
    case PositionAtBottom: to = bottom - seen; break;
    case PositionAtCenter: to = top - (seen - m_rowPixels) / 2; break;
    }
    // Centring row 2 in that view asks for 40 - 90 = -50, which becomes 0.
    verticalScrollBar()->setValue(int(std::clamp<qint64>(to, 0, verticalScrollBar()->maximum())));
}

QModelIndex RowsView::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
    const int rows = rowCount();
    if (rows == 0) return {};
    const QModelIndex current = currentIndex();
    // With no current row, whichever key is pressed starts at the first row.
    if (!current.isValid()) return model()->index(0, 0, rootIndex());
    // Counts the rows that fit whole, and at least 1, so a page key still moves in a very low
    // viewport.
    const int page = std::max(1, viewport()->height() / m_rowPixels);
    int row = current.row();
    switch (action) {
    case MoveUp:
    case MovePrevious: --row; break;
    case MoveDown:
    case MoveNext: ++row; break;
    case MovePageUp: row -= page; break;
    case MovePageDown: row += page; break;
    case MoveHome: row = 0; break;
    case MoveEnd: row = rows - 1; break;
    case MoveLeft:
    case MoveRight: break;
    }
    // Past either end the cursor stays on the first or last row.
    return model()->index(std::clamp(row, 0, rows - 1), 0, rootIndex());
}

void RowsView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
    if (!selectionModel()) return;
    const QRect r = rect.normalized();
    const int rows = rowCount();
    const qint64 offset = verticalOffset();
    const qint64 first = std::max<qint64>(0, (qint64(r.top()) + offset) / m_rowPixels);
    const qint64 last = std::min<qint64>(rows - 1, (qint64(r.bottom()) + offset) / m_rowPixels);
    QItemSelection selection;
    // A rectangle ending above the list still divides to row 0, so its bottom is tested by itself.
    if (rows > 0 && first <= last && qint64(r.bottom()) + offset >= 0)
        selection.select(model()->index(int(first), 0, rootIndex()), model()->index(int(last), 0, rootIndex()));
    // An empty selection is passed on as well, so that a command that clears takes effect when no
    // row is hit.
    selectionModel()->select(selection, command);
}

QRegion RowsView::visualRegionForSelection(const QItemSelection& selection) const {
    QRegion region;
    // The work grows with the ranges, not with the rows in them.
    for (const QItemSelectionRange& range : selection)
        if (range.isValid() && range.parent() == rootIndex()) region += rowsRect(range.top(), range.bottom());
    return region;
}

void RowsView::updateGeometries() {
    const qint64 content = qint64(rowCount()) * m_rowPixels;
    const int seen = viewport()->height();
    QScrollBar* bar = verticalScrollBar();
    bar->setSingleStep(m_rowPixels);
    bar->setPageStep(std::max(1, seen));
    // 100 rows of 20 in a viewport of 400 scroll from 0 to 1600; a list that fits gets the range 0
    // to 0.
    bar->setRange(0, int(std::clamp<qint64>(content - seen, 0, INT_MAX)));
    horizontalScrollBar()->setRange(0, 0);
    QAbstractItemView::updateGeometries();
}

void RowsView::rowsInserted(const QModelIndex& parent, int start, int end) {
    QAbstractItemView::rowsInserted(parent, start, end);
    // The layout runs later and calls updateGeometries, so a burst of insertions shares one pass.
    scheduleDelayedItemsLayout();
}

void RowsView::paintEvent(QPaintEvent* event) {
    const int rows = rowCount();
    if (rows == 0) return;
    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // One option serves row after row, so each starts from a state without the selected and focus
    // flags of the row before.
    const QStyle::State base = option.state & ~(QStyle::State_Selected | QStyle::State_HasFocus);
    const qint64 offset = verticalOffset();
    const QRect area = event->rect();
    // Just the rows touching the exposed area are painted: y 50 to 89 at offset 30 with rows of 20
    // gives rows 4 and 5.
    const qint64 first = std::max<qint64>(0, (qint64(area.top()) + offset) / m_rowPixels);
    const qint64 last = std::min<qint64>(rows - 1, (qint64(area.bottom()) + offset) / m_rowPixels);
    const QModelIndex current = currentIndex();
    const QItemSelectionModel* selection = selectionModel();
    for (qint64 row = first; row <= last; ++row) {
        const QModelIndex index = model()->index(int(row), 0, rootIndex());
        option.rect = visualRect(index);
        option.state = base;
        if (selection && selection->isSelected(index)) option.state |= QStyle::State_Selected;
        if (index == current && hasFocus()) option.state |= QStyle::State_HasFocus;
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
}
