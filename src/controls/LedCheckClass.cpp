/*
 * Draws an on/off state as one of two pictures and flips it on a press. Both a press and a caller
 * go through SetValue, which schedules the repaint, but only the press emits Clicked. The
 * captioned subclass replaces the painting and inherits the mouse handling.
 */
#include "controls/LedCheckClass.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "controls/VirCont.h"
#include "core/ResourcePictures.h"
#include "core/Fonts.h"

LedCheckClass::LedCheckClass(QWidget* parent) : QWidget(parent) {}

void LedCheckClass::Event_Open() {
    resize(30, 12);
    emit OpenMe();
}

void LedCheckClass::SetValue(bool on) {
    Value = on;
    reDraw(false);
}

void LedCheckClass::reDraw(bool) { update(); }

void LedCheckClass::paintEvent(QPaintEvent*) {
    const QImage led = Value ? ResourcePictures::LED_Ch1() : ResourcePictures::LED_Ch0();
    if (led.isNull()) return;
    QPainter g(this);
    g.drawImage(QPoint(0, 0), led);
}

void LedCheckClass::mousePressEvent(QMouseEvent*) {
    SetValue(!Value);
    // Emitted after the flip, so a receiver reading Value finds the new state.
    emit Clicked();
}

LedCheckClassLb::LedCheckClassLb(QWidget* parent) : LedCheckClass(parent) {}

void LedCheckClassLb::Event_Open() { emit OpenMe(); }

int LedCheckClassLb::LedTop(bool hasCaption, int height) {
    // Centres a picture 12 high: height 25 gives trunc(6.5) = 6, and a height below 12 gives a top
    // of zero or less.
    return hasCaption ? int(std::trunc(double(height - 12) / 2.0)) : 0;
}

void LedCheckClassLb::PaintMe(QPainter& g) {
    g.fillRect(rect(), QColor(0x28, 0x28, 0x28));
    const QImage led = Value ? ResourcePictures::LED_Ch1() : ResourcePictures::LED_Ch0();
    if (led.isNull()) return;
    const int y0 = LedTop(!Caption.isEmpty(), height());
    g.drawImage(QPoint(0, y0), led);
    if (Caption.isEmpty()) return;
    g.setRenderHint(QPainter::TextAntialiasing);
    g.setPen(fcolor);
    g.setFont(Fonts::System(int(qMax<qint64>(1, tSize))));
    g.drawText(QPoint(24, int(y0 + tSize)), Caption);
}

void LedCheckClassLb::paintEvent(QPaintEvent*) {
    QPainter g(this);
    PaintMe(g);
}
