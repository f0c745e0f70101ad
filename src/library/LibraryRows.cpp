#include "library/LibraryRows.h"

#include <QFontMetricsF>
#include <QHash>
#include <QStaticText>
#include <array>

#include "core/ResourceFiles.h"
#include "core/ResourcePictures.h"
#include "library/ProgramLibrary.h"
#include "controls/RowPainting.h"

using namespace RowPaint;

QString LibraryCategoryText(const ProgramLibrary& library, int categoryByte) {
    return ProgramLibrary::ValidCat(categoryByte) ? library.CatLabel(categoryByte) : QString();
}

// What a library row painter keeps between rows.
struct LibraryRowPainter::Kept {
    // The fonts of the rows: 12 pixels plain and bold, 11 plain, 10 plain and
    // bold.
    enum Face { Plain12, Bold12, Plain11, Plain10, Bold10, Faces };
    std::array<QFont, Faces> fonts{Font(12, false), Font(12, true), Font(11, false), Font(10, false),
                                   Font(10, true)};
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
            DrawBackground(g, selected, w, h, source);
            return;
        }
        // A size seen the first time is drawn straight (a painter made for
        // one row keeps nothing); the second time it is kept.
        Background& kept = backgrounds[small ? 1 : 0];
        if (kept.size != QSize(w, h)) {
            kept = {QSize(w, h), QImage()};
            DrawBackground(g, false, w, h, source);
            return;
        }
        if (kept.image.isNull()) {
            kept.image = QImage(w, h, QImage::Format_RGB32);
            kept.image.fill(Qt::black);
            QPainter stretch(&kept.image);
            DrawBackground(stretch, false, w, h, source);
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

void LibraryRowPainter::Paint(QPainter& g, int rowHeight, bool selected, const ProgramLibrary& library, qint64 cat,
                              qint64 item, const QRect& row) {
    using Face = Kept::Face;
    Kept& k = *m_kept;
    const int style = rowHeight == 48 ? 48 : rowHeight == 20 ? 20 : 32;
    RowScope scope(g, row);
    const int w = row.width();
    const int h = row.height();
    k.drawRowBackground(g, selected, style == 20, w, h);
    if (const ProgramImage* p = library.Item(cat, item)) {
        const Colours c = ColoursOf(selected);
        const Face first = style == 48 || selected ? Face::Bold12 : Face::Plain12;
        const int baseline = style == 20 ? 13 : 15;
        k.draw(g, first, 6, baseline, c.label, QString::number(item + 1));
        // Blanks at the end of a name draw nothing.
        QByteArrayView name = p->Bytes().sliced(ProgramLibrary::NameAt, ProgramLibrary::NameLength);
        while (!name.isEmpty() && name.back() == ' ') name.chop(1);
        k.draw(g, first, 56, baseline, c.name, QString::fromLatin1(name));
        if (style != 20)
            k.draw(g, selected ? Face::Bold12 : Face::Plain11, style == 48 ? 50 : 100, style == 48 ? 30 : 28,
                   CategoryColour(selected),
                   LibraryCategoryText(library, p->Byte(ProgramLibrary::CategoryAt)));
        if (style == 48) {
            // On the selection's fill the small marks turn bold, as on the
            // program rows: thin strokes would not read there.
            const Face small = selected ? Face::Bold10 : Face::Plain10;
            if (p->Byte(ProgramLibrary::ArpAt) > 0) k.draw(g, small, w - 118, 42, ArpColour(selected), k.arp);
            if (p->Byte(ProgramLibrary::UnisonAt) > 0) k.draw(g, small, w - 96, 42, c.uni, k.uni);
            k.draw(g, small, w - 74, 42, c.tempo, library.get_BPM(cat, item));
        }
    }
    DrawBottomLine(g, w, h);
}

namespace {
void libraryRow(QPainter& g, int style, bool selected, const ProgramLibrary& library, qint64 cat, qint64 item,
                const QRect& row) {
    LibraryRowPainter().Paint(g, style, selected, library, cat, item, row);
}
}  // namespace

void f_ROW_BOX_exp(QPainter& g, bool selected, const ProgramLibrary& library, qint64 cat, qint64 item,
                   const QRect& row) {
    libraryRow(g, 48, selected, library, cat, item, row);
}

void f_ROW_BOX_ncat(QPainter& g, bool selected, const ProgramLibrary& library, qint64 cat, qint64 item,
                    const QRect& row) {
    libraryRow(g, 32, selected, library, cat, item, row);
}

void f_ROW_BOX_nn(QPainter& g, bool selected, const ProgramLibrary& library, qint64 cat, qint64 item,
                  const QRect& row) {
    libraryRow(g, 20, selected, library, cat, item, row);
}

void LibraryRow(QPainter& g, int rowHeight, bool selected, const ProgramLibrary& library, qint64 cat, qint64 item,
                const QRect& row) {
    libraryRow(g, rowHeight == 48 ? 48 : rowHeight == 20 ? 20 : 32, selected, library, cat, item, row);
}
