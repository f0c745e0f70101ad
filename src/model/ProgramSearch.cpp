/*
 * Lists the program names of a store's banks 0 to 7 in parallel lists, which FindSelected searches
 * by name and At turns back into a bank and program.
 */
#include "model/ProgramSearch.h"

#include "model/ProgramStore.h"

void ProgramSearchList::PREPARESEARCH(const ProgramStore& store, qint64, const QString& mode) {
    m_mode.clear();
    m_items.clear();
    m_folded.clear();
    m_ids.clear();
    if (mode != QLatin1String("4")) return;
    m_mode = mode;
    constexpr int banks = 8;
    m_items.reserve(banks * ProgramStore::ProgramsPerBank);
    for (qint64 bank = 0; bank < banks; ++bank)
        for (qint64 program = 0; program < ProgramStore::ProgramsPerBank; ++program) {
            const ProgramImage* image = store.Image(bank, program);
            // An empty slot still gets a row, with an empty name, so the three lists share one
            // index.
            const QString name = image ? QString::fromLatin1(image->TrimmedName()) : QString();
            // Bank 3, program 42 becomes 3042, which At splits back into 3 and 42.
            m_ids << bank * 1000 + program;
            m_items << name;
            m_folded << name.toCaseFolded();
        }
}

qint64 ProgramSearchList::FindSelected(const QString& text) const {
    if (text.isEmpty()) return -1;
    const QString wanted = text.toCaseFolded();
    // Matches whole names only; the first of several equal names wins.
    const qint64 at = m_folded.indexOf(wanted);
    return at;
}

bool ProgramSearchList::At(qint64 index, qint64& bank, qint64& program) const {
    if (m_mode.isEmpty() || index < 0 || index >= m_ids.size()) return false;
    const qint64 id = m_ids[index];
    bank = id / 1000;
    program = id - bank * 1000;
    return true;
}
