// Pictures of the keyboards: the 128-key zone strip of the split and layer
// display, the split-point keyboard with its pressed keys by kind, and the
// piano window's white and black keys, pressed and up.
#include <QPainter>

#include "generators.h"

namespace resgen {

namespace {

// The 128 keys of the instrument in a strip, 25 pixels an octave, lit or
// dark: seven white keys an octave with the five black keys on top.
QImage zoneKeyboard(int width, int height, bool dark) {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor white = dark ? QColor(64, 68, 76) : QColor(236, 238, 240);
    const QColor black = dark ? QColor(16, 16, 18) : QColor(28, 30, 34);
    const QColor line = dark ? QColor(24, 24, 28) : QColor(90, 94, 100);
    p.fillRect(image.rect(), white);
    const double octave = 25.0, whiteKey = octave / 7.0;
    QLinearGradient shade(0, 0, 0, height);
    shade.setColorAt(0.0, QColor(0, 0, 0, 60));
    shade.setColorAt(1.0, QColor(0, 0, 0, 0));
    p.fillRect(image.rect(), shade);
    for (double x = 0; x < width; x += whiteKey) {
        p.setPen(QPen(line, 0.8));
        p.drawLine(QPointF(x, 0), QPointF(x, height));
    }
    static const double blackAt[5] = {1, 2, 4, 5, 6};  // after white key n
    for (double o = 0; o < width; o += octave)
        for (double k : blackAt) {
            const double x = o + k * whiteKey - whiteKey * 0.32;
            if (x >= width) continue;
            p.fillRect(QRectF(x, 0, whiteKey * 0.64, height * 0.6), black);
        }
    p.setPen(QPen(QColor(0, 0, 0), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, width - 1, height - 1));
    return image;
}

// One piano key: white (up or down) or black.
QImage key(int width, int height, bool black, bool down) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, height);
    if (black) {
        g.setColorAt(0.0, down ? QColor(40, 110, 120) : QColor(40, 42, 46));
        g.setColorAt(0.9, down ? QColor(60, 150, 160) : QColor(12, 12, 14));
        g.setColorAt(1.0, QColor(70, 74, 80));
    } else {
        g.setColorAt(0.0, down ? QColor(190, 220, 224) : QColor(226, 228, 232));
        g.setColorAt(1.0, down ? QColor(150, 210, 216) : QColor(252, 252, 252));
    }
    p.setBrush(g);
    p.setPen(QPen(QColor(30, 30, 34), 1));
    p.drawRoundedRect(QRectF(0.5, -3, width - 1, height + 2.5), 2.5, 2.5);
    return image;
}

// A white key of the piano window, 18 x 92: clear in its top 62 rows over
// the first `clearLeft` columns, where the black key on its left lies.
QImage pianoKey(int clearLeft, bool down) {
    QImage image = key(18, 92, false, down);
    for (int y = 0; y < 62; ++y)
        for (int x = 0; x < clearLeft; ++x) image.setPixelColor(x, y, Qt::transparent);
    return image;
}

// The split-point keyboard: white keys 9 pixels wide, seven an octave of 63
// pixels; the black keys C#, D#, F#, G#, A# at 6, 15, 33, 42, 51 of each
// octave, 8 wide and 29 high.
constexpr int SplitBlackAt[5] = {6, 15, 33, 42, 51};
QImage splitKeyboard(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, 0, height);
    g.setColorAt(0.0, QColor(206, 208, 212));
    g.setColorAt(1.0, QColor(246, 246, 248));
    p.fillRect(image.rect(), g);
    p.setPen(QColor(40, 40, 44));
    for (int x = 0; x < width; x += 9) p.drawLine(x, 0, x, height);
    for (int o = 0; o < width; o += 63)
        for (int b : SplitBlackAt) p.fillRect(QRect(o + b, 0, 8, 29), QColor(22, 22, 26));
    p.drawLine(0, height - 1, width, height - 1);
    return image;
}

// A pressed key of the split-point keyboard by kind: 0 C or F (black key on
// its right), 1 black, 2 D, G or A (black keys on both sides), 3 E or B
// (black key on its left). The parts under the neighbouring black keys are
// drawn black.
QImage splitKey(int kind, int height) {
    if (kind == 1) {
        QImage image(8, 29, QImage::Format_RGB32);
        image.fill(QColor(60, 150, 170));
        QPainter p(&image);
        p.setPen(QColor(10, 10, 12));
        p.drawRect(0, 0, 7, 28);
        return image;
    }
    QImage image(10, height, QImage::Format_RGB32);
    image.fill(QColor(150, 210, 216));
    QPainter p(&image);
    const QColor black(22, 22, 26);
    if (kind == 0 || kind == 2) p.fillRect(QRect(6, 0, 4, 29), black);
    if (kind == 2 || kind == 3) p.fillRect(QRect(0, 0, 5, 29), black);
    p.setPen(QColor(40, 40, 44));
    p.drawLine(0, 29, 0, height);
    p.drawLine(9, 29, 9, height);
    return image;
}

}  // namespace

bool writeKeyPictures(const QDir& out) {
    bool ok = true;
    auto put = [&](const char* name, const QImage& image) { ok = putPicture(out, name, image) && ok; };
    put("uOct127.bmp", zoneKeyboard(269, 18, false));
    put("uOct127drk.bmp", zoneKeyboard(269, 18, true));
    // The split-point keyboard: 63 pixels an octave, white keys 9 wide,
    // black keys down to row 28; the pressed keys by kind.
    put("OctaveLG127.bmp", splitKeyboard(11 * 63, 48));
    put("keyGC.bmp", splitKey(0, 48));
    put("keyGS.bmp", splitKey(1, 48));
    put("keyGD.bmp", splitKey(2, 48));
    put("keyGB.bmp", splitKey(3, 48));
    // The piano window's keys: white keys 18 x 92, clear where the black key
    // on their left lies over them; black keys 11 x 62.
    const char* whites[] = {"C", "D", "E", "F", "G", "A", "B"};
    const int blackOverLeft[] = {0, 4, 7, 0, 4, 5, 7};
    for (int w = 0; w < 7; ++w) {
        put(QByteArray("key_").append(whites[w]).append("d.png").constData(), pianoKey(blackOverLeft[w], true));
        put(QByteArray("key_").append(whites[w]).append("u.png").constData(), pianoKey(blackOverLeft[w], false));
    }
    put("key_Sd.bmp", key(11, 62, true, true));
    put("key_Su.bmp", key(11, 62, true, false));
    return ok;
}

}  // namespace resgen
