/*
 * Shows three texts over a background picture: sound name, category and label. The setters store a
 * text and ask for a repaint, which PaintMe carries out later from the stored texts. Layout is
 * written for a 240 by 62 display and multiplied by ScaleWN, so ScaleMe governs both geometry and
 * text positions.
 */
#include "controls/OLEDClass.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "controls/VirCont.h"
#include "core/ResourcePictures.h"
#include "core/Fonts.h"

OLEDClass::OLEDClass(QWidget* parent) : QWidget(parent) {}

void OLEDClass::Event_Open() { ScaleMe(1.0f); }

void OLEDClass::setLCD(const QString& name, const QString& category, const QString& label) {
    CurSndT = name.trimmed();
    CurSndC = category;
    CurSndN = label;
    reDraw(false);
}

void OLEDClass::setProg(const QString& text) {
    CurSndT = text;
    reDraw(false);
}

void OLEDClass::setCat(const QString& text) {
    CurSndC = text;
    reDraw(false);
}

void OLEDClass::setNum(const QString& text) {
    CurSndN = text;
    reDraw(false);
}

void OLEDClass::ScaleMe(float scale) {
    if (scale == ScaleWN) return;
    ScaleWN = scale;
    // Truncates rather than rounds: at scale 1.25 the geometry (60, 10, 240, 62) becomes (75, 12,
    // 300, 77).
    auto t = [scale](double v) { return int(std::trunc(v * double(scale))); };
    setGeometry(t(60), t(10), t(240), t(62));
    reDraw(false);
}

void OLEDClass::reDraw(bool) { update(); }

void OLEDClass::reDrawRect(int x, int y, int width, int height, bool) { update(x, y, width, height); }

void OLEDClass::PaintMe(QPainter& g) {
    const double s = double(ScaleWN);
    const QImage panel = ResourcePictures::MoLCD();
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    g.setRenderHint(QPainter::TextAntialiasing);
    if (!panel.isNull()) g.drawImage(QRectF(0, 0, width(), height()), panel, QRectF(0, 0, 240, 62));
    g.setPen(QColor(0xDD, 0xDD, 0xDD));
    // x and y are unscaled, and y is the text's baseline, not its top.
    auto draw = [&](int size, double x, double y, const QString& text) {
        if (text.isEmpty()) return;
        g.setFont(Fonts::System(size, true));
        g.drawText(QPointF(x * s, y * s), text);
    };
    draw(11, 76, 52, CurSndC);
    draw(14, 10, 18, CurSndN);
    draw(14, 10, 36, CurSndT);
}

void OLEDClass::paintEvent(QPaintEvent*) {
    QPainter g(this);
    PaintMe(g);
}

// Accepting the press keeps it from the parent and brings the matching release here, where the
// rename request is raised.
void OLEDClass::mousePressEvent(QMouseEvent* event) { event->accept(); }

void OLEDClass::mouseReleaseEvent(QMouseEvent*) { emit RenameRequested(); }
