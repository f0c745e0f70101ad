#pragma once
// What the row painters of the program lists share (controls/ProgramRows.cpp,
// library/LibraryRows.cpp): the colours of a row's texts, its font, its
// background and bottom line, and the painter kept inside one row.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>

namespace RowPaint {

// The colours of the label (bank and program, or item number), the name, the
// unison mark and the tempo.
struct Colours {
    QColor label, name, uni, tempo;
};
Colours ColoursOf(bool selected);
// The category and the arpeggiator mark, drawn lighter on a selected row.
QColor CategoryColour(bool selected);
QColor ArpColour(bool selected);

// "System" at a size in pixels, the points of a 72-per-inch context, so rows
// look the same on every screen and picture.
QFont Font(int size, bool bold);

// A row of w x h: a selected row's fill, or the left 240 pixels of the
// background picture (as many rows as the row is high) stretched over it;
// black without a picture.
void DrawBackground(QPainter& g, bool selected, int w, int h, const QImage& picture);
void DrawBottomLine(QPainter& g, int w, int h);

// Saves the painter, keeps it inside the row and moves its origin to the
// row's top left corner; restores everything at the end.
class RowScope {
public:
    RowScope(QPainter& g, const QRect& row) : m_g(g) {
        m_g.save();
        m_g.setClipRect(row, Qt::IntersectClip);
        m_g.translate(row.topLeft());
    }
    ~RowScope() { m_g.restore(); }
    RowScope(const RowScope&) = delete;
    RowScope& operator=(const RowScope&) = delete;

private:
    QPainter& m_g;
};

}  // namespace RowPaint
