#pragma once
// The one broker of program drags between the program lists (DragBroker,
// what the lists call is ProgramDrags, model/ProgramDrags.h): the browser's
// bank grids, the library grid and category choice, the bank manager's grid,
// the phantom lists and the offspring lists. The broker holds its own copies
// of the dragged programs (a whole library category's list shared, see
// ProgramLibrary::Copies) and decides on the drop, from the drag's tag and
// the kind of target, what happens: two programs change places, a bank is
// overwritten and written to the instrument, programs go into the library,
// into a phantom bank or to the top offspring.
//
// The broker works without a display: what leaves the model (a program
// written to the instrument, a question, a message) goes through Effects,
// which the composition root installs; the phantom lists reach it through
// PhantomTarget, the offspring through KidsTarget. Owned by the composition
// root (LibraryRoot), which hands it to every list.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <vector>

#include "model/ProgramDrags.h"

class ProgramLibrary;
class ProgramStore;

class DragBroker : public QObject, public ProgramDrags {
    Q_OBJECT
public:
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
    DragBroker(ProgramStore& store, ProgramLibrary& library, QObject* parent = nullptr);

    // The generator's offspring (not owned; the generator's owner installs
    // them); nullptr removes: no offspring drag from or to them.
    void UseKids(KidsTarget* kids) { m_kids = kids; }

    // Not owned; nullptr removes. Without effects nothing reaches the
    // instrument and every question is answered No.
    void SetEffects(Effects* effects) { m_effects = effects; }
    void SetPhantom(PhantomTarget* phantom) override { m_phantom = phantom; }

    // --- what it holds -------------------------------------------------------
    qint64 DRAG_COUNT() const { return qint64(m_held.size()); }
    const QList<ProgramImage>& Held() const override { return m_held; }
    const QString& Tag() const override { return m_tag; }
    qint64 exBn_A() const { return m_bnA; }
    qint64 exPr_A() const { return m_prA; }

    // Idle: nothing held, nothing recorded.
    void reset();
    // The source (when row >= 0).
    void Source_A(qint64 bank, qint64 row);

    // --- what the lists call (ProgramDrags) ----------------------------------
    void Source_B(const QString& listTag, qint64 bank, qint64 row) override;
    bool drag_row_PRG(const QString& tag, qint64 bank, const QList<qint64>& selected, qint64 row) override;
    bool drag_row_LIBLIST(qint64 cat, const QList<qint64>& selected, qint64 row) override;
    bool drag_row_PHAN(const QList<qint64>& selected, qint64 row) override;
    bool drag_row_TOPKIDS(const QList<qint64>& selected) override;
    bool drag_row_KIDS(const QList<qint64>& selected) override;
    // (skipping empty slots)
    bool drag_row_PARENTS(std::vector<ProgramImage> programs) override;
    QMimeData* DragItem() const override;
    // (The picture shown while dragging is DragPicture, controls/ProgramRows.h.)

    void drop_toBanks(qint64 bank, const QString& targetTag, qint64 dropRow) override;
    void drop_toLibList(qint64 cat, const QString& targetTag, qint64 dropRow) override;
    // A library drag moves its programs there, any other appends them.
    void drop_toLibCat(qint64 cat) override;
    void drop_toPhantom(qint64 dropRow) override;
    // Kept in order; at the first refusal of the full list the user is told
    // once and the rest is dropped.
    void drop_toTopKids() override;
    // True (refused) for an empty broker, a drop into its own list or a
    // drag from a kind of list the top offspring do not take.
    bool DRAG_CANCEL(const QString& targetTag);
    void DragEnded() override { reset(); }

private:
    bool start(const QString& tag, QList<ProgramImage> programs);
    // Copies of the selected offspring / top offspring.
    QList<ProgramImage> offspring(const QList<qint64>& selected,
                                        const ProgramImage* (KidsTarget::*at)(qint64) const) const;
    qint64 dropRowIn(const QString& targetTag, qint64 bank, qint64 dropRow) const;
    void overwriteBank(qint64 bank, qint64 first);
    void Drag_End(qint64 bank, qint64 row);
    void Drag_End_Lib(qint64 cat, qint64 row);
    void Drag_End_Phan(qint64 row);
    void add_ToPhantom();
    bool write(const ProgramImage& program, qint64 bank, qint64 slot);
    QString storeName(qint64 bank, qint64 program) const;

    ProgramStore& m_store;
    ProgramLibrary& m_library;
    KidsTarget* m_kids = nullptr;
    Effects* m_effects = nullptr;
    PhantomTarget* m_phantom = nullptr;

    QList<ProgramImage> m_held;
    QList<qint64> m_rows;  // the source rows, ascending (moves of library rows)
    QString m_tag;
    qint64 m_bnA = -1, m_prA = -1;
    // The last row the pointer crossed in each list (tag + bank).
    QHash<QString, qint64> m_lastRow;
};
