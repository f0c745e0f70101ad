/*
 * Works out by plain arithmetic where the window's parts go. BuildStrip lays the groups side by
 * side from their PanelSize widths, PageOrigin picks the strip position a page starts at, and
 * Arrange subtracts it to get surface positions and decide what shows. PageWidth runs Arrange at
 * the default window size. Nothing is kept between calls, and a page or group out of range gives
 * nullopt.
 */
#include "mainwin/MainLayout.h"

#include <algorithm>

namespace MainLayout {

// With the default side panels a 1024 x 742 window gives left 33, top 100, width 958, height 642.
EditArea Compute(int windowWidth, int windowHeight, int woodLeftWidth, int woodRightWidth) {
    EditArea area;
    area.left = woodRightWidth;
    area.top = TopHeight;
    area.width = windowWidth - 2 * woodLeftWidth;
    // A window shorter than the top panel leaves no room rather than a
    // negative height.
    area.height = std::max(0, windowHeight - TopHeight);
    return area;
}

std::optional<QSize> PanelSize(int group) {
    static constexpr int sizes[16][2] = {{0, 0},     {950, 319}, {246, 319}, {700, 160}, {246, 160}, {700, 160},
                                         {120, 319}, {830, 319}, {700, 322}, {950, 160}, {950, 160}, {950, 319},
                                         {246, 160}, {246, 319}, {950, 319}, {128, 740}};
    if (group < 1 || group > 15) return std::nullopt;
    return QSize(sizes[group][0], sizes[group][1]);
}

namespace {
constexpr int Gap = 4;
constexpr int RowA = 0, RowA2 = 160, RowB = 320, RowB2 = 480;

// Dereferences without a check, so the group must be 1 to 15.
int width(int group) { return PanelSize(group)->width(); }
}  // namespace

// Each put reads left edges set by earlier ones, so the order matters. Groups 3, 12 and 10 take
// the left edge of 5, 4 and 9 and stand in the row below them.
Strip BuildStrip() {
    Strip s;
    auto put = [&s](int group, int left, int topA, int topB) {
        s.gLeft[group] = left;
        s.gTopA[group] = topA;
        s.gTopB[group] = topB;
    };
    s.gLeft[15] = 4;
    s.gTopA[15] = 0;
    // 4 + 128 + 4 puts group 1 at 136; group 2 then starts at 136 + 950 + 4 = 1090.
    put(1, s.gLeft[15] + width(15) + Gap, RowA, RowB);
    put(2, s.gLeft[1] + width(1) + Gap, RowA, RowB);
    put(5, s.gLeft[2] + width(2) + Gap, RowA, RowB);
    put(3, s.gLeft[5], RowA2, RowB2);
    put(4, s.gLeft[5] + width(5) + Gap, RowA, RowB);
    put(12, s.gLeft[4], RowA2, RowB2);
    put(6, s.gLeft[4] + width(4) + Gap, RowA, RowB);
    put(7, s.gLeft[6] + width(6) + Gap, RowA, RowB);
    put(8, s.gLeft[7] + width(7) + Gap, RowA, RowB);
    put(13, s.gLeft[8] + width(8) + Gap, RowA, RowB);
    put(9, s.gLeft[13] + width(13) + Gap, RowA, RowB);
    put(10, s.gLeft[9], RowA2, RowB2);
    put(11, s.gLeft[9] + width(9) + Gap, RowA, RowB);
    put(14, s.gLeft[11] + width(11) + Gap, RowA, RowB);
    return s;
}

std::optional<int> PageOrigin(int page) {
    // The group at the left edge of each page; 0 means the strip's start.
    static constexpr int firstGroup[PageCount] = {0, 1, 2, 3, 4, 6, 7, 8, 13, 9, 11, 14, 0};
    if (page < 0 || page >= PageCount) return std::nullopt;
    return BuildStrip().gLeft[firstGroup[page]];
}

const PanelPlace& Arrangement::Panel(int group) const {
    for (const PanelPlace& p : panels)
        if (p.group == group) return p;
    // A group not found gets this static place, whose shown is false, so the returned reference
    // stays valid.
    static const PanelPlace none;
    return none;
}

std::optional<Arrangement> Arrange(int page, int surfaceWidth) {
    const std::optional<int> origin = PageOrigin(page);
    if (!origin) return std::nullopt;
    Arrangement a;
    a.strip = BuildStrip();
    auto place = [&](int group) {
        PanelPlace p;
        p.group = group;
        p.x = a.strip.gLeft[group] - *origin;
        p.topA = a.strip.gTopA[group];
        p.topB = a.strip.gTopB[group];
        // Only the left edge counts: a panel that begins inside the surface
        // is shown even when most of it lies beyond the right edge.
        p.shown = p.x >= 0 && p.x <= surfaceWidth;
        a.panels.push_back(p);
    };
    for (int g = 1; g <= 14; ++g) place(g);
    place(SlidersGroup);
    a.seenRight = surfaceWidth;
    // On page 1 at width 958, group 2 begins at 954 and would show 4 pixels, so seenRight becomes
    // 954. A panel at x 0 never cuts, or a very narrow surface would show nothing.
    for (const PanelPlace& p : a.panels)
        if (p.shown && p.x > 0 && surfaceWidth - p.x < MinSeenWidth) a.seenRight = std::min(a.seenRight, p.x);
    // Group 5 shares group 3's left edge, and 10 shares 9's, so one test serves both panels.
    a.filterGraphs = a.Panel(3).shown;
    a.envelopeGraphs = a.Panel(9).shown;
    a.arpeggiator = a.Panel(14).shown;
    return a;
}

// Page 1 gives 950, as group 2 is only a sliver there; page 0 gives 136 + 950 = 1086.
std::optional<int> PageWidth(int page) {
    const std::optional<Arrangement> a = Arrange(page, Compute(DefaultWidth, DefaultHeight).width);
    if (!a) return std::nullopt;
    int right = 0;
    for (const PanelPlace& p : a->panels)
        if (p.shown && p.x < a->seenRight) right = std::max(right, p.x + width(p.group));
    return right;
}

QRect GraphBounds(int panelLeft, int panelTop) { return QRect(panelLeft + 426, panelTop + 46, 218, 80); }

QRect ArpGridBounds(int layer, int panelLeft, int panelTop) {
    return QRect(panelLeft + 140, layer == 0 ? panelTop + 24 : RowB + 24, 720, 240);
}

QRect ArpBarsBounds(int layer, int panelLeft, int panelTop) {
    return QRect(panelLeft + 140, layer == 0 ? panelTop + 268 : RowB + 268, 720, 42);
}

// Stacked groups share a page: 3 and 5 give 3, 4 and 12 give 4, 9 and 10 give 9.
std::optional<int> LastChangedPage(int group) {
    static constexpr int pages[15] = {-1, 1, 2, 3, 4, 3, 5, 6, 7, 9, 9, 10, 4, 8, 11};
    if (group < 1 || group > 14) return std::nullopt;
    return pages[group];
}

// A bar 975 wide gives 17; at 974 or less there is no new width.
std::optional<int> PageScrollWidth(int barWidth) {
    constexpr int scrollLeft = 958;
    const int d = barWidth - scrollLeft;
    if (d > 16) return d;
    return std::nullopt;
}

// Follows the right edge from a width of 1000 up, and stays at 770 below that.
int LogoLeft(int panelWidth) { return std::max(770, panelWidth - 230); }

}  // namespace MainLayout
