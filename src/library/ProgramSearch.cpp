/*
 * Takes the names out of the store in one pass and answers look-ups from that copy. Filling writes
 * name bytes, spans and ids in parallel, so one entry index fits them all. Comparing and listing
 * read a name through its span, and At splits the id back into bank and program.
 */
#include "library/ProgramSearch.h"

#include <cstring>

#include "model/ProgramStore.h"

namespace {
constexpr int kBanks = 8;

bool blank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
}  // namespace

void ProgramSearchList::PREPARESEARCH(const ProgramStore& store, qint64, const QString& mode) {
    m_mode.clear();
    m_names.clear();
    m_spans.clear();
    m_ids.clear();
    m_items.clear();
    m_itemsMade = false;
    // Another mode leaves the list empty and m_mode empty too, which makes At refuse any index.
    if (mode != QLatin1String("4")) return;
    m_mode = mode;
    constexpr qsizetype entries = kBanks * ProgramStore::ProgramsPerBank;
    m_names.resize(entries * ProgramBytes::NameLength);
    // New spans start as 0, 0, so an entry without an image reads as an empty name whatever its
    // bytes hold.
    m_spans.resize(size_t(entries));
    m_ids.reserve(entries);
    char* out = m_names.data();
    qsizetype e = 0;
    for (qint64 bank = 0; bank < kBanks; ++bank)
        for (qint64 program = 0; program < ProgramStore::ProgramsPerBank; ++program, ++e) {
            m_ids << bank * 1000 + program;
            char* name = out + e * ProgramBytes::NameLength;
            const ProgramImage* image = store.Image(bank, program);
            if (!image) continue;  // an empty name
            std::memcpy(name, image->Bytes().data() + ProgramBytes::NameAt, ProgramBytes::NameLength);
            // Two blanks, "Bass" and 14 blanks give start 2, length 4; a name of blanks alone
            // gives length 0.
            int start = 0, end = ProgramBytes::NameLength;
            while (start < end && blank(name[start])) ++start;
            while (end > start && blank(name[end - 1])) --end;
            m_spans[size_t(e)] = {quint8(start), quint8(end - start)};
        }
}

QLatin1StringView ProgramSearchList::name(qsizetype index) const {
    const Span s = m_spans[size_t(index)];
    // The view points into m_names, so it must not be kept across another PREPARESEARCH.
    return QLatin1StringView(m_names.constData() + index * ProgramBytes::NameLength + s.start, s.length);
}

qint64 ProgramSearchList::FindSelected(const QString& text) const {
    if (text.isEmpty()) return -1;
    // Case folding keeps a Latin-1 name's length, so only names of the
    // text's length are compared.
    const qsizetype n = qsizetype(m_spans.size());
    for (qsizetype i = 0; i < n; ++i)
        if (m_spans[size_t(i)].length == text.size() && QStringView(text).compare(name(i), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const QStringList& ProgramSearchList::ITEMZ() const {
    if (!m_itemsMade) {
        m_items.reserve(qsizetype(m_spans.size()));
        for (qsizetype i = 0; i < qsizetype(m_spans.size()); ++i) m_items << QString(name(i));
        m_itemsMade = true;
    }
    return m_items;
}

bool ProgramSearchList::At(qint64 index, qint64& bank, qint64& program) const {
    if (m_mode.isEmpty() || index < 0 || index >= m_ids.size()) return false;
    const qint64 id = m_ids[index];
    bank = id / 1000;
    // Id 2010 gives bank 2 and program 10.
    program = id - bank * 1000;
    return true;
}
