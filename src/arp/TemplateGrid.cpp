/*
 * Turns presses, drags, wheel turns and arrow keys into a chosen row and a scroll position. Rows,
 * RowHeight and H decide how many rows fit, SetMax derives the scroll range from that, and moves
 * of the position go through SetPosition, which keeps Value and TopIndex equal. W and H must be
 * current before input is handed in, and SetMax must run after Rows or H changes.
 */
#include "arp/TemplateGrid.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr qint64 kRowHeight = 46;
constexpr std::array<qint64, 5> kWidths = {40, 140, 140, 20, 20};
}  // namespace

void TemplateGrid::Set_Style() {
    Cols = 4;
    Rows = 0;
    RowHeight = kRowHeight;
    for (size_t c = 0; c < kWidths.size(); ++c) ColWidth[c] = kWidths[c];
}

qint64 TemplateGrid::Fit() const {
    return RowHeight > 0 ? qint64(std::trunc(double(H) / double(RowHeight))) : 0;
}

void TemplateGrid::SetMax() {
    Max = Rows - 1;
    const qint64 f = Fit();
    if (Max < f) {
        scrollVisible = false;
        return;
    }
    scrollVisible = true;
    // With 20 rows and 10 that fit, Max is 19 - 10 + 2 = 11: at top row 11 the view shows rows 11
    // to 19 and one blank row. While the bar is hidden, Max stays Rows - 1 and is no scroll limit.
    Max = Max - f + 2;
}

bool TemplateGrid::SetPosition(qint64 v) {
    if (v == Value) return false;
    if (v < 0) v = 0;
    if (v > Max) v = Max;
    if (v == Value) return false;
    // With no rows Max is -1, so the upper limit above gives -1; this brings it back to 0.
    if (v < 0) v = 0;
    Value = v;
    TopIndex = v;
    return true;
}

void TemplateGrid::Increase(qint64 delta) {
    qint64 v = Value + delta;
    if (v < 0)
        v = 0;
    else if (v > Max)
        v = Max;
    SetPosition(v);
}

void TemplateGrid::setTopIndex(qint64 v) {
    const qint64 f = Fit();
    if (Rows < f || v < 0)
        TopIndex = 0;
    else
        TopIndex = std::min(v, Rows - f + 1);
}

qint64 TemplateGrid::CalculateTop() const {
    if (Max == 0) return 0;
    // For H 460 and Max 11 the thumb has 460 - 32 - 42 = 386 pixels of travel, about 35.09 per
    // row, so Value 5 gives 175.
    const float s = float(double(H - 2 * ArrowLength - ThumbLength) / double(Max));
    return qint64(std::trunc(static_cast<double>(Value) * s));
}

qint64 TemplateGrid::LastRow() const {
    const qint64 last = TopIndex + Fit();
    return std::min(last, Rows - 1);
}

TemplateGrid::Press TemplateGrid::MouseDown(qint64 x, qint64 y, bool contextual) {
    Press press;
    // Without rows the clamp below would get an upper bound under its lower one, which is
    // undefined.
    if (Rows == 0) return press;
    if (x > W - StripWidth) {
        press.holdsThumb = Scroll_MouseDown(y);
        return press;
    }
    if (RowHeight <= 0) return press;
    qint64 r = qint64(std::trunc(double(TopIndex) + double(y) / double(RowHeight)));
    // A press in the blank area under the last row chooses the last row.
    r = std::clamp<qint64>(r, 0, Rows - 1);
    if (contextual) return press;
    Row = r;
    press.chosen = r;
    return press;
}

bool TemplateGrid::Scroll_MouseDown(qint64 y) {
    if (!scrollVisible) return false;
    SetMax();
    const qint64 t = CalculateTop();
    if (y < ArrowLength) {
        Increase(-LargeChange);
        return false;
    }
    if (y > H - ArrowLength) {
        Increase(LargeChange);
        return false;
    }
    if (y < t) {
        Increase(-TrackStep);
        return false;
    }
    if (y > t + ThumbLength) {
        Increase(TrackStep);
        return false;
    }
    return true;
}

void TemplateGrid::MouseDrag(qint64 y) {
    if (Max == 0) return;
    const float a = float(y - ThumbLength / 2 - ArrowLength);
    const float s = float(double(H - ThumbLength - 2 * ArrowLength) / double(Max));
    const float q = a / s;
    // At H 74 the travel is 0 and the division gives no finite number, which must not be cast to
    // an integer.
    if (!std::isfinite(q)) return;
    SetPosition(qint64(std::trunc(q)));
}

void TemplateGrid::MouseWheel(qint64 towards) {
    if (!scrollVisible || towards == 0) return;
    if (msX > W - StripWidth) {
        Increase(towards < 0 ? 1 : -1);
        return;
    }
    setTopIndex(towards < 0 ? TopIndex - 1 : TopIndex + 1);
    // setTopIndex moves the view alone; this brings Value, and with it the thumb, along.
    SetPosition(TopIndex);
}

bool TemplateGrid::KeyDown(Key key, std::optional<qint64>* chosen) {
    std::optional<qint64> r;
    switch (key) {
    case Key::Left:
    case Key::Up: r = Increment(-1); break;
    case Key::Right:
    case Key::Down: r = Increment(1); break;
    case Key::Other: return false;
    }
    if (chosen) *chosen = r;
    return true;
}

std::optional<qint64> TemplateGrid::Increment(int step) {
    qint64 r = Row + step;
    if (r < 0) r = 0;
    // This limit comes second so that an empty grid ends at -1, equal to an unset Row, and reports
    // no choice.
    if (r > Rows - 1) r = Rows - 1;
    if (r == Row) return std::nullopt;
    Row = r;
    if (step < 0 && r < TopIndex && TopIndex > 0) SetPosition(TopIndex - 1);
    // Scrolls once the new row lies below the last whole one: with 10 rows fitting, at a distance
    // of 10 from the top. Staying under Max keeps the keys off the position with the blank row; of
    // 20 rows the last is already whole at top row 10.
    if (step > 0 && RowHeight > 0 &&
        double(r - TopIndex) > std::trunc(double(H) / double(RowHeight) - 1.0) && TopIndex + 1 < Max)
        SetPosition(TopIndex + 1);
    return r;
}

qint64 TemplateGrid::find_column(qint64 x) const {
    qint64 right = 0;
    for (qint64 c = 0; c <= Cols && c < qint64(ColWidth.size()); ++c) {
        right += ColWidth[size_t(c)];
        if (x < right) return c;
    }
    return Cols;
}

void TemplateGrid::Follow(qint64 count) {
    Rows = std::max<qint64>(0, count);
    if (Row >= Rows) Row = Rows - 1;
    SetMax();
    // Max is only a scroll limit while the bar shows; otherwise the view must sit at row 0.
    const qint64 highestTop = scrollVisible ? Max : 0;
    if (TopIndex > highestTop || Value > highestTop) {
        TopIndex = std::clamp<qint64>(TopIndex, 0, highestTop);
        Value = TopIndex;
    }
}
