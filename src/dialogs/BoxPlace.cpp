#include "dialogs/BoxPlace.h"

#include <algorithm>

namespace {

// The places over the window tried, this far apart.
constexpr int Step = 8;

// The start of a length centred on centre, moved into [low, high).
int centredWithin(int centre, int length, int low, int high) {
    return std::clamp(centre - length / 2, low, std::max(low, high - length));
}

// Below, above, to the right, to the left of the window.
QList<QRect> beside(const QSize& box, const QRect& window, const QRect& screen) {
    const int x = centredWithin(window.center().x(), box.width(), screen.left(), screen.right() + 1);
    const int y = centredWithin(window.center().y(), box.height(), screen.top(), screen.bottom() + 1);
    return {QRect(QPoint(x, window.bottom() + 1), box), QRect(QPoint(x, window.top() - box.height()), box),
            QRect(QPoint(window.right() + 1, y), box), QRect(QPoint(window.left() - box.width(), y), box)};
}

// Over the window and on the screen, the nearest the middle of its top first
// (the middle of the screen, where windows open, and the foot of a window,
// where its lines are, left clear).
QList<QRect> over(const QSize& box, const QRect& window, const QRect& screen) {
    const QRect area = window.intersected(screen);
    QList<QRect> places;
    for (int y = area.top(); y + box.height() <= area.bottom() + 1; y += Step)
        for (int x = area.left(); x + box.width() <= area.right() + 1; x += Step) places.append(QRect(QPoint(x, y), box));
    const QPoint top(window.center().x(), window.top());
    const auto distance = [&](const QRect& place) {
        return (QPoint(place.center().x(), place.top()) - top).manhattanLength();
    };
    std::stable_sort(places.begin(), places.end(),
                     [&](const QRect& a, const QRect& b) { return distance(a) < distance(b); });
    return places;
}

bool clearOf(const QRect& place, const QList<QRect>& kept) {
    return std::none_of(kept.cbegin(), kept.cend(), [&](const QRect& k) { return k.intersects(place); });
}

}  // namespace

QPoint BoxPlace::Place(const QSize& box, const QRect& window, const QRect& screen, const QList<QRect>& boxes,
                       const QList<QRect>& theirWindows) {
    const QList<QRect> places = beside(box, window, screen) + over(box, window, screen);
    for (const QList<QRect>& kept : {boxes + theirWindows, boxes})
        for (const QRect& place : places)
            if (screen.contains(place) && clearOf(place, kept)) return place.topLeft();
    return {centredWithin(window.center().x(), box.width(), screen.left(), screen.right() + 1),
            centredWithin(window.center().y(), box.height(), screen.top(), screen.bottom() + 1)};
}
