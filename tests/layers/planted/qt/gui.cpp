// A stand-in for Qt Gui: a shared library outside src/ that exports what the
// kit draws with.
#include "QtGui/qpainter.h"

void QPainter::drawLine(int, int, int, int) {}
