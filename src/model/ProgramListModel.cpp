/*
 * Turns the announcements of a program source into Qt model signals and keeps no copy of the rows,
 * which are read from the source when asked for. SetSource links each "about to" signal to a begin
 * call and its partner to the end call, so the source has to send them in pairs around the change.
 * The links are kept so that they can be cut together.
 */
#include "model/ProgramListModel.h"

#include <algorithm>

ProgramListModel::ProgramListModel(QObject* parent) : QAbstractListModel(parent) {}

void ProgramListModel::SetSource(ProgramSource* source) {
    if (source == m_source) return;
    beginResetModel();
    // A link left on the old source would let its changes alter the rows of the new one.
    for (const QMetaObject::Connection& link : std::as_const(m_links)) disconnect(link);
    m_links.clear();
    m_source = source;
    if (source) {
        m_links = {
            connect(source, &ProgramSource::rowsChanged, this, &ProgramListModel::sourceChanged),
            connect(source, &ProgramSource::aboutToReset, this, [this] { beginResetModel(); }),
            connect(source, &ProgramSource::wasReset, this, [this] { endResetModel(); }),
            connect(source, &ProgramSource::aboutToInsert, this,
                    [this](int first, int last) { beginInsertRows(QModelIndex(), first, last); }),
            connect(source, &ProgramSource::inserted, this, [this] { endInsertRows(); }),
            connect(source, &ProgramSource::aboutToRemove, this,
                    [this](int first, int last) { beginRemoveRows(QModelIndex(), first, last); }),
            connect(source, &ProgramSource::removed, this, [this] { endRemoveRows(); }),
            // The source is gone (its own part already destroyed): nothing
            // of it may be asked, so the rows go first.
            connect(source, &QObject::destroyed, this, [this] {
                for (const QMetaObject::Connection& link : std::as_const(m_links)) disconnect(link);
                m_links.clear();
                // Cleared before the reset begins, so a view asking for the row count meanwhile
                // gets 0.
                m_source = nullptr;
                beginResetModel();
                endResetModel();
            }),
        };
    }
    endResetModel();
}

void ProgramListModel::Refresh() {
    if (m_source) m_source->Refresh();
}

// The range is cut to the rows present: with 99 rows, -1 to 200 becomes 0 to 98. With no rows last
// becomes -1 and no signal goes out.
void ProgramListModel::sourceChanged(int first, int last) {
    const int rows = rowCount();
    first = std::max(first, 0);
    last = std::min(last, rows - 1);
    if (first <= last) emit dataChanged(index(first), index(last));
}

int ProgramListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !m_source ? 0 : m_source->Count();
}

QVariant ProgramListModel::data(const QModelIndex& index, int role) const {
    // Refuses an index of another model or one past the last row, so the label and image are asked
    // only for existing rows.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
    switch (role) {
    case BankRole: return LabelOf(index.row()).Bank;
    case ProgramRole: return LabelOf(index.row()).Program;
    case HasImageRole: return Image(index.row()) != nullptr;
    default: return {};
    }
}

Qt::ItemFlags ProgramListModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    // A row may leave by a drag; the view decides whether one starts.
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren;
}
