// A logic library that draws (what a precompiled header lets it do without
// an include of its own).
class QPainter {
public:
    void drawLine(int x1, int y1, int x2, int y2);
};
namespace Arp {
void Sketch(QPainter& painter) { painter.drawLine(0, 0, 8, 8); }
}  // namespace Arp
