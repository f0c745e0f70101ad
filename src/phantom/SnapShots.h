#pragma once
// The snapshots: copies of programs the user collects during a run (of the
// edit buffer, of the program clipboard, of a snapshot file), in the order
// taken, shown as the "Snapshots" window's grid. A snapshot is a copy of its
// own: changing its source afterwards changes nothing here. One object, owned
// by the composition root; it is not saved at quit.
//
// Columns: 0 "No." (the 1-based number), 1 "Program" (the 20-byte name, blanks
// kept), 2 "Category", 3 "Send" (no text).
#include <QAbstractTableModel>
#include <QList>
#include <optional>

#include "model/CategoryNames.h"
#include "model/ProgramImage.h"

class SnapShots final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { NumberColumn, NameColumn, CategoryColumn, SendColumn, Columns };

    // names: the category names the category column shows.
    explicit SnapShots(const CategoryLabels& names, QObject* parent = nullptr);

    int Count() const { return int(m_programs.size()); }
    // Snapshot i; none outside the list.
    std::optional<ProgramImage> At(int i) const;
    bool Valid(int i) const { return i >= 0 && i < Count(); }
    QList<QByteArray> Images() const;

    // Appends a copy of the program and raises added, once per program.
    void Add(const ProgramImage& program);
    // The layer-A name (cut at 20 bytes, padded with blanks) of a valid
    // snapshot.
    bool Rename(int i, const QByteArray& name);
    bool SetCategory(int i, int category);
    // "Clear the list": the next snapshot is number 1 again.
    void Clear();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // A snapshot was appended (the editor beeps for each).
    void added(int index);

private:
    void rowChangedAt(int i);
    const CategoryLabels& m_names;
    QList<ProgramImage> m_programs;
};
