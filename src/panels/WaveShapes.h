#pragma once
// The wave-shape previews of the oscillators panel: a 32 x 17 picture per
// oscillator, light grey on black in a two-tone frame, drawn from the
// oscillator's Shape (what is drawn) and Shape Mod (how it bends). The
// geometry is plain data, so it can be checked point by point; the painters
// draw it.
#include <QImage>
#include <QLineF>
#include <QList>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QtGlobal>

class QPainter;

namespace WaveShapes {

// The picture, addressed by its last column and row.
constexpr int Width = 32, Height = 17;
constexpr int LastColumn = Width - 1, LastRow = Height - 1;

constexpr quint32 Background = 0x000000;
constexpr quint32 Ink = 0xE1E1E1;
constexpr quint32 NoiseFill = 0xC0C0C0;
constexpr quint32 FrameLight = 0x616161;
constexpr quint32 FrameDark = 0x464646;

// What one preview draws: lines (saw, pulse, triangle), single points (the
// table shapes) or a filled polygon (the noises). Shape 0 and any value
// outside 1-19 draw nothing.
struct Drawing {
    QList<QLineF> lines;
    QList<QPoint> points;
    QPolygon polygon;
};
Drawing Geometry(qint64 shape, qint64 amount);

// The 32 rows of the table shapes' curve for an amount, columns 0-31.
QList<int> TableCurve(qint64 amount);
// The noise polygon's top edge: rows at column 0 and column 31.
QPair<int, int> NoiseEdge(qint64 amount);

// The preview picture of a shape and amount.
QImage Picture(qint64 shape, qint64 amount);

// Where the preview of a Shape control at (left, top) sits in the panel:
// the picture, and the frame one pixel clear of it (the repaint rectangle).
QRect PictureRect(qint64 left, qint64 top);
QRect FrameRect(qint64 left, qint64 top);
// Draws the picture and its frame into the panel's painter.
void DrawPreview(QPainter& g, qint64 left, qint64 top, const QImage& picture);

// The Shape Mod positions of a layer's four oscillators (the Shape position
// of the same oscillator is 16 lower); empty for a layer other than 0 or 1.
QList<qint64> AmountPositions(qint64 layer);

}  // namespace WaveShapes

// The wave painters, one per shape name: each draws its wave into the
// preview picture's painter g (width and height are the last column and
// row; the table painters plot columns 0 to width, at most 32).
namespace WavePainters {
void get_SINE(QPainter& g, qint64 amount, qint64 width, qint64 height);
void get_TINES(QPainter& g, qint64 amount, qint64 width, qint64 height);
void get_MELLOW(QPainter& g, qint64 amount, qint64 width, qint64 height);
void get_CHURCH(QPainter& g, qint64 amount, qint64 width, qint64 height);
void get_MUTED(QPainter& g, qint64 amount, qint64 width, qint64 height);
void get_NASAL(QPainter& g, qint64 amount, qint64 width, qint64 height);
void get_BOING(QPainter& g, qint64 amount, qint64 width, qint64 height);
void get_GOTHIC(QPainter& g, qint64 amount, qint64 width, qint64 height);
void get_AHHH(QPainter& g, qint64 amount, qint64 width, qint64 height);
void get_SHRILL(QPainter& g, qint64 amount, qint64 width, qint64 height);
void get_OHHHH(QPainter& g, qint64 amount, qint64 width, qint64 height);
void get_BUZZZZ(QPainter& g, qint64 amount, qint64 width, qint64 height);
void get_MEH(QPainter& g, qint64 amount, qint64 width, qint64 height);
void get_REDNOISE(QPainter& g, qint64 amount, qint64 width, qint64 height);
void get_WHITENOISE(QPainter& g, qint64 amount, qint64 width, qint64 height);
void get_VIOLETNOISE(QPainter& g, qint64 amount, qint64 width, qint64 height);
}  // namespace WavePainters

// The names the editor has always used.