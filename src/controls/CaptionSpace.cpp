#include "controls/CaptionSpace.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace CaptionSpace {

namespace {
double area(const QRectF& r) { return r.width() * r.height(); }

// Offsets within reach, nearest first; at equal distance the vertical move
// (a caption keeps its column) before the sideways one, then in the order of
// making (row, then column).
std::vector<QPoint> makeOffsets(int reach) {
    const int most = reach * reach;
    auto within = [most](int dx, int dy) { return (dx != 0 || dy != 0) && dx * dx + dy * dy <= most; };
    auto sideways = [](const QPoint& p) { return std::abs(p.x()); };
    // Counted by squared distance, then placed by it in the order of making.
    std::vector<qsizetype> at(size_t(most) + 2, 0);
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
            if (within(dx, dy)) ++at[size_t(dx * dx + dy * dy) + 1];
    for (size_t d = 1; d < at.size(); ++d) at[d] += at[d - 1];
    const std::vector<qsizetype> groups = at;  // where each distance's offsets begin
    std::vector<QPoint> sorted(size_t(at.back()));
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
            if (within(dx, dy)) sorted[size_t(at[size_t(dx * dx + dy * dy)]++)] = QPoint(dx, dy);
    // Within one distance, the smaller sideways part first, keeping the order
    // of making between equals (the groups hold a few offsets each).
    for (size_t d = 0; d + 1 < groups.size(); ++d)
        for (qsizetype i = groups[d] + 1; i < groups[d + 1]; ++i)
            for (qsizetype j = i; j > groups[d] && sideways(sorted[size_t(j)]) < sideways(sorted[size_t(j - 1)]); --j)
                std::swap(sorted[size_t(j)], sorted[size_t(j - 1)]);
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
