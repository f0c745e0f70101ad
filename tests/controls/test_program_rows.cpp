// Program list rows and drag pictures, rendered offscreen and read back pixel
// by pixel; one row of each style is also saved as PNG beside the build.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "model/CategoryNames.h"
#include "model/ModelState.h"
#include "model/ProgramFields.h"
#include "controls/ProgramRows.h"
#include "core/ResourcePictures.h"
#include "InkContrast.h"
#include "RowRender.h"

namespace {

// Drawing needs no screen: when nothing else is chosen (test discovery runs
// the executable without the tests' environment), use the offscreen platform.
const bool kOffscreen = [] {
    // This runs during static initialisation, before an application object exists, because Qt
    // picks its platform plugin when that object is constructed. A platform already named in the
    // environment is kept; a variable that is set but empty counts as not set.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return true;
}();

// The tests look for these colours through near(). The two label colours lie 4 + 16 + 51 = 71
// apart, beyond its default tolerance of 40, so a plain label is not taken for a selected one.
const QColor kSelected(0, 70, 140);
const QColor kLine(143, 143, 143);
const QColor kLabel(236, 182, 19);
const QColor kLabelSel(240, 198, 70);
const QColor kName(244, 244, 244);
const QColor kCategory(139, 181, 226);
const QColor kABMode(237, 186, 186);
const QColor kArp(225, 131, 36);
const QColor kTempo(81, 199, 255);

// The tolerance limits the sum of the three channel differences, not each one: (230, 230, 230) is
// 42 away from kName and fails at 40. Alpha is ignored, and a tolerance of 0 asks for the exact
// colour.
bool near(QRgb pixel, const QColor& c, int tolerance = 40) {
    return qAbs(qRed(pixel) - c.red()) + qAbs(qGreen(pixel) - c.green()) + qAbs(qBlue(pixel) - c.blue()) <= tolerance;
}

// The leftmost and rightmost x in a band of rows where a pixel has colour c.
struct Span {
    // -1 stands for nothing found. The first hit sets both ends, so testing left alone is enough.
    int left = -1, right = -1;
    bool found() const { return left >= 0; }
};
// Both ends of the band and of the x range are included, and a negative toX means up to the last
// column. The band must lie inside the image, since the rows are not clipped to it.
Span inkOf(const QImage& img, const QColor& c, int top, int bottom, int fromX = 0, int toX = -1) {
    Span s;
    if (toX < 0) toX = img.width() - 1;
    for (int y = top; y <= bottom; ++y)
        for (int x = fromX; x <= toX; ++x)
            if (near(img.pixel(x, y), c)) {
                // The test for a first hit is needed because left starts at -1, and no x is
                // smaller than that.
                if (!s.found() || x < s.left) s.left = x;
                if (x > s.right) s.right = x;
            }
    return s;
}

// Where a row differs from its background alone (the same row drawn for a
// program without image): the pixels its texts cover, antialiased edges
// included.
Span inkAgainst(const QImage& img, const QImage& background, int top, int bottom, int fromX = 0, int toX = -1) {
    Span s;
    if (toX < 0) toX = img.width() - 1;
    for (int y = top; y <= bottom; ++y)
        for (int x = fromX; x <= toX; ++x) {
            const QRgb a = img.pixel(x, y), b = background.pixel(x, y);
            // The differences of the channels are summed and must exceed 60: 20 in each channel
            // still counts as background, 21 in each counts as ink. Unlike inkOf this finds text
            // of whatever colour, but both images must have been drawn at the same size.
            if (qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b)) > 60) {
                if (!s.found() || x < s.left) s.left = x;
                if (x > s.right) s.right = x;
            }
        }
    return s;
}

// The defaults switch everything on, so a row drawn from this image has all the marks of the third
// line. Category 24 is the entry of the names that the category tests compare with or rename.
ProgramImage program(int abMode = 1, bool arp = true, bool unison = true) {
    ProgramImage image;
    ProgramFields p(image);
    p.SetNameA("Glass Choir");
    p.SetCat(24);
    image.SetByte(ProgramFields::Tempo, 120);
    image.SetByte(ProgramFields::ABMode, abMode);
    image.SetByte(ProgramFields::ArpOn, arp ? 1 : 0);
    image.SetByte(ProgramFields::Unison, unison ? 1 : 0);
    return image;
}

using RowRender::Draw;
QImage renderRow(int w, int h, const Draw& draw) { return RowRender::Row(w, h, draw); }

// The folder lies next to the executable's own directory, so the application object must exist
// before this is called. mkpath also creates missing parents and accepts a folder that is already
// there.
QString outputFolder() {
    const QString dir = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../row_pictures"));
    QDir().mkpath(dir);
    return dir;
}

class ProgramRows : public ::testing::Test {
protected:
    void SetUp() override {
        lcd = ResourcePictures::MoLCD();
        lcdSmall = ResourcePictures::MoLCD_sm();
        ASSERT_FALSE(lcd.isNull()) << "MoLCD.bmp missing from the resources";
        ASSERT_FALSE(lcdSmall.isNull()) << "MoLCD_sm.bmp missing from the resources";
        // Rows are compared with these pictures pixel by pixel, up to 240 by 48 for the large one
        // and 240 by 20 for the small one, so a smaller picture would be read outside its bounds.
        // A fatal failure here keeps the test body from running.
        ASSERT_GE(lcd.width(), 240);
        ASSERT_GE(lcd.height(), 48);
        ASSERT_GE(lcdSmall.width(), 240);
        ASSERT_GE(lcdSmall.height(), 20);
    }
    // The large picture lies behind rows of 48 and 32 pixels, the small one behind rows of 20.
    QImage lcd, lcdSmall;
    // The names the rows are handed.
    CategoryLabels names = CategoryNames::DefaultLabels();
};

}  // namespace

TEST_F(ProgramRows, StylesDrawBackgroundTextsAndBottomLine) {
    const ProgramImage p = program();
    struct Case {
        const char* style;
        int height;
        bool selected;
        Draw draw;
        const QImage* picture;
    };
    // The pictures are pointed to, not copied, and the drawing functions hold the program and the
    // names by reference; all of these outlive the table.
    const Case cases[] = {
        {"exp", 48, false, [&](QPainter& g, const QRect& r) { ROW_DRAW_exp(p, names, false, 0, 4, g, r, 24); }, &lcd},
        {"exp_selected", 48, true, [&](QPainter& g, const QRect& r) { ROW_DRAW_exp(p, names, true, 0, 4, g, r, 24); }, &lcd},
        {"ncat", 32, false, [&](QPainter& g, const QRect& r) { ROW_DRAW_ncat(p, names, false, 5, 10, g, r); }, &lcd},
        {"ncat_selected", 32, true, [&](QPainter& g, const QRect& r) { ROW_DRAW_ncat(p, names, true, 5, 10, g, r); }, &lcd},
        {"nn", 20, false, [&](QPainter& g, const QRect& r) { ROW_DRAW_nn(p, false, 7, 98, g, r); }, &lcdSmall},
        {"nn_selected", 20, true, [&](QPainter& g, const QRect& r) { ROW_DRAW_nn(p, true, 7, 98, g, r); }, &lcdSmall},
    };
    const QString dir = outputFolder();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        const int w = 240;  // the picture's own width: no stretching
        const QImage row = renderRow(w, c.height, c.draw);
        // The saved pictures are for looking at; no expectation depends on them.
        row.save(QDir(dir).filePath(QStringLiteral("row_%1.png").arg(QString::fromLatin1(c.style))));

        // Top right corner: no text there in any style.
        const QRgb corner = row.pixel(w - 2, 1);
        // The tolerance of 0 requires the plain selection fill here, with nothing of the picture
        // blended in.
        if (c.selected)
            EXPECT_TRUE(near(corner, kSelected, 0));
        else
            EXPECT_EQ(corner, c.picture->pixel(w - 2, 1));
        // The separating line takes the last pixel row of the row's own height, and is sampled at
        // the left edge, the middle and the right edge.
        for (int x : {0, w / 2, w - 1}) EXPECT_TRUE(near(row.pixel(x, c.height - 1), kLine, 0)) << x;

        // The search stops at x 55 because the name begins at 56. The first line of text lies
        // within pixel rows 2 to 16 in all three styles.
        const Span label = inkOf(row, c.selected ? kLabelSel : kLabel, 2, 16, 0, 55);
        ASSERT_TRUE(label.found());
        EXPECT_GE(label.left, 6);
        EXPECT_LE(label.left, 8);
        // The search starts at 50, six pixels before the first accepted place, so a name drawn too
        // far left is still found and fails the check below.
        const Span name = inkOf(row, c.selected ? QColor(255, 255, 254) : kName, 2, 16, 50);
        ASSERT_TRUE(name.found());
        EXPECT_GE(name.left, 56);
        EXPECT_LE(name.left, 58);
    }
}

TEST_F(ProgramRows, ExpandedCategoryPlaceFollowsTheWidth) {
    const ProgramImage p = program();
    // The category line, between the first line's descenders and the third
    // line's tops.
    const int top = 18, bottom = 31;
    // These widths lie on either side of the switch: below 350 the category is set against the
    // right edge, from 350 on it starts at a fixed x of 90.
    for (int w : {349, 350}) {
        SCOPED_TRACE(w);
        const QImage row = renderRow(w, 48, [&](QPainter& g, const QRect& r) { ROW_DRAW_exp(p, names, false, 0, 0, g, r, 24); });
        const QImage bg = renderRow(w, 48, [&](QPainter& g, const QRect& r) { ROW_DRAW_blank(48, false, g, r); });
        // Measured against the empty row, because blended glyph edges would not match the category
        // colour and would make the text look narrower. The colour itself is checked separately
        // below.
        const Span cat = inkAgainst(row, bg, top, bottom);
        ASSERT_TRUE(cat.found());
        EXPECT_TRUE(inkOf(row, kCategory, top, bottom).found());
        if (w < 350) {
            // Ends 6 pixels before the right edge (the last glyph's side bearing aside).
            EXPECT_LE(cat.right, w - 6 - 1);
            // At width 349 the last covered pixel must lie from 340 to 342.
            EXPECT_GE(cat.right, w - 6 - 3);
        } else {
            EXPECT_GE(cat.left, 90);
            EXPECT_LE(cat.left, 92);
        }
    }

    // The style with name and category has no such switch to allow for here: its category starts
    // at 100. The band ends at 30 because pixel row 31 holds the bottom line.
    const QImage ncat = renderRow(300, 32, [&](QPainter& g, const QRect& r) { ROW_DRAW_ncat(p, names, false, 0, 0, g, r); });
    const QImage ncatBg = renderRow(300, 32, [&](QPainter& g, const QRect& r) { ROW_DRAW_blank(32, false, g, r); });
    const Span cat = inkAgainst(ncat, ncatBg, 17, 30);
    ASSERT_TRUE(cat.found());
    EXPECT_GE(cat.left, 100);
    EXPECT_LE(cat.left, 102);
}

TEST_F(ProgramRows, ThirdLineKeepsItsPlaces) {
    const int w = 400, m = 24;
    const ProgramImage all = program(2, true, true);
    const QImage full = renderRow(w, 48, [&](QPainter& g, const QRect& r) { ROW_DRAW_exp(all, names, false, 0, 0, g, r, m); });
    struct Mark {
        QColor colour;
        int x;
    };
    // The places are counted from the right edge less the margin: at width 400 and margin 24 they
    // are 256, 282 and 326. Up to two pixels more are accepted for the space a glyph leaves on its
    // left.
    for (const Mark& mk : {Mark{kABMode, w - m - 120}, Mark{kArp, w - m - 94}, Mark{kTempo, w - m - 50}}) {
        const Span s = inkOf(full, mk.colour, 33, 46);
        ASSERT_TRUE(s.found()) << mk.x;
        EXPECT_GE(s.left, mk.x);
        EXPECT_LE(s.left, mk.x + 2);
    }

    // Only the tempo, still at W - m - 50.
    const ProgramImage bare = program(0, false, false);
    // With the other marks absent the tempo must not move up into their room; it still starts
    // between 326 and 328.
    const QImage only = renderRow(w, 48, [&](QPainter& g, const QRect& r) { ROW_DRAW_exp(bare, names, false, 0, 0, g, r, m); });
    EXPECT_FALSE(inkOf(only, kABMode, 33, 46).found());
    EXPECT_FALSE(inkOf(only, kArp, 33, 46).found());
    const Span tempo = inkOf(only, kTempo, 33, 46);
    ASSERT_TRUE(tempo.found());
    EXPECT_GE(tempo.left, w - m - 50);
    EXPECT_LE(tempo.left, w - m - 48);
    // Nothing bright on the third line left of the tempo.
    for (int y = 33; y < 46; ++y)
        for (int x = 0; x < w - m - 50; ++x) ASSERT_LT(qMax(qRed(only.pixel(x, y)), qBlue(only.pixel(x, y))), 110) << x << "," << y;
}

// The texts of an expanded row never meet: the marks of the third line keep
// apart ("ARP" and "UNI" no longer touch), each at its place unless the mark
// before it reaches there; on a selected row every text reads on the fill.
TEST_F(ProgramRows, ExpandedRowTextsStandApartAndReadOnTheSelection) {
    const ProgramImage p = program(2, true, true);
    for (bool selected : {false, true})
        for (int w : {230, 240, 400}) {
            SCOPED_TRACE(testing::Message() << "selected " << selected << " width " << w);
            // The texts come with their boxes and colours, so overlaps can be checked without
            // reading pixels. Their order matters, as the checks below pick out the marks by
            // index.
            const QList<RowText> texts = ROW_exp_Texts(p, names, selected, 0, 4, w, 24);
            QStringList words;
            for (const RowText& t : texts) words << t.text.trimmed();
            // Bank and program are counted from 0 but shown from 1, so 0 and 4 read "U1 P 5". AB
            // mode 2 is what puts "A | B" among the marks.
            EXPECT_EQ(words, (QStringList{"U1 P 5", "Glass Choir", names[24].trimmed(),
                                          "A | B", "ARP", "UNI", "BPM 120"}));
            // Starting j after i compares each pair of boxes once and no box with itself.
            for (qsizetype i = 0; i < texts.size(); ++i) {
                EXPECT_LE(texts[i].box.right(), w) << words[i].toStdString();
                for (qsizetype j = i + 1; j < texts.size(); ++j)
                    EXPECT_FALSE(texts[i].box.intersects(texts[j].box))
                        << words[i].toStdString() << " / " << words[j].toStdString();
                if (selected) {
                    EXPECT_GE(InkContrast::Ratio(texts[i].colour, kSelected), 4.5) << words[i].toStdString();
                }
            }
            // The first two marks hold their places even in the narrowest row: at width 230 they
            // start at 86 and 112.
            EXPECT_EQ(texts[3].at.x(), w - 24 - 120);
            EXPECT_EQ(texts[4].at.x(), w - 24 - 94);
            // UNI has no fixed place to check, as it gives way when ARP reaches too far; what must
            // hold is the gap of 3 pixels between them.
            EXPECT_GE(texts[5].box.left(), texts[4].box.right() + 3);
        }
}

// The rows name the category from the names they are handed, with no model
// state attached to fall back on: another name there changes the category
// line of every style that shows it, and nothing above or below it.
TEST_F(ProgramRows, CategoryLineShowsTheNamesHandedIn) {
    // The destructor puts the previous state back even when a fatal assertion leaves the test
    // early, so later tests find the model attached again. It must stay in scope until the last
    // row is painted.
    const struct Detached {
        Model::State* previous = Model::Attached();
        Detached() { Model::Attach(nullptr); }
        ~Detached() { Model::Attach(previous); }
    } detached;
    const ProgramImage p = program();
    CategoryLabels renamed = names;
    renamed[24] = QStringLiteral("Handed Pads");

    QStringList words;
    for (const RowText& t : ROW_exp_Texts(p, renamed, false, 0, 4, 400, 24)) words << t.text.trimmed();
    EXPECT_TRUE(words.contains(QStringLiteral("Handed Pads"))) << words.join('/').toStdString();
    EXPECT_FALSE(words.contains(names[24])) << words.join('/').toStdString();

    using Paint = std::function<QImage(const CategoryLabels&)>;
    struct Case {
        const char* what;
        Paint paint;
    };
    const auto row = [&](int h, bool selected) {
        // Height and selection are captured by value because the returned function outlives this
        // call; the program is the test's own and can be held by reference.
        return [&p, h, selected](const CategoryLabels& n) {
            return renderRow(400, h, [&](QPainter& g, const QRect& r) {
                if (h == 48)
                    ROW_DRAW_exp(p, n, selected, 0, 4, g, r, 24);
                else
                    ROW_DRAW_ncat(p, n, selected, 0, 4, g, r);
            });
        };
    };
    const Case cases[] = {
        {"expanded", row(48, false)},
        {"expanded, selected", row(48, true)},
        {"names and category", row(32, false)},
        {"names and category, selected", row(32, true)},
        {"drag picture of 32", [&](const CategoryLabels& n) { return Drag_Program(p, n, 0, 4, 400, 32); }},
        {"drag picture of 48", [&](const CategoryLabels& n) { return Drag_Program(p, n, 0, 4, 400, 48); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The two pictures differ in nothing but the names handed in, so each differing pixel
        // comes from the category text.
        const QImage before = c.paint(names), after = c.paint(renamed);
        ASSERT_EQ(before.size(), after.size());
        EXPECT_TRUE(inkAgainst(after, before, 15, 33).found()) << "the new name shows";
        // Pixel rows 15 to 34 are left out as the room of the category line. In a picture 32 high
        // that leaves rows 0 to 14 to compare; in one 48 high, rows 35 to 47 as well. The match
        // there must be exact.
        for (int y = 0; y < after.height(); ++y) {
            if (y >= 15 && y <= 34) continue;
            ASSERT_EQ(before.copy(0, y, 400, 1), after.copy(0, y, 400, 1)) << "row " << y;
        }
    }
}

TEST_F(ProgramRows, OffspringRowsHaveNoLabel) {
    const ProgramImage p = program();
    // Bank number 8 is the one the offspring source reports for its rows. The name must keep its
    // usual start at 56 and not move into the empty label space.
    const QImage row = renderRow(300, 20, [&](QPainter& g, const QRect& r) { ROW_DRAW_nn(p, false, 8, 3, g, r); });
    EXPECT_FALSE(inkOf(row, kLabel, 0, 18, 0, 55).found());
    const Span name = inkOf(row, kName, 0, 18);
    ASSERT_TRUE(name.found());
    EXPECT_GE(name.left, 56);
    EXPECT_LE(name.left, 58);
}

TEST_F(ProgramRows, SelectionChangesLooksNotPositions) {
    const ProgramImage p = program();
    // A null pointer draws the empty row in the same selection state. Each state needs its own
    // background, since a selected row is filled and would otherwise differ everywhere.
    const auto draw = [&](const ProgramImage* prg, bool selected) {
        return renderRow(320, 48, [&](QPainter& g, const QRect& r) {
            if (prg)
                ROW_DRAW_exp(*prg, names, selected, 1, 1, g, r, 24);
            else
                ROW_DRAW_blank(48, selected, g, r);
        });
    };
    const QImage plain = draw(&p, false), plainBg = draw(nullptr, false);
    const QImage sel = draw(&p, true), selBg = draw(nullptr, true);
    EXPECT_NE(plain.pixel(318, 1), sel.pixel(318, 1));
    // Label and name are bold in both: the same pixels are covered.
    EXPECT_EQ(inkAgainst(plain, plainBg, 2, 16, 0, 55).left, inkAgainst(sel, selBg, 2, 16, 0, 55).left);
    EXPECT_EQ(inkAgainst(plain, plainBg, 2, 16, 56).left, inkAgainst(sel, selBg, 2, 16, 56).left);
    // The third line turns bold: its texts still start at the same places.
    for (int x : {320 - 24 - 120, 320 - 24 - 50}) {
        // The window of 21 pixels keeps the neighbouring mark out: for the first place it runs
        // from 176 to 196, and ARP starts at 202.
        const int a = inkAgainst(plain, plainBg, 33, 46, x, x + 20).left;
        const int b = inkAgainst(sel, selBg, 33, 46, x, x + 20).left;
        EXPECT_GE(a, x);
        // One pixel of difference is allowed, since a bold glyph may begin slightly earlier or
        // later than a plain one.
        EXPECT_LE(qAbs(a - b), 1) << x;
    }
}

TEST_F(ProgramRows, RowWithoutAProgramIsBackgroundOnly) {
    for (const auto& [height, picture] : {std::pair{48, &lcd}, std::pair{32, &lcd}, std::pair{20, &lcdSmall}}) {
        SCOPED_TRACE(height);
        const QImage row =
            renderRow(240, height, [&](QPainter& g, const QRect& r) { ROW_DRAW_blank(height, false, g, r); });
        // The last pixel row is left out because the separating line covers the picture there.
        for (int y = 0; y < height - 1; ++y)
            for (int x = 0; x < 240; ++x) ASSERT_EQ(row.pixel(x, y), picture->pixel(x, y)) << x << "," << y;
        EXPECT_TRUE(near(row.pixel(5, height - 1), kLine, 0));
    }
}

TEST_F(ProgramRows, DragPictureChoosesTheStyleByHeight) {
    const ProgramImage p = program(0, false, false);
    const QImage small = Drag_Program(p, names, 0, 0, 240, 20);
    ASSERT_EQ(small.size(), QSize(240, 20));
    EXPECT_EQ(small.depth(), 32);
    EXPECT_EQ(small.pixel(238, 1), lcdSmall.pixel(238, 1));

    // Height 32 gives the style with name and category, recognised by its category starting at
    // 100.
    const QImage mid = Drag_Program(p, names, 0, 0, 300, 32);
    const Span cat = inkOf(mid, kCategory, 16, 30);
    ASSERT_TRUE(cat.found());
    EXPECT_GE(cat.left, 100);
    EXPECT_LE(cat.left, 102);

    // Expanded with right margin 0: the tempo sits 24 pixels further right
    // than in a list row of the same width.
    for (int h : {48, 40, 60}) {
        SCOPED_TRACE(h);
        const QImage big = Drag_Program(p, names, 0, 0, 400, h);
        // The band ends two pixels above the picture's height so that it stays inside and off the
        // bottom line: at height 40 it stops at 38, at 48 and 60 it stops at 46.
        const Span tempo = inkOf(big, kTempo, 33, qMin(46, h - 2));
        ASSERT_TRUE(tempo.found());
        EXPECT_GE(tempo.left, 400 - 50);
        EXPECT_LE(tempo.left, 400 - 48);
    }
    const QImage listRow = renderRow(400, 48, [&](QPainter& g, const QRect& r) { ROW_DRAW_exp(p, names, false, 0, 0, g, r, 24); });
    // Same program, width and height, so only the right margin differs: the tempo's place is 350
    // with margin 0 and 326 with margin 24.
    EXPECT_EQ(inkOf(Drag_Program(p, names, 0, 0, 400, 48), kTempo, 33, 46).left - inkOf(listRow, kTempo, 33, 46).left, 24);

    Drag_Program(p, names, 0, 0, 240, 48).save(QDir(outputFolder()).filePath(QStringLiteral("drag_48.png")));
    // A width of 0 yields a null image, which a caller can test for.
    EXPECT_TRUE(Drag_Program(p, names, 0, 0, 0, 20).isNull());
}

TEST(ResourcePicturesTest, LedsLoadAndMissingPicturesAreNull) {
    for (const char* name : {"IledR0.png", "IledR1.png", "IledR2.png"}) {
        const QImage led = ResourcePictures::Picture(QString::fromLatin1(name));
        ASSERT_FALSE(led.isNull()) << name;
        // The size matters for the pixels read next: the corner must be fully transparent and the
        // middle fully opaque.
        EXPECT_EQ(led.size(), QSize(20, 20));
        EXPECT_EQ(qAlpha(led.pixel(0, 0)), 0) << name;  // round on a transparent ground
        EXPECT_EQ(qAlpha(led.pixel(10, 10)), 255) << name;
    }
    const QImage off = ResourcePictures::Picture(QStringLiteral("IledR0.png"));
    const QImage on = ResourcePictures::Picture(QStringLiteral("IledR1.png"));
    // The middle of the lit picture must be redder than that of the unlit one, so swapped pictures
    // would be noticed.
    EXPECT_GT(qRed(on.pixel(10, 10)), qRed(off.pixel(10, 10)));
    EXPECT_TRUE(ResourcePictures::Picture(QStringLiteral("no such picture.png")).isNull());
}
