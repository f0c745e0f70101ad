#include "model/Library_Class.h"

#include <algorithm>
#include <type_traits>
#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#endif

#include "model/CategoryNames.h"

namespace {
// The items of a category marked by the listed numbers (those in range).
std::vector<bool> marked(const QList<qint64>& numbers, size_t count) {
    std::vector<bool> mark(count, false);
    for (qint64 n : numbers)
        if (n >= 0 && quint64(n) < count) mark[size_t(n)] = true;
    return mark;
}

}  // namespace

Library_Class::Library_Class(QObject* parent, qint64 capacity)
    : QObject(parent), m_capacity(std::clamp<qint64>(capacity, 0, MaxPrograms)) {
    for (int c = 0; c < Categories; ++c) m_names[size_t(c)] = NewLibrary_Module::Default_Category(c);
}

void Library_Class::place(ImageList& list, const char* from, int cat) {
    ProgramImage& image = *m_store.Take();
    std::memcpy(image.Data(), from, ProgramImage::Size);
    if (cat >= 0) image.SetByte(CategoryAt, cat);
    CleanName(image);
    list.push_back(&image);
}

void Library_Class::ImageStore::grow(size_t n) {
    for (ProgramImage* slot = m_next; slot != m_end; ++slot) m_free.push_back(slot);
    const auto largest =
        std::max_element(m_kept.begin(), m_kept.end(), [](const Block& a, const Block& b) { return a.size < b.size; });
    if (largest != m_kept.end() && largest->size >= n) {
        m_blocks.push_back(std::move(*largest));
        m_kept.erase(largest);
    } else {
        // None holds n: the memory goes back before a larger block is made.
        m_kept.clear();
        m_blocks.push_back(newBlock(std::max(n, std::clamp(m_made, FirstBlock, LargestGrowth))));
    }
    const Block& block = m_blocks.back();
    m_made += block.size;
    m_next = block.images.get();
    m_end = m_next + block.size;
}

Library_Class::ImageStore::Block Library_Class::ImageStore::newBlock(size_t images) {
    const size_t bytes = images * sizeof(ProgramImage);
    if (bytes < HugePage) return {BlockPtr(static_cast<ProgramImage*>(::operator new(bytes)), FreeBlock{}), images};
    // Whole huge pages on their boundaries, which the system may hand out
    // as such: one first touch for 512 small pages.
    const size_t whole = (bytes + HugePage - 1) / HugePage * HugePage;
    void* block = ::operator new(whole, std::align_val_t(HugePage));
#ifdef MADV_HUGEPAGE
    madvise(block, whole, MADV_HUGEPAGE);
#endif
    return {BlockPtr(static_cast<ProgramImage*>(block), FreeBlock{true}), images};
}

void Library_Class::ImageStore::Recycle() {
    std::vector<ProgramImage*>().swap(m_free);
    for (Block& block : m_blocks) m_kept.push_back(std::move(block));
    m_blocks.clear();
    m_made = 0;
    m_next = m_end = nullptr;
}

void Library_Class::recycleIfEmpty() {
    if (m_total == 0) m_store.Recycle();
}

void Library_Class::makeRoom(ImageList& list, size_t n) {
    if (list.size() + n > list.capacity()) list.reserve(std::max(list.size() + n, 2 * list.capacity()));
}

void Library_Class::CleanName(ProgramImage& image) {
    char* name = image.Data() + NameAt;
    for (int i = 0; i < NameLength; ++i)
        if (quint8(name[i]) < 20) name[i] = ' ';
}

Library_Class::Added Library_Class::AddItem(QByteArrayView block, qint64 cat) {
    ImageList* list = items(cat);
    if (!list) return Added::BadCategory;
    std::optional<ProgramImage> image = ProgramImage::From(block);
    if (!image) return Added::NotAnImage;
    if (!HasRoomFor(1)) return Added::Full;
    place(*list, image->Data(), int(cat));
    ++m_total;
    emit categoryChanged(int(cat));
    return Added::Added;
}

qint64 Library_Class::AddItems(std::span<const QByteArray> blocks, qint64 cat) {
    ImageList* list = items(cat);
    if (!list) return 0;
    const qint64 whole = std::count_if(blocks.begin(), blocks.end(),
                                       [](const QByteArray& b) { return b.size() == ProgramImage::Size; });
    if (whole == 0 || !HasRoomFor(whole)) return 0;
    makeRoom(*list, size_t(whole));
    m_store.Reserve(size_t(whole));
    for (const QByteArray& block : blocks)
        if (block.size() == ProgramImage::Size) place(*list, block.constData(), int(cat));
    m_total += whole;
    emit categoryChanged(int(cat));
    return whole;
}

qint64 Library_Class::AddRecords(QByteArrayView records) {
    const qint64 n = records.size() / ItemSize;
    if (n == 0) return 0;
    if (!HasRoomFor(n)) return -1;
    // One pass: each image is copied once, from the caller's bytes straight
    // into its place.
    m_store.Reserve(size_t(n));
    std::vector<ProgramImage*> images(static_cast<size_t>(n));
    for (qint64 r = 0; r < n; ++r) {
        ProgramImage& image = *m_store.Take();
        std::memcpy(image.Data(), records.data() + r * ItemSize, ProgramImage::Size);
        images[size_t(r)] = &image;
    }
    m_total += n;
    fileRecords(images);
    return n;
}

void Library_Class::fileRecords(std::span<ProgramImage* const> images) {
    // The category of each first, so that every list grows once.
    std::vector<quint8> cats(images.size());
    std::array<size_t, Categories> counts{};
    for (size_t r = 0; r < images.size(); ++r) {
        ProgramImage& image = *images[r];
        const int byte = image.Byte(CategoryAt);
        const int cat = ValidCat(byte) ? byte : 0;
        CleanName(image);
        cats[r] = quint8(cat);
        ++counts[size_t(cat)];
    }
    for (int c = 0; c < Categories; ++c)
        if (counts[size_t(c)] > 0) makeRoom(m_items[size_t(c)], counts[size_t(c)]);
    for (size_t r = 0; r < images.size(); ++r) m_items[cats[r]].push_back(images[r]);
    for (int c = 0; c < Categories; ++c)
        if (counts[size_t(c)] > 0) emit categoryChanged(c);
}

qint64 Library_Class::ReadRecords(qint64 most, const std::function<qsizetype(const RecordRoom&)>& read) {
    if (most <= 0) return 0;
    if (!HasRoomFor(most)) return -1;
    // One block for the whole file where the file says how much it holds.
    m_store.Reserve(size_t(most));
    std::vector<ProgramImage*> taken;
    taken.reserve(size_t(most));
    const RecordRoom room = [&](qsizetype n) {
        const size_t left = size_t(most) - taken.size();
        const std::span<ProgramImage> row = m_store.TakeRow(std::min(size_t(std::max<qsizetype>(n, 0)), left));
        for (ProgramImage& slot : row) taken.push_back(&slot);
        return std::span<char>(reinterpret_cast<char*>(row.data()), row.size() * ProgramImage::Size);
    };
    const qsizetype filled = read(room);
    const size_t kept = filled < 0 ? 0 : std::min(size_t(filled), taken.size());
    for (size_t r = kept; r < taken.size(); ++r) m_store.Give(taken[r]);
    m_total += qint64(kept);
    recycleIfEmpty();
    fileRecords(std::span(taken).first(kept));
    return qint64(kept);
}

void Library_Class::DeleteItem(qint64 item, qint64 cat) { DeleteItemS({item}, cat); }

void Library_Class::DeleteItemS(QList<qint64> numbers, qint64 cat) {
    ImageList* list = items(cat);
    if (!list || list->empty()) return;
    const std::vector<bool> gone = marked(numbers, list->size());
    size_t kept = 0;
    for (size_t i = 0; i < list->size(); ++i) {
        if (gone[i])
            m_store.Give((*list)[i]);
        else
            (*list)[kept++] = (*list)[i];
    }
    if (kept == list->size()) return;
    m_total -= qint64(list->size() - kept);
    list->resize(kept);
    recycleIfEmpty();
    emit categoryChanged(int(cat));
}

void Library_Class::MoveItems(QList<qint64> numbers, qint64 from, qint64 to) {
    ImageList* source = items(from);
    ImageList* target = items(to);
    if (!source || !target || from == to) return;
    const std::vector<bool> moving = marked(numbers, source->size());
    size_t kept = 0;
    const size_t before = target->size();
    // Byte 426 holds 0-25 in a program; the lists beyond are the library's own.
    const int categoryByte = to < ListedCategories ? int(to) : 0;
    for (size_t i = 0; i < source->size(); ++i) {
        ProgramImage* image = (*source)[i];
        if (moving[i]) {
            image->SetByte(CategoryAt, categoryByte);
            target->push_back(image);
        } else {
            (*source)[kept++] = image;
        }
    }
    if (target->size() == before) return;
    source->resize(kept);
    emit categoryChanged(int(from));
    emit categoryChanged(int(to));
}

bool Library_Class::SwapItems(qint64 cat, qint64 a, qint64 b) {
    ImageList* list = items(cat);
    const qint64 n = list ? qint64(list->size()) : 0;
    if (a < 0 || b < 0 || a >= n || b >= n) return false;
    if (a == b) return true;
    std::swap((*list)[size_t(a)], (*list)[size_t(b)]);
    emit itemChanged(int(cat), int(a));
    emit itemChanged(int(cat), int(b));
    return true;
}

const ProgramImage* Library_Class::Item(qint64 cat, qint64 item) const {
    const ImageList* list = items(cat);
    return list && item >= 0 && quint64(item) < list->size() ? (*list)[size_t(item)] : nullptr;
}

QByteArray Library_Class::getItem(qint64 item, qint64 cat) const {
    const ProgramImage* image = Item(cat, item);
    return image ? image->ToByteArray() : QByteArray();
}

QString Library_Class::get_Name(qint64 cat, qint64 item) const {
    const ProgramImage* image = Item(cat, item);
    return image ? QString::fromLatin1(image->Bytes().sliced(NameAt, NameLength)) : QString();
}

qint64 Library_Class::getCatSize(qint64 cat) const {
    const ImageList* list = items(cat);
    return list ? qint64(list->size()) : 0;
}

void Library_Class::ClearCat(qint64 cat) {
    ImageList* list = items(cat);
    if (!list || list->empty()) return;
    m_total -= qint64(list->size());
    for (ProgramImage* image : *list) m_store.Give(image);
    ImageList().swap(*list);
    recycleIfEmpty();
    emit categoryChanged(int(cat));
}

void Library_Class::ClearAll() {
    for (int c = 0; c < Categories; ++c) ClearCat(c);
}

void Library_Class::Reset() {
    ClearAll();
    for (int c = 0; c < Categories; ++c) SetCatLabel(c, NewLibrary_Module::Default_Category(c));
    SetCurrentCat(0);
    m_clip.Clear();
}

bool Library_Class::set_Name(qint64 cat, qint64 item, QByteArrayView name) {
    auto* image = const_cast<ProgramImage*>(Item(cat, item));
    if (!image) return false;
    for (int i = 0; i < NameLength; ++i) image->SetByte(NameAt + i, i < name.size() ? quint8(name[i]) : ' ');
    CleanName(*image);
    emit itemChanged(int(cat), int(item));
    return true;
}

bool Library_Class::ReplaceItem(qint64 cat, qint64 item, QByteArrayView block) {
    auto* image = const_cast<ProgramImage*>(Item(cat, item));
    std::optional<ProgramImage> fresh = ProgramImage::From(block);
    if (!image || !fresh) return false;
    CleanName(*fresh);
    *image = *fresh;
    emit itemChanged(int(cat), int(item));
    return true;
}

qint64 Library_Class::get_Cat(qint64 cat, qint64 item) const {
    const ProgramImage* image = Item(cat, item);
    return image ? image->Byte(CategoryAt) : 0;
}

bool Library_Class::getPar_Arp(qint64 cat, qint64 item) const {
    const ProgramImage* image = Item(cat, item);
    return image && image->Byte(ArpAt) > 0;
}

bool Library_Class::getPar_Uni(qint64 cat, qint64 item) const {
    const ProgramImage* image = Item(cat, item);
    return image && image->Byte(UnisonAt) > 0;
}

QString Library_Class::get_BPM(qint64 cat, qint64 item) const {
    const ProgramImage* image = Item(cat, item);
    return image ? QStringLiteral("BPM ") + QString::number(image->Byte(TempoAt)) : QString();
}

QString Library_Class::CatLabel(qint64 cat) const { return ValidCat(cat) ? m_names[size_t(cat)] : QString(); }

void Library_Class::SetCatLabel(qint64 cat, const QString& name) {
    if (!ValidCat(cat) || m_names[size_t(cat)] == name) return;
    m_names[size_t(cat)] = name;
    emit namesChanged();
}

QByteArray Library_Class::Header(qint64 cat) {
    return QByteArrayLiteral("CATEGORY") + QByteArray::number(cat).rightJustified(2, '0');
}

QByteArray Library_Class::cat_FormatHeader(qint64 cat) const { return Header(cat) + CatLabel(cat).toLatin1(); }

QByteArray Library_Class::cat_getCategories() const {
    QByteArray out;
    for (int c = 0; c < Categories; ++c) out += cat_FormatHeader(c);
    return out;
}

void Library_Class::CopyToClip(qint64 cat, const QList<qint64>& numbers) {
    // Built straight into the clipboard's list: one copy of each image.
    QList<ProgramImage> copies;
    copies.reserve(numbers.size());
    for (qint64 n : numbers)
        if (const ProgramImage* image = Item(cat, n)) copies.append(*image);
    if (!copies.isEmpty()) m_clip.Set(std::move(copies));
}

void Library_Class::SetCurrentCat(qint64 cat) {
    if (!ValidCat(cat) || cat == m_current) return;
    m_current = cat;
    emit currentChanged(int(cat));
}
