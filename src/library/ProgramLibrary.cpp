/*
 * Holds 31 lists of fixed-size program images and one running total, which is checked against the
 * capacity before anything is added. Single images and batches are copied in by place(), which
 * also cleans the name. Bulk records come in either through an Intake, which reserves, appends and
 * then commits or rolls back, or through a Filed, which is filled apart from the library and
 * drained by repeated Take calls. A category's list and the total are both up to date before its
 * signal goes out, so a slot can read the library at once.
 */
#include "library/ProgramLibrary.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "model/CategoryNames.h"

namespace {
// The items of a category marked by the listed numbers (those in range).
std::vector<bool> marked(const QList<qint64>& numbers, qsizetype count) {
    // One flag per item makes duplicates and order in the numbers harmless: with a count of 3, the
    // numbers 2, 2, 7 and -1 mark item 2 alone.
    std::vector<bool> mark(size_t(count), false);
    for (qint64 n : numbers)
        if (n >= 0 && n < count) mark[size_t(n)] = true;
    return mark;
}

// Room in the list for n more without a move at every later addition.
void makeRoom(QList<ProgramImage>& list, qsizetype n) {
    // At least doubling keeps repeated small additions from moving the list each time: 100 items
    // in a capacity of 100 plus 1 more reserve 200, not 101.
    if (list.size() + n > list.capacity()) list.reserve(std::max(list.size() + n, 2 * list.capacity()));
}

}  // namespace

// A negative capacity is clamped to 0, which gives a library with room for no program.
ProgramLibrary::ProgramLibrary(QObject* parent, qint64 capacity)
    : QObject(parent), m_capacity(std::clamp<qint64>(capacity, 0, MaxPrograms)) {
    for (int c = 0; c < Categories; ++c) m_names[size_t(c)] = CategoryNames::Default_Category(c);
}

void ProgramLibrary::place(ImageList& list, const char* from, int cat) {
    ProgramImage& image = list.emplace_back(std::span<const char, ProgramImage::Size>(from, ProgramImage::Size));
    if (cat >= 0) image.SetByte(CategoryAt, cat);
    CleanName(image);
}

void ProgramLibrary::CleanName(ProgramImage& image) {
    char* name = image.Data() + NameAt;
    // The cast matters where char is signed: without it, bytes from 128 up would compare as
    // negative and be blanked. Bytes 20 to 31 are kept.
    for (int i = 0; i < NameLength; ++i)
        if (quint8(name[i]) < 20) name[i] = ' ';
}

ProgramLibrary::Added ProgramLibrary::AddItem(QByteArrayView block, qint64 cat) {
    // The category is checked before the length and the room, so it decides the result when
    // several are wrong. After this check the narrowing to int below loses nothing.
    ImageList* list = items(cat);
    if (!list) return Added::BadCategory;
    if (block.size() != ProgramImage::Size) return Added::NotAnImage;
    if (!HasRoomFor(1)) return Added::Full;
    place(*list, block.data(), int(cat));
    ++m_total;
    emit categoryChanged(int(cat));
    return Added::Added;
}

// The caller must pass as n exactly the number of images for which bytesOf gives bytes: the room
// check and the total rely on n, and nothing counts what is really placed.
template <class Range, class BytesOf>
qint64 ProgramLibrary::addAll(const Range& range, qint64 n, qint64 cat, BytesOf&& bytesOf) {
    ImageList* list = items(cat);
    if (!list || n == 0 || !HasRoomFor(n)) return 0;
    makeRoom(*list, n);
    for (const auto& each : range)
        if (const char* bytes = bytesOf(each)) place(*list, bytes, int(cat));
    m_total += n;
    emit categoryChanged(int(cat));
    return n;
}

qint64 ProgramLibrary::AddItems(std::span<const QByteArray> blocks, qint64 cat) {
    // Only blocks of the right length count towards the room, by the same test the lambda below
    // uses. Three blocks, one of them 1000 bytes long, ask for room for 2.
    const qint64 whole = std::count_if(blocks.begin(), blocks.end(),
                                       [](const QByteArray& b) { return b.size() == ProgramImage::Size; });
    return addAll(blocks, whole, cat,
                  [](const QByteArray& b) { return b.size() == ProgramImage::Size ? b.constData() : nullptr; });
}

qint64 ProgramLibrary::AddItems(std::span<const ProgramImage> images, qint64 cat) {
    return addAll(images, qint64(images.size()), cat, [](const ProgramImage& image) { return image.Bytes().data(); });
}

qint64 ProgramLibrary::AddRecords(QByteArrayView records) {
    // Integer division drops a partial record at the end: 2500 bytes are 2 records, and the last
    // 452 bytes are ignored.
    const qint64 n = records.size() / ItemSize;
    if (n == 0) return 0;
    // The category of each first, so that every list grows once.
    Counts counts{};
    // Put files by the same RecordCategory, so these counts match what it places and the commit
    // below goes through.
    for (qint64 r = 0; r < n; ++r) ++counts[size_t(RecordCategory(records.data() + r * ItemSize))];
    Intake intake(*this, counts);
    if (!intake.Room()) return -1;
    intake.Put(records);
    return intake.Commit();
}

int ProgramLibrary::RecordCategory(const char* record) {
    const int byte = quint8(record[CategoryAt]);
    // The result is a valid index for the category arrays, which callers use unchecked. 30 stays
    // 30, while 31 to 255 give 0.
    return ValidCat(byte) ? byte : 0;
}

// The room is checked and the old sizes are noted only here, so nothing else may change the
// library's lists or total until the intake has ended. A negative count leaves m_room false, which
// turns Put, Commit and the destructor into no-ops.
ProgramLibrary::Intake::Intake(ProgramLibrary& library, const Counts& counts) : m_library(library), m_counts(counts) {
    qint64 n = 0;
    for (qint64 count : counts) {
        if (count < 0) return;
        n += count;
    }
    m_room = library.HasRoomFor(n);
    if (!m_room) return;
    for (int c = 0; c < Categories; ++c) {
        m_before[size_t(c)] = library.m_items[size_t(c)].size();
        makeRoom(library.m_items[size_t(c)], counts[size_t(c)]);
    }
}

ProgramLibrary::Intake::~Intake() {
    // Without room no list was touched and m_before was never filled in, so cutting back to it
    // would empty the library.
    if (!m_room || m_committed) return;
    for (int c = 0; c < Categories; ++c) {
        ImageList& list = m_library.m_items[size_t(c)];
        // A list that was empty also gives up the memory reserved for it; the others are cut back
        // to their old length.
        if (m_before[size_t(c)] == 0) ImageList().swap(list);
        else list.resize(m_before[size_t(c)]);
    }
}

bool ProgramLibrary::Intake::Put(QByteArrayView records) {
    if (!m_room || m_failed || m_committed) return false;
    // A rest is dropped, not carried over to the next call, so parts must be split between
    // records: 1500 bytes followed by 548 yield one record, not two.
    for (qint64 at = 0; at + ItemSize <= records.size(); at += ItemSize) {
        const size_t c = size_t(RecordCategory(records.data() + at));
        // With a count of 2, the third record makes this 3 and fails the intake for good. The
        // records already placed stay in the lists until the destructor takes them out.
        if (++m_put[c] > m_counts[c]) {
            m_failed = true;
            return false;
        }
        // The category byte stays as the record has it.
        place(m_library.m_items[c], records.data() + at, -1);
    }
    return true;
}

qint64 ProgramLibrary::Intake::Commit() {
    // Too few records are refused as well as too many. A commit made too early changes nothing, so
    // the missing records can still be put and the commit repeated.
    if (!m_room || m_failed || m_committed || m_put != m_counts) return -1;
    m_committed = true;
    qint64 n = 0;
    for (qint64 count : m_counts) n += count;
    // The whole total is added before the first signal, so no slot sees it half counted.
    m_library.m_total += n;
    for (int c = 0; c < Categories; ++c)
        if (m_counts[size_t(c)] > 0) emit m_library.categoryChanged(c);
    return n;
}

ProgramLibrary::Filed::Filed(const Counts& counts) {
    qint64 n = 0;
    for (int c = 0; c < Categories; ++c) {
        // The counts only size the memory here, with negatives taken as 0. Unlike an Intake, Put
        // does not hold the records to them.
        m_lists[size_t(c)].reserve(qsizetype(std::max<qint64>(counts[size_t(c)], 0)));
        n += std::max<qint64>(counts[size_t(c)], 0);
    }
    m_order.reserve(qsizetype(n));
}

void ProgramLibrary::Filed::Put(QByteArrayView records) {
    for (qint64 at = 0; at + ItemSize <= records.size(); at += ItemSize) {
        const int c = RecordCategory(records.data() + at);
        place(m_lists[size_t(c)], records.data() + at, -1);
        // A category is at most 30, so one byte per record is enough. KeepFirst needs this order,
        // because the lists alone do not show how records of different categories followed each
        // other.
        m_order.append(char(c));
        ++m_rest;
    }
}

void ProgramLibrary::Filed::KeepFirst(qint64 n) {
    if (n < 0 || n >= m_rest) return;
    Counts kept{};
    // Counts how many of the first n went to each category, then cuts each list to that. With the
    // order 3, 0, 3 and n = 2, categories 3 and 0 keep one record each. Take does not shorten
    // m_order, so after a Take these counts would no longer fit the lists.
    for (qint64 k = 0; k < n; ++k) ++kept[size_t(quint8(m_order[k]))];
    for (int c = 0; c < Categories; ++c) m_lists[size_t(c)].resize(qsizetype(kept[size_t(c)]));
    m_order.truncate(qsizetype(n));
    m_rest = n;
}

qint64 ProgramLibrary::Take(Filed& filed, qint64 copies) {
    qint64 taken = 0;
    for (int c = 0; c < Categories && Room() > 0; ++c) {
        ImageList& from = filed.m_lists[size_t(c)];
        qsizetype& done = filed.m_taken[size_t(c)];
        ImageList& to = m_items[size_t(c)];
        const qint64 rest = from.size() - done;
        if (rest == 0) continue;
        qint64 n = 0;
        // The swap needs done == 0, since a partly copied list would bring its first records in a
        // second time. It uses up none of the copies, so empty categories can still be filled
        // after the allowance has run out.
        if (to.isEmpty() && done == 0 && HasRoomFor(rest)) {
            // The filed list itself.
            to.swap(from);
            n = rest;
        } else {
            // With 250 records left, copies of 100 and enough room, three calls take 100, 100 and
            // 50. A result of 0 skips only this category, as a later one may still be swapped in.
            n = std::min({rest, copies, Room()});
            if (n <= 0) continue;
            // Room for the whole rest at the first copy: the list grows once.
            if (to.capacity() < to.size() + rest) to.reserve(to.size() + rest);
            for (qsizetype k = done; k < done + n; ++k) to.append(from.at(k));
            copies -= n;
            done += n;
        }
        // A filed list taken whole gives its memory back.
        if (done == from.size()) {
            // After a swap both sides are 0, so this branch runs then too. An empty list with done
            // at 0 gives a rest of 0, and later calls pass over the category.
            ImageList().swap(from);
            done = 0;
        }
        m_total += n;
        taken += n;
        filed.m_rest -= n;
        emit categoryChanged(c);
    }
    return taken;
}

void ProgramLibrary::DeleteItem(qint64 item, qint64 cat) { DeleteItemS({item}, cat); }

void ProgramLibrary::DeleteItemS(QList<qint64> numbers, qint64 cat) {
    ImageList* list = items(cat);
    if (!list || list->empty()) return;
    const std::vector<bool> gone = marked(numbers, list->size());
    qsizetype kept = 0;
    for (qsizetype i = 0; i < list->size(); ++i)
        if (!gone[size_t(i)]) {
            // Closes the gaps in place. kept never exceeds i, so no item is overwritten before it
            // has been read: deleting 1 and 3 of five items moves 2 to 1 and 4 to 2.
            if (kept != i) (*list)[kept] = (*list)[i];
            ++kept;
        }
    if (kept == list->size()) return;
    // Must come before the resize, which changes the size this subtracts from.
    m_total -= list->size() - kept;
    list->resize(kept);
    emit categoryChanged(int(cat));
}

// The total stays as it is, so no room is checked. The flags are walked in list order, so the
// moved items keep their relative order however the numbers are listed.
void ProgramLibrary::MoveItems(QList<qint64> numbers, qint64 from, qint64 to) {
    ImageList* source = items(from);
    ImageList* target = items(to);
    if (!source || !target || from == to) return;
    const std::vector<bool> moving = marked(numbers, source->size());
    const qsizetype count = std::count(moving.begin(), moving.end(), true);
    // Byte 426 holds 0-25 in a program; the lists beyond are the library's own.
    const int categoryByte = to < ListedCategories ? int(to) : 0;
    if (count > 0 && count == source->size() && target->empty()) {
        // The whole category to an empty one: the list itself goes.
        target->swap(*source);
        for (ProgramImage& image : *target) image.SetByte(CategoryAt, categoryByte);
        emit categoryChanged(int(from));
        emit categoryChanged(int(to));
        return;
    }
    makeRoom(*target, count);
    qsizetype kept = 0;
    const qsizetype before = target->size();
    for (qsizetype i = 0; i < source->size(); ++i) {
        if (moving[size_t(i)]) {
            target->push_back((*source)[i]);
            target->back().SetByte(CategoryAt, categoryByte);
        } else {
            if (kept != i) (*source)[kept] = (*source)[i];
            ++kept;
        }
    }
    // Nothing was marked, so both lists are unchanged and no signal is due.
    if (target->size() == before) return;
    source->resize(kept);
    emit categoryChanged(int(from));
    emit categoryChanged(int(to));
}

bool ProgramLibrary::SwapItems(qint64 cat, qint64 a, qint64 b) {
    ImageList* list = items(cat);
    // An invalid category counts as 0 items, so the range check below refuses it too.
    const qint64 n = list ? qint64(list->size()) : 0;
    if (a < 0 || b < 0 || a >= n || b >= n) return false;
    if (a == b) return true;
    std::swap((*list)[a], (*list)[b]);
    emit itemChanged(int(cat), int(a));
    emit itemChanged(int(cat), int(b));
    return true;
}

// Goes through the const list, so reading does not detach it from a shared copy.
const ProgramImage* ProgramLibrary::Item(qint64 cat, qint64 item) const {
    const ImageList* list = items(cat);
    return list && item >= 0 && item < list->size() ? &(*list)[item] : nullptr;
}

ProgramImage* ProgramLibrary::itemToChange(qint64 cat, qint64 item) {
    ImageList* list = items(cat);
    // Indexing the non-const list detaches it from any shared copy before the address is taken, so
    // a write through the pointer does not reach the clipboard's images.
    return list && item >= 0 && item < list->size() ? &(*list)[item] : nullptr;
}

QByteArray ProgramLibrary::getItem(qint64 item, qint64 cat) const {
    const ProgramImage* image = Item(cat, item);
    return image ? image->ToByteArray() : QByteArray();
}

QString ProgramLibrary::get_Name(qint64 cat, qint64 item) const {
    const ProgramImage* image = Item(cat, item);
    return image ? QString::fromLatin1(image->Bytes().sliced(NameAt, NameLength)) : QString();
}

qint64 ProgramLibrary::getCatSize(qint64 cat) const {
    const ImageList* list = items(cat);
    return list ? list->size() : 0;
}

void ProgramLibrary::ClearCat(qint64 cat) {
    ImageList* list = items(cat);
    if (!list || list->empty()) return;
    m_total -= list->size();
    // Swapping with a fresh list releases the memory, which clearing it might keep. The size had
    // to be subtracted first.
    ImageList().swap(*list);
    emit categoryChanged(int(cat));
}

void ProgramLibrary::ClearAll() {
    for (int c = 0; c < Categories; ++c) ClearCat(c);
}

void ProgramLibrary::Reset() {
    ClearAll();
    for (int c = 0; c < Categories; ++c) SetCatLabel(c, CategoryNames::Default_Category(c));
    SetCurrentCat(0);
    m_clip.Clear();
}

bool ProgramLibrary::set_Name(qint64 cat, qint64 item, QByteArrayView name) {
    ProgramImage* image = itemToChange(cat, item);
    if (!image) return false;
    // "AB" becomes those two bytes and 18 blanks, so nothing of a longer old name remains.
    for (int i = 0; i < NameLength; ++i) image->SetByte(NameAt + i, i < name.size() ? quint8(name[i]) : ' ');
    CleanName(*image);
    emit itemChanged(int(cat), int(item));
    return true;
}

bool ProgramLibrary::ReplaceItem(qint64 cat, qint64 item, QByteArrayView block) {
    // The new image is built and cleaned apart, so the item is overwritten only once everything is
    // valid. Without a valid block the item is not even looked up, and a shared list stays shared.
    std::optional<ProgramImage> fresh = ProgramImage::From(block);
    ProgramImage* image = fresh ? itemToChange(cat, item) : nullptr;
    if (!image) return false;
    CleanName(*fresh);
    *image = *fresh;
    emit itemChanged(int(cat), int(item));
    return true;
}

qint64 ProgramLibrary::get_Cat(qint64 cat, qint64 item) const {
    const ProgramImage* image = Item(cat, item);
    // This is the byte stored in the image, not the list it is in: an item moved to category 28
    // gives 0.
    return image ? image->Byte(CategoryAt) : 0;
}

bool ProgramLibrary::getPar_Arp(qint64 cat, qint64 item) const {
    const ProgramImage* image = Item(cat, item);
    return image && image->Byte(ArpAt) > 0;
}

bool ProgramLibrary::getPar_Uni(qint64 cat, qint64 item) const {
    const ProgramImage* image = Item(cat, item);
    return image && image->Byte(UnisonAt) > 0;
}

QString ProgramLibrary::get_BPM(qint64 cat, qint64 item) const {
    const ProgramImage* image = Item(cat, item);
    return image ? QStringLiteral("BPM ") + QString::number(image->Byte(TempoAt)) : QString();
}

QString ProgramLibrary::CatLabel(qint64 cat) const { return ValidCat(cat) ? m_names[size_t(cat)] : QString(); }

void ProgramLibrary::SetCatLabel(qint64 cat, const QString& name) {
    // Setting the same name again is silent, so Reset announces only names that really change.
    if (!ValidCat(cat) || m_names[size_t(cat)] == name) return;
    m_names[size_t(cat)] = name;
    emit namesChanged();
}

QByteArray ProgramLibrary::Header(qint64 cat) {
    // 7 gives CATEGORY07. A longer number is not cut.
    return QByteArrayLiteral("CATEGORY") + QByteArray::number(cat).rightJustified(2, '0');
}

// Characters outside Latin-1 do not survive this conversion.
QByteArray ProgramLibrary::cat_FormatHeader(qint64 cat) const { return Header(cat) + CatLabel(cat).toLatin1(); }

QByteArray ProgramLibrary::cat_getCategories() const {
    QByteArray out;
    for (int c = 0; c < Categories; ++c) out += cat_FormatHeader(c);
    return out;
}

QList<ProgramImage> ProgramLibrary::Copies(qint64 cat, const QList<qint64>& numbers) const {
    const ImageList* list = items(cat);
    if (!list) return {};
    // Every item in order: the list itself, shared.
    bool whole = numbers.size() == list->size();
    // For three items, the numbers 0, 1, 2 share the list, while 0, 2, 1 are copied one by one.
    // Unlike in a delete or a move, a number listed twice gives two copies.
    for (qsizetype k = 0; whole && k < numbers.size(); ++k) whole = numbers[k] == k;
    if (whole) return *list;
    QList<ProgramImage> copies;
    copies.reserve(numbers.size());
    for (qint64 n : numbers)
        if (const ProgramImage* image = Item(cat, n)) copies.append(*image);
    return copies;
}

void ProgramLibrary::CopyToClip(qint64 cat, const QList<qint64>& numbers) {
    QList<ProgramImage> copies = Copies(cat, numbers);
    if (!copies.isEmpty()) m_clip.Set(std::move(copies));
}

void ProgramLibrary::SetCurrentCat(qint64 cat) {
    if (!ValidCat(cat) || cat == m_current) return;
    m_current = cat;
    emit currentChanged(int(cat));
}
