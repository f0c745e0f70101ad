/*
 * Shows three stored texts over a picture stretched to the widget. The setters store text and
 * schedule a repaint, while ScaleMe moves the widget and keeps the factor that PaintMe applies to
 * the text positions. Prepare or ScaleMe has to run before the first painting, because a factor of
 * 0 puts every text at the origin.
 */
#include "controls/InstrumentDisplay.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "controls/DrawnControl.h"
#include "core/ResourcePictures.h"
#include "core/Fonts.h"

InstrumentDisplay::InstrumentDisplay(QWidget* parent) : QWidget(parent) {}

void InstrumentDisplay::Prepare() { ScaleMe(1.0f); }

void InstrumentDisplay::setLCD(const QString& name, const QString& category, const QString& label) {
    CurSndT = name.trimmed();
    CurSndC = category;
    CurSndN = label;
    reDraw(false);
}

void InstrumentDisplay::setProg(const QString& text) {
    CurSndT = text;
    reDraw(false);
}

void InstrumentDisplay::setCat(const QString& text) {
    CurSndC = text;
    reDraw(false);
}

void InstrumentDisplay::setNum(const QString& text) {
    CurSndN = text;
    reDraw(false);
}

void InstrumentDisplay::ScaleMe(float scale) {
    if (scale == ScaleWN) return;
    ScaleWN = scale;
    // Cuts towards zero: at scale 1.25 the height 77.5 becomes 77 and the top 12.5 becomes 12.
    auto t = [scale](double v) { return int(std::trunc(v * double(scale))); };
    setGeometry(t(60), t(10), t(240), t(62));
    reDraw(false);
}

void InstrumentDisplay::reDraw(bool) { update(); }

void InstrumentDisplay::reDrawRect(int x, int y, int width, int height, bool) { update(x, y, width, height); }

void InstrumentDisplay::PaintMe(QPainter& g) {
    const double s = double(ScaleWN);
    const QImage panel = ResourcePictures::MoLCD();
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    g.setRenderHint(QPainter::TextAntialiasing);
    if (!panel.isNull()) g.drawImage(QRectF(0, 0, width(), height()), panel, QRectF(0, 0, 240, 62));
    g.setPen(QColor(0xDD, 0xDD, 0xDD));
    auto draw = [&](int size, double x, double y, const QString& text) {
        if (text.isEmpty()) return;
        // The font size is passed without the scale; only the baseline position follows it.
        g.setFont(Fonts::System(size, true));
        g.drawText(QPointF(x * s, y * s), text);
    };
    draw(11, 76, 52, CurSndC);
    draw(14, 10, 18, CurSndN);
    draw(14, 10, 36, CurSndT);
}

void InstrumentDisplay::paintEvent(QPaintEvent*) {
    QPainter g(this);
    PaintMe(g);
}

// QWidget ignores a press by default; accepting it here makes the matching release arrive at this
// widget.
void InstrumentDisplay::mousePressEvent(QMouseEvent* event) { event->accept(); }

void InstrumentDisplay::mouseReleaseEvent(QMouseEvent*) { emit RenameRequested(); }
