/*
 * Draws one category's name and count from answers it asks of its window through callbacks, and
 * turns mouse and drag events into signals. answers gathers the texts, colours and height for a
 * drawing, DrawLab paints them into a picture kept between paints, and paintEvent copies that
 * picture to the screen. The answers last shown in full are remembered, so Redisplay can leave out
 * a paint that would change nothing.
 */
#include "controls/CatBox_Class.h"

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

CatBox_Class::CatBox_Class(qint64 index, QWidget* parent) : QWidget(parent), m_index(index) {
    setAcceptDrops(true);
    setFixedWidth(Width);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_back = QImage(Width, 20, QImage::Format_ARGB32_Premultiplied);
}

void CatBox_Class::refreshMe() { repaint(); }

void CatBox_Class::Redisplay() {
    // With no remembered answers the screen is not known to match, so this asks for a paint as
    // well.
    if (!m_onScreen || answers() != *m_onScreen) update();
}

CatBox_Class::Shown CatBox_Class::answers() const {
    Shown now;
    now.caption = m_ask.GetCaption ? m_ask.GetCaption() : QString();
    now.count = m_ask.getNumOfItems ? m_ask.getNumOfItems() : QString();
    now.selected = (m_ask.getCurCat ? m_ask.getCurCat() : 0) == m_index;
    now.back = (m_ask.getBackColor ? m_ask.getBackColor() : QColor(Qt::black)).rgba();
    now.text = textcolor.rgba();
    // A picture of height 0 would be null and could not be painted on.
    now.height = std::max(1, height());
    return now;
}

const QImage& CatBox_Class::DrawLab() {
    const Shown now = answers();
    const int h = now.height;
    if (m_back.height() != h) m_back = QImage(Width, h, QImage::Format_ARGB32_Premultiplied);
    QPainter g(&m_back);
    const QRect name(0, 0, NameWidth, h);
    g.fillRect(name, now.selected ? QColor(Selected) : QColor(Qt::black));
    g.setPen(now.selected ? QColor(Qt::black) : QColor(0x2C2C2C));
    g.drawRect(name.adjusted(0, 0, -1, -1));
    g.fillRect(QRect(NameWidth, 0, Width - NameWidth, h), QColor::fromRgba(now.back));
    const QFont font = boxFont();
    g.setFont(font);
    g.setPen(textcolor);
    g.drawText(QPoint(6, 14), now.caption);
    g.setPen(QColor(0xFFFFFF));
    g.drawText(QPoint(CountLeft(QFontMetrics(font).horizontalAdvance(now.count)), 14), now.count);
    // Kept apart from m_onScreen, since only paintEvent knows how much of the picture reaches the
    // screen.
    m_drawn = now;
    return m_back;
}

void CatBox_Class::paintEvent(QPaintEvent* event) {
    DrawLab();
    QPainter(this).drawImage(0, 0, m_back);
    // A part painted alone leaves the rest showing older answers.
    if (QRegion(rect()).subtracted(event->region()).isEmpty())
        m_onScreen = m_drawn;
    else
        m_onScreen.reset();
}

void CatBox_Class::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    update();
}

void CatBox_Class::enterEvent(QEnterEvent*) {
    textcolor = QColor(Hover);
    // Only the name strip is painted, so m_onScreen is emptied and the next Redisplay asks for a
    // full paint even if no answer changed.
    repaint(QRect(0, 0, NameWidth, height()));
}

void CatBox_Class::leaveEvent(QEvent*) {
    textcolor = QColor(0xFFFFFF);
    repaint(QRect(0, 0, NameWidth, height()));
    emit Notify(QString());
}

void CatBox_Class::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::RightButton) {
        if (at.x() < NameWidth) emit PopUp_Name(at.x(), at.y());
    } else {
        // A press on the name raises both signals, the name's first; one on the count raises only
        // MouseDown_NUM.
        if (at.x() < NameWidth) emit MouseDown_Name();
        emit MouseDown_NUM();
    }
    event->accept();
}

bool CatBox_Class::accepts(const QMimeData* data) const {
    if (!data) return false;
    if (data->hasText()) return true;
    for (const QString& f : m_dragTypes)
        if (data->hasFormat(f)) return true;
    return false;
}

void CatBox_Class::dragEnterEvent(QDragEnterEvent* event) {
    emit Notify(QStringLiteral("Drag to "));
    if (accepts(event->mimeData())) event->acceptProposedAction();
}

void CatBox_Class::dragLeaveEvent(QDragLeaveEvent*) { emit Notify(QString()); }

void CatBox_Class::dropEvent(QDropEvent* event) {
    if (!accepts(event->mimeData())) return;
    // The data belongs to the drag, so a receiver has to read it before this handler returns.
    emit DropObject(event->mimeData(), event->dropAction());
    event->acceptProposedAction();
}
