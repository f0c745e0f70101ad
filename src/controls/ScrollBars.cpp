/*
 * Paints scroll bars and turns clicks, thumb drags and wheel steps into a position. Input ends in
 * SetPosition, which clamps, asks for a repaint, emits Changed and then scrolls the linked list,
 * if there is one. Painting composes the track and its thumb as a picture and sets it between the
 * two 16-pixel ends. With a linked list, SetMax takes the range from it, before a press is judged
 * and again after a change of position. The subclasses supply the thumb length and picture, the
 * horizontal ends and the least track length.
 */
#include "controls/ScrollBars.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "controls/StoreListView.h"
#include "controls/DrawnControl.h"
#include "core/ResourcePictures.h"
#include "core/Fonts.h"

ScrollBarBase::ScrollBarBase(qint64 thumbLength, QWidget* parent) : QWidget(parent), m_thumbLength(thumbLength) {}

ControlMath::ScrollGeometry ScrollBarBase::Geometry() const {
    ControlMath::ScrollGeometry geo;
    const bool vertical = Orient == 0;
    geo.length = vertical ? height() : width();
    geo.thickness = vertical ? width() : height();
    geo.thumbLength = m_thumbLength;
    geo.max = Max;
    return geo;
}

qint64 ScrollBarBase::CalculateTop() const { return Geometry().thumbStart(Value); }

void ScrollBarBase::SetPosition(qint64 position) {
    if (position == Value) return;
    const qint64 p = ControlMath::ClampPosition(position, Max);
    // Pushing past an end stops here: with Max and Value at 100, a position of 120 clamps to 100,
    // so there is no repaint, signal or list scroll.
    if (p == Value) return;
    Value = p;
    reDraw(false);
    // Handlers run before this call scrolls the list. Value is read again below, so a position set
    // by a handler counts.
    emit Changed();
    if (LSB) {
        SetMax(true);
        if (LSB->count() > 0) {
            // With one row in view Max equals the row count, one past the last index, so the row
            // needs its own clamp.
            const int top = int(std::clamp<qint64>(Value, 0, LSB->count() - 1));
            LSB->scrollTo(LSB->model()->index(top, 0), QAbstractItemView::PositionAtTop);
        }
    }
}

void ScrollBarBase::Increase(qint64 step) {
    const qint64 n = Value + step;
    if (n < 0)
        SetPosition(0);
    else if (n > Max)
        SetPosition(Max);
    else
        SetPosition(n);
}

void ScrollBarBase::SetMax(bool redraw) {
    if (LSB) {
        // For 100 rows of 48 pixels in a list 480 high, rows is 10, the bar shows because 99 >=
        // 10, and Max ends at 91, one more than the first row of the last full page. With 5 rows
        // the bar hides and Max is -4; SetPosition still keeps the position at 0.
        Max = LSB->count() - 1;
        const qint64 rowHeight = qMax<qint64>(1, LSB->RowHeight());
        const qint64 rows = qint64(std::trunc(double(LSB->height()) / double(rowHeight)));
        setVisible(Max >= rows);
        Max = Max - rows + 2;
        resize(width(), LSB->height());
    }
    if (redraw) reDraw(false);
}

void ScrollBarBase::reDraw(bool) { update(); }

QImage ScrollBarBase::f_Scroll_Ver() {
    // The 32 pixels are the two ends, which paintEvent draws itself.
    const qint64 h = shortTrack(height() - 32);
    QImage track(16, int(h), QImage::Format_ARGB32);
    track.fill(QColor(0x80, 0x80, 0x80));
    ControlMath::ScrollGeometry geo = Geometry();
    geo.length = height();
    if (!geo.hasThumb()) return track;
    const QImage thumb = ResourcePictures::Thumb_Ver();
    if (thumb.isNull()) return track;
    QPainter p(&track);
    p.drawImage(QPoint(0, int(geo.thumbOffset(Value))), thumb);
    return track;
}

QImage ScrollBarBase::f_Scroll_Hor() {
    const qint64 w = qMax<qint64>(1, width() - 32);
    const ControlMath::ScrollGeometry geo = Geometry();
    const float k = geo.scaleForTravel(w - m_thumbLength);
    // Without a range or a finite scale the bare track is returned, and no caption is asked for.
    const bool thumbShown = Max > 0 && std::isfinite(k);
    const qint64 o = thumbShown ? qint64(std::trunc(double(Value) * double(k))) : 0;
    QImage track(int(w), 16, QImage::Format_ARGB32);
    track.fill(QColor(0x80, 0x80, 0x80));
    QPainter p(&track);
    p.setPen(QColor(0x61, 0x61, 0x61));
    // The one-pixel outline reaches one pixel beyond the size given, so w - 1 and 15 put it on the
    // picture's last column and row.
    p.drawRect(0, 0, int(w) - 1, 15);
    if (!thumbShown) return track;
    const QImage thumb = thumbPicture();
    if (thumb.isNull()) return track;
    p.drawImage(QPoint(int(o), 0), thumb);
    QString caption;
    // The slot writes into this local string, so it must be connected directly; a queued call
    // would come too late.
    emit GetCaption(&caption);
    if (!caption.isEmpty()) {
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setPen(Qt::white);
        p.setFont(Fonts::System(11));
        const int tw = QFontMetrics(p.font()).horizontalAdvance(caption);
        // Centred on the thumb: a caption 31 pixels wide on a 60-pixel thumb starts 14 pixels in,
        // and one wider than the thumb starts left of it.
        p.drawText(QPoint(int(o + qint64(std::trunc(double(m_thumbLength - tw) / 2.0))), 12), caption);
    }
    return track;
}

void ScrollBarBase::paintEvent(QPaintEvent*) {
    QPainter g(this);
    if (Orient == 0) {
        const QImage top = ResourcePictures::Top_Ver();
        // The vertical track needs both end pictures: without the top one nothing is drawn,
        // without the bottom one only the top.
        if (top.isNull()) return;
        g.drawImage(QPoint(0, 0), top);
        const QImage bottom = ResourcePictures::Bottom_Ver();
        if (bottom.isNull()) return;
        g.drawImage(QPoint(0, height() - 16), bottom);
        g.drawImage(QPoint(0, 16), f_Scroll_Ver());
    } else {
        paintHorizontalEnds(g);
        g.drawImage(QPoint(16, 0), f_Scroll_Hor());
    }
}

void ScrollBarBase::mousePressEvent(QMouseEvent* event) {
    m_grabbed = false;
    // The list's rows or height may have changed since the last move, so the range is refreshed
    // before the press is matched to a zone.
    if (LSB) SetMax(true);
    const QPoint at = event->position().toPoint();
    const qint64 p = Orient == 0 ? at.y() : at.x();
    const bool horizontal = Orient != 0;
    using Zone = ControlMath::ScrollGeometry::Zone;
    switch (Geometry().hit(p, Value)) {
    // An arrow moves a vertical bar by LargeChange, as a click beside the thumb does, but a
    // horizontal bar by 1.
    case Zone::FirstArrow: Increase(horizontal ? -1 : -LargeChange); break;
    case Zone::SecondArrow: Increase(horizontal ? 1 : LargeChange); break;
    case Zone::BeforeThumb: Increase(-LargeChange); break;
    case Zone::Thumb: m_grabbed = true; break;
    case Zone::AfterThumb: Increase(LargeChange); break;
    }
}

void ScrollBarBase::mouseMoveEvent(QMouseEvent* event) {
    if (!m_grabbed) return;
    const QPoint at = event->position().toPoint();
    // Only the pointer's place is passed on, not the point at which the thumb was grabbed.
    SetPosition(Geometry().dragPosition(Orient == 0 ? at.y() : at.x()));
}

void ScrollBarBase::mouseReleaseEvent(QMouseEvent*) { m_grabbed = false; }

void ScrollBarBase::wheelEvent(QWheelEvent* event) {
    // Only the sign counts: a delta of 120 and a touchpad's 8 each move one position.
    const int dy = event->angleDelta().y();
    if (dy < 0)
        Increase(1);
    else if (dy > 0)
        Increase(-1);
    // The bar uses up the wheel it takes, at its ends too; a movement across
    // goes on.
    event->setAccepted(dy != 0);
}

// --- ScrollBar -----------------------------------------------------------------------

ScrollBar::ScrollBar(QWidget* parent) : ScrollBarBase(42, parent) {}

QImage ScrollBar::thumbPicture() { return ResourcePictures::Thumb_Hor(); }

void ScrollBar::paintHorizontalEnds(QPainter& g) {
    const QImage left = ResourcePictures::Left_Hor();
    const QImage right = ResourcePictures::right_Hor();
    if (!left.isNull()) g.drawImage(QPoint(0, 0), left);
    if (!right.isNull()) g.drawImage(QPoint(width() - 16, 0), right);
}

qint64 ScrollBar::shortTrack(qint64 h) const {
    // A bar 20 high leaves -12 and gets a track of 10; one 32 high leaves 0 and gets 1, as a
    // picture without pixels can't be painted on.
    if (h < 0) h = 10;
    return qMax<qint64>(1, h);
}

// --- WideScrollBar -------------------------------------------------------------------

WideScrollBar::WideScrollBar(QWidget* parent) : ScrollBarBase(60, parent) {
    Max = 100;
}

// Stretches two pixel columns of the button, from x 5, over the whole thumb. The result has its
// size even without the button picture, so f_Scroll_Hor still draws the caption.
QImage WideScrollBar::f_Thumb_H() {
    QImage thumb(60, 15, QImage::Format_ARGB32);
    thumb.fill(Qt::transparent);
    const QImage button = ResourcePictures::ButtSlvL();
    QPainter p(&thumb);
    if (!button.isNull()) p.drawImage(QRectF(0, 0, 60, 15), button, QRectF(5, 0, 2, 15));
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawLine(0, 0, 0, 15);
    return thumb;
}

QImage WideScrollBar::thumbPicture() { return f_Thumb_H(); }

void WideScrollBar::paintHorizontalEnds(QPainter& g) {
    const QImage button = ResourcePictures::ButtSlvL();
    // Spans the full width; the track painted afterwards covers the middle and leaves 16 pixels at
    // each end.
    if (!button.isNull()) g.drawImage(QRectF(0, 0, width(), 15), button, QRectF(5, 0, 2, 15));
}

qint64 WideScrollBar::shortTrack(qint64 h) const { return qMax<qint64>(1, h); }
