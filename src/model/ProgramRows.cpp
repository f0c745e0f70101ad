#include "model/ProgramRows.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QStaticText>
#include <array>
#include <algorithm>

#include "core/Fonts.h"
#include "model/CategoryNames.h"
#include "model/Declaration_Module.h"
#include "model/Library_Class.h"
#include "core/ResourceFiles.h"
#include "core/ResourcePictures.h"

namespace {

// The part of the background pictures a row shows: the left 240 pixels, as
// many rows as the list row is high, stretched over the whole row.
constexpr int kPictureWidth = 240;

// A selected row's fill: deep enough that every text of the row reads on it
// at 4.5 : 1 or better.
const QColor kSelectedFill(0, 70, 140);
const QColor kBottomLine(143, 143, 143);
const QColor kCategory(139, 181, 226);
const QColor kABMode(237, 186, 186);
const QColor kArp(225, 131, 36);
// On a selected row the category and the arpeggiator mark are drawn lighter.
const QColor kCategorySelected(214, 232, 255);
const QColor kArpSelected(255, 190, 110);
// The least room between two marks of the third line.
constexpr int kMarkGap = 3;

struct Colours {
    QColor label, name, uni, tempo;
};

Colours coloursOf(bool selected) {
    if (selected) return {QColor(240, 198, 70), QColor(255, 255, 254), QColor(221, 191, 249), QColor(196, 236, 255)};
    return {QColor(236, 182, 19), QColor(244, 244, 244), QColor(202, 154, 245), QColor(81, 199, 255)};
}

// "System" at a size in pixels, the points of a 72-per-inch context, so rows
// look the same on every screen and picture.
QFont rowFont(int size, bool bold) { return Fonts::System(size, bold); }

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

void drawBackground(QPainter& g, bool selected, int w, int h, const QImage& picture) {
    if (selected || picture.isNull()) {
        g.fillRect(QRect(0, 0, w, h), selected ? kSelectedFill : QColor(Qt::black));
        return;
    }
    g.drawImage(QRect(0, 0, w, h), picture, QRect(0, 0, qMin(kPictureWidth, picture.width()), qMin(h, picture.height())));
}

void drawText(QPainter& g, int x, int baseline, const QFont& font, const QColor& colour, const QString& text) {
    if (text.isEmpty()) return;
    g.setFont(font);
    g.setPen(colour);
    g.drawText(QPoint(x, baseline), text);
}

void drawBottomLine(QPainter& g, int w, int h) {
    g.setPen(kBottomLine);
    g.drawLine(0, h - 1, w, h - 1);
}

// What the painters read of a program: its whole image in place, or nothing
// (no image, or one of another length).
QByteArrayView bytesOf(const QOR_PROGRAM& p) { return p.OK() ? QByteArrayView(p.Data()) : QByteArrayView(); }
QByteArrayView bytesOf(const ProgramImage& p) { return p.Bytes(); }
bool whole(QByteArrayView p) { return p.size() == ProgramImage::Size; }

// The name as it stands in the image, blanks included.
QString nameOf(QByteArrayView p) { return QString::fromLatin1(p.sliced(QOR_PROGRAM::NameA, QOR_PROGRAM::NameLength)); }
QString categoryOf(QByteArrayView p) { return NewLibrary_Module::CategoryLabel(ProgramBytes::Cat(p)); }
// The AB-mode mark: stacked and split layers only.
QString splitMarkOf(QByteArrayView p) {
    switch (ProgramBytes::SplitType(p)) {
    case 1: return QStringLiteral("A+B");
    case 2: return QStringLiteral("A | B");
    default: return {};
    }
}
QString tempoOf(QByteArrayView p) { return QStringLiteral("BPM ") + QString::number(ProgramBytes::Tempo(p)); }

// Label and name on the first line: the common part of every style.
void drawLabelAndName(QPainter& g, QByteArrayView p, const Colours& c, qint64 bank, qint64 slot, int baseline,
                      const QFont& font) {
    drawText(g, 6, baseline, font, c.label, Declaration_Module::FormatPrg(bank, slot));
    drawText(g, 56, baseline, font, c.name, nameOf(p));
}

QList<RowText> expTexts(QByteArrayView program, bool selected, qint64 bank, qint64 slot, int w, int rightMargin) {
    QList<RowText> texts;
    if (!whole(program)) return texts;
    auto put = [&](double x, int baseline, const QFont& font, const QColor& colour, const QString& text) {
        if (text.isEmpty()) return;
        const QFontMetrics m(font);
        const QRectF box(x, baseline - m.ascent(), m.horizontalAdvance(text), m.ascent() + m.descent());
        texts.append({box, QPointF(x, baseline), text, font, colour});
    };
    const Colours c = coloursOf(selected);
    const QFont first = rowFont(12, true);
    put(6, 15, first, c.label, Declaration_Module::FormatPrg(bank, slot));
    put(56, 15, first, c.name, nameOf(program));

    const QFont catFont = selected ? rowFont(12, true) : rowFont(11, false);
    const QString category = categoryOf(program);
    const int catWidth = QFontMetrics(catFont).horizontalAdvance(category);
    put(w < 350 ? w - catWidth - 6 : 90, 30, catFont, selected ? kCategorySelected : kCategory, category);

    // The third line keeps its four places whether or not a mark is drawn;
    // a mark that would meet the one before it moves right just clear of it.
    const QFont small = rowFont(10, selected);
    const int right = w - rightMargin;
    struct Mark {
        int x;
        QColor colour;
        QString text;
    };
    const Mark marks[] = {
        {right - 120, kABMode, splitMarkOf(program)},
        {right - 94, selected ? kArpSelected : kArp, ProgramBytes::ArpOn(program) ? QStringLiteral("ARP") : QString()},
        {right - 72, c.uni, ProgramBytes::Unison(program) ? QStringLiteral("UNI") : QString()},
        {right - 50, c.tempo, tempoOf(program)},
    };
    double clear = -1e9;
    for (const Mark& mark : marks) {
        if (mark.text.isEmpty()) continue;
        const double x = std::max<double>(mark.x, clear);
        put(x, 42, small, mark.colour, mark.text);
        clear = texts.last().box.right() + kMarkGap;
    }
    return texts;
}

void drawExp(QByteArrayView program, bool selected, qint64 bank, qint64 slot, QPainter& g, const QRect& row,
             int rightMargin) {
    RowScope scope(g, row);
    const int w = row.width();
    const int h = row.height();
    drawBackground(g, selected, w, h, ResourcePictures::MoLCD());
    for (const RowText& t : expTexts(program, selected, bank, slot, w, rightMargin)) {
        g.setFont(t.font);
        g.setPen(t.colour);
        g.drawText(t.at, t.text);
    }
    drawBottomLine(g, w, h);
}

void drawNcat(QByteArrayView program, bool selected, qint64 bank, qint64 slot, QPainter& g, const QRect& row) {
    RowScope scope(g, row);
    const int w = row.width();
    const int h = row.height();
    drawBackground(g, selected, w, h, ResourcePictures::MoLCD());
    if (whole(program)) {
        const Colours c = coloursOf(selected);
        drawLabelAndName(g, program, c, bank, slot, 15, rowFont(12, selected));
        drawText(g, 100, 28, selected ? rowFont(12, true) : rowFont(11, false), selected ? kCategorySelected : kCategory,
                 categoryOf(program));
    }
    drawBottomLine(g, w, h);
}

void drawNn(QByteArrayView program, bool selected, qint64 bank, qint64 slot, QPainter& g, const QRect& row) {
    RowScope scope(g, row);
    const int w = row.width();
    const int h = row.height();
    drawBackground(g, selected, w, h, ResourcePictures::MoLCD_sm());
    if (whole(program)) drawLabelAndName(g, program, coloursOf(selected), bank, slot, 13, rowFont(12, selected));
    drawBottomLine(g, w, h);
}

}  // namespace

QList<RowText> ROW_exp_Texts(const QOR_PROGRAM& program, bool selected, qint64 bank, qint64 slot, int w,
                             int rightMargin) {
    return expTexts(bytesOf(program), selected, bank, slot, w, rightMargin);
}

QList<RowText> ROW_exp_Texts(const ProgramImage& program, bool selected, qint64 bank, qint64 slot, int w,
                             int rightMargin) {
    return expTexts(bytesOf(program), selected, bank, slot, w, rightMargin);
}

void ROW_DRAW_exp(const QOR_PROGRAM& program, bool selected, qint64 bank, qint64 slot, QPainter& g,
                  const QRect& row, int rightMargin) {
    drawExp(bytesOf(program), selected, bank, slot, g, row, rightMargin);
}

void ROW_DRAW_exp(const ProgramImage& program, bool selected, qint64 bank, qint64 slot, QPainter& g,
                  const QRect& row, int rightMargin) {
    drawExp(bytesOf(program), selected, bank, slot, g, row, rightMargin);
}

void ROW_DRAW_ncat(const QOR_PROGRAM& program, bool selected, qint64 bank, qint64 slot, QPainter& g,
                   const QRect& row) {
    drawNcat(bytesOf(program), selected, bank, slot, g, row);
}

void ROW_DRAW_ncat(const ProgramImage& program, bool selected, qint64 bank, qint64 slot, QPainter& g,
                   const QRect& row) {
    drawNcat(bytesOf(program), selected, bank, slot, g, row);
}

void ROW_DRAW_nn(const QOR_PROGRAM& program, bool selected, qint64 bank, qint64 slot, QPainter& g,
                 const QRect& row) {
    drawNn(bytesOf(program), selected, bank, slot, g, row);
}

void ROW_DRAW_nn(const ProgramImage& program, bool selected, qint64 bank, qint64 slot, QPainter& g,
                 const QRect& row) {
    drawNn(bytesOf(program), selected, bank, slot, g, row);
}

QImage Drag_Program(const QOR_PROGRAM& program, qint64 bank, qint64 slot, int width, int height) {
    if (width < 1 || height < 1) return {};
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter g(&image);
    const QRect row(0, 0, width, height);
    if (height == 20)
        ROW_DRAW_nn(program, false, bank, slot, g, row);
    else if (height == 32)
        ROW_DRAW_ncat(program, false, bank, slot, g, row);
    else
        ROW_DRAW_exp(program, false, bank, slot, g, row, 0);
    return image;
}

// --- rows of the program library ------------------------------------------

QString LibraryCategoryText(const Library_Class& library, int categoryByte) {
    return Library_Class::ValidCat(categoryByte) ? library.CatLabel(categoryByte) : QString();
}

// What a library row painter keeps between rows.
struct LibraryRowPainter::Kept {
    // The fonts of the rows: 12 pixels plain and bold, 11 plain, 10 plain and
    // bold.
    enum Face { Plain12, Bold12, Plain11, Plain10, Bold10, Faces };
    std::array<QFont, Faces> fonts{rowFont(12, false), rowFont(12, true), rowFont(11, false), rowFont(10, false),
                                   rowFont(10, true)};
    std::array<qreal, Faces> ascents{};
    // The background pictures of the folder of that generation.
    quint64 generation = 0;
    bool looked = false;
    QImage lcd, lcdSmall;
    // Texts laid out once in their font; forgotten all at once when there
    // are many (a list shows a few dozen rows at a time).
    static constexpr qsizetype TextsKept = 2048;
    std::array<QHash<QString, QStaticText>, Faces> texts;
    const QString arp = QStringLiteral("ARP");
    const QString uni = QStringLiteral("UNI");

    Kept() {
        for (int f = 0; f < Faces; ++f) ascents[size_t(f)] = QFontMetricsF(fonts[size_t(f)]).ascent();
    }

    // The background of a row not selected, w x h, as drawBackground draws
    // it: stretching the picture for every row would cost more than all of
    // the row's texts, so it is stretched once for each size of row and kept
    // (an opaque picture, copied onto the row without blending).
    struct Background {
        QSize size;
        QImage image;
    };
    std::array<Background, 2> backgrounds;  // by small

    const QImage& picture(bool small) {
        if (!looked || generation != ResourceFiles::generation()) {
            generation = ResourceFiles::generation();
            looked = true;
            lcd = ResourcePictures::MoLCD();
            lcdSmall = ResourcePictures::MoLCD_sm();
            backgrounds = {};
        }
        return small ? lcdSmall : lcd;
    }

    void drawRowBackground(QPainter& g, bool selected, bool small, int w, int h) {
        const QImage& source = picture(small);
        if (selected || source.isNull() || w < 1 || h < 1) {
            drawBackground(g, selected, w, h, source);
            return;
        }
        // A size seen the first time is drawn straight (a painter made for
        // one row keeps nothing); the second time it is kept.
        Background& kept = backgrounds[small ? 1 : 0];
        if (kept.size != QSize(w, h)) {
            kept = {QSize(w, h), QImage()};
            drawBackground(g, false, w, h, source);
            return;
        }
        if (kept.image.isNull()) {
            kept.image = QImage(w, h, QImage::Format_RGB32);
            kept.image.fill(Qt::black);
            QPainter stretch(&kept.image);
            drawBackground(stretch, false, w, h, source);
        }
        g.drawImage(QPoint(0, 0), kept.image);
    }

    // Draws the text with its baseline's left end at (x, baseline).
    void draw(QPainter& g, Face face, int x, int baseline, const QColor& colour, const QString& text) {
        if (text.isEmpty()) return;
        QHash<QString, QStaticText>& kept = texts[size_t(face)];
        auto it = kept.find(text);
        if (it == kept.end()) {
            if (kept.size() >= TextsKept) kept.clear();
            QStaticText laid(text);
            laid.setTextFormat(Qt::PlainText);
            laid.setPerformanceHint(QStaticText::AggressiveCaching);
            laid.prepare(QTransform(), fonts[size_t(face)]);
            it = kept.insert(text, laid);
        }
        g.setFont(fonts[size_t(face)]);
        g.setPen(colour);
        g.drawStaticText(QPointF(x, baseline - ascents[size_t(face)]), *it);
    }
};

LibraryRowPainter::LibraryRowPainter() : m_kept(std::make_unique<Kept>()) {}
LibraryRowPainter::~LibraryRowPainter() = default;

void LibraryRowPainter::Paint(QPainter& g, int rowHeight, bool selected, const Library_Class& library, qint64 cat,
                              qint64 item, const QRect& row) {
    using Face = Kept::Face;
    Kept& k = *m_kept;
    const int style = rowHeight == 48 ? 48 : rowHeight == 20 ? 20 : 32;
    RowScope scope(g, row);
    const int w = row.width();
    const int h = row.height();
    k.drawRowBackground(g, selected, style == 20, w, h);
    if (const ProgramImage* p = library.Item(cat, item)) {
        const Colours c = coloursOf(selected);
        const Face first = style == 48 || selected ? Face::Bold12 : Face::Plain12;
        const int baseline = style == 20 ? 13 : 15;
        k.draw(g, first, 6, baseline, c.label, QString::number(item + 1));
        // Blanks at the end of a name draw nothing.
        QByteArrayView name = p->Bytes().sliced(Library_Class::NameAt, Library_Class::NameLength);
        while (!name.isEmpty() && name.back() == ' ') name.chop(1);
        k.draw(g, first, 56, baseline, c.name, QString::fromLatin1(name));
        if (style != 20)
            k.draw(g, selected ? Face::Bold12 : Face::Plain11, style == 48 ? 50 : 100, style == 48 ? 30 : 28,
                   selected ? kCategorySelected : kCategory,
                   LibraryCategoryText(library, p->Byte(Library_Class::CategoryAt)));
        if (style == 48) {
            // On the selection's fill the small marks turn bold, as on the
            // program rows: thin strokes would not read there.
            const Face small = selected ? Face::Bold10 : Face::Plain10;
            if (p->Byte(Library_Class::ArpAt) > 0) k.draw(g, small, w - 118, 42, selected ? kArpSelected : kArp, k.arp);
            if (p->Byte(Library_Class::UnisonAt) > 0) k.draw(g, small, w - 96, 42, c.uni, k.uni);
            k.draw(g, small, w - 74, 42, c.tempo, library.get_BPM(cat, item));
        }
    }
    drawBottomLine(g, w, h);
}

namespace {
void libraryRow(QPainter& g, int style, bool selected, const Library_Class& library, qint64 cat, qint64 item,
                const QRect& row) {
    LibraryRowPainter().Paint(g, style, selected, library, cat, item, row);
}
}  // namespace

void f_ROW_BOX_exp(QPainter& g, bool selected, const Library_Class& library, qint64 cat, qint64 item,
                   const QRect& row) {
    libraryRow(g, 48, selected, library, cat, item, row);
}

void f_ROW_BOX_ncat(QPainter& g, bool selected, const Library_Class& library, qint64 cat, qint64 item,
                    const QRect& row) {
    libraryRow(g, 32, selected, library, cat, item, row);
}

void f_ROW_BOX_nn(QPainter& g, bool selected, const Library_Class& library, qint64 cat, qint64 item,
                  const QRect& row) {
    libraryRow(g, 20, selected, library, cat, item, row);
}

void LibraryRow(QPainter& g, int rowHeight, bool selected, const Library_Class& library, qint64 cat, qint64 item,
                const QRect& row) {
    libraryRow(g, rowHeight == 48 ? 48 : rowHeight == 20 ? 20 : 32, selected, library, cat, item, row);
}

QImage DragPicture(std::span<const ProgramImage> held) {
    QImage picture(160, 48, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::black);
    if (held.empty()) return picture;
    QPainter g(&picture);
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    const QImage lcd = ResourcePictures::MoLCD();
    if (!lcd.isNull()) g.drawImage(QRect(0, 0, 160, 48), lcd, QRect(0, 0, 240, 48));
    g.setFont(rowFont(12, false));
    g.setPen(QColor(0xEC, 0xB6, 0x13));
    g.drawText(6, 15, QString::fromLatin1(held.front().TrimmedName()));
    if (held.size() > 1) g.drawText(6, 31, QStringLiteral("... ") + QString::fromLatin1(held.back().TrimmedName()));
    return picture;
}
