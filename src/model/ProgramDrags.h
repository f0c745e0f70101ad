#pragma once
// What the program lists reach of the one broker of program drags
// (ProgramDrags, library/DragBroker.h implements it), and what the broker
// reaches of the lists it drops into that are not its own: the phantom bank
// on view (PhantomTarget) and the generator's offspring (KidsTarget), each
// implemented by its owner.
//
// A list forwards three events: a drag starts from its rows, the pointer
// moves over a row, something is dropped. Its drag items carry MimeType with
// the drag's tag as data; anything else dropped on a list (another program's
// text, files) is not ours (TagOf gives an empty tag) and the lists refuse
// it. One drag at a time: every drop ends it, and a drag that ends without a
// drop must be told (DragEnded).
#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <span>
#include <vector>

#include "model/ProgramImage.h"

class QMimeData;

// The phantom bank on view, installed by its owner.
class PhantomTarget {
public:
    virtual ~PhantomTarget() = default;
    // False while the phantom pane shows the factory banks.
    virtual bool Active() const = 0;
    // The selected phantom program, -1 when no bank or no program is selected.
    virtual qint64 SelectedProgram() const = 0;
    // Program place (0-98) of the bank on view, nullptr when empty.
    virtual const ProgramImage* Program(qint64 place) const = 0;
    virtual void Put(qint64 place, const ProgramImage& program) = 0;
};

// The generator's offspring: the 99 of the last generation and the top
// offspring the user kept.
class KidsTarget {
public:
    virtual ~KidsTarget() = default;
    // Offspring / top offspring number index; nullptr for an empty place or
    // a number outside.
    virtual const ProgramImage* Kid(qint64 index) const = 0;
    virtual const ProgramImage* Top(qint64 index) const = 0;
    // Copies of the images kept as top offspring, in order, while there is
    // room; the number kept.
    virtual qint64 KeepTop(std::span<const ProgramImage> images) = 0;
};

class ProgramDrags {
public:
    // The MIME type of this editor's program drags.
    static constexpr QLatin1StringView MimeType{"application/x-rodazed12-program-drag"};
    // The tags naming the kind of source list (compared whole, blanks kept).
    static constexpr QLatin1StringView TagBrowser{"drag prx prg"};   // browser bank grids
    static constexpr QLatin1StringView TagBank{"drag bank prg"};     // bank manager grid
    static constexpr QLatin1StringView TagLib{"drag lib  prg"};      // library grid
    static constexpr QLatin1StringView TagPhan{"drag phan prg"};     // phantom program list
    static constexpr QLatin1StringView TagTop{"drag top  prg"};      // top offspring
    static constexpr QLatin1StringView TagKid{"drag kid  prg"};      // offspring lists

    // The tag of one of our drag items; empty for anything else.
    static QString TagOf(const QMimeData* item);

    virtual ~ProgramDrags() = default;

    // The phantom bank on view (not owned; nullptr removes).
    virtual void SetPhantom(PhantomTarget* phantom) = 0;

    // --- what it holds -------------------------------------------------------
    // Copies of the dragged programs, in order (a whole library category's
    // shared with it until either changes); the tag of their source list.
    virtual const QList<ProgramImage>& Held() const = 0;
    virtual const QString& Tag() const = 0;

    // --- starting a drag: true lets it begin --------------------------------
    // From a bank grid (browser or bank manager): the selected rows of the bank.
    virtual bool drag_row_PRG(const QString& tag, qint64 bank, const QList<qint64>& selected, qint64 row) = 0;
    // From the library grid: the selected rows of the category.
    virtual bool drag_row_LIBLIST(qint64 cat, const QList<qint64>& selected, qint64 row) = 0;
    // From a phantom list: the selected programs of the bank on view.
    virtual bool drag_row_PHAN(const QList<qint64>& selected, qint64 row) = 0;
    // From the top offspring / an offspring list (rows are the numbers).
    virtual bool drag_row_TOPKIDS(const QList<qint64>& selected) = 0;
    virtual bool drag_row_KIDS(const QList<qint64>& selected) = 0;
    // From a parent list of the generator views: copies of its rows'
    // programs, carried as offspring.
    virtual bool drag_row_PARENTS(std::vector<ProgramImage> programs) = 0;
    // The drag item of the drag held (our MIME type, the tag as its data;
    // the caller owns it).
    virtual QMimeData* DragItem() const = 0;

    // The pointer is over a row of a list (the list's tag and bank, or
    // category); row -1 over no row records nothing.
    virtual void Source_B(const QString& listTag, qint64 bank, qint64 row) = 0;

    // --- drops: dropRow is the row under the pointer in the target list ------
    // (-1 over no row: the target's last recorded row, else none)
    virtual void drop_toBanks(qint64 bank, const QString& targetTag, qint64 dropRow) = 0;
    // Onto the library grid (targetTag TagLib) or a category (the drag's own tag).
    virtual void drop_toLibList(qint64 cat, const QString& targetTag, qint64 dropRow) = 0;
    // Onto a category of the library.
    virtual void drop_toLibCat(qint64 cat) = 0;
    virtual void drop_toPhantom(qint64 dropRow) = 0;
    virtual void drop_toTopKids() = 0;
    // The drag ended, dropped or not: whatever is still held goes.
    virtual void DragEnded() = 0;
};
