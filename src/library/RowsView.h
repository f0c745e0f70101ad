#pragma once
// A list view whose rows all have one height and the view's width, so where
// a row lies is arithmetic: nothing is laid out or kept per row. A list of
// 100,000 rows that grows, shrinks or is reset costs what a list of ten
// does; only the rows in sight are asked for and painted (by the delegate).
// Scrolls by pixels, a row per step; keys move the current row up, down, a
// page, to the first or the last.
#include <QAbstractItemView>

class RowsView : public QAbstractItemView {
    Q_OBJECT
public:
    explicit RowsView(QWidget* parent = nullptr);

    int RowPixels() const { return m_rowPixels; }
    // Every row this many pixels high (at least 1); the row at the top stays.
    void SetRowPixels(int pixels);

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;
    void setModel(QAbstractItemModel* model) override;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override { return 0; }
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex&) const override { return false; }
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void updateGeometries() override;
    void paintEvent(QPaintEvent* event) override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;

private:
    int rowCount() const;
    // The rows first..last (clamped to the list) as a rectangle of the viewport.
    QRect rowsRect(int first, int last) const;
    int m_rowPixels = 20;
};
