#include "controls/NoSideScroll.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

namespace NoSideScroll {

void Keep(QAbstractScrollArea& view) {
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The view sets the range as its contents change; a range of 0 leaves
    // every scroll it asks for at the left edge.
    QScrollBar* bar = view.horizontalScrollBar();
    bar->setRange(0, 0);
    QObject::connect(bar, &QScrollBar::rangeChanged, &view, [bar](int, int max) {
        if (max > 0) bar->setRange(0, 0);
    });
}

}  // namespace NoSideScroll
