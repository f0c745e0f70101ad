#pragma once
// A program list of the generator views: a list view over a ProgramRowList,
// its rows painted by the program row painters at a fixed row height (48
// expanded, 20 names only, any other names and categories, the categories
// named from the names handed in). Rows below the last are black. A view
// may let its selected rows be dragged out through the program drag broker,
// and the top offspring take the broker's drags in; drags carry the broker's
// application-private type, so another program's data is never taken.
#include <QListView>
#include <QStyledItemDelegate>
#include <vector>

#include "generator/ProgramRowList.h"
#include "model/CategoryNames.h"

class ProgramDrags;

class ProgramRowView : public QListView {
    Q_OBJECT
public:
    // What a drag out of the rows carries: copies of the programs the rows
    // show (a parent list), the offspring of the rows, the top offspring of
    // the rows.
    enum class DragRows { None, Parents, Kids, Top };

    ProgramRowView(ProgramRowList& rows, const CategoryLabels& names, int rowHeight, QWidget* parent = nullptr);
    ProgramRowList& Rows() { return m_rows; }
    int RowHeight() const { return m_rowHeight; }

    // Rows may be dragged out through the broker (None: no drag).
    void AllowDrag(ProgramDrags& broker, DragRows rows);
    // The broker's drags dropped here become top offspring.
    void AcceptTopDrops(ProgramDrags& broker);
    // Hands the selected rows to the broker; true when a drag may begin
    // (something valid is selected). The drag itself follows in startDrag.
    bool BeginDrag();

    // The programs of the selected rows, top to bottom, skipping empty slots.
    std::vector<ProgramImage> SelectedPrograms() const;

protected:
    void startDrag(Qt::DropActions actions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool takes(const QMimeData* item) const;

    ProgramRowList& m_rows;
    int m_rowHeight;
    ProgramDrags* m_broker = nullptr;
    DragRows m_dragRows = DragRows::None;
    bool m_takesTop = false;
};

// Paints one row with the painter of the view's row height.
class ProgramRowListDelegate : public QStyledItemDelegate {
public:
    ProgramRowListDelegate(ProgramRowList& rows, const CategoryLabels& names, int rowHeight, QObject* parent)
        : QStyledItemDelegate(parent), m_rows(rows), m_names(names), m_rowHeight(rowHeight) {}
    void paint(QPainter* g, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    ProgramRowList& m_rows;
    const CategoryLabels& m_names;
    int m_rowHeight;
};
