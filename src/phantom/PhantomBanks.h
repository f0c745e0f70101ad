#pragma once
// The phantom banks: banks of 99 programs kept on the computer beside the
// instrument's own, each with a name, at most MaxBanks of them, and what the
// "Phantom Banks" window shows of them: whether it lists the phantom banks or
// the factory banks, the 99 programs of the bank shown, and the selected bank
// and programs. One object, owned by the composition root for the whole run;
// its lists (phantom/PhantomLists.h) follow it through its signals.
//
// The shown programs are copies: an operation changes the shown program and
// then writes it back into its bank image, and only while the phantom banks
// are listed, so a factory bank on show never writes into a phantom bank.
// No operation asks or tells the user anything; the window's commands
// (phantom/PhantomCommands.h) do that around them.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "model/PopupMenus.h"
#include "model/ProgramStore.h"
#include "model/ProgramImage.h"

class ProgramClipboard;

// Banks read from a file: the bank images lie back to back at the start of
// data (kept whole, so the banks are taken from it without a copy), followed
// by names for the first banks.
struct PhantomCollection {
    QByteArray data;
    int banks = 0;
    QList<QByteArray> names;
    QByteArrayView Bank(int i) const;
};

class PhantomBanks : public QObject {
    Q_OBJECT
public:
    static constexpr int MaxBanks = 1001;
    static constexpr int Slots = ProgramStore::ProgramsPerBank;
    static constexpr qsizetype BankBytes = ProgramStore::BankImageSize;
    static constexpr char InitialName[] = "INITIAL PROGRAMS";

    explicit PhantomBanks(ProgramClipboard& clipboard, QObject* parent = nullptr);
    ~PhantomBanks() override;

    // The initial program; none when it could not be made.
    static std::optional<ProgramImage> InitialProgram();

    // --- the banks ----------------------------------------------------------
    int Count() const { return m_count; }
    QByteArray Name(int bank) const;
    // The 101,376 bytes of a bank; empty outside 0 .. Count() - 1.
    QByteArray BankImage(int bank) const;
    // The same bytes copied into 101,376 bytes at into (a buffer used again
    // for every bank); false, writing nothing, outside 0 .. Count() - 1.
    bool CopyBank(int bank, char* into) const;
    // Appends the images of every bank, in order, to out.
    void AppendImages(QByteArray& out) const;

    enum class Added { Yes, WrongSize, Full };
    // Appends a bank of exactly 101,376 bytes; a name shorter than 3 bytes
    // gives the bank its 1-based number instead. The new bank becomes the
    // selected one, shown with program row 0 selected.
    Added AddBank(QByteArrayView image, const QByteArray& name);
    // A bank of 99 initial programs named "INITIAL PROGRAMS".
    Added AddInitializedBank();
    // Removes a bank; the banks above it move down one place. The selection
    // stays on the same row when there still is one, else the last bank.
    void RemoveBank(int bank);
    // Every bank removed.
    void RemoveAll();
    // The banks of the collection in place of all; a bank the collection
    // names no name for keeps the name its place held.
    void Replace(const PhantomCollection& collection);
    // The same for banks read one at a time, so no image of them all is
    // made: fill(bank, into) writes the 101,376 bytes of bank 0, 1, ... and
    // answers false where the banks end (at most MaxBanks are asked for);
    // names(count) then gives the names, taken as Replace takes them. The
    // number of banks.
    int ReplaceReading(const std::function<bool(int bank, char* into)>& fill,
                       const std::function<QList<QByteArray>(int banks)>& names);
    // A bank name typed into the bank list: taken only while the phantom
    // banks are listed and a bank is selected.
    bool RenameBank(int bank, const QByteArray& name);

    // --- what the window shows ---------------------------------------------
    // True while the phantom banks are listed, false while the factory banks
    // are (the panel's two buttons).
    bool Active() const { return m_active; }
    void SetActive(bool active);

    int SelectedBank() const { return m_bank; }
    // The first selected program row, or -1.
    int SelectedProgram() const;
    QList<int> SelectedSlots() const;
    // A bank and a program are selected.
    bool HasSelection() const { return m_bank >= 0 && SelectedProgram() >= 0; }

    // Selects a bank row (-1 none) and shows that bank; the selected program
    // rows stay as they were. A row outside the banks selects none and the
    // program list keeps what it shows.
    void SelectBank(int bank);
    // The program rows selected in the list (rows outside 0-98 are dropped).
    void SelectSlots(const QList<int>& rows);
    // The bank list as after the window's activation: a remembered bank row
    // beyond the banks clears the programs; with no row selected, row 0.
    void Repopulate();

    // The rows of the program list: 99, or 0 when no bank is shown.
    int ShownCount() const { return m_shownCount; }
    // The program of a shown row; none for an empty one or outside them.
    const ProgramImage* Shown(int slot) const;
    // Shows a factory bank: 99 programs cut from the bank image, program row
    // 0 selected. Data shorter than a bank shows no rows and returns false.
    bool ShowFactoryBank(QByteArrayView bankImage);

    // --- program operations ------------------------------------------------
    // The selected programs (whole ones) onto the clipboard, in row order;
    // in both lists.
    void CopySelected();
    // The clipboard's programs into the shown phantom bank from the first
    // selected row on; those past row 98 are dropped. The pasted rows end
    // selected.
    void PasteClipboard();
    // The selected rows become the initial program; afterwards as many rows
    // from the first selected one on are selected.
    void InitializeSelected();
    // A program name typed into row's name cell: the first 20 bytes become
    // its name; written into the bank only while the phantom banks are
    // listed. A row without a whole program is not renamed.
    bool RenameRow(int row, const QByteArray& text);
    // A program into a shown row (a dropped one); written into the bank
    // only while the phantom banks are listed.
    bool PutRow(int row, const ProgramImage& image);
    // The category of the selected program (while the phantom banks are
    // listed).
    bool SetCategory(int category);

    // Whether the edit buffer can go into the selected slot now.
    enum class Destination { Ready, Inactive, NoBanks, NoSlot };
    Destination CurrentDestination() const;
    // The question to ask before the slot is replaced: empty when the slot
    // holds the initial program.
    QString ReplaceQuestion() const;
    // The program, named and given the category, into the selected slot.
    bool PutProgram(const ProgramImage& program, const QByteArray& name, int category);

    // --- texts and the row menu ---------------------------------------------
    // The slot number text: "1" for slot 0, "99" for slot 98.
    static QString SlotText(int slot);
    // The text naming rows first to last (each clamped to 0-98).
    QString RangeText(int first, int last) const;

    enum MenuTag { CopyTag = 1, PasteTag = 2, NoTag = 3, InitializeTag = 4, AddCurrentTag = 5 };
    // The row menu of the program list for the selection and the clipboard of
    // now; none when no bank and program are selected.
    std::optional<Popup::MenuItem> ProgramMenu() const;
    // Runs the item of a tag (a bank and a program must be selected). True
    // for AddCurrentTag: the caller then asks the instrument for its edit
    // buffer.
    bool RunMenu(qint64 tag);

signals:
    void banksReset();          // the bank list anew
    void bankAdded(int bank);   // a row appended
    void bankRenamed(int bank);
    void shownReset();          // the program list anew
    void rowChanged(int slot);  // one program row
    void selectionChanged();    // the bank or program selection
    void activeChanged(bool active);

private:
    void showBank();
    void clearShown();
    void writeBack(int slot);
    void setSelection(int bank, QList<int> rows);

    ProgramClipboard& m_clipboard;
    ProgramStore m_store;
    QList<QByteArray> m_names;
    int m_count = 0;
    bool m_active = false;
    int m_bank = -1;
    QList<int> m_slots;  // ascending
    std::array<std::optional<ProgramImage>, Slots> m_shown;
    int m_shownCount = 0;
};
