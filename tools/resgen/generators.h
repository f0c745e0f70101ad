#pragma once
#include <QByteArray>
#include <QDir>
#include <QImage>
#include <QRectF>
#include <QColor>
#include <QString>
#include <initializer_list>
#include <utility>

class QPainter;

namespace resgen {
// The value ring's cyan, the accent of the drawn controls.
inline const QColor Accent(70, 224, 236);
// The panel's gradient, top to bottom; its bottom is the ground of grooves and keyboards.
inline const QColor PanelTop(50, 54, 61), PanelBottom(30, 32, 37);
// Writes bytes whole (temporary file, then rename).
bool writeFile(const QString& path, const QByteArray& bytes);
// Draws and writes every picture and data file besides the initial program.
bool writeAll(const QDir& out);
// Encodes a picture ("PNG", "BMP": the ready form of core/ReadyBitmap) and
// writes it whole as out/name; a PNG with its ready twin beside it
// (ResourcePictures::ReadyTwin).
QByteArray encodePicture(const QImage& image, const char* format);
bool writePicture(const QDir& out, const char* name, const QImage& image, const char* format);
// Writes a picture in the form its name ends with: ".png" as PNG, any other
// as an opaque ready bitmap.
bool putPicture(const QDir& out, const char* name, const QImage& image);
// An opaque picture filled top to bottom with a gradient through the stops
// (position 0-1, colour).
QImage verticalGradient(int width, int height, std::initializer_list<std::pair<qreal, QColor>> stops);
// A tab of brushed aluminium of the given size whose own rectangle is `tab`
// (it may reach past the picture for square body and end pieces).
QImage silverTab(int width, int height, const QRectF& tab);
// The About window's badge over the splash, and the knob drawn into a
// 200 x 200 square at the painter's origin, pointer at angle degrees
// clockwise from up.
QImage splashBadgePicture();
void drawKnobAt(QPainter& p, double angle);
}  // namespace resgen
