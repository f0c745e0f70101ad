#include "transfer/BankLook.h"

#include <QStyleOptionButton>
#include <QStylePainter>

#include "controls/DisplayTableView.h"

namespace BankLook {

void ShowProgramList(DisplayTableView& list) {
    list.show();
    for (int c = 0; c < 3; ++c) list.setColumnWidth(c, ColumnWidths[c]);
}

}  // namespace BankLook

BankButton::BankButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) { setCheckable(true); }

void BankButton::paintEvent(QPaintEvent*) {
    QStylePainter g(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    if (isChecked()) {
        // Raised in the bright blue of chosen rows, black text on it (unless
        // the mouse holds it down): the style's own pressed look differs
        // from a released button by a shade only.
        if (!isDown()) option.state &= ~(QStyle::State_On | QStyle::State_Sunken);
        option.palette.setColor(QPalette::Button, QColor::fromRgb(Pressed));
        option.palette.setColor(QPalette::ButtonText, Qt::black);
    }
    g.drawControl(QStyle::CE_PushButton, option);
}
