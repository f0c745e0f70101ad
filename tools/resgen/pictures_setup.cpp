// Pictures of the "MIDI Setup" window: the brushed-silver tab buttons (body and
// right end, 16 and 18 pixels high: "msButtSlvL.png", "msButtSlvR.png",
// "msButtSlvL18.png", "msButtSlvR18.png") and the amber lamp of its check
// boxes, off and on ("LED_Ch0.bmp", "LED_Ch1.bmp").
#include <QBuffer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include "generators.h"

namespace resgen {

namespace {

// The window's own background, under the lamps (a BMP has no transparency).
const QColor windowGrey(65, 65, 65);

}  // namespace

// A tab of brushed aluminium drawn into an image of the given size, the tab's
// own rectangle being `tab` (it may reach past the image, so that a body
// piece has a square right edge and an end piece a square left edge).
QImage silverTab(int width, int height, const QRectF& tab) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    QPainterPath shape;
    shape.addRoundedRect(tab.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);

    QLinearGradient metal(0, 0, 0, height);
    metal.setColorAt(0.0, QColor(238, 240, 242));
    metal.setColorAt(0.45, QColor(208, 212, 216));
    metal.setColorAt(0.55, QColor(194, 198, 203));
    metal.setColorAt(1.0, QColor(150, 155, 161));
    p.fillPath(shape, metal);

    // Fine horizontal brushing: faint lighter and darker hairlines in a
    // fixed pattern, so every generated picture is the same.
    p.save();
    p.setClipPath(shape);
    p.setRenderHint(QPainter::Antialiasing, false);
    quint32 seed = 0x2A12u;
    for (int y = 2; y < height - 2; ++y) {
        seed = seed * 1103515245u + 12345u;
        const int alpha = 10 + int((seed >> 16) % 14);
        p.setPen((seed >> 8) & 1 ? QColor(255, 255, 255, alpha) : QColor(60, 64, 70, alpha));
        p.drawLine(0, y, width, y);
    }
    // A bright rim along the top and a shadow along the bottom.
    p.setPen(QColor(255, 255, 255, 170));
    p.drawLine(0, 1, width, 1);
    p.setPen(QColor(96, 100, 106, 200));
    p.drawLine(0, height - 2, width, height - 2);
    p.restore();

    p.setPen(QPen(QColor(52, 55, 60), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
    return image;
}

namespace {

// The body: a long tab whose right edge lies beyond the picture.
QImage tabBody(int height) { return silverTab(420, height, QRectF(0, 0, 440, height)); }

// The right end: its first 10 pixels close the tab with a rounded edge; the
// rest of the picture is left clear.
QImage tabEnd(int height) { return silverTab(14, height, QRectF(-20, 0, 30, height)); }

// A round amber lamp of 12 x 12 pixels in a dark bezel that fills the
// picture, on the window's grey (only the corners show it). The check boxes
// of the panels draw it in a 12-pixel row.
QImage lamp(bool lit) {
    constexpr int size = 12;
    QImage image(size * 4, size * 4, QImage::Format_ARGB32_Premultiplied);
    image.fill(windowGrey);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(4, 4);
    p.setPen(Qt::NoPen);
    const QPointF centre(size / 2.0, size / 2.0);
    // Bezel: a dark ring with a light lower edge, as if set into the panel.
    QLinearGradient bezel(0, 0, 0, size);
    bezel.setColorAt(0.0, QColor(12, 12, 12));
    bezel.setColorAt(1.0, QColor(120, 120, 120));
    p.setBrush(bezel);
    p.drawEllipse(centre, 6.0, 6.0);
    p.setBrush(QColor(10, 10, 10));
    p.drawEllipse(centre, 5.0, 5.0);
    QRadialGradient lens(centre - QPointF(0.8, 0.8), 4.6);
    if (lit) {
        lens.setColorAt(0.0, QColor(255, 244, 196));
        lens.setColorAt(0.4, QColor(255, 190, 70));
        lens.setColorAt(1.0, QColor(205, 112, 14));
    } else {
        lens.setColorAt(0.0, QColor(96, 74, 30));
        lens.setColorAt(1.0, QColor(40, 30, 10));
    }
    p.setBrush(lens);
    p.drawEllipse(centre, 4.2, 4.2);
    p.setBrush(QColor(255, 255, 255, lit ? 200 : 70));
    p.drawEllipse(QRectF(3.6, 3.2, 2.6, 1.7));
    p.end();
    return image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
}

}  // namespace

bool writeSetupPictures(const QDir& out) {
    bool ok = true;
    ok = writePicture(out, "msButtSlvL.png", tabBody(16), "PNG") && ok;
    ok = writePicture(out, "msButtSlvR.png", tabEnd(16), "PNG") && ok;
    ok = writePicture(out, "msButtSlvL18.png", tabBody(18), "PNG") && ok;
    ok = writePicture(out, "msButtSlvR18.png", tabEnd(18), "PNG") && ok;
    ok = writePicture(out, "LED_Ch0.bmp", lamp(false), "BMP") && ok;
    ok = writePicture(out, "LED_Ch1.bmp", lamp(true), "BMP") && ok;
    return ok;
}

}  // namespace resgen
