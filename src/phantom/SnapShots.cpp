#include "phantom/SnapShots.h"

SnapShots::SnapShots(QObject* parent) : QAbstractTableModel(parent) {}

const QOR_PROGRAM& SnapShots::At(int i) const { return i >= 0 && i < m_programs.size() ? m_programs[i] : m_none; }

QList<QByteArray> SnapShots::Images() const {
    QList<QByteArray> images;
    images.reserve(m_programs.size());
    for (const QOR_PROGRAM& p : m_programs) images.append(p.GetData());
    return images;
}

void SnapShots::Add(const QOR_PROGRAM& program) {
    const int row = Count();
    beginInsertRows({}, row, row);
    QOR_PROGRAM copy;
    // A copy of the bytes, never a share of the source's image.
    if (program.HasData()) copy.SetData(QByteArray(program.GetData().constData(), program.GetData().size()));
    m_programs.append(std::move(copy));
    endInsertRows();
    emit added(row);
}

void SnapShots::rowChangedAt(int i) { emit dataChanged(index(i, 0), index(i, Columns - 1)); }

bool SnapShots::Rename(int i, const QByteArray& name) {
    if (!Valid(i)) return false;
    m_programs[i].SetNameA(name.left(QOR_PROGRAM::NameLength));
    rowChangedAt(i);
    return true;
}

bool SnapShots::SetCategory(int i, int category) {
    if (!Valid(i) || category < 0 || category > QOR_PROGRAM::MaxCategory) return false;
    m_programs[i].SetCat(category);
    rowChangedAt(i);
    return true;
}

void SnapShots::Clear() {
    beginResetModel();
    m_programs.clear();
    endResetModel();
}

int SnapShots::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Count(); }
int SnapShots::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Columns; }

QVariant SnapShots::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    const QOR_PROGRAM& p = At(index.row());
    switch (index.column()) {
    case NumberColumn: return QString::number(index.row() + 1);
    case NameColumn:
        if (!p.OK()) return QString();
        return QString::fromLatin1(role == Qt::EditRole ? p.trimName() : p.Name());
    case CategoryColumn: return p.OK() ? p.Category() : QString();
    default: return QString();
    }
}

QVariant SnapShots::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    static constexpr const char* names[Columns] = {"No.", "Program", "Category", "Send"};
    return section >= 0 && section < Columns ? QString::fromLatin1(names[section]) : QVariant();
}

bool SnapShots::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || index.column() != NameColumn) return false;
    return Rename(index.row(), value.toString().toLatin1());
}

Qt::ItemFlags SnapShots::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.column() == NameColumn && Valid(index.row())) f |= Qt::ItemIsEditable;
    return f;
}
