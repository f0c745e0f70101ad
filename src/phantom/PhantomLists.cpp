/*
 * Serves two Qt models from one store without keeping any texts: data asks the store at each call,
 * and setData passes the new name on to it. Views learn of changes through the store's signals,
 * which the constructors turn into resets, row inserts or dataChanged. The bank list keeps its own
 * row count, changed between the begin and end calls, while the program list takes its count
 * straight from the store.
 */
#include "phantom/PhantomLists.h"

#include "phantom/PhantomBanks.h"

PhantomBankList::PhantomBankList(PhantomBanks& banks, QObject* parent)
    : QAbstractListModel(parent), m_banks(banks), m_rows(banks.Count()) {
    connect(&banks, &PhantomBanks::banksReset, this, [this] {
        beginResetModel();
        m_rows = m_banks.Count();
        endResetModel();
    });
    connect(&banks, &PhantomBanks::bankAdded, this, [this](int bank) {
        // One row at a time, so a list of many banks grows without a reset.
        beginInsertRows({}, m_rows, bank);
        // The count moves on only after the insert was announced: with 3 rows and bank 3 added,
        // row 3 to 3 is announced and rowCount then gives 4.
        m_rows = m_banks.Count();
        endInsertRows();
    });
    connect(&banks, &PhantomBanks::bankRenamed, this, [this](int bank) {
        const QModelIndex i = index(bank);
        emit dataChanged(i, i);
    });
}

int PhantomBankList::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_rows; }

QVariant PhantomBankList::data(const QModelIndex& index, int role) const {
    // Checked against the count the views were told, not the store's, which may already be ahead
    // of it.
    if (!index.isValid() || index.row() >= m_rows) return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return QString::fromLatin1(m_banks.Name(index.row()));
    case PhantomRoles::Number: return QString::number(index.row() + 1) + QLatin1Char('.');
    default: return {};
    }
}

bool PhantomBankList::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid()) return false;
    // No dataChanged is emitted here; it comes from the bankRenamed handler, so a rename made
    // elsewhere shows in the same way.
    return m_banks.RenameBank(index.row(), value.toString().toLatin1());
}

Qt::ItemFlags PhantomBankList::flags(const QModelIndex& index) const {
    return QAbstractListModel::flags(index) | (m_banks.Active() ? Qt::ItemIsEditable : Qt::NoItemFlags);
}

PhantomProgramList::PhantomProgramList(PhantomBanks& banks, const CategoryLabels& names, QObject* parent)
    : QAbstractListModel(parent), m_banks(banks), m_names(names) {
    connect(&banks, &PhantomBanks::shownReset, this, [this] {
        // No row data is kept here, so the pair encloses no work; it makes the views drop their
        // indexes and ask again.
        beginResetModel();
        endResetModel();
    });
    connect(&banks, &PhantomBanks::rowChanged, this, [this](int slot) {
        const QModelIndex i = index(slot);
        emit dataChanged(i, i);
    });
}

int PhantomProgramList::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_banks.ShownCount();
}

QVariant PhantomProgramList::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_banks.ShownCount()) return {};
    // Null for a place without a program: its texts are then empty and Whole is false, but its
    // number still shows.
    const ProgramImage* p = m_banks.Shown(index.row());
    switch (role) {
    case Qt::DisplayRole: return p ? QString::fromLatin1(p->Name()) : QString();
    case Qt::EditRole: return p ? QString::fromLatin1(p->TrimmedName()) : QString();
    case PhantomRoles::Number: return PhantomBanks::SlotText(index.row());
    case PhantomRoles::Category: return p ? CategoryNames::Label(m_names, p->Cat()) : QString();
    case PhantomRoles::Whole: return p != nullptr;
    default: return {};
    }
}

void PhantomProgramList::CategoryNamesChanged() {
    const int rows = m_banks.ShownCount();
    // With no rows, index(rows - 1) would be an invalid index, so nothing is emitted.
    if (rows > 0) emit dataChanged(index(0), index(rows - 1), {PhantomRoles::Category});
}

bool PhantomProgramList::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid()) return false;
    return m_banks.RenameRow(index.row(), value.toString().toLatin1());
}

Qt::ItemFlags PhantomProgramList::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractListModel::flags(index);
    // A program is renamed in place and dragged out; an empty place is neither.
    if (index.isValid() && m_banks.Shown(index.row())) f |= Qt::ItemIsEditable | Qt::ItemIsDragEnabled;
    return f;
}
