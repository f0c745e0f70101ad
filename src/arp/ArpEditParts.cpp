/*
 * Paints and handles the arpeggiator editor's small controls. They hold no program data: they turn
 * pointer events into signals, and the window that owns them does the work.
 */
#include "arp/ArpEditParts.h"

#include <QMouseEvent>
#include <QPainter>

#include "arp/ArpMath.h"
#include "core/Fonts.h"

namespace {
constexpr QRgb kNumberText = 0xD3D3D3;
constexpr QRgb kRow = 0x3D3D3D;
constexpr QRgb kRowChosen = 0xC8C8C8;
constexpr QRgb kBorder = 0x8C8C8C;
constexpr int kListTextLeft = 5;
}  // namespace

void ArpAdjuster::enterEvent(QEnterEvent* event) {
    ScrollBar::enterEvent(event);
    emit MouseEnter();
}

void ArpAdjuster::mouseReleaseEvent(QMouseEvent* event) {
    // Read before the base class handles the release, which may end the grab and clear the flag.
    // MouseUp goes out last, when the scroll bar has finished with the event.
    const bool thumb = m_grabbed;
    ScrollBar::mouseReleaseEvent(event);
    if (thumb) emit MouseUp();
}

StepNumbers::StepNumbers(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

void StepNumbers::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.setRenderHint(QPainter::TextAntialiasing);
    g.setPen(QColor::fromRgb(kNumberText));
    g.setFont(Fonts::System(11));
    for (int n = 1; n <= Cols; ++n)
        g.drawText(QPointF(double(ArpMath::StepNumberLeft(n, width(), Cols)), 13.0), QString::number(n));
}

ChordList::ChordList(const QStringList& rows, QWidget* parent) : QWidget(parent), m_rows(rows) {
    setFocusPolicy(Qt::NoFocus);
    // Qt does not clear the background for an opaque widget, so paintEvent must cover the whole
    // rectangle, as its first fill does.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

int ChordList::RowAt(int y) const {
    // The border takes the first pixel: y 1 to 14 give row 0, and y 15 gives 14 / 14 = row 1.
    // Division rounds towards zero, so y 0 would also give row 0; the test for y >= 1 keeps it
    // out.
    const int row = (y - 1) / RowHeight;
    return y >= 1 && row < m_rows.size() ? row : -1;
}

void ChordList::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.setRenderHint(QPainter::TextAntialiasing);
    g.fillRect(rect(), QColor::fromRgb(kRow));
    g.setFont(Fonts::System(11));
    for (int r = 0; r < m_rows.size(); ++r) {
        const QRect cell(1, 1 + r * RowHeight, width() - 2, RowHeight);
        const bool chosen = r == m_selected;
        g.fillRect(cell, QColor::fromRgb(chosen ? kRowChosen : kRow));
        g.setPen(chosen ? Qt::black : Qt::white);
        g.drawText(cell.adjusted(kListTextLeft, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, m_rows[r]);
    }
    g.setPen(QColor::fromRgb(kBorder));
    g.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ChordList::mousePressEvent(QMouseEvent* event) {
    const int row = RowAt(int(event->position().y()));
    if (row < 0) return;
    m_selected = row;
    update();
    // Sent after the selection is set, so a receiver that asks Selected gets the new row.
    emit CellClick(row);
}

void ChordList::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    if (m_selected < 0) return;
    m_selected = -1;
    update();
}
