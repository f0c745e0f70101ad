// A stand-in for Qt Gui: a shared library outside src/ that exports what the
// kit draws with.
class QPainter {
public:
    void drawLine(int x1, int y1, int x2, int y2);
};

void QPainter::drawLine(int, int, int, int) {}
