/*
 * Leaves the painter with the caption font and white pen, restoring nothing; scale 1.5 gives 15
 * points.
 */
#include "core/PrefFont.h"

#include <QFont>
#include <QPainter>

namespace Preferences {
void set_FontCaption(QPainter& g, float scale) {
    QFont font(QStringLiteral("Arial"));
    font.setBold(false);
    font.setPointSizeF(static_cast<float>(10.0 * double(scale)));
    g.setFont(font);
    g.setPen(QColor(0xFF, 0xFF, 0xFF));
}
}  // namespace Preferences
