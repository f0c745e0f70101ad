#pragma once
// Keeps the captions of a panel off the other things it draws. Where a
// caption's box meets another caption, a value or a picture (its own
// control's too), the caption moves the least distance that frees it: to the
// nearest place, in whole pixels, where it meets none of them and stays
// inside the panel. Of two captions that meet, the smaller moves. Values and
// pictures never move: they stand where the layout put them.
#include <QList>
#include <QPointF>
#include <QRectF>

namespace CaptionSpace {

// Kept free around a moved caption: a word's space beside it (so that two
// captions on one line never read as one), a pixel above and below.
constexpr double MarginX = 6.0, MarginY = 1.0;
// How far a caption looks for a free place, in pixels.
constexpr int UsualReach = 48;

// The shift of each caption, in the order given: (0, 0) for one that meets
// nothing, or that finds no free place within reach pixels.
QList<QPointF> Separate(const QList<QRectF>& captions, const QList<QRectF>& obstacles, const QRectF& bounds,
                        int reach = UsualReach);

}  // namespace CaptionSpace
