#include "controls/CaptionSpace.h"

#include <algorithm>
#include <vector>

namespace CaptionSpace {

namespace {
double area(const QRectF& r) { return r.width() * r.height(); }

// Offsets within reach, nearest first; at equal distance the vertical move
// (a caption keeps its column) before the sideways one.
std::vector<QPoint> makeOffsets(int reach) {
    // Each offset's place in that order as one number: the distance, then
    // the sideways part, then the order of making (row, then column).
    struct Keyed {
        qint64 key;
        QPoint offset;
    };
    std::vector<Keyed> all;
    const qint64 side = 2 * reach + 1;
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const int d = dx * dx + dy * dy;
            if ((dx == 0 && dy == 0) || d > reach * reach) continue;
            const qint64 made = qint64(dy + reach) * side + (dx + reach);
            all.push_back({(qint64(d) * (reach + 1) + std::abs(dx)) * side * side + made, QPoint(dx, dy)});
        }
    std::sort(all.begin(), all.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    std::vector<QPoint> sorted;
    sorted.reserve(all.size());
    for (const Keyed& k : all) sorted.push_back(k.offset);
    return sorted;
}

// The same for the reach every panel uses, made once.
const std::vector<QPoint>& usualOffsets() {
    static const std::vector<QPoint> usual = makeOffsets(UsualReach);
    return usual;
}

// The rectangles of the list that meet the area.
QList<QRectF> meeting(const QList<QRectF>& all, const QRectF& area) {
    QList<QRectF> near;
    for (const QRectF& r : all)
        if (r.intersects(area)) near.append(r);
    return near;
}
}  // namespace

QList<QPointF> Separate(const QList<QRectF>& captions, const QList<QRectF>& obstacles, const QRectF& bounds,
                        int reach) {
    QList<QPointF> shifts(captions.size(), QPointF());
    auto meetsObstacle = [&](const QRectF& r) {
        return std::any_of(obstacles.begin(), obstacles.end(), [&](const QRectF& o) { return o.intersects(r); });
    };
    // Which captions move: those on a value or a picture, and the smaller of
    // two captions that meet (the later of two of one size).
    QList<bool> moves(captions.size(), false);
    for (qsizetype i = 0; i < captions.size(); ++i) {
        moves[i] = meetsObstacle(captions[i]);
        for (qsizetype j = 0; j < captions.size() && !moves[i]; ++j) {
            if (j == i || !captions[i].intersects(captions[j])) continue;
            const double ai = area(captions[i]), aj = area(captions[j]);
            moves[i] = ai < aj || (ai == aj && i > j);
        }
    }
    std::vector<QPoint> other;
    const std::vector<QPoint>& candidates = reach == UsualReach ? usualOffsets() : (other = makeOffsets(reach));
    for (qsizetype i = 0; i < captions.size(); ++i) {
        if (!moves[i]) continue;
        // Only what lies within reach of the caption can stand in its way.
        const double r = reach + 1;
        const QRectF around = captions[i].adjusted(-r - MarginX, -r - MarginY, r + MarginX, r + MarginY);
        const QList<QRectF> nearObstacles = meeting(obstacles, around);
        QList<QRectF> others;
        for (qsizetype j = 0; j < captions.size(); ++j)
            if (j != i) others.append(captions[j].translated(shifts[j]));
        const QList<QRectF> nearCaptions = meeting(others, around);
        auto free = [&](const QRectF& r) {
            if (!bounds.contains(r)) return false;
            const QRectF kept = r.adjusted(-MarginX, -MarginY, MarginX, MarginY);
            auto meets = [&](const QRectF& o) { return o.intersects(kept); };
            return std::none_of(nearObstacles.begin(), nearObstacles.end(), meets) &&
                   std::none_of(nearCaptions.begin(), nearCaptions.end(), meets);
        };
        for (const QPoint& d : candidates) {
            if (free(captions[i].translated(d))) {
                shifts[i] = QPointF(d);
                break;
            }
        }
    }
    return shifts;
}

}  // namespace CaptionSpace
