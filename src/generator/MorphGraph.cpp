/*
 * Draws a morph step in two stages: the generator gathers the columns, then the background and the
 * marks are composed in a back buffer that is copied to the painter in one go. mh_InitializeMe
 * must come first, since both drawing methods stop at a null buffer. The pixel code writes 32-bit
 * rows directly and therefore does its own clipping.
 */
#include "generator/MorphGraph.h"

#include <QPainter>
#include <algorithm>

#include "core/ResourcePictures.h"
#include "generator/ProgramGenerator.h"

void MorphGraph::mh_InitializeMe(int left, int top, int width, int height) {
    m_generator.mh_InitializeMe(left, top, width, height);
    // A width or height of zero or less leaves the buffer null, which turns later drawing calls
    // into no-ops.
    m_back = width > 0 && height > 0 ? QImage(width, height, QImage::Format_RGB32) : QImage();
    if (!m_back.isNull()) m_back.fill(Qt::black);
    const QImage picture = ResourcePictures::morphpic();
    // Same format as the back buffer, so rows can be copied as QRgb words. Without a picture the
    // null image has size 0 and the background comes out black.
    m_background = picture.isNull() ? QImage() : picture.convertToFormat(QImage::Format_RGB32);
}

bool MorphGraph::mh_SetGraph(QPainter& g, int step) {
    if (m_back.isNull() || !m_generator.mh_SetGraph(step)) return false;
    mh_PaintGraph(g);
    return true;
}

void MorphGraph::mh_PaintGraph(QPainter& g) {
    if (m_back.isNull()) return;
    drawBackground();
    drawMarks();
    g.drawImage(0, 0, m_back);
}

void MorphGraph::drawBackground() {
    // The picture's top-left corner at its own size covers the previous
    // marks; whatever it does not cover is black.
    const int width = m_back.width(), height = m_back.height();
    const int coverW = std::min(width, m_background.width());
    const int coverH = std::min(height, m_background.height());
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(m_back.scanLine(y));
        int from = 0;
        if (y < coverH) {
            std::copy_n(reinterpret_cast<const QRgb*>(m_background.constScanLine(y)), coverW, line);
            from = coverW;
        }
        // Fills the rest of a covered row, or the whole row below the picture, where from is still
        // 0.
        std::fill(line + from, line + width, qRgb(0, 0, 0));
    }
}

void MorphGraph::drawMarks() {
    const ProgramGenerator& gen = m_generator;
    const int width = m_back.width(), height = m_back.height();
    const qint64 last = gen.mh_Par_End();
    const auto& ma = gen.mh_Par_MA();
    const auto& da = gen.mh_Par_DA();
    const auto& ra = gen.mh_Par_RA();
    const auto& groups = gen.mh_Par_G();
    // An outline from left to right, MarkHeight rows from top, clipped to
    // the buffer.
    uchar* bits = m_back.bits();
    const qsizetype stride = m_back.bytesPerLine();
    auto line = [&](qint64 y) { return reinterpret_cast<QRgb*>(bits + y * stride); };
    auto outline = [&](int left, int right, qint64 top, QRgb colour) {
        const int from = std::max(left, 0), to = std::min(right, width - 1);
        if (from > to) return;
        // With top = 5 the mark takes rows 5 to 8: full lines at 5 and 8, sides alone on 6 and 7.
        const qint64 bottom = top + MarkHeight - 1;
        for (qint64 y : {top, bottom})
            if (y >= 0 && y < height) std::fill(line(y) + from, line(y) + to + 1, colour);
        for (qint64 y = std::max<qint64>(top + 1, 0); y < bottom && y < height; ++y) {
            QRgb* row = line(y);
            // A side cut off by the buffer's edge is left out, not drawn at the edge, so a clipped
            // mark looks open there.
            if (left == from) row[left] = colour;
            if (right == to) row[right] = colour;
        }
    };
    // The same where nothing is clipped, as most marks are: the top and
    // bottom rows whole, the sides of the rows between.
    auto inside = [&](int left, int right, qint64 top, QRgb colour) {
        // Writes without bounds checks; the caller must have made sure that the whole mark lies in
        // the buffer.
        QRgb* row = line(top);
        std::fill(row + left, row + right + 1, colour);
        for (int y = 1; y < MarkHeight - 1; ++y) {
            row = line(top + y);
            row[left] = colour;
            row[right] = colour;
        }
        row = line(top + MarkHeight - 1);
        std::fill(row + left, row + right + 1, colour);
    };
    int left = gen.mh_ColumnLeft(0);
    // last is the index of the final column, not a count; a negative value draws no marks.
    for (qint64 n = 0; n <= last; ++n) {
        // The last column reaches the right edge.
        const int next = n == last ? width : gen.mh_ColumnLeft(n + 1);
        // A column ends one pixel before the next: 10 and 16 give 10 to 15. If both start at 10,
        // the outer max still leaves one pixel.
        const int right = std::max(left, std::min(next, width) - 1);
        const QRgb colour = 0xFF000000u | gen.mh_Kolory(groups[size_t(n)]);
        const bool across = left >= 0 && right < width;
        for (const qint64 top : {ma[size_t(n)], da[size_t(n)], ra[size_t(n)]}) {
            if (across && top >= 0 && top + MarkHeight <= height)
                inside(left, right, top, colour);
            else
                outline(left, right, top, colour);
        }
        left = next;
    }
}
