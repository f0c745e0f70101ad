#pragma once
// A program list as a Qt list model over a program source: one row per row of
// the source, the source's changes passed on as they come (a range of rows
// changed is one dataChanged, a bank written as a whole one range, not 99
// signals). The rows carry no text; a delegate paints them from Image().
// Qt Core only, so lists of programs build and test without a display.
#include <QAbstractListModel>
#include <QMetaObject>

#include "model/ProgramSource.h"

class ProgramListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { BankRole = Qt::UserRole + 1, ProgramRole, HasImageRole };

    explicit ProgramListModel(QObject* parent = nullptr);

    // Shows the source's rows (not owned; nullptr shows none). Every row is
    // new: the selection of a view goes. A source destroyed while shown
    // leaves no rows.
    void SetSource(ProgramSource* source);
    ProgramSource* Source() const { return m_source; }

    // What row paints (nullptr: an empty slot or a row outside) and its label.
    const ProgramImage* Image(int row) const { return m_source ? m_source->Image(row) : nullptr; }
    ProgramSource::Label LabelOf(int row) const { return m_source ? m_source->LabelOf(row) : ProgramSource::Label{}; }
    // The source reads its programs anew and announces what changed.
    void Refresh();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // BankRole and ProgramRole: the label's numbers; HasImageRole: whether
    // the row has a program. No text: a list of programs is not searched by
    // typing (typed keys play notes).
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void sourceChanged(int first, int last);
    ProgramSource* m_source = nullptr;
    QList<QMetaObject::Connection> m_links;
};
