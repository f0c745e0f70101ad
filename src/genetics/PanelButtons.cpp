/*
 * Builds panel buttons with one common setup and positions panels.
 */
#include "genetics/PanelButtons.h"

#include <QWidget>

#include "controls/QorBut.h"

namespace GeneticsLook {

QorBut* PanelButton(QWidget* parent, const QString& caption, const QRect& place, qint64 index) {
    auto* b = new QorBut(parent);
    b->setGeometry(place);
    b->Index = index;
    b->Event_Open();
    b->SetMe(caption, 9999, 202);
    return b;
}

// Position and size are compared separately, so repeating a call with unchanged numbers neither
// moves nor resizes the panel.
void Place(QWidget& panel, int left, int top, int width, int height) {
    if (panel.x() != left || panel.y() != top) panel.move(left, top);
    if (panel.width() != width || panel.height() != height) panel.resize(width, height);
}

}  // namespace GeneticsLook
