#pragma once
// A list of programs as a Qt list model: each row names a program by a bank
// and a program number and holds no copy of it. Banks 0-8 are slots of the
// store (8 the scratch bank of the offspring copies), bank 9 marks a row of
// the top offspring, whose program number is the index among them. Every
// read looks the program up afresh, so a row shows what its slot holds now.
//
// The list owns its selection; the first selected row is the list's chosen
// row (ListIndex, -1 for none). Every change of the selection by the user
// raises ACTION with the chosen row's bank and program, while a selection
// made with setListindex raises none.
#include <QAbstractListModel>
#include <QItemSelectionModel>
#include <span>
#include <vector>

#include "model/ProgramImage.h"

class Offspring;
class ProgramStore;

class ProgramRowList : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr qint64 TopBank = 9;
    enum Role { BankRole = Qt::UserRole + 1, ProgramRole };
    struct Row {
        qint64 bank = 0;
        qint64 program = 0;
        friend bool operator==(const Row&, const Row&) = default;
    };

    // The slots of the store and the top offspring of the generator.
    ProgramRowList(ProgramStore& store, const Offspring& kids, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    int ListCount() const { return int(m_rows.size()); }
    Row At(int row) const;
    // The program of a row; nullptr for a row outside the list or a slot
    // without a program.
    const ProgramImage* Program(int row) const;

    // Each replaces every row (and so the selection). A bank's 99 programs;
    // the programs of banks 0-7 whose arpeggiator is on, or of one category,
    // bank by bank and program by program.
    void FillBank(qint64 bank);
    void FillArp();
    void FillCategory(int category);
    // The last offspring, copied into the scratch bank and listed as its 99
    // rows; false, changing nothing, before the first generation.
    bool FillFromKids();
    void Append(Row row);
    // The rows in one insertion.
    void Append(std::span<const Row> rows);
    void Clear();

    QItemSelectionModel& Selection() { return m_selection; }
    int ListIndex() const;
    // The rows selected, top to bottom.
    std::vector<int> SelectedRows() const;
    // Selects the row alone, raising no ACTION.
    void setListindex(int row);

signals:
    void ACTION(qint64 bank, qint64 program);

private:
    void setRows(std::vector<Row> rows);
    void selectionMoved();

    ProgramStore& m_store;
    const Offspring& m_kids;
    std::vector<Row> m_rows;
    QItemSelectionModel m_selection;
    bool m_blocked = false;
};
