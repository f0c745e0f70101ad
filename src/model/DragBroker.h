#pragma once
// The one broker of program drags between the program lists (drag_Class_Prg):
// the browser's bank grids, the library grid and category choice, and later
// the bank manager's grid, the phantom lists and the offspring lists. The
// lists only forward three events: a drag starts from their rows, the pointer
// moves over a row, something is dropped. The broker holds its own copies of
// the dragged programs and decides on the drop, from the drag's tag and the
// kind of target, what happens: two programs change places, a bank is
// overwritten and written to the instrument, programs go into the library,
// into a phantom bank or to the top offspring.
//
// A drag item carries an application-private MIME type (MimeType) whose
// data is the tag; anything else dropped on a list (another program's text,
// files) is not ours and the lists refuse it. The broker holds one drag at a
// time; every drop ends it, and a drag that ends without a drop must be told
// (DragEnded), which empties it too.
//
// The broker works without a display: what leaves the model (a program
// written to the instrument, a question, a message) goes through Effects,
// which the composition root installs; the phantom lists reach it through
// PhantomTarget. Owned by Model::State (Model::State::DragP()).
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <vector>

#include "model/ProgramImage.h"

class QMimeData;
class Library_Class;
class Offspring;
class ProgramStore;

class drag_Class_Prg : public QObject {
    Q_OBJECT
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
    static constexpr qint64 LastProgram = 98;

    // What a drop does outside the model.
    class Effects {
    public:
        virtual ~Effects() = default;
        // Stores the program at the bank slot once its dump left for the
        // instrument (the one output path); false when the dump was refused.
        virtual bool WriteProgram(const ProgramImage& program, qint64 bank, qint64 slot) = 0;
        // A Yes/No question; true for Yes.
        virtual bool Ask(const QString& question) = 0;
        virtual void Tell(const QString& text) = 0;
    };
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

    drag_Class_Prg(ProgramStore& store, Library_Class& library, Offspring& kids, QObject* parent = nullptr);

    // Not owned; nullptr removes. Without effects nothing reaches the
    // instrument and every question is answered No.
    void SetEffects(Effects* effects) { m_effects = effects; }
    void SetPhantom(PhantomTarget* phantom) { m_phantom = phantom; }

    // --- what it holds -------------------------------------------------------
    qint64 DRAG_COUNT() const { return qint64(m_held.size()); }
    const std::vector<ProgramImage>& Held() const { return m_held; }
    const QString& Tag() const { return m_tag; }
    qint64 exBn_A() const { return m_bnA; }
    qint64 exPr_A() const { return m_prA; }
    qint64 exBn_B() const { return m_bnB; }
    qint64 exPr_B() const { return m_prB; }

    // Idle: nothing held, nothing recorded.
    void reset();
    // The source (when row >= 0).
    void Source_A(qint64 bank, qint64 row);
    // The pointer is over a row of a list (the list's tag and bank, or
    // category); row -1 over no row records nothing.
    void Source_B(const QString& listTag, qint64 bank, qint64 row);

    // --- starting a drag: true lets it begin --------------------------------
    // From a bank grid (browser or bank manager): the selected rows of the bank.
    bool drag_row_PRG(const QString& tag, qint64 bank, const QList<qint64>& selected, qint64 row);
    // From the library grid: the selected rows of the category.
    bool drag_row_LIBLIST(qint64 cat, const QList<qint64>& selected, qint64 row);
    // From a phantom list: the selected programs of the bank on view.
    bool drag_row_PHAN(const QList<qint64>& selected, qint64 row);
    // From the top offspring / an offspring list.
    bool drag_row_TOPKIDS(const QList<qint64>& selected);
    bool drag_row_KIDS(const QList<qint64>& selected);
    // From a parent list of the generator views: copies its rows' programs
    // made (skipping empty slots), carried as offspring.
    bool drag_row_PARENTS(std::vector<ProgramImage> programs);

    // The drag item of the drag held (our MIME type, the tag as its data).
    QMimeData* DragItem() const;
    // The tag of one of our drag items; empty for anything else.
    static QString TagOf(const QMimeData* item);
    // (The picture shown while dragging is get_DragPicture, model/ProgramRows.h.)

    // --- drops: dropRow is the row under the pointer in the target list ------
    // (-1 over no row: the target's last recorded row, else none)
    void drop_toBanks(qint64 bank, const QString& targetTag, qint64 dropRow);
    // Onto the library grid (targetTag TagLib) or a category (the drag's own tag).
    void drop_toLibList(qint64 cat, const QString& targetTag, qint64 dropRow);
    // Onto a category of the library: a library drag moves its programs
    // there, any other appends them.
    void drop_toLibCat(qint64 cat);
    void drop_toPhantom(qint64 dropRow);
    // Kept in order; at the first refusal of the full list the user is told
    // once and the rest is dropped.
    void drop_toTopKids();
    // True (refused) for an empty broker, a drop into its own list or a
    // drag from a kind of list the top offspring do not take.
    bool DRAG_CANCEL(const QString& targetTag);
    // The drag ended, dropped or not: whatever is still held goes.
    void DragEnded() { reset(); }

signals:
    // The library's current category changed places of two items (its
    // lists redraw) or received programs.
    void libraryDropped(qint64 cat);

private:
    bool start(const QString& tag, std::vector<ProgramImage> programs);
    // Copies of the selected offspring / top offspring.
    std::vector<ProgramImage> offspring(const QList<qint64>& selected,
                                        const ProgramImage* (Offspring::*at)(int) const) const;
    qint64 dropRowIn(const QString& targetTag, qint64 bank, qint64 dropRow) const;
    void overwriteBank(qint64 bank, qint64 first);
    void Drag_End(qint64 bank, qint64 row);
    void Drag_End_Lib(qint64 cat, qint64 row);
    void Drag_End_Phan(qint64 row);
    void add_ToPhantom();
    bool write(const ProgramImage& program, qint64 bank, qint64 slot);
    QString storeName(qint64 bank, qint64 program) const;

    ProgramStore& m_store;
    Library_Class& m_library;
    Offspring& m_kids;
    Effects* m_effects = nullptr;
    PhantomTarget* m_phantom = nullptr;

    std::vector<ProgramImage> m_held;
    QList<qint64> m_rows;  // the source rows, ascending (moves of library rows)
    QString m_tag;
    qint64 m_bnA = -1, m_prA = -1, m_bnB = -1, m_prB = -1;
    // The last row the pointer crossed in each list (tag + bank).
    QHash<QString, qint64> m_lastRow;
};
