#pragma once
// The chooser of a patch-maker row: names a store program (bank, program)
// and one of its layers, shows them with the program's name, and changes
// them by a pop-up menu of the 792 store programs, the mouse wheel (one
// program a step, carrying across banks) and the layer box at its right.
// Every change raises Changed after the values are stored. Pointer enter and
// leave are reported for the window's status line.
#include <QWidget>

#include "patchmaker/PatchRows.h"

class ProgramStore;
namespace Popup {
class PopupMenu;
struct MenuItem;
}

// The menu pops up through popups (none: every menu counts as dismissed).
class PatchRowChooser : public QWidget {
    Q_OBJECT
public:
    PatchRowChooser(const ProgramStore& store, Popup::PopupMenu* popups, qint64 group,
                  QWidget* parent = nullptr);

    qint64 GroupType = 0;
    qint64 gBank = 0;
    qint64 gProg = 0;
    qint64 gLayer = 0;

    PatchRows::Choice Choice() const { return {GroupType, gBank, gProg, gLayer}; }
    // Stores the choice, repaints, raises Changed (also for the same values).
    void SelectItem(qint64 bank, qint64 program);
    // One wheel step; raises Changed only when it moves.
    void Increment(qint64 step);
    QString get_BankProg() const { return PatchRows::BankProg(gBank, gProg); }
    QString get_LayerName() const { return PatchRows::LayerName(gLayer); }
    // The layer box: the other source layer, then Changed.
    void ToggleLayer();
    // A press at x (control coordinates): the layer box right of width - 38,
    // else the program menu.
    void Press(int x);
    // A wheel event at x with a vertical delta.
    void Wheel(int x, int verticalDelta);
    // The menu's items (tag bank x 100 + program).
    Popup::MenuItem Menu() const;

signals:
    void Changed();
    void entered();
    void left();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void popUpMenu();
    const ProgramStore& m_store;
    Popup::PopupMenu* m_popups;
};
