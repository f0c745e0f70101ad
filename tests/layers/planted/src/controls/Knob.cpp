// The kit draws: it reads Qt Gui's header and uses its painter.
#include "controls/Knob.h"
#include <QtGui/qpainter.h>
#include "model/Names.h"
namespace Controls {
int Turn() { return Model::Count(); }
void Draw(QPainter& painter) { painter.drawLine(0, 0, Turn(), Turn()); }
}  // namespace Controls
