#pragma once
// A list or grid with no scroll bar across: it always shows its left edge.
// What lies right of its width (a column wider than the rest of the view) is
// cut there; no click on such a cell, no key and no wheel moves the view
// sideways, as there would be no bar to bring it back.
class QAbstractScrollArea;

namespace NoSideScroll {

// Turns the view's horizontal scroll bar off and keeps it from scrolling.
void Keep(QAbstractScrollArea& view);

}  // namespace NoSideScroll
