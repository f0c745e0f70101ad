#pragma once
// Small drawing helpers of the panels: the tiled background and a picture
// drawn at its own size.
#include <QColor>
#include <QImage>
#include <QList>
#include <QPoint>

class QPainter;

namespace Backdrops {

// The colour that stands in for the background tile when it is missing.
inline const QColor BackgroundColour(0x2E, 0x2E, 0x2E);

// The top-left corners of the tiles that cover (0, 0)-(width, height), column
// by column, left to right and top to bottom; the last column and row start
// at the largest multiple of the tile's size not above width and height, so
// the tiles reach or pass the edges. Empty for a tile without a size.
QList<QPoint> TilePositions(int tileWidth, int tileHeight, int width, int height);

// Covers (0, 0)-(width, height) with copies of tile at its own size; a
// missing or empty tile fills the area with BackgroundColour instead.
void Tile(QPainter& g, const QImage& tile, int width, int height);
// The same with the resource picture "ParGBack.bmp".
void MakeBackGround(QPainter& g, int width, int height);

// Draws picture unscaled with its top-left corner at (x, y); nothing for a
// missing picture.
void draw_picture(QPainter& g, const QImage& picture, int x, int y);

}  // namespace Backdrops
