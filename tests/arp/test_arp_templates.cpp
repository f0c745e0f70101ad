// The template collection and its block (".r12a", "Zu12arplib.ini"), the
// library file of the preferences folder, and the template grid's scroll
// model, without a display.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "arp/ArpTemplateLibrary.h"
#include "arp/TemplateGrid.h"
#include "core/KeptFiles.h"
#include "core/WholeFiles.h"

namespace {

// The step of 7 shares no factor with 256, so the bytes run through all 256 values and repeat
// every 256 positions. The seed shifts the start, 13 for seed 1 and 26 for seed 2, so images
// swapped or cut at the wrong place compare unequal.
QByteArray image(int seed) {
    QByteArray b(1024, '\0');
    for (int i = 0; i < 1024; ++i) b[i] = char((i * 7 + seed * 13) & 0xFF);
    return b;
}

// Each marker is 13 bytes long, which the offsets and sizes below count on: 26 for an empty block,
// 26 + 2 * 1024 = 2074 for two templates.
const QByteArray Start = ArpTemplateLibrary::StartMarker();
const QByteArray End = ArpTemplateLibrary::EndMarker();

TEST(ArpTemplateBlock, WrittenWhole) {
    KeptFiles::Register files;  // no library file is read or written
    ArpTemplateLibrary t(files, {});
    EXPECT_EQ(t.Save_Arp_Templates(), Start + End);
    EXPECT_EQ(t.Save_Arp_Templates().size(), 26);
    ASSERT_TRUE(t.Add(image(1)));
    ASSERT_TRUE(t.Add(image(2)));
    const QByteArray block = t.Save_Arp_Templates();
    EXPECT_EQ(block.size(), 2074);
    EXPECT_EQ(block, Start + image(1) + image(2) + End);
}

// The end marker is looked for first at multiples of 1024 bytes after the start marker, and only
// then at any place. Whole records before the cut are loaded and a remainder is dropped: 2048 +
// 452 = 2500 bytes give two templates.
TEST(ArpTemplateBlock, ReadFromTheContentOfAFile) {
    const QByteArray two = image(1) + image(2);
    // The inserted marker stands 500 bytes into the record and pushes the closing one to 1024 + 13
    // = 1037, so neither is on a boundary. The cut falls at 500, which is less than one record,
    // and nothing loads.
    QByteArray misaligned = Start + image(3);
    misaligned.insert(13 + 500, End);  // an end marker not on a record boundary
    misaligned += End;
    const struct {
        const char* what;
        QByteArray text;
        int loaded;
    } cases[] = {
        {"two templates", Start + two + End, 2},
        {"2500 bytes between the markers", Start + two + QByteArray(452, 'x') + End, 2},
        {"other bytes before the block", QByteArray("junk before ") + Start + two + End, 2},
        {"the end marker first", End + Start + two, 0},
        {"the empty block", Start + End, 0},
        {"no start marker", two + End, 0},
        {"fewer than 1024 bytes", Start + QByteArray(1023, 'x') + End, 0},
        // The writer's records end on a boundary: a name holding the end
        // marker does not cut them.
        {"the end marker in a record", Start + image(1).replace(402, 13, End) + image(2) + End, 2},
        // Without an end marker on a boundary the first one found cuts it.
        {"no end marker on a boundary", misaligned, 0},
    };
    KeptFiles::Register files;  // no library file is read or written
    for (const auto& c : cases) {
        // A new library for each case, because loading appends: the count equals what Load returns
        // only when the collection starts empty.
        ArpTemplateLibrary t(files, {});
        EXPECT_EQ(t.Load(c.text), c.loaded) << c.what;
        EXPECT_EQ(t.ARP_COL_count(), c.loaded) << c.what;
    }
    // The counts above do not show which bytes were taken, so the case with 452 bytes left over is
    // loaded again and both records are compared whole.
    ArpTemplateLibrary t(files, {});
    t.Load(Start + two + QByteArray(452, 'x') + End);
    EXPECT_EQ(t.Template(0).ToByteArray(), image(1));
    EXPECT_EQ(t.Template(1).ToByteArray(), image(2));
}

// Equal templates are not merged. The second load starts at index 2, so the first image is found
// there again, and the signal comes twice for four templates added.
TEST(ArpTemplateBlock, LoadingAppendsEveryTime) {
    KeptFiles::Register files;  // no library file is read or written
    ArpTemplateLibrary t(files, {});
    QSignalSpy changed(&t, &ArpTemplateLibrary::changed);
    const QByteArray block = Start + image(1) + image(2) + End;
    t.Load_Arp_Templates(block);
    t.Load_Arp_Templates(block);
    EXPECT_EQ(t.ARP_COL_count(), 4);
    EXPECT_EQ(t.Template(2).ToByteArray(), image(1));
    EXPECT_EQ(changed.count(), 2);  // once a load
}

// The sizes include the 26 bytes of an empty block, one byte either side of 1024, and 2048: two
// images in one array are refused, not split.
TEST(ArpTemplateCollection, OnlyWholeImagesAreAdded) {
    KeptFiles::Register files;  // no library file is read or written
    ArpTemplateLibrary t(files, {});
    for (int size : {0, 26, 1023, 1025, 2048}) EXPECT_FALSE(t.Add(QByteArray(size, 'x'))) << size;
    EXPECT_EQ(t.ARP_COL_count(), 0);
    EXPECT_TRUE(t.Add(image(0)));
    EXPECT_EQ(t.ARP_COL_count(), 1);
}

// Index 3 is one past the last of three templates and is refused like -1. After deleting index 1,
// image 2 moves down to that index, so the pasted copy of image 1 is appended at index 2. Reset
// empties the collection but not the clipboard.
TEST(ArpTemplateCollection, DeleteCopyPasteAndReset) {
    KeptFiles::Register files;  // no library file is read or written
    ArpTemplateLibrary t(files, {});
    for (int k = 0; k < 3; ++k) t.Add(image(k));
    EXPECT_FALSE(t.Paste());  // nothing copied
    EXPECT_FALSE(t.Delete(-1));
    EXPECT_FALSE(t.Delete(3));
    EXPECT_FALSE(t.Copy(3));
    ASSERT_TRUE(t.Copy(1));
    ASSERT_TRUE(t.Delete(1));
    EXPECT_EQ(t.ARP_COL_count(), 2);
    EXPECT_EQ(t.Template(1).ToByteArray(), image(2));
    // The clipboard keeps its copy.
    ASSERT_TRUE(t.Paste());
    EXPECT_EQ(t.Template(2).ToByteArray(), image(1));
    t.Reset();
    EXPECT_EQ(t.ARP_COL_count(), 0);
    EXPECT_TRUE(t.ARP_COPY().has_value());
}

// The library file in a folder of its own, under a register of its own.
class ArpLibraryFile : public ::testing::Test {
protected:
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }
    // An ASSERT needs a function returning void, and on failure it leaves only this helper; the
    // calling test goes on.
    void write(const QByteArray& bytes) { ASSERT_TRUE(WholeFiles::Write(path(ArpTemplateLibrary::LibraryFile), bytes)); }
    QTemporaryDir dir;
    KeptFiles::Register files;
    // Members are initialized in the order of declaration, so this one must stay below dir, whose
    // path it reads.
    const QString folder = dir.path() + QLatin1Char('/');
};

// Bad means that the file is there, gives no template and is not the empty block. Length alone
// does not decide it: the 26-byte empty block is accepted, while 99 bytes of anything else are
// kept as a backup.
TEST_F(ArpLibraryFile, ReadWhenLongEnoughKeptAsBadWhenItHoldsNoTemplate) {
    const struct {
        const char* what;
        QByteArray content;
        int loaded;
        bool bad;
    } cases[] = {
        {"missing", QByteArray(), 0, false},
        {"the empty block", Start + End, 0, false},
        {"one template", Start + image(1) + End, 1, false},
        {"99 bytes", QByteArray(99, 'x'), 0, true},
        {"100 bytes", QByteArray(100, 'x'), 0, true},
        {"a block cut short", (Start + image(1) + End).left(900), 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one folder. A backup left by an earlier case would make the existence
        // check below fail for a good file.
        QFile::remove(path(ArpTemplateLibrary::LibraryFile));
        QFile::remove(path(ArpTemplateLibrary::LibraryBackup));
        // Empty content stands for a missing file, so nothing is written for it.
        if (!c.content.isEmpty()) write(c.content);
        ArpTemplateLibrary t(files, folder);
        const ArpTemplateLibrary::LibraryRead read = t.PreLoad_Lib();
        EXPECT_EQ(read.loaded, c.loaded);
        EXPECT_EQ(t.ARP_COL_count(), c.loaded);
        EXPECT_EQ(QFile::exists(path(ArpTemplateLibrary::LibraryBackup)), c.bad);
        EXPECT_EQ(read.message.contains(ArpTemplateLibrary::LibraryBackup), c.bad) << read.message.toStdString();
        if (c.bad) {
            EXPECT_EQ(WholeFiles::Read(path(ArpTemplateLibrary::LibraryBackup)), c.content);
        }
    }
}

// Before the library has been read, saving reports success but writes nothing, so a file not yet
// looked at is not replaced. Reading counts even when no file exists, and the template added
// beforehand stays in the collection and is written.
TEST_F(ArpLibraryFile, WrittenAtQuitOnlyOnceRead) {
    ArpTemplateLibrary t(files, folder);
    t.Add(image(5));
    EXPECT_TRUE(t.SaveAtQuit());
    EXPECT_FALSE(QFile::exists(path(ArpTemplateLibrary::LibraryFile)));
    t.PreLoad_Lib();
    EXPECT_TRUE(t.SaveAtQuit());
    EXPECT_EQ(WholeFiles::Read(path(ArpTemplateLibrary::LibraryFile)), Start + image(5) + End);
    // An empty collection writes the empty block, which the next opening
    // ignores.
    t.Reset();
    EXPECT_TRUE(t.SaveAtQuit());
    EXPECT_EQ(WholeFiles::Read(path(ArpTemplateLibrary::LibraryFile)), Start + End);
}

TEST_F(ArpLibraryFile, ALibraryThatCannotBeKeptIsNotWrittenOver) {
    const QByteArray junk(300, 'j');
    write(junk);
    // No backup can be written: folders stand at every name it could take.
    ASSERT_TRUE(QDir(dir.path()).mkdir(ArpTemplateLibrary::LibraryBackup));
    // With the plain name this takes 99 names, the numbered ones running from 2 to 99. Raising the
    // library's highest number would leave a free name and the backup would succeed.
    for (int n = 2; n <= 99; ++n) ASSERT_TRUE(QDir(dir.path()).mkdir(ArpTemplateLibrary::LibraryBackup + QString::number(n)));
    ArpTemplateLibrary t(files, folder);
    const ArpTemplateLibrary::LibraryRead read = t.PreLoad_Lib();
    EXPECT_FALSE(read.message.isEmpty());
    // The collection now holds something to save, and the save must still be refused, with a
    // reason, leaving the file's bytes as they were.
    t.Add(image(1));
    QString why;
    EXPECT_FALSE(t.SaveAtQuit(&why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_EQ(WholeFiles::Read(path(ArpTemplateLibrary::LibraryFile)), junk);
}

// The template grid of the window: 321 x 244, rows of 46 (F = 5).
TemplateGrid grid(qint64 rows) {
    // The size is set before Set_Style and the row count given last; 244 / 46 leaves room for five
    // whole rows.
    TemplateGrid g;
    g.W = 321;
    g.H = 244;
    g.Set_Style();
    g.Follow(rows);
    return g;
}

// While the bar shows, the maximum is the row count less 4, one less than the rows that fit: 12
// rows give 8. At the end, 6 rows show rows 2 to 5 and the fifth place stays empty.
TEST(ArpTemplateGrid, ScrollBarOnceTheRowsDoNotFit) {
    const struct {
        qint64 rows;
        bool shown;
        qint64 max;
    } cases[] = {{5, false, 4}, {6, true, 2}, {12, true, 8}};
    for (const auto& c : cases) {
        const TemplateGrid g = grid(c.rows);
        EXPECT_EQ(g.Fit(), 5);
        EXPECT_EQ(g.scrollVisible, c.shown) << c.rows;
        EXPECT_EQ(g.Max, c.max) << c.rows;
    }
    TemplateGrid g = grid(6);
    g.SetPosition(2);
    EXPECT_EQ(g.TopIndex, 2);
    EXPECT_EQ(g.LastRow(), 5);
}

// The row is the height divided by 46: 100 gives row 2. With three rows, 200 would give row 4 and
// is held to 2; with no rows there is nothing to choose.
TEST(ArpTemplateGrid, RowPresses) {
    TemplateGrid g = grid(6);
    EXPECT_EQ(g.MouseDown(100, 100).chosen, 2);
    EXPECT_EQ(g.MouseDown(100, 100).chosen, 2);  // the same row again
    EXPECT_EQ(g.Row, 2);
    EXPECT_FALSE(g.MouseDown(100, 10, true).chosen);  // contextual: the choice stays
    EXPECT_EQ(g.Row, 2);
    EXPECT_EQ(g.MouseDown(301, 10).chosen, 0);  // the last x of the rows area
    TemplateGrid three = grid(3);
    EXPECT_EQ(three.MouseDown(100, 200).chosen, 2);  // below the last row: the last
    EXPECT_FALSE(grid(0).MouseDown(100, 10).chosen);
}

// The strip begins at x = 302. A press on it never chooses a row, and the view follows the value
// at once; with 6 rows the value ends at 2, the maximum.
TEST(ArpTemplateGrid, ScrollStripPresses) {
    const struct {
        qint64 y;
        bool thumb;
        qint64 value;
    } cases[] = {{10, false, 0}, {30, true, 0}, {60, false, 2}, {235, false, 2}};
    for (const auto& c : cases) {
        TemplateGrid g = grid(6);
        const TemplateGrid::Press press = g.MouseDown(302, c.y);
        EXPECT_FALSE(press.chosen) << c.y;
        EXPECT_EQ(press.holdsThumb, c.thumb) << c.y;
        EXPECT_EQ(g.Value, c.value) << c.y;
        EXPECT_EQ(g.TopIndex, c.value) << c.y;
    }
    // Hidden bar: the strip does nothing.
    TemplateGrid five = grid(5);
    EXPECT_FALSE(five.MouseDown(310, 30).holdsThumb);
}

// Drags beyond either end are held to 0 and the maximum of 2.
TEST(ArpTemplateGrid, ThumbDragAndThumbPlace) {
    const struct {
        qint64 y, value;
    } drags[] = {{120, 0}, {123, 1}, {300, 2}, {-50, 0}};
    for (const auto& c : drags) {
        TemplateGrid g = grid(6);
        g.MouseDrag(c.y);
        EXPECT_EQ(g.Value, c.value) << c.y;
    }
    TemplateGrid g = grid(12);
    // Max is set by hand, since 12 rows would give 8. The thumb travels 170 pixels and the place
    // is cut to a whole pixel: 3 * 170 / 7 = 72.86 gives 72.
    g.Max = 7;
    g.Value = 3;
    EXPECT_EQ(g.CalculateTop(), 72);
    g.Value = 7;
    EXPECT_EQ(g.CalculateTop(), 170);
    g.Max = 11;
    g.Value = 11;
    EXPECT_EQ(g.CalculateTop(), 169);  // the single-precision step is just below 170 / 11
}

// The same turn moves the view down over the rows and up over the strip, where msX = 310 places
// the pointer. Starting at 1 in a range of 0 to 2, either move ends at a limit.
TEST(ArpTemplateGrid, WheelOverRowsAndOverTheStrip) {
    TemplateGrid g = grid(6);
    g.SetPosition(1);
    g.MouseWheel(3);
    EXPECT_EQ(g.TopIndex, 2);
    EXPECT_EQ(g.Value, 2);
    g.SetPosition(1);
    g.msX = 310;
    g.MouseWheel(3);
    EXPECT_EQ(g.TopIndex, 0);
    EXPECT_EQ(g.Value, 0);
    TemplateGrid five = grid(5);
    five.MouseWheel(3);
    EXPECT_EQ(five.TopIndex, 0);
}

// Each pair of cases straddles a border at 40, 180, 320 or 340. The last column has no right edge,
// so an x far beyond the grid's width still falls in it.
TEST(ArpTemplateGrid, ColumnBorders) {
    const TemplateGrid g = grid(1);
    const struct {
        qint64 x, column;
    } cases[] = {{0, 0}, {39, 0}, {40, 1}, {179, 1}, {180, 2}, {319, 2}, {320, 3}, {339, 3}, {340, 4}, {1000, 4}};
    for (const auto& c : cases) EXPECT_EQ(g.find_column(c.x), c.column) << c.x;
}

// The result tells whether the key was handled, not whether the choice moved: Up on row 0 returns
// true and leaves chosen empty. Right moves forward by one row.
TEST(ArpTemplateGrid, ArrowKeysStopAtTheEnds) {
    TemplateGrid g = grid(3);
    g.Row = 0;
    std::optional<qint64> chosen;
    EXPECT_TRUE(g.KeyDown(TemplateGrid::Key::Up, &chosen));
    EXPECT_FALSE(chosen);
    EXPECT_TRUE(g.KeyDown(TemplateGrid::Key::Right, &chosen));
    EXPECT_EQ(chosen, 1);
    g.Row = 2;
    EXPECT_FALSE(g.Increment(1));
    EXPECT_FALSE(g.KeyDown(TemplateGrid::Key::Other, &chosen));
}

// With 11 rows the maximum falls from 8 to 11 - 4 = 7 and takes the view with it, while the choice
// drops to the new last row, 10. An empty collection gives the choice -1 but the view 0.
TEST(ArpTemplateGrid, ChoiceAndViewComeBackIntoRangeWhenTheCollectionShrinks) {
    TemplateGrid g = grid(12);
    g.SetPosition(8);
    g.Row = 11;
    g.Follow(11);  // the last template deleted
    EXPECT_EQ(g.Row, 10);
    EXPECT_EQ(g.TopIndex, 7);
    EXPECT_LE(g.TopIndex, g.Row);
    g.Follow(3);
    EXPECT_EQ(g.Row, 2);
    EXPECT_EQ(g.TopIndex, 0);
    EXPECT_EQ(g.Value, 0);
    EXPECT_FALSE(g.scrollVisible);
    g.Follow(0);  // all cleared
    EXPECT_EQ(g.Row, -1);
    EXPECT_EQ(g.TopIndex, 0);
    // A deletion before the choice leaves it where it is.
    TemplateGrid h = grid(6);
    h.Row = 1;
    h.Follow(5);
    EXPECT_EQ(h.Row, 1);
}

}  // namespace
