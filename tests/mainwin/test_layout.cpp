// The main window's arithmetic: edit area, strip and pages, graphs and
// canvases on their panels, the page of a group, the page bar and the logo.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "mainwin/MainLayout.h"

using namespace MainLayout;

TEST(EditArea, FollowsTheWindowAndNeverGoesNegative) {
    struct Case {
        int w, h;
        EditArea want;
    };
    const Case cases[] = {
        {1024, 742, {33, 100, 958, 642}},
        {1725, 1050, {33, 100, 1659, 950}},
        {380, 64, {33, 100, 314, 0}},   // shorter than the top panel: no room
        {380, 99, {33, 100, 314, 0}},
        {380, 100, {33, 100, 314, 0}},
        {380, 101, {33, 100, 314, 1}},
    };
    for (const Case& c : cases) {
        const EditArea a = Compute(c.w, c.h);
        EXPECT_EQ(a.left, c.want.left) << c.w << "x" << c.h;
        EXPECT_EQ(a.top, c.want.top) << c.w << "x" << c.h;
        EXPECT_EQ(a.width, c.want.width) << c.w << "x" << c.h;
        EXPECT_EQ(a.height, c.want.height) << c.w << "x" << c.h;
    }
}

TEST(Strip, GroupsFollowEachOtherWithFourPixelsBetween) {
    const Strip s = BuildStrip();
    struct Case {
        int group, left, topA, topB;
    };
    const Case cases[] = {
        {15, 4, 0, 0},      {1, 136, 0, 320},    {2, 1090, 0, 320},   {5, 1340, 0, 320},  {3, 1340, 160, 480},
        {4, 2044, 0, 320},  {12, 2044, 160, 480}, {6, 2294, 0, 320},  {7, 2418, 0, 320},  {8, 3252, 0, 320},
        {13, 3956, 0, 320}, {9, 4206, 0, 320},   {10, 4206, 160, 480}, {11, 5160, 0, 320}, {14, 6114, 0, 320},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(s.gLeft[c.group], c.left) << c.group;
        EXPECT_EQ(s.gTopA[c.group], c.topA) << c.group;
        EXPECT_EQ(s.gTopB[c.group], c.topB) << c.group;
    }
    EXPECT_EQ(s.gLeft[0], 0);
    EXPECT_EQ(s.gLeft[20], 0);
}

namespace {
// group -> x of the panels shown on a page.
std::map<int, int> shown(const Arrangement& a) {
    std::map<int, int> out;
    for (const PanelPlace& p : a.panels)
        if (p.shown) out[p.group] = p.x;
    return out;
}
}  // namespace

TEST(Pages, ShowThePanelsWhoseLeftEdgeLiesOnTheSurface) {
    struct Case {
        int page, width;
        std::map<int, int> shown;
    };
    const Case cases[] = {
        {0, 958, {{15, 4}, {1, 136}}},
        {12, 958, {{15, 4}, {1, 136}}},  // page 12 lies where page 0 does
        {1, 958, {{1, 0}, {2, 954}}},    // 4 pixels of "CHARACTER" are seen
        {1, 953, {{1, 0}}},
        {2, 958, {{2, 0}, {5, 250}, {3, 250}, {4, 954}, {12, 954}}},
        {3, 958, {{5, 0}, {3, 0}, {4, 704}, {12, 704}, {6, 954}}},
        {5, 958, {{6, 0}, {7, 124}, {8, 958}}},  // x = width counts as inside
        {5, 957, {{6, 0}, {7, 124}}},
        {7, 958, {{8, 0}, {13, 704}, {9, 954}, {10, 954}}},
        {9, 958, {{9, 0}, {10, 0}, {11, 954}}},
        {10, 958, {{11, 0}, {14, 954}}},
        {11, 958, {{14, 0}}},
        {11, 1659, {{14, 0}}},
        {6, 1659, {{7, 0}, {8, 834}, {13, 1538}}},
    };
    for (const Case& c : cases) {
        const auto a = Arrange(c.page, c.width);
        ASSERT_TRUE(a) << c.page;
        EXPECT_EQ(shown(*a), c.shown) << "page " << c.page << " width " << c.width;
    }
}

// A column of which only a sliver would be seen beyond the last one is
// covered by the surface's ground; a wider part of it stays seen.
TEST(Pages, TheSeenPartEndsBeforeASliver) {
    struct Case {
        int page, width, seenRight;
    };
    const Case cases[] = {
        {1, 958, 954},   // 4 pixels of "CHARACTER"
        {3, 958, 954},   // of "FEEDBACK"
        {5, 958, 958},   // "LOW FREQUENCY OSCILLATORS" at x 958: nothing of it seen
        {5, 970, 958},   // 12 pixels of it
        {1, 969, 954},   // 15 pixels of "CHARACTER"
        {1, 970, 970},   // 16: seen
        {11, 958, 958},  // nothing beyond "ARPEGGIATOR"
        {0, 958, 958},
    };
    for (const Case& c : cases) {
        const auto a = Arrange(c.page, c.width);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->seenRight, c.seenRight) << "page " << c.page << " width " << c.width;
    }
}

// A page is as wide as the panels it shows in the window at its own size
// (1024 wide) reach, a sliver at its edge aside: SLIDERS before OSCILLATORS,
// and a panel of which the page at that size shows only its start.
TEST(Pages, AreAsWideAsThePanelsTheyShow) {
    const int widths[PageCount] = {1086, 950, 950, 950, 1204, 954, 1534, 950, 1200, 950, 950, 950, 1086};
    for (int page = 0; page < PageCount; ++page) EXPECT_EQ(PageWidth(page), widths[page]) << "page " << page;
    EXPECT_EQ(PageWidth(-1), std::nullopt);
    EXPECT_EQ(PageWidth(PageCount), std::nullopt);
}

TEST(Pages, PanelsStandInTwoRowsPerLayer) {
    const auto a = Arrange(3, 958);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Panel(5).topA, 0);
    EXPECT_EQ(a->Panel(3).topA, 160);
    EXPECT_EQ(a->Panel(5).topB, 320);
    EXPECT_EQ(a->Panel(3).topB, 480);
    // Hidden panels are placed too: "SLIDERS" left of the surface.
    EXPECT_EQ(Arrange(1, 958)->Panel(15).x, -132);
    EXPECT_FALSE(Arrange(1, 958)->Panel(15).shown);
}

TEST(Pages, OutsideZeroToTwelveIsNoPage) {
    for (int page : {-1, 13, 20}) EXPECT_FALSE(Arrange(page, 958)) << page;
    EXPECT_FALSE(PageOrigin(13));
    EXPECT_EQ(PageOrigin(12), 0);
}

TEST(Pages, GraphsAndCanvasesOnlyWhereTheirPanelsStand) {
    std::set<int> filter, envelopes, arp;
    for (int page = 0; page < PageCount; ++page) {
        const auto a = Arrange(page, 958);
        if (a->filterGraphs) filter.insert(page);
        if (a->envelopeGraphs) envelopes.insert(page);
        if (a->arpeggiator) arp.insert(page);
    }
    EXPECT_EQ(filter, (std::set<int>{2, 3}));
    EXPECT_EQ(envelopes, (std::set<int>{7, 8, 9}));
    EXPECT_EQ(arp, (std::set<int>{10, 11}));
}

TEST(Pages, GraphAndCanvasBounds) {
    // Page 3: amplifier over filter at x 0; the graphs 426 in, 46 down.
    EXPECT_EQ(GraphBounds(0, 0), QRect(426, 46, 218, 80));
    EXPECT_EQ(GraphBounds(0, 160), QRect(426, 206, 218, 80));
    EXPECT_EQ(GraphBounds(0, 480), QRect(426, 526, 218, 80));
    EXPECT_EQ(GraphBounds(954, 0), QRect(1380, 46, 218, 80));  // page 7: beyond the surface
    // Page 11 and page 10 (panel at 954).
    EXPECT_EQ(ArpGridBounds(0, 0, 0), QRect(140, 24, 720, 240));
    EXPECT_EQ(ArpBarsBounds(0, 0, 0), QRect(140, 268, 720, 42));
    EXPECT_EQ(ArpGridBounds(1, 0, 0), QRect(140, 344, 720, 240));
    EXPECT_EQ(ArpBarsBounds(1, 0, 0), QRect(140, 588, 720, 42));
    EXPECT_EQ(ArpGridBounds(1, 954, 0).x(), 1094);
}

TEST(LastChanged, EachGroupHasItsPage) {
    const std::map<int, int> pages = {{1, 1}, {2, 2}, {3, 3},  {4, 4},   {5, 3},  {6, 5},  {7, 6},
                                      {8, 7}, {9, 9}, {10, 9}, {11, 10}, {12, 4}, {13, 8}, {14, 11}};
    for (const auto& [group, page] : pages) EXPECT_EQ(LastChangedPage(group), page) << group;
    for (int group : {0, 15, 16, 20, -1}) EXPECT_FALSE(LastChangedPage(group)) << group;
    // Each page asked for shows its group at the surface's left edge.
    for (const auto& [group, page] : pages) {
        const auto a = Arrange(page, 958);
        EXPECT_TRUE(a->Panel(group).shown) << group;
    }
}

TEST(PageBar, ScrollBarFillsTheRestOnlyBeyondSixteenPixels) {
    struct Case {
        int barWidth;
        std::optional<int> scroll;
    };
    const Case cases[] = {{958, std::nullopt}, {974, std::nullopt}, {975, 17}, {1100, 142}, {1659, 701}};
    for (const Case& c : cases) EXPECT_EQ(PageScrollWidth(c.barWidth), c.scroll) << c.barWidth;
}

TEST(TopPanel, LogoKeepsToTheRightButNotBelow770) {
    const std::pair<int, int> cases[] = {{958, 770}, {1000, 770}, {1200, 970}, {314, 770}};
    for (const auto& [width, left] : cases) EXPECT_EQ(LogoLeft(width), left) << width;
}

TEST(Panels, SizeByGroup) {
    EXPECT_EQ(PanelSize(1), QSize(950, 319));
    EXPECT_EQ(PanelSize(15), QSize(128, 740));
    EXPECT_EQ(PanelSize(8), QSize(700, 322));
    EXPECT_FALSE(PanelSize(20));
    EXPECT_FALSE(PanelSize(16));
}
