/*
 * Carries programs from one list to another. A drag_row_ method copies the selected programs into
 * the broker with a tag for the kind of list they came from, and a drop_to method acts on those
 * copies and clears the broker again. Between lists of the same kind a single program trades
 * places with the one it is dropped on; otherwise the programs are written, added or moved. The
 * phantom bank, the offspring and the effects, which write programs, ask and tell, are optional
 * and tested before use.
 */
#include "library/DragBroker.h"

#include <QMimeData>
#include <algorithm>

#include "model/BankNames.h"
#include "model/ModelAccess.h"
#include "library/ProgramLibrary.h"
#include "model/ProgramStore.h"

namespace {
// Joins tag and bank, as in tag/3, so that one bank shown in two kinds of list keeps a separate
// last row for each.
QString listKey(const QString& tag, qint64 bank) { return tag + QLatin1Char('/') + QString::number(bank); }

QString trimmed(const ProgramImage* image) {
    return image ? QString::fromLatin1(image->TrimmedName()) : QString();
}

// Puts a selection into list order whatever order it was made in, and drops repeats: 5, 2, 5
// becomes 2, 5. Sorting has to come first, as std::unique removes only neighbouring duplicates.
QList<qint64> ascending(QList<qint64> rows) {
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}
}  // namespace

DragBroker::DragBroker(ProgramStore& store, ProgramLibrary& library, QObject* parent)
    : QObject(parent), m_store(store), m_library(library) {}

// Also forgets the rows noted by Source_B, so these count only within one drag. The -1 in m_prA
// marks that no source row is known, and the exchanges refuse to run on it.
void DragBroker::reset() {
    m_held.clear();
    m_rows.clear();
    m_tag.clear();
    m_bnA = m_prA = -1;
    m_lastRow.clear();
}

void DragBroker::Source_A(qint64 bank, qint64 row) {
    if (row < 0) return;
    m_bnA = bank;
    m_prA = row;
}

// Remembers the last real row under the pointer. Negative rows are ignored and don't erase it, so
// dropRowIn can fall back on it when a drop lands on no row.
void DragBroker::Source_B(const QString& listTag, qint64 bank, qint64 row) {
    if (row < 0) return;
    m_lastRow.insert(listKey(listTag, bank), row);
}

// On success this leaves the source place and m_rows alone, so callers reset first and set those
// afterwards. An empty list clears everything and reports that no drag began.
bool DragBroker::start(const QString& tag, QList<ProgramImage> programs) {
    if (programs.empty()) {
        reset();
        return false;
    }
    m_held = std::move(programs);
    m_tag = tag;
    return true;
}

bool DragBroker::drag_row_PRG(const QString& tag, qint64 bank, const QList<qint64>& selected, qint64 row) {
    if (row < 0) return false;
    reset();
    QList<ProgramImage> programs;
    // Places without an image are left out, so fewer programs may be held than rows were selected.
    for (qint64 r : ascending(selected))
        if (const ProgramImage* image = m_store.Image(bank, r)) programs.push_back(*image);
    if (!start(tag, std::move(programs))) return false;
    Source_A(bank, row);
    return true;
}

bool DragBroker::drag_row_LIBLIST(qint64 cat, const QList<qint64>& selected, qint64 row) {
    if (row < 0) return false;
    reset();
    const QList<qint64> rows = ascending(selected);
    QList<qint64> taken;
    taken.reserve(rows.size());
    for (qint64 r : rows)
        if (m_library.Item(cat, r)) taken << r;
    if (!start(TagLib, m_library.Copies(cat, taken))) return false;
    // Moved only now, after Copies() has read the list. m_rows names the items behind the held
    // copies, which drop_toLibCat needs to move them instead of adding copies.
    m_rows = std::move(taken);
    Source_A(cat, row);
    return true;
}

bool DragBroker::drag_row_PHAN(const QList<qint64>& selected, qint64 row) {
    reset();
    QList<ProgramImage> programs;
    if (m_phantom)
        for (qint64 r : ascending(selected))
            if (const ProgramImage* image = m_phantom->Program(r)) programs.push_back(*image);
    if (!start(TagPhan, std::move(programs))) return false;
    Source_A(0, row);
    return true;
}

bool DragBroker::drag_row_TOPKIDS(const QList<qint64>& selected) {
    reset();
    return start(TagTop, offspring(selected, &KidsTarget::Top));
}

bool DragBroker::drag_row_KIDS(const QList<qint64>& selected) {
    reset();
    return start(TagKid, offspring(selected, &KidsTarget::Kid));
}

// Parents travel under the offspring's tag, so every target treats them like a drag of kids.
bool DragBroker::drag_row_PARENTS(std::vector<ProgramImage> programs) {
    reset();
    return start(TagKid, QList<ProgramImage>(programs.begin(), programs.end()));
}

// The member pointer picks which list is read, Top or Kid; both drags share the rest. Rows without
// a program are skipped, and without a kids target the result is empty, so no drag starts.
QList<ProgramImage> DragBroker::offspring(const QList<qint64>& selected,
                                              const ProgramImage* (KidsTarget::*at)(qint64) const) const {
    QList<ProgramImage> programs;
    if (!m_kids) return programs;
    for (qint64 r : ascending(selected))
        if (const ProgramImage* image = (m_kids->*at)(r)) programs.push_back(*image);
    return programs;
}

// Only the tag goes into the mime data; the programs stay in the broker. The object has no parent,
// so the caller has to pass it on to an owner, such as a QDrag.
QMimeData* DragBroker::DragItem() const {
    auto* item = new QMimeData;
    item->setData(MimeType, m_tag.toLatin1());
    return item;
}

qint64 DragBroker::dropRowIn(const QString& targetTag, qint64 bank, qint64 dropRow) const {
    if (dropRow >= 0) return dropRow;
    return m_lastRow.value(listKey(targetTag, bank), -1);
}

// False means the caller must stop: a refused dump has been reported with its place, and the
// message says that the earlier programs were written.
bool DragBroker::write(const ProgramImage& program, qint64 bank, qint64 slot) {
    if (!m_effects) return false;
    if (m_effects->WriteProgram(program, bank, slot)) return true;
    m_effects->Tell(BankNames::Format_BankProg(bank, slot) +
                    QStringLiteral(" was not written: the MIDI output refused its dump. The programs before it were "
                                   "written."));
    return false;
}

QString DragBroker::storeName(qint64 bank, qint64 program) const { return trimmed(m_store.Image(bank, program)); }

void DragBroker::Drag_End(qint64 bank, qint64 row) {
    if (m_prA < 0 || row < 0 || row > LastProgram || (m_bnA == bank && m_prA == row)) return;
    const ProgramImage* source = m_store.Image(m_bnA, m_prA);
    const ProgramImage* target = m_store.Image(bank, row);
    if (!source || !target) return;
    // Copies first: the first write replaces one of the two.
    const ProgramImage from = *source;
    const ProgramImage to = *target;
    // The source place is written only once the target has taken its program, so a refused first
    // dump ends the exchange before the source is touched.
    if (write(from, bank, row)) write(to, m_bnA, m_prA);
}

void DragBroker::overwriteBank(qint64 bank, qint64 first) {
    if (first < 0 || first > LastProgram || !m_store.ValidSlot(bank, first)) return;
    if (m_held.size() == 1) {
        write(m_held.front(), bank, first);
        return;
    }
    // The range is cut at LastProgram. With a DRAG_COUNT() of 5 and a drop at LastProgram - 2,
    // three programs are written and the last two are left out. A single program was written above
    // without a question.
    const qint64 last = std::min<qint64>(first + DRAG_COUNT() - 1, LastProgram);
    using BankNames::Format_BankProg;
    const QString question = QStringLiteral("Replace Presets: ") + Format_BankProg(bank, first) + QLatin1Char(' ') +
                             storeName(bank, first) + QStringLiteral("... to  ") + Format_BankProg(bank, last) +
                             QLatin1Char(' ') + storeName(bank, last) + QLatin1Char('?');
    if (!m_effects || !m_effects->Ask(question)) return;
    for (qint64 i = first; i <= last; ++i)
        if (!write(m_held[i - first], bank, i)) return;
}

// Within one kind of list only a single program is exchanged, and a larger selection does nothing.
// From anywhere else, browser to bank included, the programs overwrite from the drop row on, or
// from row 0 when no row is known.
void DragBroker::drop_toBanks(qint64 bank, const QString& targetTag, qint64 dropRow) {
    if (m_held.empty()) {
        reset();
        return;
    }
    const qint64 row = dropRowIn(targetTag, bank, dropRow);
    const bool sameKind = m_tag == targetTag && (targetTag == TagBrowser || targetTag == TagBank);
    if (sameKind) {
        if (m_held.size() == 1) Drag_End(bank, row);
    } else {
        overwriteBank(bank, row < 0 ? 0 : row);
    }
    reset();
}

// For a library drag m_bnA holds the category, not a bank.
void DragBroker::Drag_End_Lib(qint64 cat, qint64 row) {
    if (m_prA < 0 || row < 0 || m_bnA != cat || m_prA == row) return;
    // Both rows must be in the category.
    m_library.SwapItems(cat, m_prA, row);
}

void DragBroker::drop_toLibList(qint64 cat, const QString& targetTag, qint64 dropRow) {
    if (m_held.empty()) {
        reset();
        return;
    }
    if (m_tag == TagLib && targetTag == TagLib) {
        if (m_held.size() == 1) Drag_End_Lib(cat, dropRowIn(targetTag, cat, dropRow));
    } else if (ProgramLibrary::ValidCat(cat)) {
        if (m_library.AddItems(m_held, cat) == 0 && m_effects) m_effects->Tell(QStringLiteral("The library is full."));
    }
    reset();
}

void DragBroker::drop_toLibCat(qint64 cat) {
    if (m_held.empty() || !ProgramLibrary::ValidCat(cat)) {
        reset();
        return;
    }
    if (m_tag == TagLib) {
        // The held copies go first: rows moved then take no copy of what
        // the drag shared with their category.
        const QList<qint64> rows = m_rows;
        // Rows and category are taken out first because reset() clears both. A drop on the
        // category the items came from changes nothing.
        const qint64 from = m_bnA;
        reset();
        if (from != cat) m_library.MoveItems(rows, from, cat);
        return;
    }
    // The tag can't be TagLib here, so this takes the adding branch. targetTag refers to m_tag
    // itself in that call and is empty once reset() has run.
    drop_toLibList(cat, m_tag, -1);
}

void DragBroker::Drag_End_Phan(qint64 row) {
    // Only a phantom bank changes places: a factory bank on view is a copy.
    if (!m_phantom || !m_phantom->Active() || m_prA < 0 || row < 0 || row > LastProgram || m_prA == row) return;
    const ProgramImage* a = m_phantom->Program(m_prA);
    const ProgramImage* b = m_phantom->Program(row);
    if (!a || !b) return;
    // Copied by value, since the first Put replaces a program that one of the pointers refers to.
    const ProgramImage first = *a;
    const ProgramImage second = *b;
    m_phantom->Put(m_prA, second);
    m_phantom->Put(row, first);
}

// The destination is the phantom bank's selected program, not the row of the drop. The question
// counts from 1: three programs onto row 4 ask about 5 to 7. Programs that would pass LastProgram
// are left out.
void DragBroker::add_ToPhantom() {
    if (!m_phantom || !m_phantom->Active()) return;
    const qint64 first = m_phantom->SelectedProgram();
    if (first < 0 || first > LastProgram) {
        if (m_effects) m_effects->Tell(QStringLiteral("Select destination."));
        return;
    }
    const auto name = [this](qint64 p) { return trimmed(m_phantom->Program(p)); };
    QString question = QStringLiteral("Replace: ") + QString::number(first + 1) + QLatin1Char(' ') + name(first);
    if (m_held.size() > 1) {
        const qint64 last = std::min<qint64>(first + DRAG_COUNT() - 1, LastProgram);
        question += QStringLiteral("...  ...") + QString::number(last + 1) + QLatin1Char(' ') + name(last);
    }
    if (!m_effects || !m_effects->Ask(question + QLatin1Char('?'))) return;
    for (qsizetype k = 0; k < m_held.size() && first + k <= LastProgram; ++k) m_phantom->Put(first + k, m_held[k]);
}

void DragBroker::drop_toPhantom(qint64 dropRow) {
    if (m_tag == TagPhan) {
        if (m_held.size() == 1) Drag_End_Phan(dropRowIn(TagPhan, 0, dropRow));
    } else if (!m_held.empty()) {
        add_ToPhantom();
    }
    reset();
}

// True means the drop is to be ignored: nothing is held, the programs come from the target's own
// kind of list, or their tag is not among the five accepted. On false the held programs are
// untouched and ready to be used.
bool DragBroker::DRAG_CANCEL(const QString& targetTag) {
    if (m_held.empty()) return true;
    if (m_tag == targetTag || (m_tag != TagKid && m_tag != TagTop && m_tag != TagLib && m_tag != TagBank &&
                               m_tag != TagPhan)) {
        reset();
        return true;
    }
    return false;
}

void DragBroker::drop_toTopKids() {
    if (DRAG_CANCEL(TagTop)) {
        reset();
        return;
    }
    // KeepTop's count is compared with the number dragged, so the message appears also when only
    // some of the programs found room.
    if (m_kids && m_kids->KeepTop(m_held) < DRAG_COUNT() && m_effects)
        m_effects->Tell(ModelAccess::TopKidsFullMessage);
    reset();
}
