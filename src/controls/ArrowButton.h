#pragma once
// A drawn push button with a left or right arrow: a dark rectangle with a
// 1-pixel frame and the arrow picture in its middle, lighter while pressed.
// A release strictly inside it raises Action; what that does is its window's.
#include <QWidget>

class ArrowButton : public QWidget {
    Q_OBJECT
public:
    // facing: 0 the left arrow, 1 the right arrow, anything else none.
    explicit ArrowButton(int facing, QWidget* parent = nullptr);

    int Facing = 0;
    // From a press on the button until its release.
    bool Arbdowm = false;

    // The top-left corner of the arrow picture in a button of that size:
    // centred for a 28 x 31 picture, fractions kept.
    static QPointF ArrowAt(QSize size);
    // True when a release there raises Action (strictly inside).
    static bool Inside(QPoint at, QSize size);

signals:
    void Action();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
