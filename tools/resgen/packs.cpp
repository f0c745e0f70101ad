// The two picture packs. "phknpack" holds the knob film strip: a PNG of 61
// frames of 200 x 200 side by side (frame 1 at the knob's lowest position,
// frame 59 at its highest; frame 0 repeats 1 and frame 60 repeats 59), whose
// value ring grows from the lowest position to the pointer, starting at byte
// 4096 and padded to its 513,292-byte slice. "basicrez.dat"
// holds the splash picture: a 600 x 400 PNG at 0-based offset 1,042,668,
// padded to its 429,574-byte slice. The bytes around the slices are a short
// label and zeros. Beside the pack, "phknstrip63.bmp" holds the strip scaled
// to frames of 63 x 63, the size the knobs of an ordinary screen are drawn
// at, as the editor would scale it, in the BMP form it draws without
// decoding.
#include <QConicalGradient>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <cstdio>

#include "generators.h"

namespace resgen {

namespace {

constexpr int Frame = 200;
constexpr int Frames = 61;
constexpr double Travel = 290.0;           // degrees, centred on straight up
constexpr qint64 StripOffset = 4096, StripSlice = 513292;
constexpr qint64 SplashOffset = 1042668, SplashSlice = 429574;

// The pointer's angle in degrees clockwise from straight up for a frame:
// linear from -145 at frame 1 to +145 at frame 59.
double frameAngle(int frame) {
    const int n = std::clamp(frame, 1, 59);
    return -Travel / 2 + Travel * double(n - 1) / 58.0;
}

QPointF polar(const QPointF& c, double radius, double degreesFromUp) {
    const double a = degreesFromUp * M_PI / 180.0;
    return c + QPointF(radius * std::sin(a), -radius * std::cos(a));
}

// One knob drawn at the given angle into a 200 x 200 square at p's origin:
// a groove with the value ring lit from the lowest position to the pointer,
// a dark skirt, a brushed metal cap lit from the upper left, and a bright
// pointer line. The knob sits in the upper left of the frame, centred at
// (61, 61): the painter centres that part over the control and leaves the
// frame's lower part to the value text.
void drawKnob(QPainter& p, double angle) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(61, 61);
    p.scale(0.8, 0.8);
    const QPointF c(0, 0);
    // Soft shadow under the knob.
    QRadialGradient shadow(c + QPointF(4, 7), 66);
    shadow.setColorAt(0.70, QColor(0, 0, 0, 150));
    shadow.setColorAt(1.0, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawEllipse(c + QPointF(4, 7), 66, 66);

    // Groove of the value ring, then the lit part up to the pointer.
    const QRectF ring(c.x() - 72, c.y() - 72, 144, 144);
    auto arc = [&](double from, double to, const QPen& pen) {
        QPainterPath path;
        path.arcMoveTo(ring, 90 - from);
        path.arcTo(ring, 90 - from, -(to - from));
        p.strokePath(path, pen);
    };
    arc(-Travel / 2, Travel / 2, QPen(QColor(8, 9, 11), 9, Qt::SolidLine, Qt::RoundCap));
    arc(-Travel / 2, Travel / 2, QPen(QColor(40, 44, 50), 5, Qt::SolidLine, Qt::RoundCap));
    if (angle > -Travel / 2 + 0.5) {
        arc(-Travel / 2, angle, QPen(QColor(Accent.red(), Accent.green(), Accent.blue(), 70), 11, Qt::SolidLine, Qt::RoundCap));
        arc(-Travel / 2, angle, QPen(Accent, 5, Qt::SolidLine, Qt::RoundCap));
    }

    // Skirt: dark ring with a fine bevel.
    QLinearGradient skirt(c.x(), c.y() - 60, c.x(), c.y() + 60);
    skirt.setColorAt(0.0, QColor(92, 96, 104));
    skirt.setColorAt(0.5, QColor(38, 40, 45));
    skirt.setColorAt(1.0, QColor(14, 15, 17));
    p.setBrush(skirt);
    p.setPen(QPen(QColor(5, 5, 6), 2));
    p.drawEllipse(c, 58, 58);

    // Cap: brushed metal with conical reflections.
    QConicalGradient metal(c, 120);
    metal.setColorAt(0.00, QColor(150, 154, 162));
    metal.setColorAt(0.12, QColor(62, 65, 72));
    metal.setColorAt(0.25, QColor(128, 132, 140));
    metal.setColorAt(0.40, QColor(48, 51, 57));
    metal.setColorAt(0.55, QColor(140, 144, 152));
    metal.setColorAt(0.72, QColor(54, 57, 63));
    metal.setColorAt(0.87, QColor(118, 122, 130));
    metal.setColorAt(1.00, QColor(150, 154, 162));
    p.setBrush(metal);
    p.setPen(QPen(QColor(24, 25, 28), 2.5));
    p.drawEllipse(c, 47, 47);
    // Darken the cap towards the lower right and add the soft highlight.
    QRadialGradient shade(c + QPointF(-16, -20), 70);
    shade.setColorAt(0.0, QColor(255, 255, 255, 60));
    shade.setColorAt(0.45, QColor(255, 255, 255, 0));
    shade.setColorAt(1.0, QColor(0, 0, 0, 110));
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawEllipse(c, 46, 46);

    // Pointer: a dark slot with a bright line inside, from near the centre to
    // the cap's rim.
    const QPointF inner = polar(c, 14, angle), outer = polar(c, 42, angle);
    p.setPen(QPen(QColor(6, 6, 8, 220), 10, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(inner, outer);
    p.setPen(QPen(QColor(250, 252, 255), 5.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(inner, outer);
    // A small glint on the upper left of the rim.
    QRadialGradient glint(c + QPointF(-24, -30), 14);
    glint.setColorAt(0.0, QColor(255, 255, 255, 120));
    glint.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setBrush(glint);
    p.setPen(Qt::NoPen);
    p.drawEllipse(c + QPointF(-24, -30), 14, 14);
    p.restore();
}

QImage knobStrip() {
    QImage strip(Frame * Frames, Frame, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    QPainter p(&strip);
    for (int n = 0; n < Frames; ++n) {
        p.save();
        p.translate(Frame * n, 0);
        drawKnob(p, frameAngle(n));
        p.restore();
    }
    p.end();
    return strip.convertToFormat(QImage::Format_ARGB32);
}

// The splash: the dark panel, a large knob, the name and a cyan rule, with a
// fine edge on the picture's own border. The overlay writes "Version. x.y.z"
// with its baseline at (340, 202), so that band is left free; the About
// window shows the picture cut to 550 x 356 with its badge at (390, 142), so
// every text and the rule stay left of x 388.
QImage splash() {
    QImage image(600, 400, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient back(0, 0, 0, 400);
    back.setColorAt(0.0, QColor(46, 50, 58));
    back.setColorAt(1.0, QColor(18, 19, 23));
    p.fillRect(image.rect(), back);
    QRadialGradient pool(QPointF(300, 150), 320);
    pool.setColorAt(0.0, QColor(70, 224, 236, 40));
    pool.setColorAt(1.0, QColor(70, 224, 236, 0));
    p.fillRect(image.rect(), pool);
    p.setPen(QPen(QColor(90, 96, 106), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, 599, 399));
    p.save();
    p.translate(30, 70);
    p.scale(1.35, 1.35);
    drawKnob(p, 70);
    p.restore();
    QFont title(QStringLiteral("Liberation Sans"));
    title.setPixelSize(72);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(226, 230, 236));
    p.drawText(QPointF(212, 150), QStringLiteral("R12"));
    title.setPixelSize(21);
    title.setBold(false);
    p.setFont(title);
    p.setPen(Accent);
    p.drawText(QPointF(214, 178), QStringLiteral("Editor & Librarian"));
    p.setPen(QPen(Accent, 2));
    p.drawLine(QPointF(214, 214), QPointF(376, 214));
    title.setPixelSize(12);
    p.setFont(title);
    p.setPen(QColor(150, 156, 166));
    p.drawText(QPointF(214, 236), QStringLiteral("for the Rodazed 12 synthesizer"));
    return image;
}

// The About window's badge (150 x 118): a raised plate with a small knob and
// the edition's name, standing over the lower right of the splash.
QImage splashBadge() {
    QImage image(150, 118, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(image.rect(), QColor(0x2E, 0x2E, 0x2E));
    QLinearGradient plate(0, 0, 0, 118);
    plate.setColorAt(0.0, QColor(58, 63, 72));
    plate.setColorAt(1.0, QColor(24, 26, 31));
    p.setBrush(plate);
    p.setPen(QPen(QColor(96, 102, 112), 1.5));
    p.drawRoundedRect(QRectF(1.5, 1.5, 147, 115), 9, 9);
    p.save();
    p.translate(10, 22);
    p.scale(0.62, 0.62);
    drawKnob(p, 40);
    p.restore();
    QFont face(QStringLiteral("Liberation Sans"));
    face.setPixelSize(24);
    face.setBold(true);
    p.setFont(face);
    p.setPen(QColor(226, 230, 236));
    p.drawText(QPointF(92, 56), QStringLiteral("R12"));
    face.setPixelSize(22);
    p.setFont(face);
    p.setPen(Accent);
    p.drawText(QPointF(93, 82), QStringLiteral("pro"));
    p.setPen(QPen(Accent, 1.5));
    p.drawLine(QPointF(14, 104), QPointF(136, 104));
    return image;
}

// A pack: a label at the start, the picture at its offset, zeros after it
// up to the end of its slice.
bool writePack(const QDir& out, const char* name, const QImage& picture, qint64 offset, qint64 slice) {
    const QByteArray png = encodePicture(picture, "PNG");
    if (png.isEmpty() || png.size() > slice) {
        std::fprintf(stderr, "%s: picture of %lld bytes does not fit its slice of %lld\n", name,
                     static_cast<long long>(png.size()), static_cast<long long>(slice));
        return false;
    }
    QByteArray pack(offset + slice, '\0');
    const QByteArray label = QByteArray("R12 editor picture pack ") + name;
    pack.replace(0, label.size(), label);
    pack.replace(offset, png.size(), png);
    return writeFile(out.filePath(QString::fromLatin1(name)), pack);
}

}  // namespace

QImage splashBadgePicture() { return splashBadge(); }
void drawKnobAt(QPainter& p, double angle) { drawKnob(p, angle); }

bool writePacks(const QDir& out) {
    const QImage strip = knobStrip();
    bool ok = writePack(out, "phknpack", strip, StripOffset, StripSlice);
    constexpr int Ready = 63;
    const QImage ready =
        strip.scaled(strip.width() / Frame * Ready, Ready, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    ok = writePicture(out, "phknstrip63.bmp", ready, "BMP") && ok;
    ok = writePack(out, "basicrez.dat", splash(), SplashOffset, SplashSlice) && ok;
    return ok;
}

}  // namespace resgen
