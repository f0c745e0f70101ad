#pragma once
// The bank manager's bank grid rows: their row menu and its commands (copy,
// paste, rename, initialise), and the writes into a bank of the instrument,
// which go through the "Send" window except "Initialize" of the current
// program, written at once.
#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <utility>

#include "library/BankManagerWindow.h"

class BankManagerRows : public QObject {
    Q_OBJECT
public:
    using Parts = BankManagerWindow::Parts;
    using Links = BankManagerWindow::Links;
    // Over the bank's grid, whose row menu and double-click it answers, and
    // the library grid, whose selected rows the arrow writes into the bank.
    BankManagerRows(const Parts& parts, ToolWindows& tools, const Links& links, BankManagerBank& bank,
                    LibraryGrid& library);

    // --- writes into a bank of the instrument, through the "Send" window --------
    // Each builds its queue and hands it to the "Send" window, which asks
    // (texts A and B) and stores each program once its dump left; false
    // when nothing was queued. Banks 0-7 and programs 0-98 only: places
    // outside are dropped, a range is cut at 98.
    bool EXE_Initialize_Programs_In_Bank(qint64 bank, const QString& a, const QString& b, const QList<qint64>& programs);
    // The library clipboard into programs first..last of the current bank.
    bool EXE_PasteToProgramBank(qint64 first, qint64 last, const QString& a, const QString& b);
    // Items of a library category into programs first..last of the current bank.
    bool EXE_WriteProgramsFromLib(qint64 first, qint64 last, qint64 cat, const QString& a, const QString& b,
                                  const QList<qint64>& items);
    // The arrow to the bank: the selected library programs from the selected
    // bank row on.
    bool fun_WriteProgramsFromLib();
    // "Paste": the clipboard from the selected bank row on (nothing without one).
    bool Bank_Paste();
    // The row menu's "Initialize: ": the initial program into every selected
    // bank row, after the "Send" window's question.
    bool EXE_InitializeInBank();
    // "Initialize": the current program becomes the initial program, stored
    // and written to the instrument at once with one program dump; the
    // selection plays no part. False when it could not be written.
    bool Bank_Initialize();

    // --- the row menu -----------------------------------------------------------
    // Entries 0-8 (empty: no item): 0 copy, 1 paste, 2 rename (one row), 3
    // initialise; all empty without a selection.
    QStringList BankMenuTexts() const;
    void RunBankMenu(int entry);
    // A contextual click on the bank grid (at a point of its viewport): with
    // rows selected, the first of them is made the current program unless it
    // is, then the row menu over the selection is shown and its choice run.
    void PopUpBankRows(QPoint at);
    // The selected bank programs replace the library clipboard's (copies;
    // without a selection it is emptied).
    void EXE_CopyFromBank();
    // The row menu's "Rename: " and a double-click: the selected bank program
    // in the "Rename " window, the row made the current program first; a
    // factory bank's too.
    void EXE_RenameProgram();
    // "Rename" of the Bank menu: with a row selected, the program command
    // "rename" on the current program, which leaves a factory bank (4-7)
    // alone. False when no window opened.
    bool Bank_Rename();

private:
    bool send(Sends::SendQueue queue);
    // "Write/Replace Program(s): " and the places' question.
    std::pair<QString, QString> writeTexts(qint64 first, qint64 last) const;

    const Parts& m_parts;
    ToolWindows& m_tools;
    const Links& m_links;
    BankManagerBank& m_bank;
    BankGrid& m_prg;
    LibraryGrid& m_lib;
};
