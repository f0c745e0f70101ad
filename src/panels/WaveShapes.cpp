/*
 * Computes and paints the small wave pictures that belong to the Shape controls. A shape number
 * selects the kind of drawing and the amount bends it. Picture draws shapes 1-3 from the lines of
 * Geometry and sends 4-19 through a table of painters, which use the same TableCurve and NoiseEdge
 * that Geometry uses for its points and polygon. DrawPreview then places the finished picture and
 * its frame relative to the control.
 */
#include "panels/WaveShapes.h"

#include <QPainter>
#include <QPen>
#include <array>
#include <cmath>

namespace WaveShapes {

namespace {

// The curve every table shape previews: one row per column, row 8 the middle.
constexpr std::array<int, Width> kCurve = {9, 8, 7, 7, 8, 8, 9, 9, 8, 7, 6, 5, 5, 6, 7, 8,
                                           9, 10, 11, 12, 13, 13, 12, 11, 10, 9, 9, 10, 10, 11, 11, 10};

// The colour constants carry no alpha, so it is set to opaque here.
QColor rgb(quint32 c) { return QColor::fromRgb(QRgb(0xFF000000u | c)); }

// Truncation toward zero of a float held value, as the drawings use it.
int trunc0(double v) { return int(std::trunc(v)); }

void plotTable(QPainter& g, qint64 amount, qint64 width) {
    const QList<int> rows = TableCurve(amount);
    // width is the last column and is drawn too; the limit of 31 keeps the index inside the 32
    // rows.
    const qint64 last = std::min<qint64>(width, Width - 1);
    for (qint64 x = 0; x <= last; ++x) g.fillRect(QRect(int(x), rows[x], 1, 1), rgb(Ink));
}

void fillNoise(QPainter& g, qint64 amount) {
    const auto [a, b] = NoiseEdge(amount);
    g.setPen(QPen(rgb(NoiseFill), 1));
    g.setBrush(rgb(NoiseFill));
    g.drawPolygon(QPolygon({QPoint(0, LastRow), QPoint(0, a), QPoint(LastColumn, b), QPoint(LastColumn, LastRow)}));
}

}  // namespace

QList<int> TableCurve(qint64 amount) {
    const double s = double(amount) * 0.01;
    QList<int> rows;
    rows.reserve(Width);
    // Rows count downwards, so subtracting lifts the first half. Truncation makes the halves step
    // at different amounts: from row 9, amount 1 gives 8.99 and thus row 8 in the first half,
    // while the second half stays at 9 until amount 100 brings it to 10.
    for (int x = 0; x < Width; ++x) rows.append(trunc0(x < 16 ? kCurve[x] - s : kCurve[x] + s));
    return rows;
}

QPair<int, int> NoiseEdge(qint64 amount) {
    float s = float(double(amount) * 0.0625);
    int a = trunc0(9 - double(s));
    int b = trunc0(9 + double(s));
    // The edge is flat at row 9 for amount 0 and tilts to rows 5 and 13 at 64. Above that it
    // swings back from those rows at twice the rate: 96 is flat again, and 127 ends at rows 12 and
    // 5, tilted the other way.
    if (amount > 64) {
        a = 5;
        b = 13;
        s = float(double(amount - 64) * 0.125);
        a = trunc0(a + double(s));
        b = trunc0(b - double(s));
    }
    return {a, b};
}

Drawing Geometry(qint64 shape, qint64 amount) {
    Drawing d;
    const double w = LastColumn, h = LastRow, mid = 8;
    switch (shape) {
        case 1: {  // sawtooth: two ramps meeting at X
            // X reaches only about half the width, 15.4 at amount 127. At 0 the first ramp shrinks
            // to the left edge and one ramp fills the picture.
            const double X = float(double(amount) * 31.0 / 2.0 / 128.0);
            d.lines = {{0, h, X, 0}, {X, 0, X, h}, {X, h, w, 0}, {w, 0, w, h}};
            break;
        }
        case 2: {  // pulse: high up to P
            // Amount 0 puts P at the left edge, so the wave is low throughout; 127 puts it at
            // column 31, so it is high throughout.
            const double P = float(double(amount) * 31.0 / 127.0);
            d.lines = {{0, 0, 0, mid}, {0, 0, P, 0}, {P, 0, P, h}, {P, h, w, h}, {w, mid, w, h}};
            break;
        }
        case 3: {  // triangle: upper half-wave over 0-T, lower over T-31
            const double T = float(double(amount) * 31.0 / 127.0);
            // K is the lowest point of the second half-wave, midway between T and the right edge
            // and cut to a whole column: amount 64 gives T about 15.6 and K 23.
            const double K = trunc0((31.0 - T) / 2.0 + T);
            d.lines = {{0, mid, T / 2, 0}, {T / 2, 0, T, mid}, {T, mid, K, h}, {K, h, w, mid}};
            break;
        }
        default:
            if (shape >= 4 && shape <= 16) {
                const QList<int> rows = TableCurve(amount);
                for (int x = 0; x < Width; ++x) d.points.append(QPoint(x, rows[x]));
            } else if (shape >= 17 && shape <= 19) {
                const auto [a, b] = NoiseEdge(amount);
                d.polygon = QPolygon({QPoint(0, LastRow), QPoint(0, a), QPoint(LastColumn, b), QPoint(LastColumn, LastRow)});
            }
            break;
    }
    return d;
}

QImage Picture(qint64 shape, qint64 amount) {
    QImage picture(Width, Height, QImage::Format_RGB32);
    picture.fill(rgb(Background));
    QPainter g(&picture);
    g.setPen(QPen(rgb(Ink), 1));
    using namespace WavePainters;
    using Painter = void (*)(QPainter&, qint64, qint64, qint64);
    // The order is the shape numbering: entry 0 is shape 4 and entry 15 is shape 19. A painter
    // added or moved here changes which wave a stored shape number shows, and the range test below
    // must match the table's length.
    static constexpr Painter painters[] = {get_SINE,  get_TINES,  get_MELLOW, get_CHURCH,    get_MUTED,
                                           get_NASAL, get_BOING,  get_GOTHIC, get_AHHH,      get_SHRILL,
                                           get_OHHHH, get_BUZZZZ, get_MEH,    get_REDNOISE,  get_WHITENOISE,
                                           get_VIOLETNOISE};
    if (shape >= 1 && shape <= 3) {
        for (const QLineF& l : Geometry(shape, amount).lines) g.drawLine(l);
    } else if (shape >= 4 && shape <= 19) {
        painters[shape - 4](g, amount, LastColumn, LastRow);
    }
    return picture;
}

QRect PictureRect(qint64 left, qint64 top) { return QRect(int(left + 16), int(top - 22), Width, Height); }

// The frame starts two pixels outside the picture, one for its line and one left clear. For a
// control at (100, 200) the picture starts at (116, 178) and the frame at (114, 176).
QRect FrameRect(qint64 left, qint64 top) { return QRect(int(left + 14), int(top - 24), 36, 21); }

void DrawPreview(QPainter& g, qint64 left, qint64 top, const QImage& picture) {
    g.save();
    // Antialiasing would blur the one-pixel frame lines; save and restore keep the change from
    // reaching what the caller draws next.
    g.setRenderHint(QPainter::Antialiasing, false);
    g.drawImage(PictureRect(left, top).topLeft(), picture);
    const int x0 = int(left + 14), y0 = int(top - 24);
    g.setPen(QPen(rgb(FrameLight), 1));
    g.drawLine(x0, y0, x0 + 35, y0);
    g.drawLine(x0, y0, x0, y0 + 20);
    g.setPen(QPen(rgb(FrameDark), 1));
    // Drawn after the light lines, so the dark colour takes the two corners they share, top right
    // and bottom left.
    g.drawLine(x0, y0 + 20, x0 + 35, y0 + 20);
    g.drawLine(x0 + 35, y0, x0 + 35, y0 + 20);
    g.restore();
}

QList<qint64> AmountPositions(qint64 layer) {
    if (layer == 0) return {28, 29, 30, 31};
    // The second layer's positions are the first layer's plus 512.
    if (layer == 1) return {540, 541, 542, 543};
    return {};
}

}  // namespace WaveShapes

namespace WavePainters {

// Shapes 4-16 preview one curve; the amount lifts its first half and lowers
// its second.
void get_SINE(QPainter& g, qint64 amount, qint64 width, qint64) { WaveShapes::plotTable(g, amount, width); }
// The table painters make the same call and ignore the height, since the curve already holds its
// rows.
void get_TINES(QPainter& g, qint64 amount, qint64 width, qint64) { WaveShapes::plotTable(g, amount, width); }
void get_MELLOW(QPainter& g, qint64 amount, qint64 width, qint64) { WaveShapes::plotTable(g, amount, width); }
void get_CHURCH(QPainter& g, qint64 amount, qint64 width, qint64) { WaveShapes::plotTable(g, amount, width); }
void get_MUTED(QPainter& g, qint64 amount, qint64 width, qint64) { WaveShapes::plotTable(g, amount, width); }
void get_NASAL(QPainter& g, qint64 amount, qint64 width, qint64) { WaveShapes::plotTable(g, amount, width); }
void get_BOING(QPainter& g, qint64 amount, qint64 width, qint64) { WaveShapes::plotTable(g, amount, width); }
void get_GOTHIC(QPainter& g, qint64 amount, qint64 width, qint64) { WaveShapes::plotTable(g, amount, width); }
void get_AHHH(QPainter& g, qint64 amount, qint64 width, qint64) { WaveShapes::plotTable(g, amount, width); }
void get_SHRILL(QPainter& g, qint64 amount, qint64 width, qint64) { WaveShapes::plotTable(g, amount, width); }
void get_OHHHH(QPainter& g, qint64 amount, qint64 width, qint64) { WaveShapes::plotTable(g, amount, width); }
void get_BUZZZZ(QPainter& g, qint64 amount, qint64 width, qint64) { WaveShapes::plotTable(g, amount, width); }
void get_MEH(QPainter& g, qint64 amount, qint64 width, qint64) { WaveShapes::plotTable(g, amount, width); }

// Shapes 17-19 preview one filled polygon whose top edge tilts with the amount.
void get_REDNOISE(QPainter& g, qint64 amount, qint64, qint64) { WaveShapes::fillNoise(g, amount); }
// Width and height are ignored: the polygon's corners are fixed to the picture's last column and
// row.
void get_WHITENOISE(QPainter& g, qint64 amount, qint64, qint64) { WaveShapes::fillNoise(g, amount); }
void get_VIOLETNOISE(QPainter& g, qint64 amount, qint64, qint64) { WaveShapes::fillNoise(g, amount); }

}  // namespace WavePainters
