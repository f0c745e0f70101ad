/*
 * Keeps a picture of the step columns and turns presses and drags on it into note changes. A
 * pointer position becomes a step and a row, the row plus Offset becomes the note, and the step
 * row stores it and calls back to emit the signal and repaint that column. InitializeMe has to run
 * once the size is set, since until then notes are stored but nothing is drawn.
 */
#include "arp/ArpNoteGrid.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr QRgb kGround = 0x8C8C8C;  // between the columns
constexpr QRgb kColumn = 0x0C0C0C;
constexpr QRgb kLine = 0x3E3E3E;
constexpr QRgb kCell = 0xE6E6E6;
}  // namespace

ArpNoteGrid::ArpNoteGrid(Model::ParameterEdits* edits, QWidget* parent)
    : QWidget(parent), m_row(StepRow::Kind::Notes, edits) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    // The row reports step first, the signal carries the note first.
    m_row.changed = [this](int step, qint64 note) { emit ValueChanged(note, step); };
    m_row.repaint = [this](int step) { PaintColumn(step, m_row.Value[step], true); };
}

void ArpNoteGrid::InitializeMe() {
    Initialized = true;
    m_row.SelectAll();
    // The buffer does not follow a later resize; InitializeMe must be called again for that. The
    // minimum of 1 avoids a null image, which could not be painted on.
    Face = QImage(qMax(1, width()), qMax(1, height()), QImage::Format_RGB32);
    Face.fill(QColor::fromRgb(kGround));
}

void ArpNoteGrid::setBounds(int left, int top, int w, int h) { applyBounds(*this, left, top, w, h); }

int ArpNoteGrid::getCol(qint64 x) const { return ArpMath::ColumnAt(x, width(), Cols); }

int ArpNoteGrid::getRow(qint64 y) const { return ArpMath::RowAt(y, height(), Rows); }

void ArpNoteGrid::SetValue(int step, qint64 note, bool send) { m_row.SetValue(step, note, send); }

void ArpNoteGrid::SetValueS(int step, qint64 note) { m_row.SetValueS(step, note); }

void ArpNoteGrid::PaintColumn(int step, qint64 note, bool redraw) {
    if (step < 0 || step >= ArpMath::Steps) return;
    // Stored before the check below, so a note given before InitializeMe is kept and appears with
    // the next Paint_Me.
    m_row.Value[step] = note;
    if (!Initialized || Face.isNull()) return;
    const int w = ArpMath::ColumnPictureWidth(width(), Cols);
    const int h = height();
    const int x = ArpMath::ColumnLeft(step, width(), Cols);
    QPainter g(&Face);
    g.fillRect(QRect(x, 0, w, h), QColor::fromRgb(kColumn));
    g.setPen(QColor::fromRgb(kLine));
    const double rowHeight = ArpMath::RowHeight(h, Rows);
    for (int i = 0; i <= Rows; ++i) {
        // The last line, i = Rows, falls on y = h, just outside the picture, and is pulled up to
        // the bottom pixel row.
        const int y = qMin(h - 1, int(double(i) * rowHeight));
        g.drawLine(x, y, x + w - 1, y);
    }
    if (const auto cell = ArpMath::CellOf(note, Offset, Rows, h))
        g.fillRect(QRect(x, cell->top, w, cell->height), QColor::fromRgb(kCell));
    g.end();
    if (redraw) reDrawRect(x, 0, w, h, false);
}

void ArpNoteGrid::Paint_Me() {
    if (Initialized)
        for (int k = 0; k < Cols && k < ArpMath::Steps; ++k) PaintColumn(k, m_row.Value[k], false);
    reDraw(false);
}

void ArpNoteGrid::reDraw(bool) { update(); }

void ArpNoteGrid::reDrawRect(int x, int y, int w, int h, bool) { update(QRect(x, y, w, h)); }

bool ArpNoteGrid::Event_MouseDown(qint64 x, qint64 y) {
    if (EditOn) {
        emit toggleRequested(LayerType());
        // Refusing the press means no drag follows, which is why Event_MouseDrag does not test
        // EditOn itself.
        return false;
    }
    const int step = getCol(x);
    const int row = getRow(y);
    if (row < 0) return false;
    SetValue(step, row + Offset, true);
    return true;
}

void ArpNoteGrid::Event_MouseDrag(qint64 x, qint64 y) {
    const int step = getCol(x);
    const int row = getRow(y);
    // A drag above or below the canvas changes nothing, but one past the left or right edge still
    // sets the outermost step.
    if (row >= 0) SetValue(step, row + Offset, true);
}

void ArpNoteGrid::paintEvent(QPaintEvent*) {
    if (!Initialized || Face.isNull()) return;
    QPainter g(this);
    g.drawImage(QPoint(0, 0), Face);
}

void ArpNoteGrid::mousePressEvent(QMouseEvent* event) {
    m_mouse.Press(*this, event);
    // A press that edits nothing stays here: it is the grid's.
    event->accept();
}

void ArpNoteGrid::mouseMoveEvent(QMouseEvent* event) { m_mouse.Move(*this, event); }

void ArpNoteGrid::mouseReleaseEvent(QMouseEvent* event) { m_mouse.Release(*this, event); }
