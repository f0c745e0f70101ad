/*
 * Shows a library category as a name strip and a count, drawn afresh from its window's answers at
 * each paint. DrawLab composes the whole box in a picture, which paintEvent then copies to the
 * screen, so a changed answer shows only once something asks for a paint. Hovering changes the
 * text colour and repaints the strip, while presses and drops go out as signals for the window to
 * act on.
 */
#include "controls/CategoryBox.h"

#include <QDragEnterEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>

namespace {
QFont boxFont() {
    QFont f = QGuiApplication::font();
    f.setPixelSize(12);
    f.setBold(false);
    return f;
}
}  // namespace

CategoryBox::CategoryBox(qint64 index, QWidget* parent) : QWidget(parent), m_index(index) {
    setAcceptDrops(true);
    setFixedWidth(Width);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_back = QImage(Width, 20, QImage::Format_ARGB32_Premultiplied);
}

void CategoryBox::refreshMe() { repaint(); }

const QImage& CategoryBox::DrawLab() {
    const QString caption = m_ask.GetCaption ? m_ask.GetCaption() : QString();
    const QString count = m_ask.getNumOfItems ? m_ask.getNumOfItems() : QString();
    // Without getCurCat the current category is 0, so a box of index 0 shows as selected.
    const bool selected = (m_ask.getCurCat ? m_ask.getCurCat() : 0) == m_index;
    const QColor back = m_ask.getBackColor ? m_ask.getBackColor() : QColor(Qt::black);
    const int h = std::max(1, height());
    // The picture is made anew only when the height changes; otherwise the fills below cover the
    // last drawing.
    if (m_back.height() != h) m_back = QImage(Width, h, QImage::Format_ARGB32_Premultiplied);
    QPainter g(&m_back);
    const QRect name(0, 0, NameWidth, h);
    g.fillRect(name, selected ? QColor(Selected) : QColor(Qt::black));
    g.setPen(selected ? QColor(Qt::black) : QColor(0x2C2C2C));
    g.drawRect(name.adjusted(0, 0, -1, -1));
    g.fillRect(QRect(NameWidth, 0, Width - NameWidth, h), back);
    const QFont font = boxFont();
    g.setFont(font);
    g.setPen(textcolor);
    g.drawText(QPoint(6, 14), caption);
    g.setPen(QColor(0xFFFFFF));
    // A count 21 pixels wide starts at 170 + 19 / 2 = 179; one 45 wide starts at 168, 2 pixels
    // into the name area.
    g.drawText(QPoint(CountLeft(QFontMetrics(font).horizontalAdvance(count)), 14), count);
    return m_back;
}

void CategoryBox::paintEvent(QPaintEvent*) {
    DrawLab();
    QPainter(this).drawImage(0, 0, m_back);
}

void CategoryBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    update();
}

void CategoryBox::enterEvent(QEnterEvent*) {
    textcolor = QColor(Hover);
    // DrawLab still asks for every answer here, but only x 0-169 reaches the screen, so a new
    // count waits for the next full paint.
    repaint(QRect(0, 0, NameWidth, height()));
}

void CategoryBox::leaveEvent(QEvent*) {
    textcolor = QColor(0xFFFFFF);
    repaint(QRect(0, 0, NameWidth, height()));
    emit Notify(QString());
}

void CategoryBox::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::RightButton) {
        if (at.x() < NameWidth) emit PopUp_Name(at.x(), at.y());
    } else {
        if (at.x() < NameWidth) emit MouseDown_Name();
        emit MouseDown_NUM();
    }
    event->accept();
}

bool CategoryBox::accepts(const QMimeData* data) const {
    if (!data) return false;
    if (data->hasText()) return true;
    for (const QString& f : m_dragTypes)
        if (data->hasFormat(f)) return true;
    return false;
}

void CategoryBox::dragEnterEvent(QDragEnterEvent* event) {
    emit Notify(QStringLiteral("Drag to "));
    // A drag left unaccepted here gets no drop, though its text has gone out already.
    if (accepts(event->mimeData())) event->acceptProposedAction();
}

void CategoryBox::dragLeaveEvent(QDragLeaveEvent*) { emit Notify(QString()); }

void CategoryBox::dropEvent(QDropEvent* event) {
    if (!accepts(event->mimeData())) return;
    emit DropObject(event->mimeData(), event->dropAction());
    event->acceptProposedAction();
}
