#pragma once
// A window's body that scrolls where the window is smaller than the body
// needs. The body's minimum size is what it needs to show every control of
// it; where the window gives it less, it keeps that size and bars bring each
// part into view; where the window gives it as much or more, the body fills
// the window as it would standing alone, and no bar shows: no frame, the
// window's own ground, keys passed on to the window as before.
//
// A body whose right edge holds no control (a picture at the window's side)
// may say how wide that strip is: the vertical bar then stands over it and
// takes no width from the body, which keeps the width it would have alone.
//
// The wheel goes to the control under the pointer; the body scrolls by it
// only where no control took it. A list of the body that scrolls keeps it
// at its ends too (Qt's lists give it up there), so that the page does not
// jump under the hand; a list whose rows all fit takes nothing.
//
// The area's own minimum is the body's, unless the window sets a smaller one
// (the user may then make the window smaller than its body needs, and it
// scrolls); WindowsOnScreen lowers it where the screen's available area can't
// hold the window at that minimum. Its maximum is the body's.
#include <QScrollArea>

class ScrollingBody final : public QScrollArea {
public:
    // Takes the body (made its child); the window puts the area where the
    // body would stand. freeRight: the width of the strip at the body's
    // right edge that holds no control.
    explicit ScrollingBody(QWidget* body, QWidget* parent = nullptr, int freeRight = 0);

    // The body at its own size, and the least the area takes.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Lets the area be smaller than its minimum by so much (never below
    // nothing): for a window the screen can't hold at its minimum.
    void AllowLessBy(const QSize& over);

protected:
    // Keys go on to the window, as they would without the area.
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    // Whether a list under the wheel's place scrolls the way it turns.
    bool listTakes(const QWheelEvent& wheel) const;

    int m_freeRight;
};
