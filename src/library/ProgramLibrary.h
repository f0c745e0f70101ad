#pragma once
// The program library: programs kept on the computer in 31 categories (0-30),
// each category a list of 1024-byte images in the order they were added, and
// a name for each category. It holds its own copies: what is added is copied
// in, what is read out is a copy or a read-only view, so neither the caller's
// bytes nor a later change of them touches the library. A copy of a whole
// category (the clipboard's, a drag's) shares the category's list until
// either side next changes it; the side that changes takes its own copy then.
//
// Names entering the library are cleaned once, when the image comes in (name
// bytes below 20 become blanks); reading and painting write nothing.
//
// The library knows no files: library/LibraryFile reads and writes its image.
// Every change is announced, so lists over a category follow it.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QObject>
#include <QString>
#include <array>
#include <span>

#include "model/ProgramClipboard.h"
#include "model/ProgramImage.h"

class ProgramLibrary : public QObject {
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
    explicit ProgramLibrary(QObject* parent = nullptr, qint64 capacity = MaxPrograms);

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
    qint64 AddItems(std::span<const ProgramImage> images, qint64 cat);
    // Appends each whole 1024-byte record of the bytes, in order, to the
    // category its byte 426 names (category 0 for a byte beyond 30), names
    // cleaned; a shorter rest is ignored. All or nothing when they would
    // overfill the library (-1 then). The number added; one announcement per
    // category that grew.
    qint64 AddRecords(QByteArrayView records);

    // How many records go to each category.
    using Counts = std::array<qint64, Categories>;
    // The category a 1024-byte record is filed under: its byte 426, 0 for a
    // byte beyond 30.
    static int RecordCategory(const char* record);
    // Records appended a part at a time as AddRecords appends them, all or
    // none: made with how many go to each category (so that each list grows
    // once), handed the records in parts, then committed. Nothing is
    // announced and Total() stays until the commit; records that are not
    // committed, or that do not match the counts, are taken back out when
    // the intake ends.
    class Intake {
    public:
        Intake(ProgramLibrary& library, const Counts& counts);
        ~Intake();
        Intake(const Intake&) = delete;
        Intake& operator=(const Intake&) = delete;
        // False when the counts would overfill the library: nothing is taken.
        bool Room() const { return m_room; }
        // Appends each whole record (a shorter rest is ignored); false once a
        // category gets more than its count.
        bool Put(QByteArrayView records);
        // Keeps what was put when it matches the counts exactly and announces
        // it: the number added; else -1 and nothing stays.
        qint64 Commit();

    private:
        ProgramLibrary& m_library;
        Counts m_counts;
        Counts m_put{};
        std::array<qsizetype, Categories> m_before{};
        bool m_room = false;
        bool m_failed = false;
        bool m_committed = false;
    };
    // Records filed by category apart from any library, each placed as
    // AddRecords places it, to be taken in later (Take): made with how many
    // go to each category, so that each list is sized once. It touches no
    // library: another thread may file them.
    class Filed {
    public:
        Filed() = default;
        explicit Filed(const Counts& counts);
        // Appends each whole record to its category's list, in order (a
        // shorter rest is ignored).
        void Put(QByteArrayView records);
        // Records filed and not taken in yet.
        qint64 Rest() const { return m_rest; }
        // Keeps the first n records put, drops the others; before any is
        // taken in.
        void KeepFirst(qint64 n);

    private:
        friend class ProgramLibrary;
        std::array<QList<ProgramImage>, Categories> m_lists;
        std::array<qsizetype, Categories> m_taken{};
        QByteArray m_order;  // the category of each record, in the order put
        qint64 m_rest = 0;
    };
    // Takes filed records in, each category's in the order filed, after what
    // the category holds: an empty category takes its filed list itself
    // (nothing is copied), any other at most `copies` records copied in this
    // call. None beyond the library's room. One announcement per category
    // that grew; the number taken.
    qint64 Take(Filed& filed, qint64 copies);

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
    // The item in place (read-only), or nullptr; valid until its category
    // next changes.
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

    // Copies of the listed items of the category, in the order listed
    // (numbers matching no item skipped). Every item in order gives the
    // category's list itself, shared: no byte is copied until either side
    // changes.
    QList<ProgramImage> Copies(qint64 cat, const QList<qint64>& items) const;
    // Replaces the clipboard by Copies of the listed items; the clipboard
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
    // A category's programs, in order; shared with a copy of the whole
    // category until either changes (every write below goes through the
    // list's non-const access, which takes its own copy first).
    using ImageList = QList<ProgramImage>;

    // Appends a copy of the 1024 bytes at from to the category's list, its
    // category byte set to cat (kept as it is for cat < 0) and its name
    // cleaned.
    static void place(ImageList& list, const char* from, int cat);
    // Appends the n images whose bytes bytesOf gives for each of the range
    // (nullptr skipped) to the category, all or none, one announcement.
    template <class Range, class BytesOf>
    qint64 addAll(const Range& range, qint64 n, qint64 cat, BytesOf&& bytesOf);

    ImageList* items(qint64 cat) { return ValidCat(cat) ? &m_items[size_t(cat)] : nullptr; }
    const ImageList* items(qint64 cat) const { return ValidCat(cat) ? &m_items[size_t(cat)] : nullptr; }
    // The item to write into (the list's own copy), or nullptr.
    ProgramImage* itemToChange(qint64 cat, qint64 item);

    std::array<ImageList, Categories> m_items;
    std::array<QString, Categories> m_names;
    qint64 m_total = 0;
    qint64 m_capacity;
    qint64 m_current = 0;
    ProgramClipboard m_clip;
};
