#pragma once
// What a program list shows, row by row: for each row the image it paints
// (none for an empty slot) and the bank and program numbers of its label,
// which are also what the list's hosts get for the row. A source raises its
// own changes, so a list follows the programs without being filled again:
// rows whose programs changed, rows that came or went, or all rows anew.
//
//   StoreBankSource    the 99 slots of one bank of a program store
//   StoreFilterSource  the programs of a store's banks that pass a test
//                      (a category, the arpeggiator on, unison on)
//   SlotListSource     rows named one by one (bank, program), shown from a store
//
// The generator's offspring and the library have their own sources
// (generator/OffspringSource.h, library/LibrarySource.h).
//
// Each source reads its programs when asked and holds no copies.
#include <QObject>
#include <functional>
#include <vector>

#include "model/ProgramImage.h"

class ProgramStore;

class ProgramSource : public QObject {
    Q_OBJECT
public:
    struct Label {
        qint64 Bank = 0;
        qint64 Program = 0;
        friend bool operator==(const Label&, const Label&) = default;
    };

    using QObject::QObject;

    virtual int Count() const = 0;
    // The image the row paints; nullptr for an empty slot or a row outside.
    virtual const ProgramImage* Image(int row) const = 0;
    // The row's bank and program; (0, 0) for a row outside.
    virtual Label LabelOf(int row) const = 0;
    // Reads the programs anew (they may have changed unannounced) and raises
    // what changed; by default every row's content.
    virtual void Refresh();

signals:
    // The programs of rows first..last changed; the rows stay.
    void rowsChanged(int first, int last);
    // Every row replaced: aboutToReset before, wasReset after.
    void aboutToReset();
    void wasReset();
    // Rows first..last come (aboutToInsert, then inserted once they are
    // there) or go (aboutToRemove while they are still there, then removed).
    void aboutToInsert(int first, int last);
    void inserted();
    void aboutToRemove(int first, int last);
    void removed();

protected:
    void announceAll();
};

// The 99 slots of one bank of a store, empty ones included; row n is program
// n. A bank outside the store shows 99 empty rows.
class StoreBankSource : public ProgramSource {
    Q_OBJECT
public:
    StoreBankSource(const ProgramStore& store, qint64 bank, QObject* parent = nullptr);
    int Count() const override;
    const ProgramImage* Image(int row) const override;
    Label LabelOf(int row) const override;
    qint64 Bank() const { return m_bank; }

private:
    const ProgramStore* m_store;
    qint64 m_bank;
};

// The programs of banks first..last of a store (those the store has) that
// pass a test, bank by bank and within a bank by program. The rows follow
// the store: a program that starts or stops passing comes or goes, one
// whose bank was written as a whole is tested with its bank.
class StoreFilterSource : public ProgramSource {
    Q_OBJECT
public:
    using Test = std::function<bool(const ProgramImage&)>;
    static Test InCategory(qint64 category);
    static Test ArpOn();
    static Test UnisonOn();

    StoreFilterSource(const ProgramStore& store, Test test, int firstBank = 0, int lastBank = 7,
                      QObject* parent = nullptr);
    int Count() const override { return int(m_rows.size()); }
    const ProgramImage* Image(int row) const override;
    Label LabelOf(int row) const override;
    // Tests every program again: the same rows are announced as changed,
    // other rows replace them all.
    void Refresh() override;

private:
    struct Slot {
        int bank = 0;
        int program = 0;
        friend auto operator<=>(const Slot&, const Slot&) = default;
    };
    bool passes(int bank, int program) const;
    void collect(int bank, std::vector<Slot>& into) const;
    std::vector<Slot> collectAll() const;
    void slotChanged(int bank, int program);
    void bankChanged(int bank);

    const ProgramStore* m_store;
    Test m_test;
    int m_first;
    int m_last;
    std::vector<Slot> m_rows;
};

// Rows named one by one, each a bank and a program shown from a store (a
// slot outside the store shows an empty row). Rows naming a slot repaint
// when the store changes it.
class SlotListSource : public ProgramSource {
    Q_OBJECT
public:
    explicit SlotListSource(const ProgramStore& store, QObject* parent = nullptr);
    int Count() const override { return int(m_rows.size()); }
    const ProgramImage* Image(int row) const override;
    Label LabelOf(int row) const override;
    void Append(qint64 bank, qint64 program);

private:
    void bankRowsChanged(qint64 bank, qint64 program, bool wholeBank);

    const ProgramStore* m_store;
    std::vector<Label> m_rows;
};
