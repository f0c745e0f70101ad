/*
 * Turns the signals of a program store into row signals for three kinds of list. The bank source
 * has a fixed number of rows and reports only changed content. The filter source keeps a sorted
 * list of passing slots and works out which rows came or went. The slot list keeps the labels it
 * was given and looks up which of them a change touches. Once the store is destroyed m_store is
 * null and Image returns nullptr.
 */
#include "model/ProgramSource.h"

#include <algorithm>

#include "model/ProgramStore.h"

namespace {
constexpr int kBankRows = ProgramStore::ProgramsPerBank;
}  // namespace

// --- ProgramSource -----------------------------------------------------------

void ProgramSource::Refresh() { announceAll(); }

// With no rows nothing is raised, as the range would run from 0 to -1.
void ProgramSource::announceAll() {
    if (Count() > 0) emit rowsChanged(0, Count() - 1);
}

// --- StoreBankSource ---------------------------------------------------------

StoreBankSource::StoreBankSource(const ProgramStore& store, qint64 bank, QObject* parent)
    : ProgramSource(parent), m_store(&store), m_bank(bank) {
    connect(&store, &ProgramStore::slotChanged, this, [this](int b, int program) {
        if (b == m_bank) emit rowsChanged(program, program);
    });
    connect(&store, &ProgramStore::bankChanged, this, [this](int b) {
        if (b == m_bank) announceAll();
    });
    // The pointer is cleared before the announcement, so a list that repaints at once gets nullptr
    // from Image instead of reaching into the destroyed store.
    connect(&store, &QObject::destroyed, this, [this] {
        m_store = nullptr;
        announceAll();
    });
}

int StoreBankSource::Count() const { return kBankRows; }

const ProgramImage* StoreBankSource::Image(int row) const {
    return m_store && row >= 0 && row < kBankRows ? m_store->Image(m_bank, row) : nullptr;
}

ProgramSource::Label StoreBankSource::LabelOf(int row) const {
    return row >= 0 && row < kBankRows ? Label{m_bank, row} : Label{};
}

// --- StoreFilterSource -------------------------------------------------------

StoreFilterSource::Test StoreFilterSource::InCategory(qint64 category) {
    // The category is captured by value because the test outlives this call.
    return [category](const ProgramImage& p) { return p.Cat() == category; };
}

StoreFilterSource::Test StoreFilterSource::ArpOn() {
    return [](const ProgramImage& p) { return p.ArpOn(); };
}

StoreFilterSource::Test StoreFilterSource::UnisonOn() {
    return [](const ProgramImage& p) { return p.Unison(); };
}

// The bank range is cut to what the store has: banks 0 to 7 on a store of three become 0 to 2. A
// store without banks gives a last bank of -1, so collectAll visits none and the list is empty.
StoreFilterSource::StoreFilterSource(const ProgramStore& store, Test test, int firstBank, int lastBank,
                                     QObject* parent)
    : ProgramSource(parent),
      m_store(&store),
      m_test(std::move(test)),
      m_first(std::max(0, firstBank)),
      m_last(std::min(lastBank, store.BankCount() - 1)) {
    m_rows = collectAll();
    connect(&store, &ProgramStore::slotChanged, this, &StoreFilterSource::slotChanged);
    connect(&store, &ProgramStore::bankChanged, this, &StoreFilterSource::bankChanged);
    // Count follows m_rows, so this list loses its rows and needs a reset, where the other two
    // sources keep theirs and show them empty.
    connect(&store, &QObject::destroyed, this, [this] {
        emit aboutToReset();
        m_store = nullptr;
        m_rows.clear();
        emit wasReset();
    });
}

const ProgramImage* StoreFilterSource::Image(int row) const {
    if (!m_store || row < 0 || row >= Count()) return nullptr;
    return m_store->Image(m_rows[size_t(row)].bank, m_rows[size_t(row)].program);
}

ProgramSource::Label StoreFilterSource::LabelOf(int row) const {
    if (row < 0 || row >= Count()) return {};
    return {m_rows[size_t(row)].bank, m_rows[size_t(row)].program};
}

bool StoreFilterSource::passes(int bank, int program) const {
    const ProgramImage* image = m_store ? m_store->Image(bank, program) : nullptr;
    // An empty std::function would throw when called, so a missing test lets no program pass.
    return image && m_test && m_test(*image);
}

// Programs are visited in rising order, and collectAll visits banks the same way. That keeps the
// rows sorted for the binary searches in slotChanged and bankChanged.
void StoreFilterSource::collect(int bank, std::vector<Slot>& into) const {
    for (int p = 0; p < kBankRows; ++p)
        if (passes(bank, p)) into.push_back({bank, p});
}

std::vector<StoreFilterSource::Slot> StoreFilterSource::collectAll() const {
    std::vector<Slot> rows;
    for (int b = m_first; b <= m_last; ++b) collect(b, rows);
    return rows;
}

void StoreFilterSource::Refresh() {
    // Collected before aboutToReset, so listeners still find the old rows during that signal.
    std::vector<Slot> fresh = collectAll();
    if (fresh == m_rows) {
        announceAll();
        return;
    }
    emit aboutToReset();
    m_rows = std::move(fresh);
    emit wasReset();
}

void StoreFilterSource::slotChanged(int bank, int program) {
    if (bank < m_first || bank > m_last) return;
    const Slot slot{bank, program};
    // Gives the slot's row, or the row it would take. With rows (0,5) and (1,2), slot (0,9) lands
    // on row 1 and is inserted there if it passes. A slot neither listed nor passing raises
    // nothing.
    const auto at = std::lower_bound(m_rows.begin(), m_rows.end(), slot);
    const int row = int(at - m_rows.begin());
    const bool listed = at != m_rows.end() && *at == slot;
    const bool pass = passes(bank, program);
    if (listed && pass) {
        emit rowsChanged(row, row);
    } else if (listed) {
        // The iterator is used again after this signal, so a listener must not change this
        // source's rows from it.
        emit aboutToRemove(row, row);
        m_rows.erase(at);
        emit removed();
    } else if (pass) {
        emit aboutToInsert(row, row);
        m_rows.insert(at, slot);
        emit inserted();
    }
}

void StoreFilterSource::bankChanged(int bank) {
    if (bank < m_first || bank > m_last) return;
    // The bank's rows lie between its own first possible slot and that of the next bank. With rows
    // (0,4), (1,2), (1,7), (2,0), bank 1 gives first 1 and listed 2.
    const auto lo = std::lower_bound(m_rows.begin(), m_rows.end(), Slot{bank, 0});
    const auto hi = std::lower_bound(lo, m_rows.end(), Slot{bank + 1, 0});
    const int first = int(lo - m_rows.begin());
    const int listed = int(hi - lo);
    std::vector<Slot> fresh;
    collect(bank, fresh);
    // Runs of different length compare unequal, so this branch means the same slots in the same
    // rows.
    if (std::equal(lo, hi, fresh.begin(), fresh.end())) {
        if (listed > 0) emit rowsChanged(first, first + listed - 1);
        return;
    }
    // The bank's rows are one run: it goes, and the bank's new run takes its place.
    if (listed > 0) {
        emit aboutToRemove(first, first + listed - 1);
        m_rows.erase(lo, hi);
        emit removed();
    }
    if (!fresh.empty()) {
        emit aboutToInsert(first, first + int(fresh.size()) - 1);
        // The position is rebuilt from the index because the erase above invalidates lo; first
        // still holds, as no row before it moved.
        m_rows.insert(m_rows.begin() + first, fresh.begin(), fresh.end());
        emit inserted();
    }
}

// --- SlotListSource ----------------------------------------------------------

SlotListSource::SlotListSource(const ProgramStore& store, QObject* parent) : ProgramSource(parent), m_store(&store) {
    connect(&store, &ProgramStore::slotChanged, this,
            [this](int bank, int program) { bankRowsChanged(bank, program, false); });
    connect(&store, &ProgramStore::bankChanged, this, [this](int bank) { bankRowsChanged(bank, 0, true); });
    connect(&store, &QObject::destroyed, this, [this] {
        m_store = nullptr;
        announceAll();
    });
}

const ProgramImage* SlotListSource::Image(int row) const {
    if (!m_store || row < 0 || row >= Count()) return nullptr;
    return m_store->Image(m_rows[size_t(row)].Bank, m_rows[size_t(row)].Program);
}

ProgramSource::Label SlotListSource::LabelOf(int row) const {
    return row >= 0 && row < Count() ? m_rows[size_t(row)] : Label{};
}

// Slots are taken as given, without a check or a search for duplicates, so one slot may fill
// several rows.
void SlotListSource::Append(qint64 bank, qint64 program) {
    const int row = Count();
    emit aboutToInsert(row, row);
    m_rows.push_back({bank, program});
    emit inserted();
}

void SlotListSource::bankRowsChanged(qint64 bank, qint64 program, bool wholeBank) {
    // One announcement from the first to the last row naming the slot(s).
    int first = -1, last = -1;
    // With rows (1,3), (2,0), (1,3), a change of slot (1,3) announces 0 to 2. The row between is
    // included though it did not change.
    for (int row = 0; row < Count(); ++row) {
        const Label& l = m_rows[size_t(row)];
        if (l.Bank != bank || (!wholeBank && l.Program != program)) continue;
        if (first < 0) first = row;
        last = row;
    }
    if (first >= 0) emit rowsChanged(first, last);
}
