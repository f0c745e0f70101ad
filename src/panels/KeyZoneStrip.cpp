#include "panels/KeyZoneStrip.h"

#include <QPainter>
#include <algorithm>

#include "core/ResourcePictures.h"

namespace {
int keyColumn(qint64 key) { return int(key * KeyZoneStrip::PixelsPerOctave / 12); }
}  // namespace

KeyZoneStrip::KeyZoneStrip(qint64 left, qint64 top, qint64, qint64, bool visible)
    : Left(left), Top(top), Visible(visible) {
    m_picture = QImage(int(StripWidth), int(StripHeight), QImage::Format_RGB32);
    m_picture.fill(Qt::black);
    if (Visible) render();
}

QPair<int, int> KeyZoneStrip::LitColumns(qint64 low, qint64 high) {
    low = std::clamp<qint64>(low, 0, 127);
    high = std::clamp<qint64>(high, low, 127);
    return {keyColumn(low), std::min<int>(keyColumn(high + 1), int(StripWidth))};
}

void KeyZoneStrip::Set__KeyZone(qint64 low, qint64 high) {
    KeyL = std::clamp<qint64>(low, 0, 127);
    KeyR = std::clamp<qint64>(high, KeyL, 127);
    if (Visible) render();
}

void KeyZoneStrip::render() {
    QPainter p(&m_picture);
    const QImage dark = ResourcePictures::uOct127drk();
    const QImage light = ResourcePictures::uOct127();
    const QRect all(0, 0, int(StripWidth), int(StripHeight));
    if (dark.isNull())
        p.fillRect(all, QColor(60, 62, 66));
    else
        p.drawImage(all, dark, all);
    const auto [x0, x1] = LitColumns(KeyL, KeyR);
    const QRect lit(x0, 0, x1 - x0, int(StripHeight));
    if (light.isNull())
        p.fillRect(lit, QColor(236, 238, 240));
    else
        p.drawImage(lit, light, lit);
}

void KeyZoneStrip::Paint(QPainter& g, float scale) const {
    if (!Visible) return;
    g.drawImage(QPointF(double(Left) * scale, double(Top) * scale), m_picture);
}

bool KeyZoneStrip::IsMe(qint64 x, qint64 y) const {
    return Visible && Left < x && x < Left + Width && Top < y && y < Top + Height;
}
