/*
 * Paints a panel's background by repeating one image over a grid of corner points, or a plain fill
 * when there is no image.
 */
#include "core/Backdrops.h"

#include <QPainter>

#include "core/ResourcePictures.h"

namespace Backdrops {

QList<QPoint> TilePositions(int tileWidth, int tileHeight, int width, int height) {
    QList<QPoint> out;
    if (tileWidth <= 0 || tileHeight <= 0) return out;
    // A tile 64 wide over width 128 starts at 0, 64 and 128. The 64-bit counters keep the last
    // step from overflowing when width is near the int limit.
    for (qint64 x = 0; x <= width; x += tileWidth)
        for (qint64 y = 0; y <= height; y += tileHeight) out.append(QPoint(int(x), int(y)));
    return out;
}

void Tile(QPainter& g, const QImage& tile, int width, int height) {
    if (tile.isNull() || tile.width() <= 0 || tile.height() <= 0) {
        g.fillRect(0, 0, width, height, BackgroundColour);
        return;
    }
    for (const QPoint& p : TilePositions(tile.width(), tile.height(), width, height)) g.drawImage(p, tile);
}

void MakeBackGround(QPainter& g, int width, int height) {
    Tile(g, ResourcePictures::Picture(QStringLiteral("ParGBack.bmp")), width, height);
}

void draw_picture(QPainter& g, const QImage& picture, int x, int y) {
    if (!picture.isNull()) g.drawImage(x, y, picture);
}

}  // namespace Backdrops
