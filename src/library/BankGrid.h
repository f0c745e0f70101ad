#pragma once
// The bank grid of the bank manager: the 99 programs of one bank of the
// store, several rows selectable. A row chosen by the user selects that
// program on the instrument (bank select, program change, request), or with
// "Use Loaded Data" sends it to the edit buffer instead; a row chosen by the
// window (setListindex) sends nothing. A contextual click with rows selected
// leaves the selection as it is and asks for the row menu (PopUp); without a
// selection it is an ordinary click.
#include <QList>

#include "controls/StoreListView.h"

class BankGrid : public StoreListView {
    Q_OBJECT
public:
    BankGrid(const ProgramStore& store, const BankNames::ListView& view, const CategoryLabels& names,
             QWidget* parent = nullptr);

    // The selected rows (program numbers), ascending.
    QList<qint64> get_Selected() const;
    // True when a row is selected.
    bool Asserted() const { return !get_Selected().isEmpty(); }

signals:
    // The row menu over the selection, at a point of the viewport.
    void PopUp(QPoint at);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
