/*
 * Keeps a boolean, paints the lit or dark picture for it and inverts it on each press. State
 * changes pass through the virtual SetValue, so an override sees presses as well as calls from the
 * host. The captioned variant changes only the opening step and the painting.
 */
#include "controls/LedToggle.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "controls/DrawnControl.h"
#include "core/ResourcePictures.h"
#include "core/Fonts.h"

LedToggle::LedToggle(QWidget* parent) : QWidget(parent) {}

void LedToggle::Prepare() {
    resize(30, 12);
    emit OpenMe();
}

void LedToggle::SetValue(bool on) {
    Value = on;
    reDraw(false);
}

void LedToggle::reDraw(bool) { update(); }

void LedToggle::paintEvent(QPaintEvent*) {
    const QImage led = Value ? ResourcePictures::LED_Ch1() : ResourcePictures::LED_Ch0();
    if (led.isNull()) return;
    QPainter g(this);
    g.drawImage(QPoint(0, 0), led);
}

void LedToggle::mousePressEvent(QMouseEvent*) {
    SetValue(!Value);
    emit Clicked();
}

CaptionedLedToggle::CaptionedLedToggle(QWidget* parent) : LedToggle(parent) {}

void CaptionedLedToggle::Prepare() { emit OpenMe(); }

int CaptionedLedToggle::LedTop(bool hasCaption, int height) {
    return hasCaption ? int(std::trunc(double(height - 12) / 2.0)) : 0;
}

void CaptionedLedToggle::PaintMe(QPainter& g) {
    g.fillRect(rect(), QColor(0x28, 0x28, 0x28));
    const QImage led = Value ? ResourcePictures::LED_Ch1() : ResourcePictures::LED_Ch0();
    // The ground is already filled here, so a missing picture leaves a plain dark box without its
    // caption.
    if (led.isNull()) return;
    const int y0 = LedTop(!Caption.isEmpty(), height());
    g.drawImage(QPoint(0, y0), led);
    if (Caption.isEmpty()) return;
    g.setRenderHint(QPainter::TextAntialiasing);
    g.setPen(fcolor);
    // Qt needs a font size above zero, hence the floor of 1; the baseline below still uses tSize
    // as given.
    g.setFont(Fonts::System(int(qMax<qint64>(1, tSize))));
    g.drawText(QPoint(24, int(y0 + tSize)), Caption);
}

void CaptionedLedToggle::paintEvent(QPaintEvent*) {
    QPainter g(this);
    PaintMe(g);
}
