/*
 * Paints a list row by fetching its program image and label from the model and handing them to
 * DrawProgramRow. Model and names are held by reference, so both must outlive the delegate.
 */
#include "controls/ProgramRowDelegate.h"

#include <QPainter>

#include "model/ProgramListModel.h"
#include "controls/ProgramRows.h"

ProgramRowDelegate::ProgramRowDelegate(const ProgramListModel& rows, const CategoryLabels& names, QObject* parent)
    : QStyledItemDelegate(parent), m_rows(rows), m_names(names) {}

void ProgramRowDelegate::paint(QPainter* g, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const int row = index.row();
    const QRect& r = option.rect;
    const ProgramImage* image = m_rows.Image(row);
    if (!image) {
        g->fillRect(r, Qt::black);
        return;
    }
    const bool selected = option.state & QStyle::State_Selected;
    const ProgramSource::Label label = m_rows.LabelOf(row);
    DrawProgramRow(m_rowHeight, *image, m_names, selected, label.Bank, label.Program, *g, r);
}

// Must report the same height paint uses to choose the row style.
QSize ProgramRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    return QSize(100, m_rowHeight);
}
