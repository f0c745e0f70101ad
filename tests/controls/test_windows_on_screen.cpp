// Where a window goes so that it lies wholly on the screen's available area
// (here 1366x740 below a 28-pixel panel): a window that lies in it stays; one
// over an edge moves in by the least distance, its size kept; one larger
// than the area shrinks to it down to its minimum, and one that can't
// shrink enough stands at the area's top or left edge.
#include <gtest/gtest.h>

#include <ostream>

#include "controls/WindowsOnScreen.h"

namespace {

struct Row {
    const char* name;
    QRect frame;
    QSize minimum;
    WindowsOnScreen::Place place;
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

// A frame of 1 pixel at the sides and the bottom and 20 above.
const QMargins Frame(1, 20, 1, 1);
const QRect Area(0, 28, 1366, 740);

class Fitted : public ::testing::TestWithParam<Row> {};

TEST_P(Fitted, LiesWhollyOnTheScreen) {
    const Row& row = GetParam();
    const WindowsOnScreen::Place place = WindowsOnScreen::Fitted(row.frame, Frame, row.minimum, Area);
    EXPECT_EQ(place.frameTopLeft, row.place.frameTopLeft);
    EXPECT_EQ(place.size, row.place.size);
    EXPECT_TRUE(Area.contains(QRect(place.frameTopLeft, place.size.grownBy(Frame))) ||
                place.size == row.minimum);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, Fitted,
    ::testing::Values(
        Row{"Inside", {100, 100, 416, 339}, {64, 64}, {{100, 100}, {414, 318}}},
        Row{"OnTheEdges", {0, 28, 1366, 740}, {64, 64}, {{0, 28}, {1364, 719}}},
        Row{"BelowTheBottom", {300, 600, 980, 707}, {980, 707}, {{300, 61}, {978, 686}}},
        Row{"UnderThePanel", {300, 0, 416, 339}, {64, 64}, {{300, 28}, {414, 318}}},
        Row{"PastBothSides", {-40, 100, 416, 339}, {64, 64}, {{0, 100}, {414, 318}}},
        Row{"PastTheRight", {1200, 100, 416, 339}, {64, 64}, {{950, 100}, {414, 318}}},
        // The main window at its own size is 21 pixels taller than the area.
        Row{"TallerShrinks", {171, 28, 1026, 782}, {380, 83}, {{171, 28}, {1024, 719}}},
        Row{"WiderAndTallerShrinks", {-10, 50, 1700, 900}, {400, 200}, {{0, 28}, {1364, 719}}},
        Row{"ShrinksDownToItsMinimum", {0, 40, 1026, 782}, {1024, 750}, {{0, 28}, {1024, 750}}},
        Row{"FixedAndTallerStandsAtTheTop", {200, 300, 980, 800}, {978, 779}, {{200, 28}, {978, 779}}}),
    [](const ::testing::TestParamInfo<Row>& info) { return info.param.name; });

}  // namespace
