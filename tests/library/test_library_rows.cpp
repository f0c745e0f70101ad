// The rows of the program library, rendered offscreen and read back pixel by
// pixel.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <utility>

#include "InkContrast.h"
#include "RowRender.h"
#include "core/ResourceFiles.h"
#include "library/LibraryRows.h"
#include "model/CategoryNames.h"
#include "library/ProgramLibrary.h"

namespace {

const QColor kSelected(0, 70, 140);

class LibraryRows : public ::testing::Test {
protected:
    void SetUp() override { CategoryNames::ResetCategoryLabels(); }
};

QImage renderRow(int w, int h, const RowRender::Draw& draw) { return RowRender::Row(w, h, draw); }

}  // namespace

// A list keeps one row painter, which keeps the background stretched to the
// row's size: its rows, painted again and again, after a change of width, of
// style and of the resources folder, are the rows a painter made for one row
// draws. The pictures here change across and down, so a background kept for
// another size shows.
TEST_F(LibraryRows, KeptLibraryRowPainterPaintsAsAOneOffPainter) {
    ProgramLibrary library;
    QByteArray image(ProgramImage::Size, '\0');
    image.replace(ProgramLibrary::NameAt, 11, "Glass Choir");
    image[ProgramLibrary::ArpAt] = 1;
    image[ProgramLibrary::TempoAt] = char(120);
    ASSERT_EQ(library.AddItem(image, 3), ProgramLibrary::Added::Added);
    LibraryRowPainter kept;
    const auto paintBoth = [&](int height, int width, bool selected, qint64 item) {
        SCOPED_TRACE(testing::Message() << height << " x " << width << (selected ? " selected" : "") << " item " << item);
        const QImage once = renderRow(width, height, [&](QPainter& g, const QRect& r) {
            LibraryRow(g, height, selected, library, 3, item, r);
        });
        const QImage again = renderRow(width, height, [&](QPainter& g, const QRect& r) {
            kept.Paint(g, height, selected, library, 3, item, r);
        });
        EXPECT_EQ(again, once);
    };
    paintBoth(48, 300, false, 0);
    paintBoth(48, 300, false, 0);

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const auto& [name, height] : {std::pair{"MoLCD.bmp", 62}, std::pair{"MoLCD_sm.bmp", 20}}) {
        QImage stripes(240, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < 240; ++x) stripes.setPixel(x, y, qRgb((x * 7) % 256, (y * 11) % 256, 60));
        ASSERT_TRUE(stripes.save(folder.filePath(QString::fromLatin1(name)), "BMP"));
    }
    ResourceFiles::setFolder(folder.path());
    struct Case {
        int height, width;
        bool selected;
        qint64 item;  // 1: none there, background and line only
    };
    const Case cases[] = {{48, 300, false, 0}, {48, 300, false, 0}, {48, 300, true, 0}, {48, 300, false, 0},
                          {48, 260, false, 0}, {48, 260, false, 1}, {30, 260, false, 0}, {30, 260, false, 0},
                          {32, 260, false, 0}, {70, 260, false, 0}, {70, 260, false, 0}, {20, 260, false, 0},
                          {20, 260, false, 0}, {20, 300, false, 0}, {48, 260, false, 0}, {32, 300, false, 1}};
    for (const Case& c : cases) paintBoth(c.height, c.width, c.selected, c.item);
    ResourceFiles::setFolder(QString());
}

// Every text of a selected library row reads on the selection's fill at
// 4.5 : 1, the small marks of the third line too (their strokes measured,
// as drawn).
TEST_F(LibraryRows, SelectedLibraryRowTextsReadOnTheFill) {
    ProgramLibrary library;
    QByteArray image(ProgramImage::Size, '\0');
    image.replace(ProgramLibrary::NameAt, 11, "Glass Choir");
    image[ProgramLibrary::CategoryAt] = 5;
    image[ProgramLibrary::ArpAt] = 1;
    image[ProgramLibrary::UnisonAt] = 1;
    image[ProgramLibrary::TempoAt] = char(120);
    ASSERT_EQ(library.AddItem(image, 3), ProgramLibrary::Added::Added);
    const int w = 300;
    const QImage row = renderRow(w, 48, [&](QPainter& g, const QRect& r) { LibraryRow(g, 48, true, library, 3, 0, r); });
    struct Case {
        const char* text;
        QRect box;
    };
    const Case cases[] = {
        {"number", QRect(4, 2, 40, 15)},          {"name", QRect(54, 2, 120, 15)},
        {"category", QRect(48, 19, 120, 14)},     {"ARP", QRect(w - 119, 33, 21, 12)},
        {"UNI", QRect(w - 97, 33, 21, 12)},       {"tempo", QRect(w - 75, 33, 60, 12)},
    };
    for (const Case& c : cases) {
        const double ratio = InkContrast::Body(row, c.box, kSelected);
        EXPECT_GE(ratio, 4.5) << c.text;
    }
}
