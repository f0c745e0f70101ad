#pragma once
// The template grid's model, free of widgets: its rows (one per template),
// the chosen row, the scroll position with its own scroll bar along the
// right edge, and what presses, thumb drags, the wheel and the arrow keys do
// to them. The widget (TemplateGridView) paints from it and hands it its events.
//
// Geometry, pixels from the control's top-left: the scroll strip is every
// x > W - 20; in it the up arrow is y < 16, the down arrow y > H - 16, the
// thumb 42 pixels from CalculateTop(). F, the whole rows that fit, is
// trunc(H / RowHeight); the scroll bar shows once Rows exceeds F, and the
// view may then scroll one row past the end.
#include <QtGlobal>
#include <array>
#include <optional>

class TemplateGrid {
public:
    static constexpr int StripWidth = 20;    // presses right of W - 20 are the scroll bar's
    static constexpr int BarWidth = 16;
    static constexpr int ArrowLength = 16;
    static constexpr int ThumbLength = 42;
    static constexpr int TrackStep = 10;     // a press on the track

    int W = 0, H = 0;              // the control's size
    qint64 Rows = 0;
    qint64 RowHeight = 0;
    qint64 Row = -1;               // the chosen row; -1 none
    qint64 Cols = 0;               // the last column's index
    std::array<qint64, 6> ColWidth{};
    qint64 TopIndex = 0;           // the row shown at the top
    qint64 LargeChange = 10;       // a press on an arrow
    qint64 Max = 100;
    qint64 Value = 0;
    bool scrollVisible = false;
    qint64 msX = 0;                // x of the pointer's last place (a move's, a wheel's)

    // The installed style's geometry: five columns 40, 140, 140, 20 and 20
    // wide, rows of 46 pixels, no rows.
    void Set_Style();
    // F: the whole rows that fit.
    qint64 Fit() const;
    // Max and scrollVisible from Rows and F.
    void SetMax();
    // Value and TopIndex to v held to 0..Max; false when nothing changed.
    bool SetPosition(qint64 v);
    void Increase(qint64 delta);
    void setTopIndex(qint64 v);
    // The thumb's offset in the track: Value x ((H - 74) / Max in single
    // precision), taken in double precision and truncated.
    qint64 CalculateTop() const;
    // The last row painted (one more than fit whole, cut at the bottom).
    qint64 LastRow() const;

    // What a press did: the row chosen (ValueChanged), whether the press
    // holds the thumb (drag events follow).
    struct Press {
        std::optional<qint64> chosen;
        bool holdsThumb = false;
    };
    // contextual: the secondary button (the grid's pop-up, which this window
    // does not have): the chosen row stays.
    Press MouseDown(qint64 x, qint64 y, bool contextual = false);
    bool Scroll_MouseDown(qint64 y);
    // A drag of the held thumb: its middle follows the pointer.
    void MouseDrag(qint64 y);
    // One row per event whatever its size; towards > 0 is the wheel turned
    // towards the user. Over the scroll strip (msX) the other way round.
    void MouseWheel(qint64 towards);
    // The arrow keys: up/left -1, down/right +1; the chosen row when it
    // changed. False for any other key.
    enum class Key { Up, Down, Left, Right, Other };
    bool KeyDown(Key key, std::optional<qint64>* chosen);
    std::optional<qint64> Increment(int step);
    // The column under x: the first whose right edge (the sum of the widths
    // so far) lies beyond x; Cols beyond them all.
    qint64 find_column(qint64 x) const;

    // The rows follow the collection's count; a chosen row past the end moves
    // to the last row (none when empty) and a top row past the end scrolls
    // back, so the view shows rows and the chosen row shows.
    void Follow(qint64 count);
};
