/*
 * Paints the template rows and their scroll bar from the Grid model and passes the widget's events
 * to it. A change of the library runs setVisible_, which gives the model its size and row count
 * and shows or hides the widget. Input handlers change the model first, then emit ValueChanged if
 * a row was chosen, and request a repaint. Painting goes through images: f_DrawRow makes one row,
 * PaintMe stacks the rows in PPP, and Paint_Scroll adds the bar.
 */
#include "arp/TemplateGridView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "arp/ArpTemplateLibrary.h"
#include "controls/WheelDirection.h"
#include "core/Fonts.h"
#include "core/ResourcePictures.h"

namespace {
constexpr QRgb kStarred = 0x727272;
constexpr QRgb kTrack = 0x454545;
constexpr QRgb kTrackFrame = 0x858585;
// The part of the row picture that is used; drawing stretches it to the row's size.
const QRect kRowSource(0, 0, 208, 45);
}  // namespace

TemplateGridView::TemplateGridView(ArpTemplateLibrary& templates, QWidget* parent) : QWidget(parent), m_templates(templates) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    // Moves without a button must arrive too, as they keep the pointer's x in the model up to
    // date.
    setMouseTracking(true);
    Grid.W = width();
    Grid.H = height();
    // This leaves the model with no rows; they come with the first setVisible_, which the
    // library's signal also triggers.
    Set_Style();
    connect(&templates, &ArpTemplateLibrary::changed, this, &TemplateGridView::setVisible_);
}

void TemplateGridView::Set_Style() {
    Grid.Set_Style();
    const std::array<qint64, 5> sizes = {12, 12, 11, 10, 10};
    // Text places are pixels within a row's own picture and do not follow ColWidth. Columns 0 to 2
    // are three lines, one under the other, while 3 and 4 share the left edge 170 at baselines 17
    // and 32.
    const std::array<qint64, 5> lefts = {6, 6, 90, 170, 170};
    const std::array<qint64, 5> tops = {13, 27, 41, 17, 32};
    const std::array<QRgb, 5> fore = {0xEFEFEF, 0xEFEFEF, 0x61D0DA, 0xF0D6B3, 0xF0D6B3};
    const std::array<QRgb, 5> foreSel = {0xFFFFFF, 0xFFFFFF, 0x61D0DA, 0xFFFFFF, 0xFFFFFF};
    for (size_t c = 0; c < sizes.size(); ++c) {
        TextSizes[c] = sizes[c];
        TextLefts[c] = lefts[c];
        TextTops[c] = tops[c];
        Color_Fore[c] = QColor::fromRgb(fore[c]);
        Color_ForeSel[c] = QColor::fromRgb(foreSel[c]);
    }
    Color_Back = QColor::fromRgb(0x000000);
    Color_BackSel = QColor::fromRgb(0x4E4E4E);
    Color_Grid = QColor::fromRgb(0x7C7C7C);
}

void TemplateGridView::setVisible_() {
    Grid.W = width();
    Grid.H = height();
    const qint64 count = m_templates.ARP_COL_count();
    // The size has to be set before this call, because Follow works out the scroll range from the
    // height.
    Grid.Follow(count);
    setVisible(count > 0);
    reDraw(false);
}

void TemplateGridView::reDraw(bool) { update(); }

QImage TemplateGridView::f_DrawRow(qint64 row) {
    const int w = qMax(1, width() - TemplateGrid::StripWidth);
    const int h = int(qMax<qint64>(1, Grid.RowHeight));
    QImage picture(w, h, QImage::Format_RGB32);
    QPainter g(&picture);
    g.setRenderHint(QPainter::TextAntialiasing);
    const bool chosen = row == Grid.Row;
    if (chosen) {
        g.fillRect(picture.rect(), Color_BackSel);
    } else {
        const QImage card = ResourcePictures::Plistrow();
        if (card.isNull())
            g.fillRect(picture.rect(), Color_Back);
        else
            g.drawImage(picture.rect(), card, kRowSource);
    }
    if (row > Grid.Rows - 1) return picture;
    for (qint64 c = 0; c <= Grid.Cols && c < qint64(TextSizes.size()); ++c) {
        g.setFont(Fonts::System(int(TextSizes[size_t(c)]), chosen));
        // The callback runs for each cell of each row shown at every paint, so a slow answer slows
        // scrolling.
        QString text = GetCaption ? GetCaption(row, c) : QString();
        QColor colour = chosen ? Color_ForeSel[size_t(c)] : Color_Fore[size_t(c)];
        // A leading star is a mark, not text: "*Swing" in column 3 shows as "Swing" in grey, even
        // in the chosen row, while in column 0 the star would be printed.
        if ((c == 3 || c == 4) && text.startsWith(QLatin1Char('*'))) {
            text = text.mid(1);
            colour = QColor::fromRgb(kStarred);
        }
        if (text.isEmpty()) continue;
        g.setPen(colour);
        g.drawText(QPoint(int(TextLefts[size_t(c)]), int(TextTops[size_t(c)])), text);
    }
    g.setPen(Color_Grid);
    g.drawLine(0, h - 1, w, h - 1);
    return picture;
}

void TemplateGridView::PaintMe(QPainter& g) {
    const int w = qMax(1, width() - TemplateGrid::StripWidth);
    const int h = qMax(1, height());
    PPP = QImage(w, h, QImage::Format_RGB32);
    QPainter p(&PPP);
    qint64 y = 0;
    // LastRow may lie one row beyond those that fit whole; the edge of the image cuts that row
    // off.
    for (qint64 r = Grid.TopIndex; r <= Grid.LastRow(); ++r) {
        p.drawImage(QPoint(0, int(y)), f_DrawRow(r));
        y += Grid.RowHeight;
    }
    if (y < h) p.fillRect(QRect(0, int(y), w, h - int(y)), Color_Back);
    p.setPen(Color_Grid);
    // The frame comes after the rows and the filling, which would otherwise cover it.
    p.drawRect(0, 0, w - 1, h - 1);
    p.end();
    g.drawImage(QPoint(0, 0), PPP);
}

void TemplateGridView::Paint_Scroll(QPainter& g) {
    if (!Grid.scrollVisible) return;
    const int W = width(), H = height();
    const int trackHeight = qMax(1, H - 2 * TemplateGrid::ArrowLength);
    QImage track(TemplateGrid::BarWidth, trackHeight, QImage::Format_RGB32);
    QPainter t(&track);
    t.fillRect(track.rect(), QColor::fromRgb(kTrack));
    t.setPen(QColor::fromRgb(kTrackFrame));
    t.drawRect(0, 0, TemplateGrid::BarWidth - 1, trackHeight - 1);
    const QImage thumb = ResourcePictures::Thumb_Ver();
    // The thumb's offset counts from the top of the track image, which is itself placed 16 pixels
    // down, below the up arrow. At a height of 460 the track is 428 high, so an offset of 175
    // appears at y 191.
    if (!thumb.isNull()) t.drawImage(QPoint(0, int(Grid.CalculateTop())), thumb);
    t.end();
    g.drawImage(QPoint(W - TemplateGrid::BarWidth, TemplateGrid::ArrowLength), track);
    const QImage top = ResourcePictures::Top_Ver(), bottom = ResourcePictures::Bottom_Ver();
    if (!top.isNull()) g.drawImage(QPoint(W - TemplateGrid::BarWidth, 0), top);
    if (!bottom.isNull()) g.drawImage(QPoint(W - TemplateGrid::BarWidth, H - TemplateGrid::ArrowLength), bottom);
}

void TemplateGridView::paintEvent(QPaintEvent*) {
    Grid.W = width();
    Grid.H = height();
    QPainter g(this);
    PaintMe(g);
    // The height may have changed since the last Follow, and Paint_Scroll depends on the Max and
    // scrollVisible set here.
    Grid.SetMax();
    Paint_Scroll(g);
}

void TemplateGridView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Grid.W = width();
    Grid.H = height();
}

void TemplateGridView::mousePressEvent(QMouseEvent* event) {
    // The policy is NoFocus, so a click alone would not bring the arrow keys here; setFocus works
    // whatever the policy.
    setFocus();
    const QPoint p = event->position().toPoint();
    const TemplateGrid::Press press = Grid.MouseDown(p.x(), p.y(), event->button() == Qt::RightButton);
    m_thumb = press.holdsThumb;
    if (press.chosen) emit ValueChanged(*press.chosen);
    // A press in the scroll strip can move the view without choosing a row, so the repaint does
    // not depend on the signal.
    reDraw(false);
}

void TemplateGridView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    // With tracking on, moves also come with no button down, so a held thumb and a pressed left
    // button are both required.
    if (m_thumb && (event->buttons() & Qt::LeftButton)) {
        Grid.MouseDrag(p.y());
        reDraw(false);
        return;
    }
    Grid.msX = p.x();
}

void TemplateGridView::mouseReleaseEvent(QMouseEvent*) { m_thumb = false; }

void TemplateGridView::wheelEvent(QWheelEvent* event) {
    // Over the rows or the scroll strip as it turns, also where no move
    // reached the grid (shown under a still pointer).
    Grid.msX = event->position().toPoint().x();
    Grid.MouseWheel(WheelDirection::Towards(*event));
    reDraw(false);
    // Accepted even if the view could not move, so that the turn does not pass on to a parent
    // widget.
    event->accept();
}

void TemplateGridView::keyPressEvent(QKeyEvent* event) {
    TemplateGrid::Key key = TemplateGrid::Key::Other;
    switch (event->key()) {
    case Qt::Key_Up: key = TemplateGrid::Key::Up; break;
    case Qt::Key_Down: key = TemplateGrid::Key::Down; break;
    case Qt::Key_Left: key = TemplateGrid::Key::Left; break;
    case Qt::Key_Right: key = TemplateGrid::Key::Right; break;
    default: break;
    }
    std::optional<qint64> chosen;
    // Other keys go to the base class, which lets them travel on to the parent. An arrow key at
    // the first or last row is still used up here, only without a signal.
    if (!Grid.KeyDown(key, &chosen)) return QWidget::keyPressEvent(event);
    if (chosen) emit ValueChanged(*chosen);
    reDraw(false);
}
