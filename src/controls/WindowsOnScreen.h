#pragma once
// Every window of the editor opens wholly on the screen it opens on. A window
// opens where it would (its own place, or the window manager's): where that
// place lies wholly in the screen's available area it stays; where it does
// not, the window is moved in by the least distance, its size kept. A window
// larger than the area is made smaller to fit, down to its minimum size, and
// further where a body of it scrolls (ScrollingBody: its minimum is lowered
// as far as the area needs); one that can't be made small enough stands at
// the area's top or left edge, so that its title bar can be reached.
//
// The place is checked at each opening (a show of the hidden window) once the
// window is on the screen with its frame, and placed: at once for a window
// the editor placed, after the window manager's placement for any other
// (its size is checked on the screen already). A window the user moves
// later stays where it is put; popups and tooltips are not windows of their
// own.
//
// Made by the start, which keeps it for the run; it installs itself on the
// application object.
#include <QList>
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

class QWidget;

class WindowsOnScreen final : public QObject {
public:
    explicit WindowsOnScreen(QObject* parent = nullptr);
    ~WindowsOnScreen() override;
    WindowsOnScreen(const WindowsOnScreen&) = delete;
    WindowsOnScreen& operator=(const WindowsOnScreen&) = delete;

    // Where a window goes: its frame's top left and the size of what is
    // inside the frame (the window's own size).
    struct Place {
        QPoint frameTopLeft;
        QSize size;
    };
    // The place of a window whose frame is frame, with the frame's margins
    // around the window, that can't be smaller than minimum, in the
    // available area.
    static Place Fitted(const QRect& frame, const QMargins& margins, const QSize& minimum, const QRect& available);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A window shown whose place is not checked yet: on the screen yet,
    // placed yet (where the editor put it, or the window manager).
    struct Opening {
        QPointer<QWidget> window;
        bool exposed = false;
        bool placed = false;
    };
    // Shrinks the shown window where its screen can't hold it at its size,
    // and with move, moves it so that it lies wholly on the screen.
    static void fit(QWidget& window, bool move);
    // The window's, by its window on the screen; nullptr when none.
    Opening* opening(const QObject* handle);
    void opened(const Opening& o);

    QList<Opening> m_opening;
};
