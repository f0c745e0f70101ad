// The wave previews: golden geometry of the line shapes, the table curve
// and the noise edge over the Shape Mod amount, the pictures, and where a
// panel draws them.
#include <gtest/gtest.h>

#include <QPainter>

#include "PanelFixture.h"
#include "panels/WaveShapes.h"

namespace {

using WaveShapes::Geometry;

// Each inner array is x1, y1, x2, y2 in picture pixels, with y growing downward: row 0 is the top
// and row 16 the bottom.
QList<QLineF> lines(std::initializer_list<std::array<double, 4>> l) {
    QList<QLineF> out;
    for (const auto& a : l) out << QLineF(a[0], a[1], a[2], a[3]);
    return out;
}

// Lines of zero length stay in the expected lists, because the whole list is compared, count and
// order included. Pulse 0, for example, keeps {0, 0, 0, 0} as its high part of no width.
TEST(WaveShapes, LineShapesGolden) {
    // The foot of the first ramp lies at amount * 31 / 2 / 128, so amount 0 puts it at x 0 and 127
    // just short of the middle, 15.5. The value is 3937 / 256, which a float holds exactly, so the
    // cast loses nothing here.
    const double saw127 = double(float(127 * 31 / 2.0 / 128));  // 15.37890625
    struct Case {
        const char* what;
        qint64 shape, amount;
        QList<QLineF> lines;
    } cases[] = {
        {"saw 0: one ramp", 1, 0, lines({{0, 16, 0, 0}, {0, 0, 0, 16}, {0, 16, 31, 0}, {31, 0, 31, 16}})},
        {"saw 127: ramps meet near 15.38", 1, 127,
         lines({{0, 16, saw127, 0}, {saw127, 0, saw127, 16}, {saw127, 16, 31, 0}, {31, 0, 31, 16}})},
        {"pulse 0: low all along", 2, 0,
         lines({{0, 0, 0, 8}, {0, 0, 0, 0}, {0, 0, 0, 16}, {0, 16, 31, 16}, {31, 8, 31, 16}})},
        {"pulse 127: high all along", 2, 127,
         lines({{0, 0, 0, 8}, {0, 0, 31, 0}, {31, 0, 31, 16}, {31, 16, 31, 16}, {31, 8, 31, 16}})},
        {"triangle 0: lower half-wave only", 3, 0,
         lines({{0, 8, 0, 0}, {0, 0, 0, 8}, {0, 8, 15, 16}, {15, 16, 31, 8}})},
        {"triangle 127: upper half-wave only", 3, 127,
         lines({{0, 8, 15.5, 0}, {15.5, 0, 31, 8}, {31, 8, 31, 16}, {31, 16, 31, 8}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WaveShapes::Drawing d = Geometry(c.shape, c.amount);
        EXPECT_EQ(d.lines, c.lines);
        // A shape fills one of the three parts of a Drawing; for shapes 1 to 3 that is the lines,
        // and the other two must stay empty.
        EXPECT_TRUE(d.points.isEmpty());
        EXPECT_TRUE(d.polygon.isEmpty());
    }
}

// The amount pulls the two halves of one fixed curve apart. The left half has moved up a row by
// amount 1 and a second by 101; the right half moves down one at 100. The cases sit on both sides
// of the steps at 100 and 101.
TEST(WaveShapes, TableCurveOverTheAmount) {
    const QList<int> curve = {9, 8, 7, 7, 8, 8, 9, 9, 8, 7, 6, 5, 5, 6, 7, 8,
                              9, 10, 11, 12, 13, 13, 12, 11, 10, 9, 9, 10, 10, 11, 11, 10};
    // A negative shift moves a half up, since rows count downward; columns 0 to 15 take the first
    // shift and 16 to 31 the second.
    auto shifted = [&](int first, int second) {
        QList<int> l = curve;
        for (int x = 0; x < 32; ++x) l[x] += x < 16 ? first : second;
        return l;
    };
    struct Case {
        qint64 amount;
        QList<int> rows;
    } cases[] = {{0, curve}, {1, shifted(-1, 0)}, {99, shifted(-1, 0)}, {100, shifted(-1, 1)}, {101, shifted(-2, 1)},
                 {127, shifted(-2, 1)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(WaveShapes::TableCurve(c.amount), c.rows);
        QList<QPoint> points;
        for (int x = 0; x < 32; ++x) points << QPoint(x, c.rows[x]);
        for (qint64 shape = 4; shape <= 16; ++shape) EXPECT_EQ(Geometry(shape, c.amount).points, points) << shape;
    }
}

// The pair is the row of the noise's upper edge at x 0 and at x 31. It starts level at 9, tilts
// until 64 (left 5, right 13), then swings back, is level again at 96 and leans the other way at
// 127 (left 12, right 5).
TEST(WaveShapes, NoiseEdgeOverTheAmount) {
    struct Case {
        qint64 amount;
        int a, b;
    } cases[] = {{0, 9, 9}, {16, 8, 10}, {64, 5, 13}, {65, 5, 12}, {96, 9, 9}, {127, 12, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(WaveShapes::NoiseEdge(c.amount), qMakePair(c.a, c.b));
        // The polygon closes along row 16, so the area below the edge is what gets filled.
        for (qint64 shape = 17; shape <= 19; ++shape)
            EXPECT_EQ(Geometry(shape, c.amount).polygon, QPolygon({{0, 16}, {0, c.a}, {31, c.b}, {31, 16}})) << shape;
    }
}

TEST(WaveShapes, Pictures) {
    const QRgb black = 0xFF000000, ink = 0xFFE1E1E1, fill = 0xFFC0C0C0;
    // Off, and values outside 1-19: an empty black picture of 32 x 17.
    for (qint64 shape : {0, 20, -1, 255}) {
        const QImage p = WaveShapes::Picture(shape, 64);
        // An ASSERT, because the loop below reads pixels at fixed coordinates that must exist.
        ASSERT_EQ(p.size(), QSize(32, 17));
        for (int y = 0; y < 17; ++y)
            for (int x = 0; x < 32; ++x) ASSERT_EQ(p.pixel(x, y), black) << shape << " " << x << "," << y;
    }
    // The table shapes all draw the same points, and so do the noises.
    const QImage sine = WaveShapes::Picture(4, 0);
    EXPECT_EQ(sine.pixel(11, 5), ink);
    EXPECT_EQ(sine.pixel(20, 13), ink);
    // The curve has row 5 at x 11, and the pixel right below stays black: the points are drawn
    // singly, with no fill under them.
    EXPECT_EQ(sine.pixel(11, 6), black);
    for (qint64 shape = 5; shape <= 16; ++shape) EXPECT_EQ(WaveShapes::Picture(shape, 0), sine) << shape;
    // At amount 64 the edge runs from row 5 on the left to row 13 on the right, so row 15 is
    // inside the fill at both ends and (1, 2) is above it.
    const QImage red = WaveShapes::Picture(17, 64);
    EXPECT_EQ(red.pixel(1, 15), fill);
    EXPECT_EQ(red.pixel(30, 15), fill);
    EXPECT_EQ(red.pixel(1, 2), black);
    for (qint64 shape : {18, 19}) EXPECT_EQ(WaveShapes::Picture(shape, 64), red) << shape;
    // A saw at amount 0 rises from the bottom left to the top right.
    const QImage saw = WaveShapes::Picture(1, 0);
    EXPECT_EQ(saw.pixel(0, 16), ink);
    EXPECT_EQ(saw.pixel(31, 0), ink);
    EXPECT_EQ(saw.pixel(31, 16), ink);
}

class PreviewPanel : public PanelTest {};

// Paints the oscillators panel into an image.
QImage paintPanel(ParameterGroupPanel& p) {
    QImage image(p.size(), QImage::Format_RGB32);
    // Magenta is a marker: a pixel that PaintFace leaves alone keeps it and cannot pass for a
    // frame or preview colour.
    image.fill(Qt::magenta);
    QPainter g(&image);
    p.PaintFace(g);
    return image;
}

TEST_F(PreviewPanel, PreviewsSitAboveTheShapeControlsAndFollowTheirLayer) {
    ParameterGroupPanel& a = panel(1, 0);
    ParameterGroupPanel& b = panel(1, 1);
    // Oscillator 1: sine on layer A, off on layer B; layer B's amount moves only layer B.
    changeParameter(12, 4);
    // Layer B's parameters lie 512 above layer A's: 524 is the partner of 12 (shape) and 540 the
    // partner of 28 (amount).
    changeParameter(524, 0);
    changeParameter(540, 127);
    EXPECT_EQ(R12Module::ParV[28].xValue, 0);
    const QRgb light = 0xFF616161, dark = 0xFF464646;
    for (int k = 0; k < 4; ++k) {
        const ParameterControl& shape = R12Module::ParV[12 + k];
        // The frame leaves two pixels round the picture on every side: 216 - 2 = 214, and 32 + 4
        // by 17 + 4 is 36 x 21. The four oscillators follow at a pitch of 68 rows.
        EXPECT_EQ(WaveShapes::PictureRect(shape.Left, shape.Top), QRect(216, 33 + 68 * k, 32, 17));
        EXPECT_EQ(WaveShapes::FrameRect(shape.Left, shape.Top), QRect(214, 31 + 68 * k, 36, 21));
    }
    const QImage imageA = paintPanel(a);
    const QImage imageB = paintPanel(b);
    for (const QImage& image : {imageA, imageB}) {
        // The left side is light and the right and bottom are dark. The corners top right (214 +
        // 35 = 249) and bottom left (31 + 20 = 51) belong to the dark sides.
        EXPECT_EQ(image.pixel(214, 31), light);
        EXPECT_EQ(image.pixel(249, 31), dark);
        EXPECT_EQ(image.pixel(214, 51), dark);
        EXPECT_EQ(image.pixel(214, 40), light);
    }
    // Sine at amount 0 on A: the curve's top at (11, 5) of the picture; B is off: black.
    EXPECT_EQ(imageA.pixel(216 + 11, 33 + 5), 0xFFE1E1E1);
    EXPECT_EQ(imageB.pixel(216 + 11, 33 + 5), 0xFF000000);
    // QImage equality also compares the pixel format, so the picture is converted to the format
    // paintPanel uses.
    EXPECT_EQ(imageA.copy(216, 33, 32, 17), WaveShapes::Picture(4, 0).convertToFormat(QImage::Format_RGB32));
}

}  // namespace
