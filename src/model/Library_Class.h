#pragma once
// The program library: programs kept on the computer in 31 categories (0-30),
// each category a list of 1024-byte images in the order they were added, and
// a name for each category. It holds its own copies: what is added is copied
// in, what is read out is a copy or a read-only view, so neither the caller's
// bytes nor a later change of them touches the library.
//
// Names entering the library are cleaned once, when the image comes in (name
// bytes below 20 become blanks); reading and painting write nothing.
//
// The library knows no files: files/LibraryFile reads and writes its image.
// Every change is announced, so lists over a category follow it.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QObject>
#include <QString>
#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <new>
#include <span>
#include <type_traits>
#include <vector>

#include "model/ProgramClipboard.h"
#include "model/ProgramImage.h"

class Library_Class : public QObject {
    Q_OBJECT
public:
    static constexpr int Categories = 31;      // 0-30
    static constexpr int ListedCategories = 26;  // 0-25 are offered in menus
    static constexpr qint64 ItemSize = ProgramImage::Size;
    // No more programs than this in the whole library (the file's cap).
    static constexpr qint64 MaxPrograms = 100'000;
    // Fields of the image the library reads or writes.
    static constexpr int NameAt = 402;
    static constexpr int NameLength = 20;
    static constexpr int CategoryAt = 426;
    static constexpr int ArpAt = 296;
    static constexpr int UnisonAt = 257;
    static constexpr int TempoAt = 256;

    enum class Added { Added, BadCategory, NotAnImage, Full };

    // A library of at most capacity programs (MaxPrograms unless a test
    // wants a small one).
    explicit Library_Class(QObject* parent = nullptr, qint64 capacity = MaxPrograms);

    static bool ValidCat(qint64 cat) { return cat >= 0 && cat < Categories; }

    // Appends a copy of a 1024-byte image to the category, the copy's byte 426
    // set to the category and its name cleaned. The caller's bytes stay as
    // they are. Nothing is added for a category outside 0-30, bytes of
    // another length or a full library.
    Added AddItem(QByteArrayView block, qint64 cat);
    // The same for many images, one announcement; all or nothing when they
    // would overfill the library. Images of another length are skipped.
    // The number added.
    qint64 AddItems(std::span<const QByteArray> blocks, qint64 cat);
    // Appends each whole 1024-byte record of the bytes, in order, to the
    // category its byte 426 names (category 0 for a byte beyond 30), names
    // cleaned; a shorter rest is ignored. All or nothing when they would
    // overfill the library (-1 then). The number added; one announcement per
    // category that grew.
    qint64 AddRecords(QByteArrayView records);
    // The same for records read straight into fresh slots, one copy from
    // a file into place: read(room) asks room(n) for slots for 1 to n
    // records in a row (as often as it needs, at most `most` in all) and
    // answers how many of the records it had room for it filled, first
    // first; those are added, the slots of the rest given back (all of them
    // on a negative answer: 0 added). -1, read not called, when `most`
    // records would overfill the library.
    using RecordRoom = std::function<std::span<char>(qsizetype n)>;
    qint64 ReadRecords(qint64 most, const std::function<qsizetype(const RecordRoom&)>& read);
    // Removes one item / every item whose number is listed; the rest keep
    // their order. Numbers matching no item are ignored.
    void DeleteItem(qint64 item, qint64 cat);
    void DeleteItemS(QList<qint64> items, qint64 cat);
    // Moves the listed items (in ascending order) to the end of another
    // category. An image moved to 26-30 gets 0 in its byte 426, as a program
    // does. Nothing when the categories are the same.
    void MoveItems(QList<qint64> items, qint64 from, qint64 to);
    // Exchanges two items of one category; both must be there.
    bool SwapItems(qint64 cat, qint64 a, qint64 b);
    // A copy of the item's 1024 bytes; empty for an item that is not there.
    QByteArray getItem(qint64 item, qint64 cat) const;
    // The item in place (read-only), or nullptr.
    const ProgramImage* Item(qint64 cat, qint64 item) const;
    // The 20 name bytes, blanks kept; empty for an item that is not there.
    QString get_Name(qint64 cat, qint64 item) const;
    qint64 getCatSize(qint64 cat) const;
    qint64 Total() const { return m_total; }
    // Room for n more programs.
    bool HasRoomFor(qint64 n) const { return n >= 0 && m_total + n <= m_capacity; }
    // How many more programs it takes.
    qint64 Room() const { return m_capacity - m_total; }
    void ClearCat(qint64 cat);
    // Every category emptied; the names stay.
    void ClearAll();
    // As new: empty, the default names, category 0 current.
    void Reset();
    // Writes the name (cut to 20 bytes, blank-padded, cleaned) into the item.
    bool set_Name(qint64 cat, qint64 item, QByteArrayView name);
    // Copies a 1024-byte image over the item, its byte 426 as it comes.
    bool ReplaceItem(qint64 cat, qint64 item, QByteArrayView block);
    // True when any category holds a program.
    bool hasData() const { return m_total > 0; }
    // Byte 426 of the item (0 for none), bytes 296 and 257 set, "BPM " and byte 256.
    qint64 get_Cat(qint64 cat, qint64 item) const;
    bool getPar_Arp(qint64 cat, qint64 item) const;
    bool getPar_Uni(qint64 cat, qint64 item) const;
    QString get_BPM(qint64 cat, qint64 item) const;

    // Category names (Cat_Label): 0-30; empty outside.
    QString CatLabel(qint64 cat) const;
    void SetCatLabel(qint64 cat, const QString& name);
    // "CATEGORY" and the number in two digits at least.
    static QByteArray Header(qint64 cat);
    // The header followed by the name's bytes.
    QByteArray cat_FormatHeader(qint64 cat) const;
    // The names section: cat_FormatHeader of 0-30, back to back.
    QByteArray cat_getCategories() const;

    // The category the library's lists show (Current_Cat); 0-30.
    qint64 CurrentCat() const { return m_current; }
    void SetCurrentCat(qint64 cat);

    // Replaces the clipboard by copies of the listed items of the category,
    // in the order listed (numbers matching no item skipped); the clipboard
    // stays as it was when none matches.
    void CopyToClip(qint64 cat, const QList<qint64>& items);

    // The program clipboard of every list (COPY).
    ProgramClipboard& Clip() { return m_clip; }
    const ProgramClipboard& Clip() const { return m_clip; }

    // Name bytes below 20 become blanks.
    static void CleanName(ProgramImage& image);

signals:
    // Items of the category came, went or moved.
    void categoryChanged(int cat);
    // One item changed in place.
    void itemChanged(int cat, int item);
    void namesChanged();
    void currentChanged(int cat);

private:
    // Every image of the library sits in a slot of a store of blocks that
    // stay where they are once made; a category is the list of its slots in
    // order. Adding copies an image once, into a free slot; deleting, moving
    // and exchanging move only the lists' pointers. Slots given back are used
    // again by later additions. When the library is emptied its blocks are
    // kept, whole, for the next additions: a file loaded after "New Library"
    // goes into memory the program already has (a block too small for what
    // is added next gives all kept blocks back). Each new block is as large
    // as all before it (64 images at least, 4096 at most), and many images
    // added at once (a file) get one block of their number: a large library
    // is a few large blocks, which the system hands out more cheaply than
    // many small ones.
    class ImageStore {
    public:
        static constexpr size_t FirstBlock = 64;
        static constexpr size_t LargestGrowth = 4096;
        // A slot for a new image, to be filled in place.
        ProgramImage* Take() {
            if (!m_free.empty()) {
                ProgramImage* slot = m_free.back();
                m_free.pop_back();
                return slot;
            }
            if (m_next == m_end) grow(0);
            return m_next++;
        }
        void Give(ProgramImage* slot) { m_free.push_back(slot); }
        // Room for n more images without a block for each few of them.
        void Reserve(size_t n) {
            const size_t room = m_free.size() + size_t(m_end - m_next);
            if (n > room) grow(n - room);
        }
        // Fresh slots in a row, 1 to most, from the last block or a new one
        // (slots given back are not among them); none for most 0.
        std::span<ProgramImage> TakeRow(size_t most) {
            if (most == 0) return {};
            if (m_next == m_end) grow(most);
            const size_t n = std::min(most, size_t(m_end - m_next));
            ProgramImage* first = m_next;
            m_next += n;
            return {first, n};
        }
        // Every block kept for reuse, all its slots free again (no slot may
        // be in use).
        void Recycle();

    private:
        // A block of n images at least: the largest kept one when it has
        // room for n, else a new one of n or of the growing size when that
        // is larger. The rest of the last one is kept as free slots.
        void grow(size_t n);
        // A block is left as allocated, not zeroed: every image in it is
        // written whole before it is read, most straight from a file's bytes.
        static_assert(std::is_trivially_copyable_v<ProgramImage> && std::is_trivially_destructible_v<ProgramImage>);
        static constexpr size_t HugePage = size_t(2) << 20;
        // Records are read into a row of slots as one run of bytes.
        static_assert(sizeof(ProgramImage) == ProgramImage::Size);
        struct FreeBlock {
            bool huge = false;  // aligned on a huge page
            void operator()(ProgramImage* block) const {
                if (huge)
                    ::operator delete(block, std::align_val_t(HugePage));
                else
                    ::operator delete(block);
            }
        };
        using BlockPtr = std::unique_ptr<ProgramImage, FreeBlock>;
        struct Block {
            BlockPtr images;
            size_t size = 0;  // images it holds
        };
        // A block of that many images, not zeroed.
        static Block newBlock(size_t images);
        std::vector<Block> m_blocks;
        std::vector<Block> m_kept;  // blocks of an emptied library, none of their slots in use
        size_t m_made = 0;  // images the blocks hold
        ProgramImage* m_next = nullptr;
        ProgramImage* m_end = nullptr;
        std::vector<ProgramImage*> m_free;
    };
    using ImageList = std::vector<ProgramImage*>;

    // Appends a copy of the 1024 bytes at from to the category's list, its
    // category byte set to cat (kept as it is for cat < 0) and its name
    // cleaned, copied once.
    void place(ImageList& list, const char* from, int cat);
    // Files a file's records, already in their slots, in order, each under
    // the category its byte names (0 for none) with its name cleaned; each
    // category's list grows once. Tells each category that grew.
    void fileRecords(std::span<ProgramImage* const> images);
    // Room in the list for n more without a move at every later addition.
    static void makeRoom(ImageList& list, size_t n);
    // Keeps the store's blocks for reuse once the library is empty.
    void recycleIfEmpty();

    ImageList* items(qint64 cat) { return ValidCat(cat) ? &m_items[size_t(cat)] : nullptr; }
    const ImageList* items(qint64 cat) const { return ValidCat(cat) ? &m_items[size_t(cat)] : nullptr; }

    ImageStore m_store;
    std::array<ImageList, Categories> m_items;
    std::array<QString, Categories> m_names;
    qint64 m_total = 0;
    qint64 m_capacity;
    qint64 m_current = 0;
    ProgramClipboard m_clip;
};
