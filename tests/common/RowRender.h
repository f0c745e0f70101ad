#pragma once
// One list row drawn at an offset inside a larger picture of a colour no row
// uses: the row's pixels come back, and the test fails when anything was
// drawn outside the row.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <functional>

namespace RowRender {

inline const QColor Sentinel(255, 0, 255);

using Draw = std::function<void(QPainter&, const QRect&)>;

inline QImage Row(int w, int h, const Draw& draw) {
    const QRect row(13, 7, w, h);
    QImage canvas(w + 30, h + 20, QImage::Format_ARGB32);
    canvas.fill(Sentinel);
    {
        QPainter g(&canvas);
        draw(g, row);
    }
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (!row.contains(x, y) && canvas.pixelColor(x, y) != Sentinel) {
                ADD_FAILURE() << "drawn outside the row at " << x << "," << y;
                return canvas.copy(row);
            }
    return canvas.copy(row);
}

}  // namespace RowRender
