#pragma once
// Where a box (a notice, a question) stands: beside the window it speaks of,
// so that what the window says (its status line, its bar) is read beside the
// box, and off the other boxes standing, so that every box's buttons are in
// sight; always wholly on the screen.
//
// In turn: below the window, above it, to its right, to its left, each
// centred on that side of the window and moved along it onto the screen;
// where none of these is clear, over the window, the place nearest the
// middle of its top that is (the middle of the screen, where windows open,
// stays free); where none is, centred over the window, moved onto the
// screen. Clear means off the other boxes and off the windows they stand
// over; failing that, off the other boxes alone.
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace BoxPlace {

// The top left of the box's frame. box: the size of the box with its frame;
// window: the frame of the window it stands over; screen: the screen's
// available area; boxes: the frames of the other boxes standing;
// theirWindows: the frames of the windows they stand over.
QPoint Place(const QSize& box, const QRect& window, const QRect& screen, const QList<QRect>& boxes,
             const QList<QRect>& theirWindows);

}  // namespace BoxPlace
