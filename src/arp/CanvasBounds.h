#pragma once
// The bounds an arpeggiator canvas was last given (mLeft, mTop, mWidth,
// mHeight) and the one way they reach the widget: always stored, applied
// only where they differ from its geometry, so the same bounds again change
// nothing on screen.
#include <QRect>
#include <QWidget>

struct CanvasBounds {
    int mLeft = 0, mTop = 0, mWidth = 0, mHeight = 0;

protected:
    void applyBounds(QWidget& canvas, int left, int top, int width, int height) {
        mLeft = left;
        mTop = top;
        mWidth = width;
        mHeight = height;
        if (canvas.geometry() != QRect(left, top, width, height)) canvas.setGeometry(left, top, width, height);
    }
};
