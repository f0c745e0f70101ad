/*
 * Shows the generator's filters as a table of rows with a check mark for excluded ones, plus group
 * and layer switches. It keeps no copy: reads and writes go straight to ProgramGenerator. A
 * checked row goes from setData to MarkRow, while a group switch goes from ClickSwitch to
 * excludeGroup, which marks the group's rows in one sweep. Views follow dataChanged and
 * switchesChanged; Changed reports an edit, so Open and LoadPref, which refresh the views, do not
 * emit it.
 */
#include "generator/GenFilterState.h"

#include "core/Declarations.h"
#include "generator/ProgramGenerator.h"
#include "model/R12Module.h"

const std::array<GenFilterState::Switch, GenFilterState::SwitchCount>& GenFilterState::Switches() {
    static constexpr std::array<Switch, SwitchCount> switches = [] {
        // Index, group; the labels are the groups' names but for the
        // amplifier's short name and the program name's letters.
        const std::array<std::pair<int, int>, SwitchCount> groups{{{0, 55},  {1, 51},  {2, 52},  {3, 53},  {4, 54},
                                                                   {5, 56},  {6, 5},   {7, 3},   {8, 4},   {9, 9},
                                                                   {10, 10}, {11, 6},  {12, 2},  {13, 7},  {14, 81},
                                                                   {15, 82}, {16, 83}, {17, 84}, {18, 11}, {19, 14},
                                                                   {20, 41}, {21, 13}, {22, 16}, {100, 100}}};
        std::array<Switch, SwitchCount> out{};
        for (size_t i = 0; i < groups.size(); ++i) {
            const auto [index, group] = groups[i];
            // A switch's index is not its group: switch 0 is labelled with GrpName[55]. Index 100
            // is caught before the lookup, so its group number is not used as a place in GrpName.
            const QLatin1StringView label = index == 6     ? QLatin1StringView("VCA")
                                            : index == 100 ? QLatin1StringView("PROGRAM NAME")
                                                           : R12Module::GrpName[size_t(group)];
            out[i] = {index, group, label};
        }
        return out;
    }();
    return switches;
}

// Searched by index because position and index part ways at the end: index 100 stands at position
// 23. Indexes 23 to 99 give nullptr.
const GenFilterState::Switch* GenFilterState::FindSwitch(int index) {
    for (const Switch& s : Switches())
        if (s.index == index) return &s;
    return nullptr;
}

GenFilterState::GenFilterState(ProgramGenerator& generator, Core::State::Loading& loading, QObject* parent)
    : QAbstractTableModel(parent), m_gen(generator), m_loading(loading) {}

int GenFilterState::rowCount(const QModelIndex& parent) const {
    // A table has no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : ProgramGenerator::RowCount;
}

int GenFilterState::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant GenFilterState::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= ProgramGenerator::RowCount) return {};
    const int row = index.row();
    if (role == Qt::DisplayRole) {
        // Padded to three digits: row 7 shows as "007".
        if (index.column() == NumberColumn) return QStringLiteral("%1").arg(row, 3, 10, QLatin1Char('0'));
        if (index.column() == CaptionColumn) return m_gen.GenPar_Desc(row);
    }
    if (role == Qt::CheckStateRole && index.column() == MarkColumn)
        return int(Excluded(row) ? Qt::Checked : Qt::Unchecked);
    return {};
}

bool GenFilterState::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::CheckStateRole || index.column() != MarkColumn) return false;
    // MarkRow would drop the edit as well, but without a result; testing here lets the view learn
    // that nothing was set.
    if (m_loading.On) return false;
    MarkRow(index.row(), value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags GenFilterState::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == MarkColumn) f |= Qt::ItemIsUserCheckable;
    return f;
}

void GenFilterState::Open() {
    // Both layers are switched on at each opening, and the views are refreshed before OpenMe is
    // sent.
    m_gen.set_LayerFilter(0, true);
    m_gen.set_LayerFilter(1, true);
    rowsChanged(0, ProgramGenerator::GenPar_Count);
    emit switchesChanged();
    emit OpenMe();
}

bool GenFilterState::Excluded(int row) const {
    // A row out of range counts as not excluded, so callers need no test of their own before
    // asking.
    return row >= 0 && row < ProgramGenerator::RowCount && m_gen.FilterBlock[size_t(row)] != 0;
}

bool GenFilterState::SwitchOn(int index) const {
    return index >= 0 && index < ProgramGenerator::FilterBytes && m_gen.ButtonBlock[size_t(index)] != 0;
}

bool GenFilterState::LayerOn(int layer) const { return layer >= 0 && layer < 2 && m_gen.LAY_F[size_t(layer)]; }

void GenFilterState::rowsChanged(int first, int last) {
    // Both ends are included, across the full width of the table.
    emit dataChanged(index(first, 0), index(last, ColumnCount - 1));
}

void GenFilterState::MarkRow(int row, bool excluded) {
    if (row < 0 || row >= ProgramGenerator::RowCount || m_loading.On) return;
    m_gen.set_ParFilter(row, excluded);
    rowsChanged(row, row);
    emit Changed();
}

void GenFilterState::FlipRow(int row) {
    if (row < 0 || row >= ProgramGenerator::RowCount) return;
    MarkRow(row, !Excluded(row));
}

void GenFilterState::excludeGroup(int index, int group, bool on) {
    m_gen.set_ButFilter(index, on);
    // GenPar_Count is itself the last row, hence the <=. The marks are set directly rather than
    // through MarkRow, which would send two signals a row and do nothing during loading; one
    // refresh follows the loop.
    for (int i = 0; i <= ProgramGenerator::GenPar_Count; ++i)
        if (m_gen.GenPar_Group(i) == group) m_gen.set_ParFilter(i, on);
    rowsChanged(0, ProgramGenerator::GenPar_Count);
}

void GenFilterState::ClickSwitch(int index) {
    const Switch* s = FindSwitch(index);
    if (!s) return;
    // The new state is the opposite of the switch's own byte and is not worked out from the rows.
    // With the switch off, a click excludes the whole group even if some of its rows were marked
    // one by one.
    excludeGroup(s->index, s->group, !SwitchOn(index));
    emit switchesChanged();
    emit Changed();
}

void GenFilterState::ClickLayer(int layer) {
    if (layer < 0 || layer > 1) return;
    m_gen.set_LayerFilter(layer, !LayerOn(layer));
    emit switchesChanged();
    emit Changed();
}

void GenFilterState::ResetAll() {
    for (int i = 0; i <= ProgramGenerator::GenPar_Count; ++i) m_gen.set_ParFilter(i, false);
    {
        // The hold covers the switch writes alone and ends with this block, before the signals, so
        // their receivers do not run under it. The layer switches are left as they are.
        Declarations::LoadingHold hold(m_loading);
        for (int j = 0; j <= HighestSwitch; ++j)
            if (FindSwitch(j)) m_gen.set_ButFilter(j, false);
    }
    rowsChanged(0, ProgramGenerator::GenPar_Count);
    emit switchesChanged();
    emit Changed();
}

// Makes the views read the filters again, so the generator must hold the new values before this is
// called.
void GenFilterState::LoadPref() {
    rowsChanged(0, ProgramGenerator::GenPar_Count);
    emit switchesChanged();
}
