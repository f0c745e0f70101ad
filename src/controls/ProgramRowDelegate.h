#pragma once
// Paints the rows of a program list model with the program row painters,
// straight from the program's image (nothing copied per row), in the list's
// row height: 48 expanded, 20 names only, any other names and categories. A
// row without a program is black. The category names are the owner's, read
// at each paint.
#include <QStyledItemDelegate>

#include "model/CategoryNames.h"

class ProgramListModel;

class ProgramRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    ProgramRowDelegate(const ProgramListModel& rows, const CategoryLabels& names, QObject* parent = nullptr);

    int RowHeight() const { return m_rowHeight; }
    void SetRowHeight(int height) { m_rowHeight = height; }

    void paint(QPainter* g, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    const ProgramListModel& m_rows;
    const CategoryLabels& m_names;
    int m_rowHeight = 48;
};
