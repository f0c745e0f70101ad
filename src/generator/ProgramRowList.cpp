/*
 * Holds bank and program pairs and resolves them through the store or the top offspring whenever a
 * row is read. The Fill methods build a whole new row vector and hand it to setRows, which resets
 * the model and drops the selection; Append only adds at the end and leaves the selection alone.
 * Selection changes reach selectionMoved, which raises ACTION unless m_blocked is set.
 */
#include "generator/ProgramRowList.h"

#include "generator/Offspring.h"
#include "model/ProgramStore.h"

ProgramRowList::ProgramRowList(ProgramStore& store, const Offspring& kids, QObject* parent)
    : QAbstractListModel(parent), m_store(store), m_kids(kids), m_selection(this) {
    connect(&m_selection, &QItemSelectionModel::selectionChanged, this, &ProgramRowList::selectionMoved);
    // A row shows what its slot holds now.
    auto repaint = [this] {
        // An empty list has no last row to name. Whichever slot changed, the whole list is
        // announced, since several rows may show it.
        if (!m_rows.empty()) emit dataChanged(index(0), index(int(m_rows.size()) - 1));
    };
    connect(&store, &ProgramStore::slotChanged, this, repaint);
    connect(&store, &ProgramStore::bankChanged, this, repaint);
}

int ProgramRowList::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ListCount(); }

QVariant ProgramRowList::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= ListCount()) return {};
    const Row row = m_rows[size_t(index.row())];
    switch (role) {
    case BankRole: return row.bank;
    case ProgramRole: return row.program;
    case Qt::DisplayRole:
        if (const ProgramImage* p = Program(index.row())) return QString::fromLatin1(p->TrimmedName());
        return {};
    default: return {};
    }
}

Qt::ItemFlags ProgramRowList::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}

ProgramRowList::Row ProgramRowList::At(int row) const {
    // Outside the list this gives bank 0, program 0, which looks like a real slot, so the row's
    // range has to be checked by whoever needs to tell them apart.
    return row >= 0 && row < ListCount() ? m_rows[size_t(row)] : Row{};
}

const ProgramImage* ProgramRowList::Program(int row) const {
    if (row < 0 || row >= ListCount()) return nullptr;
    const Row r = m_rows[size_t(row)];
    // Bank 9 is no bank of the store, so its rows must branch off before the store is asked.
    if (r.bank == TopBank) return m_kids.Top(int(r.program));
    return m_store.Image(r.bank, r.program);
}

void ProgramRowList::setRows(std::vector<Row> rows) {
    m_blocked = true;
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
    // Row numbers chosen in the old list mean nothing in the new one.
    m_selection.clear();
    m_blocked = false;
}

void ProgramRowList::FillBank(qint64 bank) {
    std::vector<Row> rows;
    for (qint64 p = 0; p < ProgramStore::ProgramsPerBank; ++p) rows.push_back({bank, p});
    setRows(std::move(rows));
}

namespace {
template <class Test>
std::vector<ProgramRowList::Row> storeRows(const ProgramStore& store, Test test) {
    std::vector<ProgramRowList::Row> rows;
    // Stopping before the scratch bank (8) keeps the offspring copies out of the results.
    for (qint64 bank = 0; bank < ProgramStore::ScratchBank; ++bank)
        for (qint64 p = 0; p < ProgramStore::ProgramsPerBank; ++p)
            if (const ProgramImage* image = store.Image(bank, p); image && test(*image)) rows.push_back({bank, p});
    return rows;
}
}  // namespace

void ProgramRowList::FillArp() {
    setRows(storeRows(m_store, [](const ProgramImage& p) { return p.ArpOn(); }));
}

void ProgramRowList::FillCategory(int category) {
    setRows(storeRows(m_store, [category](const ProgramImage& p) { return p.Cat() == category; }));
}

bool ProgramRowList::FillFromKids() {
    const Offspring& kids = m_kids;
    // Tested before the first Put, so a refusal leaves both the scratch bank and the rows
    // untouched.
    if (!kids.Kid(0)) return false;
    for (int i = 0; i < Offspring::KidCount; ++i)
        if (const ProgramImage* kid = kids.Kid(i)) m_store.Put(ProgramStore::ScratchBank, i, *kid);
    FillBank(ProgramStore::ScratchBank);
    return true;
}

void ProgramRowList::Append(Row row) {
    const int at = ListCount();
    beginInsertRows({}, at, at);
    m_rows.push_back(row);
    endInsertRows();
}

void ProgramRowList::Append(std::span<const Row> rows) {
    if (rows.empty()) return;
    const int at = ListCount();
    // The last row is inclusive: three rows added to a list of five are announced as 5 to 7.
    beginInsertRows({}, at, at + int(rows.size()) - 1);
    m_rows.insert(m_rows.end(), rows.begin(), rows.end());
    endInsertRows();
}

void ProgramRowList::Clear() { setRows({}); }

int ProgramRowList::ListIndex() const {
    const std::vector<int> rows = SelectedRows();
    return rows.empty() ? -1 : rows.front();
}

std::vector<int> ProgramRowList::SelectedRows() const {
    std::vector<int> rows;
    // Walking by row number gives top-to-bottom order whatever order the rows were clicked in;
    // ListIndex relies on it.
    for (int r = 0; r < ListCount(); ++r)
        if (m_selection.isRowSelected(r)) rows.push_back(r);
    return rows;
}

void ProgramRowList::setListindex(int row) {
    // Selecting emits selectionChanged at once, so without the block this call would raise ACTION.
    m_blocked = true;
    if (row >= 0 && row < ListCount())
        // The current row too, so the keys move on from it.
        m_selection.setCurrentIndex(index(row), QItemSelectionModel::ClearAndSelect);
    else
        m_selection.clear();
    m_blocked = false;
}

void ProgramRowList::selectionMoved() {
    if (m_blocked) return;
    // With rows 2 and 5 selected, row 2 is reported; a selection that became empty raises nothing.
    const int chosen = ListIndex();
    if (chosen < 0) return;
    const Row row = m_rows[size_t(chosen)];
    emit ACTION(row.bank, row.program);
}
