/*
 * Draws program rows in three styles, and the pictures shown while programs are dragged.
 * DrawProgramRow picks a style by row height; each style goes through drawRow, which lays the
 * ground, runs the style's own drawing and finishes with the bottom line. The expanded style first
 * computes its texts as a list of boxes, baselines, fonts and colours, then paints that list, so
 * layout can be obtained without painting.
 */
#include "controls/ProgramRows.h"

#include <QFont>
#include <QFontMetrics>
#include <algorithm>

#include "core/Fonts.h"
#include "model/CategoryNames.h"
#include "model/ModelAccess.h"
#include "controls/RowPainting.h"
#include "core/ResourceFiles.h"
#include "core/ResourcePictures.h"

namespace RowPaint {

namespace {
// The part of the background pictures a row shows: the left 240 pixels, as
// many rows as the list row is high, stretched over the whole row.
constexpr int kPictureWidth = 240;
}  // namespace

Colours ColoursOf(bool selected) {
    if (selected) return {QColor(240, 198, 70), QColor(255, 255, 254), QColor(221, 191, 249), QColor(196, 236, 255)};
    return {QColor(236, 182, 19), QColor(244, 244, 244), QColor(202, 154, 245), QColor(81, 199, 255)};
}

QColor CategoryColour(bool selected) { return selected ? QColor(214, 232, 255) : QColor(139, 181, 226); }

QColor ArpColour(bool selected) { return selected ? QColor(255, 190, 110) : QColor(225, 131, 36); }

QFont Font(int size, bool bold) { return Fonts::System(size, bold); }

// Selection wins over the picture. A 480 by 32 row takes 240 by 32 pixels of a large enough
// picture, so it is stretched across but not down; the qMin calls keep the source rectangle inside
// a smaller picture.
void DrawBackground(QPainter& g, bool selected, int w, int h, const QImage& picture) {
    // A selected row's fill: deep enough that every text of the row reads on
    // it at 4.5 : 1 or better.
    if (selected || picture.isNull()) {
        g.fillRect(QRect(0, 0, w, h), selected ? QColor(0, 70, 140) : QColor(Qt::black));
        return;
    }
    g.drawImage(QRect(0, 0, w, h), picture, QRect(0, 0, qMin(kPictureWidth, picture.width()), qMin(h, picture.height())));
}

void DrawBottomLine(QPainter& g, int w, int h) {
    g.setPen(QColor(143, 143, 143));
    g.drawLine(0, h - 1, w, h - 1);
}

}  // namespace RowPaint

using namespace RowPaint;

namespace {

const QColor kABMode(237, 186, 186);
// The least room between two marks of the third line.
constexpr int kMarkGap = 3;

void drawText(QPainter& g, int x, int baseline, const QFont& font, const QColor& colour, const QString& text) {
    if (text.isEmpty()) return;
    g.setFont(font);
    g.setPen(colour);
    g.drawText(QPoint(x, baseline), text);
}

// The name as it stands in the image, blanks included.
QString nameOf(const ProgramImage& p) { return QString::fromLatin1(p.Name()); }
// The AB-mode mark: stacked and split layers only.
QString splitMarkOf(const ProgramImage& p) {
    switch (p.SplitType()) {
    case 1: return QStringLiteral("A+B");
    case 2: return QStringLiteral("A | B");
    default: return {};
    }
}
QString tempoOf(const ProgramImage& p) { return QStringLiteral("BPM ") + QString::number(p.Tempo()); }

// Label and name on the first line: the common part of every style.
void drawLabelAndName(QPainter& g, const ProgramImage& p, const Colours& c, qint64 bank, qint64 slot, int baseline,
                      const QFont& font) {
    drawText(g, 6, baseline, font, c.label, ModelAccess::FormatPrg(bank, slot));
    drawText(g, 56, baseline, font, c.name, nameOf(p));
}

// A row's frame: its ground picture, what draw puts on it, the bottom line;
// nothing outside the row.
template <class Draw>
void drawRow(QPainter& g, const QRect& row, bool selected, const QImage& ground, Draw&& draw) {
    // Stays alive until the bottom line is drawn; all drawing in between uses coordinates that
    // start at 0, 0 in the row's corner.
    RowScope scope(g, row);
    DrawBackground(g, selected, row.width(), row.height(), ground);
    draw();
    DrawBottomLine(g, row.width(), row.height());
}

// The ground of the style of a row height: the small picture under names only.
QImage groundOf(int rowHeight) { return rowHeight == 20 ? ResourcePictures::MoLCD_sm() : ResourcePictures::MoLCD(); }

}  // namespace

// Returns the texts in row coordinates, empty ones left out, so the list's length varies with the
// program.
QList<RowText> ROW_exp_Texts(const ProgramImage& program, const CategoryLabels& names, bool selected, qint64 bank,
                             qint64 slot, int w, int rightMargin) {
    QList<RowText> texts;
    auto put = [&](double x, int baseline, const QFont& font, const QColor& colour, const QString& text) {
        if (text.isEmpty()) return;
        const QFontMetrics m(font);
        // The box runs from ascent above the baseline to descent below it, as wide as the text's
        // advance; the mark spacing below relies on its right edge.
        const QRectF box(x, baseline - m.ascent(), m.horizontalAdvance(text), m.ascent() + m.descent());
        texts.append({box, QPointF(x, baseline), text, font, colour});
    };
    const Colours c = ColoursOf(selected);
    const QFont first = Font(12, true);
    put(6, 15, first, c.label, ModelAccess::FormatPrg(bank, slot));
    put(56, 15, first, c.name, nameOf(program));

    const QFont catFont = selected ? Font(12, true) : Font(11, false);
    const QString category = CategoryNames::Label(names, program.Cat());
    // Measured in the font it is drawn with, since the bold face of a selected row changes the
    // width.
    const int catWidth = QFontMetrics(catFont).horizontalAdvance(category);
    // Rows under 350 wide align the category to the right: at w 300 a 60-pixel text starts at 234
    // and ends 6 before the edge. From 350 on it starts at 90.
    put(w < 350 ? w - catWidth - 6 : 90, 30, catFont, CategoryColour(selected), category);

    // The third line keeps its four places whether or not a mark is drawn;
    // a mark that would meet the one before it moves right just clear of it.
    const QFont small = Font(10, selected);
    const int right = w - rightMargin;
    struct Mark {
        int x;
        QColor colour;
        QString text;
    };
    // Listed from left to right, which the loop needs. With w 300 and a margin of 24, right is 276
    // and the places are 156, 182, 204 and 226.
    const Mark marks[] = {
        {right - 120, kABMode, splitMarkOf(program)},
        {right - 94, ArpColour(selected), program.ArpOn() ? QStringLiteral("ARP") : QString()},
        {right - 72, c.uni, program.Unison() ? QStringLiteral("UNI") : QString()},
        {right - 50, c.tempo, tempoOf(program)},
    };
    // Far to the left, so the first mark drawn keeps its own place.
    double clear = -1e9;
    for (const Mark& mark : marks) {
        // Skipping here guarantees that put appends, so texts.last() below is this mark and not an
        // earlier text.
        if (mark.text.isEmpty()) continue;
        // If "A | B" at 156 were 30 wide, its box would end at 186 and clear would be 189, moving
        // ARP from 182 to 189. A moved mark can push the next one in turn.
        const double x = std::max<double>(mark.x, clear);
        put(x, 42, small, mark.colour, mark.text);
        clear = texts.last().box.right() + kMarkGap;
    }
    return texts;
}

void ROW_DRAW_exp(const ProgramImage& program, const CategoryLabels& names, bool selected, qint64 bank, qint64 slot,
                  QPainter& g, const QRect& row, int rightMargin) {
    drawRow(g, row, selected, groundOf(48), [&] {
        for (const RowText& t : ROW_exp_Texts(program, names, selected, bank, slot, row.width(), rightMargin)) {
            g.setFont(t.font);
            g.setPen(t.colour);
            g.drawText(t.at, t.text);
        }
    });
}

void ROW_DRAW_ncat(const ProgramImage& program, const CategoryLabels& names, bool selected, qint64 bank, qint64 slot,
                   QPainter& g, const QRect& row) {
    drawRow(g, row, selected, groundOf(32), [&] {
        drawLabelAndName(g, program, ColoursOf(selected), bank, slot, 15, Font(12, selected));
        drawText(g, 100, 28, selected ? Font(12, true) : Font(11, false), CategoryColour(selected),
                 CategoryNames::Label(names, program.Cat()));
    });
}

void ROW_DRAW_nn(const ProgramImage& program, bool selected, qint64 bank, qint64 slot, QPainter& g, const QRect& row) {
    drawRow(g, row, selected, groundOf(20), [&] {
        drawLabelAndName(g, program, ColoursOf(selected), bank, slot, 13, Font(12, selected));
    });
}

// Heights other than 48 and 20 all get the names and categories style. The margin of 24 applies to
// the expanded style's third line only.
void DrawProgramRow(int rowHeight, const ProgramImage& program, const CategoryLabels& names, bool selected, qint64 bank,
                   qint64 slot, QPainter& g, const QRect& row) {
    if (rowHeight == 48)
        ROW_DRAW_exp(program, names, selected, bank, slot, g, row, 24);
    else if (rowHeight == 20)
        ROW_DRAW_nn(program, selected, bank, slot, g, row);
    else
        ROW_DRAW_ncat(program, names, selected, bank, slot, g, row);
}

// A row with ground and bottom line but no texts, selected or not.
void ROW_DRAW_blank(int rowHeight, bool selected, QPainter& g, const QRect& row) {
    drawRow(g, row, selected, groundOf(rowHeight), [] {});
}

QImage Drag_Program(const ProgramImage& program, const CategoryLabels& names, qint64 bank, qint64 slot, int width,
                    int height) {
    // A painter cannot work on an image without pixels, so such sizes give a null image.
    if (width < 1 || height < 1) return {};
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter g(&image);
    const QRect row(0, 0, width, height);
    // The fallback differs from DrawProgramRow: here any height but 20 and 32 is drawn expanded.
    // Its margin is 0, so at width 240 the tempo is placed at 190 instead of 166.
    if (height == 20)
        ROW_DRAW_nn(program, false, bank, slot, g, row);
    else if (height == 32)
        ROW_DRAW_ncat(program, names, false, bank, slot, g, row);
    else
        ROW_DRAW_exp(program, names, false, bank, slot, g, row, 0);
    return image;
}

// Names only the first and last program held: for three, the first name stands above "... " and
// the third. One program gives a single line.
QImage DragPicture(std::span<const ProgramImage> held) {
    QImage picture(160, 48, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::black);
    // front() and back() need at least one element, so an empty span leaves here with a plain
    // black picture.
    if (held.empty()) return picture;
    QPainter g(&picture);
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    const QImage lcd = ResourcePictures::MoLCD();
    if (!lcd.isNull()) g.drawImage(QRect(0, 0, 160, 48), lcd, QRect(0, 0, 240, 48));
    g.setFont(Font(12, false));
    g.setPen(QColor(0xEC, 0xB6, 0x13));
    g.drawText(6, 15, QString::fromLatin1(held.front().TrimmedName()));
    if (held.size() > 1) g.drawText(6, 31, QStringLiteral("... ") + QString::fromLatin1(held.back().TrimmedName()));
    return picture;
}
