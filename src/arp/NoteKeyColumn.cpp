/*
 * Paints the key column in one pass: ground, row lines, then the note names at the baselines
 * ArpMath::KeyLabels works out from the height, Rows and Offset.
 */
#include "arp/NoteKeyColumn.h"

#include <QPainter>

#include "arp/ArpMath.h"
#include "core/Fonts.h"

namespace {
constexpr QRgb kNotesGround = 0x0C0C0C;
constexpr QRgb kNotesLine = 0x3E3E3E;
constexpr QRgb kNotesText = 0xDFDFDF;
constexpr int kNotesTextSize = 10;
constexpr int kTextLeft = 4;
}  // namespace

NoteKeyColumn::NoteKeyColumn(QWidget* parent) : QWidget(parent) {
    // Qt then skips clearing the background, so PaintBack must fill the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void NoteKeyColumn::setBounds(int left, int top, int w, int h) { applyBounds(*this, left, top, w, h); }

void NoteKeyColumn::reDraw(bool) { update(); }

void NoteKeyColumn::PaintBack(QPainter& g) {
    const int w = width(), h = height();
    g.fillRect(QRect(0, 0, w, h), QColor::fromRgb(kNotesGround));
    // At least one row is assumed, to avoid dividing by zero.
    const float rowHeight = float(double(h) / double(qMax(1, Rows)));
    g.setPen(QColor::fromRgb(kNotesLine));
    for (int i = 0; i <= Rows; ++i) {
        // The last line would fall just below the widget: at height 240 with 12 rows it is moved
        // from 240 to 239.
        const int y = qMin(h - 1, int(float(i) * rowHeight));
        g.drawLine(0, y, w, y);
    }
    g.setPen(QColor::fromRgb(kNotesText));
    g.setFont(Fonts::System(kNotesTextSize));
    for (const ArpMath::KeyLabel& label : ArpMath::KeyLabels(h, Rows, Offset))
        g.drawText(QPointF(kTextLeft, double(label.baseline)), label.text);
}

void NoteKeyColumn::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.setRenderHint(QPainter::TextAntialiasing);
    PaintBack(g);
}
