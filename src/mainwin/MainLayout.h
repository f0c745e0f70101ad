#pragma once
// The arithmetic of the main window, free of widgets: the edit area between
// the wooden side panels and below the top panel, the strip of parameter
// groups of the edit surface and where each page of it puts the group
// panels, the envelope graphs and the arpeggiator canvases, and the page that
// holds a group. The widgets apply what these functions give.
#include <QRect>

#include <array>
#include <optional>
#include <vector>

namespace MainLayout {

// --- the edit area -----------------------------------------------------------
constexpr int TopHeight = 100;        // the top panel
constexpr int WoodWidth = 33;         // each wooden side panel
constexpr int SurfaceHeight = 700;    // the edit surface, whatever the window
constexpr int DefaultWidth = 1024;    // the window's content at start
constexpr int DefaultHeight = 742;
constexpr int MinWidth = 380, MinHeight = 64;
constexpr int MaxWidth = 1725, MaxHeight = 1050;

struct EditArea {
    int left = 0, top = 0, width = 0, height = 0;
};
// For a window (content) of that size with side panels of those widths: left
// the right panel's width, top 100, width the window's less twice the left
// panel's, height the window's less 100 but never below 0.
EditArea Compute(int windowWidth, int windowHeight, int woodLeftWidth = WoodWidth,
                 int woodRightWidth = WoodWidth);

// --- the strip of groups and its pages ----------------------------------------
constexpr int PageCount = 13;  // pages 0 to 12
constexpr int SlidersGroup = 15;
constexpr int HiddenGroup = 20;  // panels of both layers that never show

// The size a group panel takes for its group (1-15); none for another group.
std::optional<QSize> PanelSize(int group);

// The strip, indexed by group number (entries 0 and 16-30 stay 0; group 15
// has no layer-B top).
struct Strip {
    std::array<int, 31> gLeft{}, gTopA{}, gTopB{};
};
Strip BuildStrip();

// Where the page's strip position lies; none outside 0-12. Page 12 lies at
// the strip's start, as page 0.
std::optional<int> PageOrigin(int page);

struct PanelPlace {
    int group = 0;
    int x = 0;
    int topA = 0;
    int topB = 0;      // unused for group 15
    bool shown = false;  // its left edge lies within 0 to the surface's width
};

struct Arrangement {
    Strip strip;
    // Groups 1 to 14 in ascending order, then 15 (layer A only).
    std::vector<PanelPlace> panels;
    // The filter and amplifier graphs (on groups 3 and 5) and the envelope 3
    // and 4 graphs (on 9 and 10) stand on their panels when the layer-A panel
    // of 3 (resp. 9) is shown; the arpeggiator canvases when that of 14 is.
    bool filterGraphs = false;
    bool envelopeGraphs = false;
    bool arpeggiator = false;
    // Where the panels stop being drawn: the surface's width, or the left
    // edge of a shown panel of which less than MinSeenWidth pixels would be
    // seen (a sliver of its strip and border, no control); the surface's
    // ground covers the rest.
    int seenRight = 0;
    const PanelPlace& Panel(int group) const;
};
constexpr int MinSeenWidth = 16;
// The page laid out on a surface of that width; none for a page outside 0-12.
std::optional<Arrangement> Arrange(int page, int surfaceWidth);

// The width of the surface that shows the page whole: the right edge of the
// panels the page shows in the window at its own size (DefaultWidth), but
// for one of which it shows only a sliver. Where the window is narrower the
// surface keeps that width and the window's body scrolls across to it.
// None for a page outside 0-12.
std::optional<int> PageWidth(int page);

// The envelope graph on a panel placed at (panelLeft, panelTop): 426 right,
// 46 down, 218 x 80.
QRect GraphBounds(int panelLeft, int panelTop);

// The arpeggiator canvases, from the left edge and top of the layer-A
// "ARPEGGIATOR" panel: note grid and velocity bars of layer 0 (A) and 1 (B).
// Layer B's tops are fixed (its row starts at 320).
QRect ArpGridBounds(int layer, int panelLeft, int panelTop);
QRect ArpBarsBounds(int layer, int panelLeft, int panelTop);

// The page that holds a group, for "the page of the parameter changed last";
// none for a group without one (0, 15 "SLIDERS", 16 "AB MODE", ...).
std::optional<int> LastChangedPage(int group);

// --- the page bar ---------------------------------------------------------------
// The scroll bar's new width for a bar of that width (the scroll bar starts at
// 958); none when it keeps its width.
std::optional<int> PageScrollWidth(int barWidth);
// The logo's left edge in a top panel of that width.
int LogoLeft(int panelWidth);

}  // namespace MainLayout
