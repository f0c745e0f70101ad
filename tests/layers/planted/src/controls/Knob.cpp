#include "controls/Knob.h"
#include "model/Names.h"
// As Qt Gui's header declares it: the kit may draw.
class QPainter {
public:
    void drawLine(int x1, int y1, int x2, int y2);
};
namespace Controls {
int Turn() { return Model::Count(); }
void Draw(QPainter& painter) { painter.drawLine(0, 0, Turn(), Turn()); }
}  // namespace Controls
