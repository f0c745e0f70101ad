// Pictures of the program lists and of the LED controls: the dark LCD panel
// behind program list rows ("MoLCD.bmp", "MoLCD_sm.bmp") and the round red
// LED off, on and pressed ("IledR0.png", "IledR1.png", "IledR2.png").
#include <QBuffer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include "generators.h"

namespace resgen {

namespace {

// A dark blue-grey LCD glass: a soft vertical gradient with faint pixel rows
// and a slightly lighter top edge, so text in warm and cool colours reads well.
QImage lcdPanel(int width, int height) {
    QImage image = verticalGradient(width, height, {{0.0, QColor(38, 44, 52)}, {0.45, QColor(24, 28, 34)}, {1.0, QColor(14, 16, 20)}});
    QPainter p(&image);
    p.setPen(QColor(0, 0, 0, 40));
    for (int y = 1; y < height; y += 2) p.drawLine(0, y, width, y);
    p.setPen(QColor(70, 80, 92));
    p.drawLine(0, 0, width, 0);
    return image;
}

// A round LED of 20 x 20 pixels on a transparent ground: a dark bezel, the
// lens in the given colours and, when lit, a small highlight.
QImage led(const QColor& centre, const QColor& rim, bool highlight) {
    constexpr int size = 20;
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 30, 30));
    p.drawEllipse(QRectF(2, 2, 16, 16));
    QRadialGradient lens(QPointF(9, 9), 7);
    lens.setColorAt(0.0, centre);
    lens.setColorAt(1.0, rim);
    p.setBrush(lens);
    p.drawEllipse(QRectF(4, 4, 12, 12));
    if (highlight) {
        p.setBrush(QColor(255, 255, 255, 150));
        p.drawEllipse(QRectF(7, 6, 3.5, 2.5));
    }
    return image;
}

}  // namespace

bool writeModelPictures(const QDir& out) {
    bool ok = true;
    ok = writePicture(out, "MoLCD.bmp", lcdPanel(240, 62), "BMP") && ok;
    ok = writePicture(out, "MoLCD_sm.bmp", lcdPanel(240, 20), "BMP") && ok;
    ok = writePicture(out, "IledR0.png", led(QColor(90, 20, 20), QColor(45, 8, 8), false), "PNG") && ok;
    ok = writePicture(out, "IledR1.png", led(QColor(255, 90, 70), QColor(200, 20, 10), true), "PNG") && ok;
    ok = writePicture(out, "IledR2.png", led(QColor(170, 45, 35), QColor(110, 15, 10), false), "PNG") && ok;
    return ok;
}

}  // namespace resgen
