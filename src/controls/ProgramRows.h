#pragma once
// One program drawn as one row of a program list, in three styles by row
// height, and as a drag picture.
//
//   48 pixels  ROW_DRAW_exp   label and name; category; AB mode, "ARP", "UNI", tempo
//   32 pixels  ROW_DRAW_ncat  label and name; category
//   20 pixels  ROW_DRAW_nn    label and name
//
// The label is ModelAccess::FormatPrg(bank, program) (empty outside
// banks 0-7); name, category and marks come from the program. A row draws
// only inside its rectangle.
//
// Each painter reads the program's image in place (the lists paint straight
// from the store) and the category's name from the names handed in (the
// root's, so a renamed category shows at the next paint). The library's rows
// are library/LibraryRows.h.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QRect>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QtGlobal>
#include <span>

#include "model/CategoryNames.h"
#include "model/ProgramImage.h"

// The 48-pixel row; the third line's marks end rightMargin pixels before the
// right edge (24 in the lists, 0 in drag pictures).
void ROW_DRAW_exp(const ProgramImage& program, const CategoryLabels& names, bool selected, qint64 bank, qint64 slot,
                  QPainter& g, const QRect& row, int rightMargin);
// Where the 48-pixel row's texts go in a row of width w, in the row's
// coordinates (each text's advance over its font's ascent and descent at its
// baseline). On the third line a mark that would meet the one before it
// stands a little further right.
struct RowText {
    QRectF box;
    QPointF at;  // the left end of the baseline
    QString text;
    QFont font;
    QColor colour;
};
QList<RowText> ROW_exp_Texts(const ProgramImage& program, const CategoryLabels& names, bool selected, qint64 bank,
                             qint64 slot, int w, int rightMargin);
// The 32-pixel row (also lists of any height other than 48 and 20).
void ROW_DRAW_ncat(const ProgramImage& program, const CategoryLabels& names, bool selected, qint64 bank, qint64 slot,
                   QPainter& g, const QRect& row);
// The 20-pixel row.
void ROW_DRAW_nn(const ProgramImage& program, bool selected, qint64 bank, qint64 slot, QPainter& g, const QRect& row);
// A list's row in the style of the list's row height: 48 ROW_DRAW_exp (its
// marks 24 pixels clear of the right edge), 20 ROW_DRAW_nn, any other
// ROW_DRAW_ncat.
void DrawProgramRow(int rowHeight, const ProgramImage& program, const CategoryLabels& names, bool selected, qint64 bank,
                   qint64 slot, QPainter& g, const QRect& row);
// A row without a program in the style of a list of that row height: the
// style's background and the bottom line only.
void ROW_DRAW_blank(int rowHeight, bool selected, QPainter& g, const QRect& row);

// A new 32-bit picture of width x height drawn as a row not selected: height
// 20 with ROW_DRAW_nn, 32 with ROW_DRAW_ncat, any other with ROW_DRAW_exp and
// right margin 0. A null picture for a width or height below 1.
QImage Drag_Program(const ProgramImage& program, const CategoryLabels& names, qint64 bank, qint64 slot, int width,
                    int height);

// The picture of a program drag of the programs held (ProgramDrags::Held):
// 160 x 48, the display picture squeezed to two thirds of its width, the
// first held name at x 6, baseline 15, and for more than one program "... "
// and the last name at baseline 31, in ECB613 at 12 pixels.
QImage DragPicture(std::span<const ProgramImage> held);
