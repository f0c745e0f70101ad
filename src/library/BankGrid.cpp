/*
 * Lets several rows be selected and turns a contextual click over a selection into a menu request
 * before the base view can change that selection.
 */
#include "library/BankGrid.h"

#include <QItemSelectionModel>
#include <QMouseEvent>
#include <algorithm>

BankGrid::BankGrid(const ProgramStore& store, const BankNames::ListView& view, const CategoryLabels& names,
                   QWidget* parent)
    : StoreListView(store, view, names, parent) {
    setSelectionMode(QAbstractItemView::ExtendedSelection);
}

QList<qint64> BankGrid::get_Selected() const {
    QList<qint64> rows;
    for (const QModelIndex& i : selectionModel()->selectedRows()) rows << i.row();
    // The selection model promises no order: rows 7 and 2 come out as 2, 7.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void BankGrid::mousePressEvent(QMouseEvent* event) {
    if (Contextual(*event) && Asserted()) {
        emit PopUp(event->position().toPoint());
        return;
    }
    StoreListView::mousePressEvent(event);
}
