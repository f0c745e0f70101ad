#pragma once
// What the "Bank Loader" and "Save As SysEx File" windows share of their
// look: the bank buttons, whose pressed state stands out at a glance, and the
// program list of a shown bank with its three columns.
#include <QPushButton>

class DisplayTableView;

namespace BankLook {

// The program list's columns (number, name, category) while it shows a bank.
inline constexpr int ColumnWidths[3] = {80, 160, 140};

// Shows the list with those columns (after its own opening, which sets the
// columns it opens with).
void ShowProgramList(DisplayTableView& list);

}  // namespace BankLook

// A bank button that latches: released it is drawn as any button, pressed in
// a bright blue with black text (3 : 1 against a released button, its text at
// 4.5 : 1 or better), so the chosen banks read at a glance among the others.
class BankButton : public QPushButton {
    Q_OBJECT
public:
    static constexpr QRgb Pressed = 0x0093D9;

    BankButton(const QString& caption, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};
