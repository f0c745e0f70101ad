#include "panels/KeyZoneStrip.h"

#include <QPainter>
#include <algorithm>

#include "core/ResourcePictures.h"

namespace {
// Where a key's columns begin and where they end, within its octave, by
// semitone: the keyboard picture's keys are not all as wide.
constexpr int StartOffset[12] = {0, 3, 5, 8, 9, 10, 13, 15, 19, 21, 22, 25};
constexpr int EndOffset[12] = {0, 4, 6, 9, 10, 11, 14, 16, 20, 22, 23, 26};

// The column of a key by one of the two tables, 25 columns an octave; a
// negative key has no semitone in the tables and takes no offset.
qint64 column(qint64 key, const int (&offsets)[12]) {
    const qint64 octave = key / 12, semitone = key - octave * 12;
    return octave * KeyZoneStrip::PixelsPerOctave + (semitone >= 0 ? offsets[semitone] : 0);
}

// The strip's columns of the lit keys, [first, end), as far as the strip
// reaches; empty for a reversed range.
QPair<int, int> litColumns(qint64 low, qint64 high) {
    if (high < low) return {0, 0};
    const qint64 start = std::clamp<qint64>(column(low, StartOffset), 0, KeyZoneStrip::StripWidth);
    const qint64 end = std::clamp<qint64>(column(high, EndOffset), start, KeyZoneStrip::StripWidth);
    return {int(start), int(end)};
}
}  // namespace

KeyZoneStrip::KeyZoneStrip(qint64 left, qint64 top, qint64, qint64, bool visible)
    : Left(left), Top(top), Visible(visible) {
    m_picture = QImage(int(StripWidth), int(StripHeight), QImage::Format_RGB32);
    m_picture.fill(Qt::black);
    if (Visible) render();
}

void KeyZoneStrip::Set__KeyZone(qint64 low, qint64 high) {
    KeyL = low;
    KeyR = high;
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
    const auto [x0, x1] = litColumns(KeyL, KeyR);
    if (x1 <= x0) return;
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
