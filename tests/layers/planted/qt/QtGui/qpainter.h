#pragma once
// A stand-in for Qt Gui's painter, as its header declares it.
class QPainter {
public:
    void drawLine(int x1, int y1, int x2, int y2);
};
