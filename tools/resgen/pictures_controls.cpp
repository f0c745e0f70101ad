// Pictures of the drawn controls and panels: the dark panel background, the
// display glass, the logo, wood side panels, LEDs, value boxes, the silver
// command buttons, scroll-bar parts, envelope and morph backdrops, touch
// sliders, keyboard strips and piano keys. One look throughout: a dark,
// slightly blue-grey instrument panel, cyan value text and accents, silver
// buttons, red and amber lamps, walnut sides.
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>
#include <cmath>

#include "generators.h"

namespace resgen {

namespace {

// A small deterministic noise source, so every run writes the same pictures.
struct Noise {
    quint32 seed;
    double next() {
        seed = seed * 1664525u + 1013904223u;
        return double(seed >> 8) / double(1u << 24);
    }
};

// Smooth 1-D value noise from a fixed table.
double smoothNoise(double t, quint32 salt) {
    auto hash = [salt](int i) {
        quint32 h = quint32(i) * 374761393u + salt * 668265263u;
        h = (h ^ (h >> 13)) * 1274126177u;
        return double((h ^ (h >> 16)) & 0xFFFF) / 65535.0;
    };
    const int i = int(std::floor(t));
    const double f = t - i, u = f * f * (3 - 2 * f);
    return hash(i) * (1 - u) + hash(i + 1) * u;
}

// The panel: a vertical gradient with a faint horizontal brushing.
QImage panel(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, 0, height);
    g.setColorAt(0.0, PanelTop);
    g.setColorAt(1.0, PanelBottom);
    p.fillRect(image.rect(), g);
    Noise n{0x5EED};
    for (int y = 0; y < height; ++y) {
        const double v = n.next();
        p.setPen(v > 0.5 ? QColor(255, 255, 255, int(4 + 6 * (v - 0.5))) : QColor(0, 0, 0, int(6 + 10 * v)));
        p.drawLine(0, y, width, y);
    }
    return image;
}

// A card for one row of a template list, 46 pixels high once stretched (the
// list draws the line under each row itself): the panel's ground, a faint
// sheen at the top, a slightly darker band on the right where the tempo and
// mode texts stand, and a thin cyan accent at the left edge.
QImage rowCard(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, 0, height);
    g.setColorAt(0.0, QColor(58, 62, 70));
    g.setColorAt(0.5, QColor(42, 45, 51));
    g.setColorAt(1.0, QColor(32, 34, 39));
    p.fillRect(image.rect(), g);
    p.fillRect(QRect(width * 112 / 208, 3, width - width * 112 / 208 - 3, height - 6), QColor(0, 0, 0, 46));
    p.setPen(QColor(255, 255, 255, 28));
    p.drawLine(0, 0, width, 0);
    p.fillRect(QRect(0, 3, 2, height - 6), QColor(Accent.red(), Accent.green(), Accent.blue(), 150));
    return image;
}

// Walnut: grain running down the panel, bent by smooth noise, with darker
// pores, a bevel at the edges and a thin shadow towards the window.
QImage wood(int width, int height, quint32 salt, bool left) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const double bend = 6.0 * smoothNoise(y / 90.0, salt) + 2.0 * smoothNoise(y / 23.0, salt + 7);
            const double ring = std::sin((x + bend) * 0.9 + 3.0 * smoothNoise(x / 5.0 + y / 300.0, salt + 3));
            const double fine = smoothNoise(y / 2.5 + x * 17.0, salt + 11);
            double t = 0.55 + 0.25 * ring + 0.2 * (fine - 0.5);
            t = std::clamp(t, 0.0, 1.0);
            double r = 70 + 70 * t, g = 38 + 42 * t, b = 20 + 24 * t;
            // Bevel: light on the outer edge, dark on the inner one.
            const int fromOuter = left ? x : width - 1 - x;
            if (fromOuter < 2) { r += 30; g += 22; b += 14; }
            if (fromOuter >= width - 3) { r *= 0.55; g *= 0.55; b *= 0.55; }
            line[x] = qRgb(int(std::clamp(r, 0.0, 255.0)), int(std::clamp(g, 0.0, 255.0)), int(std::clamp(b, 0.0, 255.0)));
        }
    }
    QPainter p(&image);
    QLinearGradient sheen(0, 0, 0, height);
    sheen.setColorAt(0.0, QColor(255, 230, 200, 30));
    sheen.setColorAt(0.5, QColor(255, 230, 200, 0));
    sheen.setColorAt(1.0, QColor(0, 0, 0, 50));
    p.fillRect(image.rect(), sheen);
    return image;
}

// A rectangular LED of 20 x 12: a dark frame and a lens, lit red with a glow
// or dark.
QImage rectLed(bool lit) {
    QImage image(80, 48, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(4, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(8, 8, 10));
    p.drawRoundedRect(QRectF(0.5, 0.5, 19, 11), 2.5, 2.5);
    QLinearGradient lens(0, 2, 0, 10);
    if (lit) {
        lens.setColorAt(0.0, QColor(255, 170, 150));
        lens.setColorAt(0.4, QColor(255, 60, 40));
        lens.setColorAt(1.0, QColor(190, 20, 10));
    } else {
        lens.setColorAt(0.0, QColor(84, 30, 28));
        lens.setColorAt(1.0, QColor(40, 12, 10));
    }
    p.setBrush(lens);
    p.drawRoundedRect(QRectF(2, 2, 16, 8), 1.5, 1.5);
    p.setBrush(QColor(255, 255, 255, lit ? 110 : 30));
    p.drawRoundedRect(QRectF(3.5, 2.7, 13, 2), 1, 1);
    p.end();
    return image.scaled(20, 12, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The value box: a recessed dark glass with a thin light rim. The left piece
// is long and open at the right; the right piece closes it.
QImage labelBox(int width, const QRectF& box) {
    QImage image(width * 4, 18 * 4, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(4, 4);
    QPainterPath shape;
    shape.addRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    QLinearGradient glass(0, 0, 0, 18);
    glass.setColorAt(0.0, QColor(4, 10, 12));
    glass.setColorAt(1.0, QColor(16, 30, 34));
    p.fillPath(shape, glass);
    p.setPen(QPen(QColor(0, 0, 0), 1));
    p.drawPath(shape);
    p.setPen(QPen(QColor(110, 120, 128, 160), 0.7));
    p.drawLine(QPointF(box.left() + 3, 17.3), QPointF(box.right() - 3, 17.3));
    p.end();
    return image.scaled(width, 18, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// A square end of a scroll bar with an arrow pointing at `degrees` (0 up).
QImage arrowEnd(double degrees) {
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(4, 4);
    QLinearGradient g(0, 0, 16, 16);
    g.setColorAt(0.0, QColor(78, 82, 90));
    g.setColorAt(1.0, QColor(36, 38, 43));
    p.fillRect(QRectF(0, 0, 16, 16), g);
    p.setPen(QPen(QColor(16, 17, 20), 1));
    p.drawRect(QRectF(0.5, 0.5, 15, 15));
    p.translate(8, 8);
    p.rotate(degrees);
    QPainterPath tri;
    tri.moveTo(0, -3.5);
    tri.lineTo(4, 2.5);
    tri.lineTo(-4, 2.5);
    tri.closeSubpath();
    p.fillPath(tri, QColor(210, 214, 220));
    p.end();
    return image.scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The arrow of the buttons that move programs between a bank and the
// library: a light, shaded arrow of 28 x 31 pixels on a clear ground,
// pointing right, or left when mirrored.
QImage moveArrow(bool right) {
    QImage image(28 * 4, 31 * 4, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(4, 4);
    if (!right) {
        p.translate(28, 0);
        p.scale(-1, 1);
    }
    QPainterPath arrow;
    arrow.moveTo(3, 11);
    arrow.lineTo(14, 11);
    arrow.lineTo(14, 4);
    arrow.lineTo(25, 15.5);
    arrow.lineTo(14, 27);
    arrow.lineTo(14, 20);
    arrow.lineTo(3, 20);
    arrow.closeSubpath();
    QLinearGradient g(0, 4, 0, 27);
    g.setColorAt(0.0, QColor(232, 236, 242));
    g.setColorAt(1.0, QColor(150, 158, 170));
    p.setPen(QPen(QColor(20, 22, 26), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(g);
    p.drawPath(arrow);
    p.end();
    return image.scaled(28, 31, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// A scroll-bar thumb with grip lines across it.
QImage thumb(int width, int height, bool vertical) {
    QImage image(width * 4, height * 4, QImage::Format_RGB32);
    image.fill(QColor(0x80, 0x80, 0x80));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(4, 4);
    QLinearGradient g = vertical ? QLinearGradient(0, 0, width, 0) : QLinearGradient(0, 0, 0, height);
    g.setColorAt(0.0, QColor(96, 100, 108));
    g.setColorAt(1.0, QColor(38, 40, 46));
    p.setBrush(g);
    p.setPen(QPen(QColor(20, 21, 24), 1));
    p.drawRoundedRect(QRectF(0.5, 0.5, width - 1, height - 1), 3, 3);
    p.setPen(QPen(QColor(150, 156, 166), 0.8));
    for (int i = -1; i <= 1; ++i) {
        if (vertical)
            p.drawLine(QPointF(4, height / 2.0 + 3 * i), QPointF(width - 4, height / 2.0 + 3 * i));
        else
            p.drawLine(QPointF(width / 2.0 + 3 * i, 4), QPointF(width / 2.0 + 3 * i, height - 4));
    }
    p.end();
    return image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// A glass screen with a faint grid (envelope and morph backdrops).
QImage screen(int width, int height, bool grid) {
    QImage image(width, height, QImage::Format_ARGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, height);
    g.setColorAt(0.0, QColor(14, 26, 30));
    g.setColorAt(1.0, QColor(6, 12, 14));
    p.fillRect(image.rect(), g);
    if (grid) {
        p.setPen(QColor(70, 224, 236, 28));
        for (int x = 0; x < width; x += 20) p.drawLine(x, 0, x, height);
        for (int y = 0; y < height; y += 20) p.drawLine(0, y, width, y);
    }
    p.setPen(QPen(QColor(0, 0, 0), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1, 1, width - 2, height - 2));
    return image;
}

// The morph screen, which is also the X/Y pad's face: dark glass with a
// faint square grid. The morph graph shows the top 130 rows, one row per
// value from 0 at the top, with brighter guides at the values 0, 32, 64, 96
// and 127; the pad shows the top-left 170 x 170 square, whose grid the
// guides carry on below the graph.
QImage morphScreen(int width, int height) {
    QImage image = verticalGradient(width, height, {{0.0, QColor(12, 30, 36)}, {0.75, QColor(7, 17, 21)}, {1.0, QColor(5, 12, 15)}});
    QPainter p(&image);
    // A soft glow in the middle of the glass.
    QRadialGradient glow(width * 0.5, height * 0.4, width * 0.55);
    glow.setColorAt(0.0, QColor(70, 224, 236, 18));
    glow.setColorAt(1.0, QColor(70, 224, 236, 0));
    p.fillRect(image.rect(), glow);
    // Crisp one-pixel lines: the minor grid every 8 pixels, the major every 32.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(70, 224, 236, 12));
    for (int x = 8; x < width; x += 8) p.drawLine(x, 0, x, height - 1);
    for (int y = 8; y < height; y += 8) p.drawLine(0, y, width - 1, y);
    p.setPen(QColor(70, 224, 236, 30));
    for (int x = 32; x < width; x += 32) p.drawLine(x, 0, x, height - 1);
    for (int y = 160; y < height; y += 32) p.drawLine(0, y, width - 1, y);
    // The value guides of the graph.
    p.setPen(QColor(70, 224, 236, 72));
    for (int y : {0, 32, 64, 96, 127}) p.drawLine(0, y, width - 1, y);
    p.setPen(QColor(70, 224, 236, 110));
    p.drawLine(0, 64, width - 1, 64);  // the middle value
    p.drawLine(0, 0, 0, height - 1);
    p.end();
    return image;
}

// A touch slider: a dark groove with a lit strip.
QImage touchStrip(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(image.rect(), PanelBottom);
    QLinearGradient g(0, 0, width, 0);
    g.setColorAt(0.0, QColor(10, 10, 12));
    g.setColorAt(0.5, QColor(40, 44, 50));
    g.setColorAt(1.0, QColor(10, 10, 12));
    p.setBrush(g);
    p.setPen(QPen(QColor(90, 96, 106), 1));
    p.drawRoundedRect(QRectF(1.5, 1.5, width - 3, height - 3), 4, 4);
    return image;
}

// A touch-slider strip of the SLIDERS panel: a groove with two columns of
// nine unlit lamp sockets (pressure left, position right); the panel lights
// lamps over the sockets.
QImage sliderStrip() {
    const int width = 36, height = 131;
    QImage image = touchStrip(width, height);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    for (int column : {5, 20})
        for (int row = 0; row < 9; ++row) {
            const QRectF socket(column - 0.5, 8 + 13 * row - 0.5, 9, 9);
            p.setPen(QPen(QColor(70, 76, 86), 1));
            p.setBrush(QColor(14, 14, 16));
            p.drawRoundedRect(socket, 1.5, 1.5);
        }
    p.setPen(QPen(QColor(70, 224, 236, 90), 1));
    p.drawLine(QPointF(17.5, 6), QPointF(17.5, height - 8));
    return image;
}

// The X/Y touch pad: a dark screen with a faint grid and a rim.
QImage touchPad() {
    const int size = 90;
    QImage image(size, size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(image.rect(), PanelBottom);
    QRadialGradient g(size / 2.0, size / 2.0, size * 0.7);
    g.setColorAt(0.0, QColor(34, 40, 46));
    g.setColorAt(1.0, QColor(10, 12, 14));
    p.setBrush(g);
    p.setPen(QPen(QColor(90, 96, 106), 1));
    p.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), 4, 4);
    p.setPen(QPen(QColor(70, 224, 236, 30), 1));
    for (int k = 1; k < 8; ++k) {
        const double v = 1 + k * 11.0;
        p.drawLine(QPointF(v, 3), QPointF(v, size - 3));
        p.drawLine(QPointF(3, v), QPointF(size - 3, v));
    }
    return image;
}

// The logo: "RODAZED" in silver and "12" in cyan; the mask is black where
// the letters are.
void logo(QImage& picture, QImage& mask) {
    // As wide as the top panel's logo canvas (173); the lettering is fitted
    // into it whatever the face's widths.
    const int w = 173, h = 56;
    picture = QImage(w, h, QImage::Format_RGB32);
    mask = QImage(w, h, QImage::Format_RGB32);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(36);
    font.setBold(true);
    font.setItalic(true);
    QPainterPath name, number;
    name.addText(QPointF(6, 42), font, QStringLiteral("RODAZED"));
    number.addText(QPointF(name.boundingRect().right() + 8, 42), font, QStringLiteral("12"));
    const qreal right = number.boundingRect().right();
    if (right > w - 6) {
        QTransform fit;
        fit.translate(6, 42);
        fit.scale((w - 12) / (right - 6), (w - 12) / (right - 6));
        fit.translate(-6, -42);
        name = fit.map(name);
        number = fit.map(number);
    }
    {
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(picture.rect(), PanelTop);
        QLinearGradient silver(0, 10, 0, 44);
        silver.setColorAt(0.0, QColor(250, 250, 252));
        silver.setColorAt(0.55, QColor(180, 186, 194));
        silver.setColorAt(1.0, QColor(230, 232, 236));
        p.fillPath(name, silver);
        p.fillPath(number, Accent);
    }
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(mask.rect(), Qt::white);
        p.fillPath(name, Qt::black);
        p.fillPath(number, Qt::black);
    }
}

// The small arrow that marks a group panel's menu: a cyan triangle pointing right.
QImage smallArrow() {
    QImage arrow(9, 9, QImage::Format_ARGB32);
    arrow.fill(Qt::transparent);
    QPainter p(&arrow);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath tri;
    tri.moveTo(1, 1);
    tri.lineTo(8, 4.5);
    tri.lineTo(1, 8);
    tri.closeSubpath();
    p.fillPath(tri, Accent);
    p.end();
    return arrow;
}

// The send button of a library row: a small key with a play mark and "SEND".
QImage sendKey() {
    QImage send(43, 15, QImage::Format_ARGB32);
    send.fill(Qt::transparent);
    QPainter p(&send);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 15);
    g.setColorAt(0.0, QColor(78, 140, 200));
    g.setColorAt(1.0, QColor(26, 70, 124));
    p.setPen(QColor(190, 214, 240));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(0.5, 0.5, 42, 14), 3, 3);
    QPainterPath play;
    play.moveTo(5, 3.5);
    play.lineTo(11, 7.5);
    play.lineTo(5, 11.5);
    play.closeSubpath();
    p.fillPath(play, QColor(255, 255, 255));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(9);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(255, 255, 255));
    p.drawText(QRectF(13, 0, 28, 15), Qt::AlignCenter, QStringLiteral("SEND"));
    p.end();
    return send;
}

}  // namespace

bool writeControlPictures(const QDir& out) {
    bool ok = true;
    auto put = [&](const char* name, const QImage& image) { ok = putPicture(out, name, image) && ok; };
    put("ParGBack.bmp", panel(1024, 768));
    put("Splash_pro.bmp", splashBadgePicture());
    QImage logoPicture, logoMask;
    logo(logoPicture, logoMask);
    put("r12logo.png", logoPicture);
    put("r12logo_mask.bmp", logoMask);
    put("R12_Wood_L.png", wood(33, 740, 17, true));
    put("R12_Wood_R.png", wood(33, 740, 29, false));
    // The envelope section's screen, and the graph's ground cut out of it
    // where the graph's 200 x 58 picture lies on it (10 right, 8 down): the
    // graph's curve is drawn on the same glass, grid and shade, with no edge
    // of its own and no curve of the screen's beside it.
    const QImage envelopeScreen = screen(216, 71, true);
    put("EnvNew.png", envelopeScreen);
    put("EnvBkNew.png", envelopeScreen.copy(10, 8, 200, 58));
    put("morphpic.png", morphScreen(607, 170));
    put("LED_Rect0.png", rectLed(false));
    put("LED_Rect1.png", rectLed(true));
    put("LabelBoxL.png", labelBox(240, QRectF(0, 0, 260, 18)));
    put("LabelBoxR.png", labelBox(14, QRectF(-30, 0, 44, 18)));
    put("SmallArr.png", smallArrow());
    put("Slider_P.bmp", sliderStrip());
    put("SlidPad_P.bmp", touchPad());
    put("ButtSlvL.png", silverTab(420, 16, QRectF(0, 0, 440, 16)));
    put("ButtSlvR.png", silverTab(14, 16, QRectF(-20, 0, 30, 16)));
    put("ButtSlvL18.png", silverTab(420, 18, QRectF(0, 0, 440, 18)));
    put("ButtSlvR18.png", silverTab(14, 18, QRectF(-20, 0, 30, 18)));
    put("Arrowleft.png", moveArrow(false));
    put("Arrowright.png", moveArrow(true));
    put("Top_Ver.png", arrowEnd(0));
    put("Bottom_Ver.png", arrowEnd(180));
    put("Left_Hor.png", arrowEnd(-90));
    put("right_Hor.png", arrowEnd(90));
    put("Thumb_Ver.bmp", thumb(16, 42, true));
    put("Thumb_Hor.bmp", thumb(42, 16, false));
    put("Plistrow.bmp", rowCard(208, 45));
    put("SendPh_up.png", sendKey());
    // The wheels of the piano window: an 18 x 90 groove and a 10 x 12 thumb
    // (a travel of 78 pixels).
    put("SliderVBlue.bmp", touchStrip(18, 90));
    put("ThumbBlue.bmp", thumb(10, 12, true));
    return ok;
}

}  // namespace resgen
