#pragma once
// "Write Program to Rodazed 12": the edit buffer, named and given a
// category, written into one slot of a user bank of the instrument and of the
// program store. At every activation it asks the instrument for its edit
// buffer and fills itself anew from the editor's edit buffer and the current
// bank and program (typed text is dropped). OK writes a copy of the edit
// buffer: once the MIDI layer took its dump the copy becomes the edit buffer
// and the dialog closes, and the store takes the copy once the dump has left
// the editor (ProgramSends::Send_Write_Program); a dump not taken ("Check
// connection.") changes nothing and leaves the dialog open as it was.
//
// With a factory bank current "BANK U1" is chosen with the current program's
// number; OK is enabled only while a user bank and a slot are chosen.
#include <QStandardItemModel>
#include <QWidget>

#include "transfer/WindowParts.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class DisplayTableView;

class WriteProgramWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int Width = 500;
    static constexpr int DesignHeight = 290;
    static constexpr int ListTop = 94;

    explicit WriteProgramWindow(const Transfer::ProgramWindowParts& parts, QWidget* parent = nullptr);

    // Fills the dialog (also on every activation).
    void Event_Activate();
    // The bank chosen in the pop-up: its 99 slots listed.
    void Combo2_Change();
    // Writes and closes (or says why it can't).
    void oks_Action();
    qint64 Category() const { return categX; }
    void SetCategory(qint64 category, const QString& name);

    QPushButton* oks = nullptr;
    QPushButton* scl = nullptr;
    QComboBox* Combo2 = nullptr;
    QLineEdit* sper = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label1 = nullptr;
    DisplayTableView* BankCombo = nullptr;
    QLabel* Categ = nullptr;
    QLabel* Categ11 = nullptr;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int chosenSlot() const;
    void enableOK();

    Transfer::ProgramWindowParts m_parts;
    QStandardItemModel m_rows;
    qint64 categX = 0;
};
