#pragma once
// The keyboard-zone strip of the AB-mode panel: a 269 x 18 keyboard of the
// instrument's 128 keys (25 pixels an octave, the keys as wide as the
// keyboard picture draws them), dark, with the keys of the zone (low to high)
// lit. Drawn by its panel; no widget of its own.
#include <QImage>
#include <QtGlobal>

class QPainter;

class KeyZoneStrip {
public:
    static constexpr qint64 StripWidth = 269, StripHeight = 18;
    static constexpr int PixelsPerOctave = 25;

    // Keeps left, top and visible; the strip is always 269 x 18 whatever
    // width and height are given.
    KeyZoneStrip(qint64 left, qint64 top, qint64 width, qint64 height, bool visible);

    qint64 Left = 0, Top = 0, Width = StripWidth, Height = StripHeight;
    bool Visible = true;
    qint64 KeyL = 0, KeyR = 0;

    // Takes the zone's keys and, when visible, renders the strip again: a
    // reversed zone lights nothing, one past the last key lights the strip
    // to its end.
    void Set__KeyZone(qint64 low, qint64 high);
    // Draws the strip at (Left, Top) times scale, when visible.
    void Paint(QPainter& g, float scale) const;
    // Strictly inside the strip (and visible).
    bool IsMe(qint64 x, qint64 y) const;

    // The rendered strip.
    const QImage& Picture() const { return m_picture; }

private:
    void render();
    QImage m_picture;
};
