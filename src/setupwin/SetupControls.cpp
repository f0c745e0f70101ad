/*
 * Draws three controls from their stored members and turns left mouse presses into signals. A
 * setter stores its value and calls reDraw, which only queues a repaint through update();
 * paintEvent later draws the whole control from whatever the members hold by then. The setters
 * raise no signal, so an owner can show a state without hearing it back as a user's choice. The
 * tab button reports on release, the chooser and the lamp on press.
 */
#include "setupwin/SetupControls.h"

#include <QCursor>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "controls/WaitingBox.h"
#include "setupwin/SetupLook.h"
#include "core/Fonts.h"

// --- TabButton --------------------------------------------------------------------

TabButton::TabButton(QWidget* parent) : QWidget(parent) {}

void TabButton::Prepare() {
    ForeColor = QColor(0, 0, 0);
    topOffset = 0;
    Down = false;
    // Comes last, so a directly connected handler can replace the values just set. It has to be
    // connected before Prepare() is called, or it misses this signal.
    emit OpenMe();
}

void TabButton::SetCaption(const QString& caption) {
    Caption = caption;
    reDraw(false);
}

int TabButton::CaptionLeft(int controlWidth, int textWidth) {
    // A button 64 wide with a text 21 wide gives 21.5, cut to 21; one 20 wide with a text 25 wide
    // gives -2.5, cut to -2.
    return static_cast<int>(std::trunc((static_cast<float>(controlWidth) - static_cast<float>(textWidth)) / 2.0f));
}

void TabButton::PaintMe(QPainter& g) {
    const QFont font = Fonts::System(11);  // always 11, whatever FontSize holds
    const int left = CaptionLeft(width(), QFontMetrics(font).horizontalAdvance(Caption));

    QImage body, end;
    if (Style == 16) {
        body = SetupLook::msButtSlvL();
        end = SetupLook::msButtSlvR();
    } else if (Style == 18) {
        body = SetupLook::msButtSlvL18();
        end = SetupLook::msButtSlvR18();
    } else {
        return;
    }

    // Both pieces are first put together off screen, so that the pressed look darkens them in one
    // step before anything reaches the widget. Brightening keeps alpha, so the parts neither piece
    // covers stay clear.
    QImage blank(width(), height(), QImage::Format_ARGB32);
    blank.fill(Qt::transparent);
    QImage picture = SetupLook::Brightness(blank, 15);
    {
        QPainter p(&picture);
        p.drawImage(QPoint(0, 0), body);
        // Painted after the body, so the end piece covers it from 10 pixels before the right edge.
        // Neither piece is scaled to the button's width.
        p.drawImage(QPoint(width() - 10, 0), end);
    }
    g.drawImage(QPoint(0, 0), Down ? SetupLook::Brightness(picture, -30) : picture);

    g.setFont(font);
    g.setPen(ForeColor);
    g.drawText(QPoint(left, topOffset + FontSize), Caption);
}

void TabButton::Clicked() { emit Changed(); }

void TabButton::reDraw(bool) { update(); }

void TabButton::paintEvent(QPaintEvent*) {
    QPainter g(this);
    PaintMe(g);
}

void TabButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    Down = true;
    reDraw(false);
}

void TabButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    Down = false;
    // Down is cleared before Clicked() runs, so handlers of Changed already find the button
    // released.
    reDraw(false);
    const QPoint at = event->position().toPoint();
    // Qt sends the release to the widget that took the press even when the pointer has left it.
    // This test lets the user cancel by dragging off the button before letting go.
    if (at.x() > 0 && at.x() <= width() && at.y() >= 0 && at.y() <= height()) Clicked();
}

// --- ChannelChooser ---------------------------------------------------------------

ChannelChooser::ChannelChooser(QWidget* parent) : QWidget(parent) {}

void ChannelChooser::Prepare() {
    emit OpenMe();
    // Set after OpenMe, so a size chosen by a directly connected handler does not last.
    resize(110, 18);
}

void ChannelChooser::SetChannel(qint64 channel) {
    Cap = channel == 0 ? QStringLiteral("All Channels") : QStringLiteral("Channel ") + QString::number(channel);
    reDraw(false);
}

QList<QPair<QString, int>> ChannelChooser::MenuItems() {
    QList<QPair<QString, int>> items{{QStringLiteral("All Channels"), 100}};
    for (int n = 1; n <= 16; ++n) items.append({QStringLiteral("Channel ") + QString::number(n), 100 + n});
    return items;
}

void ChannelChooser::ChooseTag(int tag) {
    if (tag < 100 || tag > 116) return;
    // Changed goes out before the text is updated: a directly connected handler still reads the
    // old Cap. Tag 103 raises Changed(3) and then shows "Channel 3".
    emit Changed(tag - 100);
    SetChannel(tag - 100);
}

void ChannelChooser::PopChan() {
    QMenu menu(this);
    for (const auto& [text, tag] : MenuItems()) menu.addAction(text)->setData(tag);
    const QPoint at = QCursor::pos();
    WaitingBox waiting(menu, this);
    QAction* chosen = m_runMenu ? m_runMenu->Run(menu, at) : menu.exec(at);
    // Null means the menu was dismissed; the shown channel stays and nothing is raised.
    if (!chosen) return;
    bool ok = false;
    const int tag = chosen->data().toInt(&ok);
    if (ok) ChooseTag(tag);
}

void ChannelChooser::DrawArrDown(QPainter& g, int x, int y) {
    // Rows of 9, 7, 5 and 3 pixels, each one pixel further in at both ends, then a single point as
    // the tip.
    for (int i = 0; i < 4; ++i) g.drawLine(x + i, y + i, x + 8 - i, y + i);
    g.drawPoint(x + 4, y + 4);
}

void ChannelChooser::reDraw(bool) { update(); }

void ChannelChooser::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.fillRect(0, 0, width(), height(), QColor(0x00, 0x00, 0x00));
    g.setPen(QColor(0xB6, 0xB6, 0xB6));
    g.setBrush(Qt::NoBrush);
    // A one-pixel outline reaches one pixel beyond the given size, so the 1 is taken off to keep
    // the right and bottom edges visible.
    g.drawRect(0, 0, width() - 1, height() - 1);
    g.setPen(QColor(0xFF, 0xFF, 0xFF));
    g.setFont(Fonts::System(12));
    g.drawText(QPoint(5, 14), Cap);
    g.setPen(QColor(0xC0, 0xC0, 0xC0));
    DrawArrDown(g, 96, 7);
}

void ChannelChooser::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    PopChan();
}

// --- LampCheckBox ----------------------------------------------------------------

LampCheckBox::LampCheckBox(QWidget* parent) : QWidget(parent) {}

void LampCheckBox::Prepare() { resize(20, 20); }

void LampCheckBox::SetValue(bool value) {
    mValue = value;
    reDraw(false);
}

void LampCheckBox::reDraw(bool) { update(); }

void LampCheckBox::paintEvent(QPaintEvent*) {
    const QImage lamp = mValue ? SetupLook::LED_Ch1() : SetupLook::LED_Ch0();
    if (lamp.isNull()) return;
    QPainter g(this);
    g.drawImage(QPointF((width() - lamp.width()) / 2.0, (height() - lamp.height()) / 2.0), lamp);
}

void LampCheckBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    SetValue(!mValue);
    emit Clicked();
}
