#pragma once
// The bank manager's bank beside the library: the grid of the current bank
// (PrgGrid) with the eight bank buttons, the bank's file and transfer buttons,
// its edit button and "Use Loaded Data"; the bank's programs into the
// library, a new bank, the factory presets into the factory banks, and the
// drags that leave and reach the grid through the drag broker.
#include <QObject>
#include <QString>
#include <array>
#include <optional>

#include "library/BankManagerWindow.h"

class QEvent;

class BankManagerBank : public QObject {
    Q_OBJECT
public:
    using Parts = BankManagerWindow::Parts;
    using Links = BankManagerWindow::Links;
    // Builds its grid and buttons on the window's ground; the bar shows the
    // current bank in its menu.
    BankManagerBank(const Parts& parts, ToolWindows& tools, const Links& links, Menus::BankManagerMenuBar& bar,
                    QWidget* ground);

    BankGrid* Grid() const { return m_prg; }
    CommandButton* BankButton(int i) const { return i >= 0 && i < 8 ? m_banks[size_t(i)] : nullptr; }
    CaptionedLedToggle* UseLoadedData() const { return m_autoB; }

    // The current bank in the grid; the bank menu items and button tips name it.
    void DISPLAY_BANK();
    // The current program shown again, nothing sent; a program chosen
    // meanwhile in another bank (the search window, the browser pane) brings
    // its bank into the grid, so that the row marked is that program.
    void ShowCurrentAgain();
    // A bank button: the bank (0-7) becomes current and is shown.
    void ChooseBank(qint64 bank);
    // A row chosen by the user: the program becomes the current program
    // (selected on the instrument), or with "Use Loaded Data" goes to the
    // edit buffer; nothing while the loading flag is held.
    void RowChosen(qint64 bank, qint64 program);
    // The selected bank programs into the library: one into its own
    // category; several after "Sort programs into corresponding library
    // categories?" (OK: each its own, NO: category 0, Cancel: none).
    void Add_FromBankToLib();
    // "Load From ... Bank Data": all 99 programs of the current bank into the
    // library after "Sort bank programs into corresponding library
    // categories?" (OK: each its own category, NO: category 0); the bank
    // stays as it is. False when cancelled or nothing was added.
    bool fun_Add_BankToLib();
    // After the New Bank question's answer (0 Cancel, 1 OK, 2 NO): true to go
    // on. OK goes on only once the bank was saved.
    bool Bank_Warning(int answer);
    // "New Bank": the question, Bank_Warning, then every program of the
    // current bank the initial program (stored only; nothing is sent).
    void NewBank();
    // The edit button: the program to the edit buffer, the window hides and
    // the voice editor is shown.
    void PushEdB();
    // "Edit Program From Bank": the current program to the edit buffer.
    void EditCurrent();
    // A factory set of the resources (0 the first release, else the
    // categorised set) into banks F-1 to F-4 of the store, nothing sent. Only
    // from a section of four whole banks (the first four taken); else the
    // banks stay and the user is told. True when loaded.
    bool ProgLib_Load_Factory_Presets(int set);
    // "Save" of a bank (0-7) as a bank file, the dialog proposing
    // "Cindral Bank " and the bank's short name ("Cindral Bank F-5" for 4).
    bool ProgLib_Save_Bank(qint64 bank);
    // "Receive" of the current bank, in its window.
    void ReceiveBank();

    // A drag of the selected bank rows from row on: the broker's answer
    // (true: it holds them and the drag may start).
    bool PrgGrid_DragRow(int row);
    // A drag over / dropped on the grid's viewport; false for drags not ours.
    bool GridDrag(QEvent* event);

signals:
    // Programs went into the library: the category boxes show it.
    void categoriesChanged();

private:
    void buildButtons(QWidget* ground);
    void startDrag(int row);
    // Copies of bank programs into the library after the sort question.
    bool addBankPrograms(const QList<qint64>& rows, const QString& question);

    const Parts& m_parts;
    ToolWindows& m_tools;
    const Links& m_links;
    Menus::BankManagerMenuBar& m_bar;
    BankGrid* m_prg = nullptr;
    qint64 m_shownBank = -1;  // the bank the grid shows (DISPLAY_BANK)
    std::array<CommandButton*, 8> m_banks{};
    CaptionedLedToggle* m_autoB = nullptr;
};
