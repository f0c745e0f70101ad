/*
 * Keeps the snapshots as a list of program images and presents them as a flat table of number,
 * name, category and send. Changes go through Add, Rename, SetCategory and Clear, which notify the
 * views themselves; setData merely passes name edits on to Rename. Rows are appended at the end,
 * so existing row numbers hold until Clear.
 */
#include "phantom/SnapShots.h"

#include "model/CategoryNames.h"
#include "model/ProgramFields.h"

SnapShots::SnapShots(const CategoryLabels& names, QObject* parent) : QAbstractTableModel(parent), m_names(names) {}

// Returns a copy, so the caller's program is unaffected by later changes to the list.
std::optional<ProgramImage> SnapShots::At(int i) const {
    if (!Valid(i)) return std::nullopt;
    return m_programs[i];
}

QList<QByteArray> SnapShots::Images() const {
    QList<QByteArray> images;
    images.reserve(m_programs.size());
    for (const ProgramImage& p : m_programs) images.append(p.ToByteArray());
    return images;
}

// Count() before the append is the new row's index. The append must stay between the begin and end
// calls, and added follows them so that its receivers can already use the row.
void SnapShots::Add(const ProgramImage& program) {
    const int row = Count();
    beginInsertRows({}, row, row);
    m_programs.append(program);
    endInsertRows();
    emit added(row);
}

void SnapShots::rowChangedAt(int i) { emit dataChanged(index(i, 0), index(i, Columns - 1)); }

// A longer name is cut to NameLength bytes. The whole row is announced as changed, not just the
// name cell.
bool SnapShots::Rename(int i, const QByteArray& name) {
    if (!Valid(i)) return false;
    ProgramFields renamed(m_programs[i]);
    renamed.SetNameA(name.left(ProgramBytes::NameLength));
    rowChangedAt(i);
    return true;
}

bool SnapShots::SetCategory(int i, int category) {
    if (!Valid(i) || category < 0 || category > ProgramFields::MaxCategory) return false;
    ProgramFields filed(m_programs[i]);
    filed.SetCat(category);
    rowChangedAt(i);
    return true;
}

void SnapShots::Clear() {
    beginResetModel();
    m_programs.clear();
    endResetModel();
}

// A valid parent has no children, as a table model requires; otherwise each cell would seem to
// hold the table again.
int SnapShots::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Count(); }
int SnapShots::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Columns; }

QVariant SnapShots::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    const std::optional<ProgramImage> p = At(index.row());
    switch (index.column()) {
    case NumberColumn: return QString::number(index.row() + 1);
    case NameColumn:
        if (!p) return QString();
        // An editor starts from the trimmed name, while the display shows the name as stored.
        return QString::fromLatin1(role == Qt::EditRole ? p->TrimmedName() : p->Name());
    case CategoryColumn: return p ? CategoryNames::Label(m_names, p->Cat()) : QString();
    default: return QString();
    }
}

QVariant SnapShots::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    static constexpr const char* names[Columns] = {"No.", "Program", "Category", "Send"};
    return section >= 0 && section < Columns ? QString::fromLatin1(names[section]) : QVariant();
}

// The name becomes Latin-1, so characters outside that set are lost. Rename emits dataChanged, so
// nothing is emitted here, and its false for an invalid row is passed on.
bool SnapShots::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || index.column() != NameColumn) return false;
    return Rename(index.row(), value.toString().toLatin1());
}

Qt::ItemFlags SnapShots::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.column() == NameColumn && Valid(index.row())) f |= Qt::ItemIsEditable;
    return f;
}
