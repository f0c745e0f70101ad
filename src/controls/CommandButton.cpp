/*
 * Draws a captioned button in one of several looks chosen by Style, and reports what the user does
 * with it. A press takes one of two paths: with menu entries it opens a popup and raises PopMenu
 * for the choice, without them it waits for the release, which raises Changed or Command by way of
 * Clicked. The setters store what PaintMe later reads, and reDraw only schedules that paint.
 * CaptionBox and PaintMe both take the font from CaptionFont and the start from CaptionBase, so
 * the box matches the resting caption.
 */
#include "controls/CommandButton.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "controls/DrawnControl.h"
#include "core/ResourcePictures.h"
#include "core/Fonts.h"

CommandButton::CommandButton(QWidget* parent) : QWidget(parent) {}

void CommandButton::Prepare() {
    // Cleared before OpenMe, so that what a handler sets there stays.
    Value = false;
    Down = false;
    emit OpenMe();
}

void CommandButton::SetCaption(const QString& caption) {
    Caption = caption;
    reDraw(false);
}

void CommandButton::SetValue(bool on, const QColor& backOn, const QColor& foreOn) {
    Value = on;
    BackColorOn = backOn;
    ForeColorOn = foreOn;
    reDraw(false);
}

void CommandButton::setBounds(int left, int top, int width, int height) { setGeometry(left, top, width, height); }

void CommandButton::SetJustific(qint64 justific, qint64 fontSize, qint64 left, qint64 top) {
    Justific = justific;
    FontSize = fontSize;
    leftOffset = left;
    topOffset = top;
}

void CommandButton::SetMe(const QString& caption, qint64 command, qint64 style) {
    Caption = caption;
    CommandFlag = command;
    Style = style;
    // These two styles bring their own caption placement and colours, so a caller's own have to be
    // set after this call; other styles keep what they had.
    if (style != 201 && style != 202) return;
    SetJustific(1, 11, 0, 1);
    BackColor = QColor(0x35, 0x2E, 0x43);
    BackColorDn = QColor(0x20, 0x20, 0x20);
    ForeColor = QColor(0, 0, 0);
    UpFrame = QColor(0x2D, 0x8C, 0xBA);
    DnFrame = QColor(0, 0, 0);
}

void CommandButton::Clicked() {
    if (CommandFlag == RaiseChanged)
        emit Changed();
    else
        emit Command(Index, CommandFlag);
}

void CommandButton::AddMenuItem(const QString& text, bool checked, bool) {
    Menu_Item.append(text);
    Menu_Check.append(checked);
    ++MenuItemsCount;
}

void CommandButton::reDraw(bool) { update(); }

Popup::MenuItem CommandButton::BuildMenu() const {
    Popup::MenuItem root;
    // Entries are numbered from 1 here, the number serves as the Tag, and entry 0 of the lists is
    // not read.
    for (qint64 k = 1; k <= MenuItemsCount && k < Menu_Item.size(); ++k) {
        if (Menu_Item[k] == QLatin1String("-")) {
            Popup::MenuItem separator;
            separator.Separator = true;
            separator.Tag = k;
            root.Children.append(separator);
            continue;
        }
        root.Append(Menu_Item[k], k).Checked = Menu_Check.value(k);
    }
    return root;
}

bool CommandButton::ReleaseClicks(int x, int y, int width, int height) {
    // On an 80 x 20 button a release at (80, 20) clicks and one at (0, 5) does not.
    return x > 0 && x <= width && y >= 0 && y <= height;
}

int CommandButton::CaptionBase(qint64 justific, int width, int textWidth) {
    if (justific == 0) return 0;
    // An 80-pixel button with a 33-pixel text gives 23, the half dropped; a 90-pixel text gives -5
    // and runs over both ends.
    return int(std::trunc(double(width - textWidth) / 2.0));
}

void CommandButton::PopUp_Menu(int, int) {
    Popup::PopupPlace where;
    where.Screen = mapToGlobal(QPoint(0, height()));
    const std::optional<qint64> chosen = Popup::PopUp(m_popups ? *m_popups : nullptr, BuildMenu(), where);
    // Tags count from 1 and PopMenu from 0, so the third entry goes out as 2; no choice raises
    // nothing.
    if (chosen && *chosen >= 1 && *chosen <= MenuItemsCount) emit PopMenu(*chosen - 1);
}

void CommandButton::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (MenuItemsCount > 0) {
        // Keeps the release that follows the menu from counting as a click.
        m_pressed = false;
        // Raised before the menu is built, so a handler can still change its entries.
        emit MenuStatus();
        PopUp_Menu(p.x(), p.y());
        return;
    }
    m_pressed = true;
    Down = true;
    reDraw(false);
}

void CommandButton::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_pressed) return;
    m_pressed = false;
    Down = false;
    reDraw(false);
    const QPoint p = event->position().toPoint();
    // Comes last, so a handler finds the button already up.
    if (ReleaseClicks(p.x(), p.y(), width(), height())) Clicked();
}

void CommandButton::paintEvent(QPaintEvent*) {
    QPainter g(this);
    PaintMe(g);
}

QFont CommandButton::CaptionFont() const {
    const int size = int(qMax<qint64>(1, FontSize));
    if (Style != 201 && Style != 202) return Fonts::System(size);
    // At FontSize 11 this tries 11, 10 and 9, then settles for 8 below, whether or not that fits.
    for (int s = size; s > 8; --s) {
        const QFont font = Fonts::System(s);
        if (Fonts::Width(font, Caption) <= width() - 2 * CaptionMargin) return font;
    }
    return Fonts::System(qMin(size, 8));
}

QRect CommandButton::CaptionBox() const {
    const QFont font = CaptionFont();
    const QFontMetrics metrics(font);
    const int w = Fonts::Width(font, Caption);
    // Uses FontSize and not the size CaptionFont settled on, so a shrunk caption keeps its
    // baseline: 1 + 11 = 12 for style 201.
    const int base = int(topOffset + FontSize);
    const int left = CaptionBase(Justific, width(), w) + (Style == 0 ? int(leftOffset) : 0);
    return QRect(left, base - metrics.ascent(), w, metrics.ascent() + metrics.descent());
}

void CommandButton::PaintMe(QPainter& g) {
    const QFont font = CaptionFont();
    g.setFont(font);
    g.setRenderHint(QPainter::TextAntialiasing);
    const int d = CaptionBase(Justific, width(), Fonts::Width(font, Caption));
    const int W = width(), H = height();

    if (Style == 0) {
        if (Down) {
            g.setRenderHint(QPainter::Antialiasing);
            g.setPen(Qt::NoPen);
            g.setBrush(BackColorDn);
            g.drawRoundedRect(QRectF(0, 0, W, H), 2, 2);
            g.setRenderHint(QPainter::Antialiasing, false);
            g.setPen(DnFrame);
            g.drawLine(1, 0, W - 1, 0);
            g.drawLine(0, 1, 0, H - 1);
            g.setPen(UpFrame);
            g.drawLine(1, H - 1, W - 1, H - 1);
            g.drawLine(W - 1, 1, W - 1, H - 1);
            g.setPen(ForeColor);
            // One pixel right and one up from the resting place, with the frame colours swapped
            // too.
            g.drawText(QPoint(int(d + leftOffset + 1), int(topOffset + FontSize - 1)), Caption);
            return;
        }
        g.fillRect(QRect(1, 1, W - 2, H - 2), Value ? BackColorOn : BackColor);
        g.setPen(Value ? ForeColorOn : ForeColor);
        g.drawText(QPoint(int(d + leftOffset), int(topOffset + FontSize)), Caption);
        g.setPen(UpFrame);
        g.drawLine(1, 0, W - 1, 0);
        g.drawLine(0, 1, 0, H - 1);
        g.setPen(DnFrame);
        g.drawLine(1, H - 1, W - 1, H - 1);
        g.drawLine(W - 1, 1, W - 1, H - 1);
        return;
    }
    if (Style == 201 || Style == 202) {
        const QImage left = Style == 201 ? ResourcePictures::ButtSlvL() : ResourcePictures::ButtSlvL18();
        const QImage right = Style == 201 ? ResourcePictures::ButtSlvR() : ResourcePictures::ButtSlvR18();
        if (left.isNull() || right.isNull() || W <= 0 || H <= 0) return;
        // The two ends on a clear picture (no pixel of it shows but theirs).
        QImage picture(W, H, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
        {
            QPainter p(&picture);
            p.drawImage(QPoint(0, 0), left);
            // The right end starts 10 pixels from the edge, at x 50 in a 60-pixel button.
            p.drawImage(QPoint(W - 10, 0), right);
        }
        g.drawImage(QPoint(0, 0), Down ? ResourcePictures::Brightness(picture, -30) : picture);
        g.setPen(ForeColor);
        g.drawText(QPoint(d, int(topOffset + FontSize)), Caption);
        return;
    }
    if (Style == 9) {
        g.setRenderHint(QPainter::Antialiasing);
        g.setBrush(Qt::NoBrush);
        g.setPen(QColor(0, 0, 0));
        // With a one-pixel pen, edges at half pixels fall on whole pixel columns and rows, which
        // keeps the smoothed lines sharp.
        g.drawRoundedRect(QRectF(0.5, 0.5, W - 1, H - 1), 1, 1);
        g.setPen(QColor(0xC0, 0xC0, 0xC0));
        g.drawRoundedRect(QRectF(1.5, 1.5, W - 3, H - 3), 1, 1);
        if (!BackG.isNull()) g.drawImage(QPoint(2, 2), BackG);
    }
}
