/*
 * Turns clicks, wheel steps and menu choices on a row into a new bank, program or source layer.
 * Program changes go through SelectItem and layer changes through ToggleLayer; both store the
 * value, ask for a repaint and only then raise Changed, so a listener can read the new state
 * through Choice. The painted layer box and the hit tests in Press and Wheel share the limit of
 * width - 38 and must change together.
 */
#include "patchmaker/PatchRowChooser.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "core/Seams.h"
#include "model/PopupMenus.h"

PatchRowChooser::PatchRowChooser(const ProgramStore& store, Popup::PopupMenu* popups, qint64 group,
                             QWidget* parent)
    : QWidget(parent), GroupType(group), m_store(store), m_popups(popups) {
    // A click or wheel turn on a row leaves the keyboard focus where it is.
    setFocusPolicy(Qt::NoFocus);
    // Qt no longer clears the background, so paintEvent must cover the whole widget, as its black
    // fill does.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PatchRowChooser::SelectItem(qint64 bank, qint64 program) {
    gBank = bank;
    gProg = program;
    update();
    emit Changed();
}

void PatchRowChooser::Increment(qint64 step) {
    qint64 bank = gBank, program = gProg;
    if (PatchRows::Increment(bank, program, step)) SelectItem(bank, program);
}

void PatchRowChooser::ToggleLayer() {
    gLayer = gLayer == 0 ? 1 : 0;
    update();
    emit Changed();
}

void PatchRowChooser::Press(int x) {
    if (x > width() - 38)
        ToggleLayer();
    else
        popUpMenu();
}

void PatchRowChooser::Wheel(int x, int verticalDelta) {
    if (x > width() - 38) {
        ToggleLayer();
        return;
    }
    if (verticalDelta < 0) Increment(-1);
    if (verticalDelta > 0) Increment(1);
}

// Bank 5, program 9 becomes the entry "F2 P10" with tag 509, which popUpMenu splits again into 5
// and 9.
Popup::MenuItem PatchRowChooser::Menu() const {
    Popup::MenuItem root;
    for (qint64 b = 0; b < 8; ++b) {
        const QString prefix = b < 4 ? QStringLiteral("U%1 P").arg(b + 1) : QStringLiteral("F%1 P").arg(b - 3);
        Popup::MenuItem bank;
        bank.Text = QStringLiteral("Bank ") + prefix.left(2) + QLatin1Char(' ');
        for (qint64 p = 0; p < 99; ++p)
            bank.Append(prefix + QString::number(p + 1) + QStringLiteral("  ") +
                            QString::fromLatin1(PatchRows::SourceName(m_store, b, p)),
                        b * 100 + p);
        root.Children.append(bank);
    }
    return root;
}

void PatchRowChooser::popUpMenu() {
    Popup::PopupMenu* popups = Seams::Use(m_popups, "pop-up menus");
    if (!popups) return;
    const std::optional<qint64> chosen = popups->PopUp(Menu(), {});
    // The highest tag is 7 x 100 + 98 = 798. Remainder 99 belongs to no program, since a bank ends
    // at 98.
    if (!chosen || *chosen < 0 || *chosen > 798 || *chosen % 100 > 98) return;
    const qint64 bank = *chosen / 100;
    SelectItem(bank, *chosen - 100 * bank);
}

void PatchRowChooser::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int w = width(), h = height();
    p.fillRect(rect(), Qt::black);
    p.setPen(QColor(0xAA, 0xAA, 0xAA));
    p.drawRect(0, 0, w - 1, h - 1);
    QFont f = QApplication::font();
    f.setPixelSize(12);
    p.setFont(f);
    p.setPen(QColor(0xCC, 0xCC, 0xCC));
    p.drawText(6, 15, get_BankProg());
    p.setPen(Qt::white);
    p.drawText(60, 15, QString::fromLatin1(PatchRows::SourceName(m_store, gBank, gProg)));
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(w - 38 + 0.5, 3.5, 33, 15);
    p.setBrush(QColor(0x2C, 0x3E, 0x58));
    p.setPen(QColor(0xAA, 0xAA, 0xAA));
    p.drawRoundedRect(box, 2.5, 2.5);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(w - 26, 15, get_LayerName());
}

void PatchRowChooser::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    Press(event->position().toPoint().x());
}

void PatchRowChooser::wheelEvent(QWheelEvent* event) {
    // Turned down (towards the user) is the next program.
    Wheel(event->position().toPoint().x(), -event->angleDelta().y());
    event->accept();
}

void PatchRowChooser::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    emit entered();
}

void PatchRowChooser::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    emit left();
}
