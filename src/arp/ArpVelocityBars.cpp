/*
 * Shows the step velocities as bars and turns mouse positions into new ones. A press or drag
 * becomes a step and a velocity, which go to m_row; its two callbacks report the change and
 * invalidate the column. The paint event then draws from m_row.Value, the only store of the
 * velocities.
 */
#include "arp/ArpVelocityBars.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace {
constexpr QRgb kVelColumn = 0x0C0C0C;
constexpr QRgb kBar = 0x9A9A9A;
constexpr int kBarMargin = 8;
}  // namespace

ArpVelocityBars::ArpVelocityBars(Model::ParameterEdits* edits, QWidget* parent)
    : QWidget(parent), m_row(StepRow::Kind::Velocities, edits) {
    setFocusPolicy(Qt::NoFocus);
    // Both callbacks capture this, which is sound because m_row is a member and goes with the
    // widget.
    m_row.changed = [this](int step, qint64 velocity) { emit ValueChanged(step, velocity); };
    m_row.repaint = [this](int step) {
        const QRect r = columnRect(step);
        reDrawRect(r.x(), r.y(), r.width(), r.height(), false);
    };
}

// Until this is called paintEvent draws nothing. It requests no repaint itself.
void ArpVelocityBars::InitializeMe() { Initialized = true; }

void ArpVelocityBars::setBounds(int left, int top, int w, int h) { applyBounds(*this, left, top, w, h); }

int ArpVelocityBars::getCol(qint64 x) const { return ArpMath::ColumnAt(x, width(), Cols); }

int ArpVelocityBars::getValue(qint64 y) const { return ArpMath::VelocityAt(y, height()); }

void ArpVelocityBars::SetValue(int step, qint64 velocity, bool send) { m_row.SetValue(step, velocity, send); }

void ArpVelocityBars::SetValueS(int step, qint64 velocity) { m_row.SetValueS(step, velocity); }

QRect ArpVelocityBars::columnRect(int step) const {
    return QRect(ArpMath::ColumnLeft(step, width(), Cols), 0, ArpMath::ColumnPictureWidth(width(), Cols), height());
}

// Drawing also stores the velocity in the row, so a call with another value changes the data. The
// margins take 16 pixels: a column 30 wide gets a bar of 14, and one of 16 or less shows only its
// ground.
void ArpVelocityBars::PaintColumn(QPainter& g, int step, qint64 velocity) {
    if (step < 0 || step >= ArpMath::Steps) return;
    m_row.Value[step] = velocity;
    const QRect r = columnRect(step);
    g.fillRect(r, QColor::fromRgb(kVelColumn));
    const int b = ArpMath::BarHeight(velocity, height());
    const int w = r.width() - 2 * kBarMargin;
    if (b > 0 && w > 0) g.fillRect(QRect(r.x() + kBarMargin, height() - b, w, b), QColor::fromRgb(kBar));
}

void ArpVelocityBars::reDraw(bool) { update(); }

void ArpVelocityBars::reDrawRect(int x, int y, int w, int h, bool) { update(QRect(x, y, w, h)); }

// False tells the caller that the press asked for the editor and set no velocity.
bool ArpVelocityBars::Event_MouseDown(qint64 x, qint64 y) {
    if (EditOn) {
        emit toggleRequested(LayerType());
        return false;
    }
    SetValue(getCol(x), getValue(y), true);
    return true;
}

void ArpVelocityBars::Event_MouseDrag(qint64 x, qint64 y) { SetValue(getCol(x), getValue(y), true); }

void ArpVelocityBars::paintEvent(QPaintEvent* event) {
    if (!Initialized) return;
    QPainter g(this);
    g.setClipRegion(event->region());
    // Cols is set from outside, so the step count limits it as well before it indexes Value.
    for (int k = 0; k < Cols && k < ArpMath::Steps; ++k)
        if (event->region().intersects(columnRect(k))) PaintColumn(g, k, m_row.Value[k]);
}

void ArpVelocityBars::mousePressEvent(QMouseEvent* event) {
    m_mouse.Press(*this, event);
    event->accept();
}

void ArpVelocityBars::mouseMoveEvent(QMouseEvent* event) { m_mouse.Move(*this, event); }

void ArpVelocityBars::mouseReleaseEvent(QMouseEvent* event) { m_mouse.Release(*this, event); }
