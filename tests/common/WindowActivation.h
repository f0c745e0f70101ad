#pragma once
// A window's activation waited for until it has arrived, never for a time:
// on an X display under a window manager (Qt's xcb platform, as
// run_under_wm.sh runs a test), until the window manager names the window
// active (_NET_ACTIVE_WINDOW on the root) and the editor has taken in every
// event the X server sent it until then; elsewhere (offscreen), until every
// window-system event posted before has been delivered; and until the window
// is the editor's active one. A window a test opens next then meets no
// activation still on its way: one of a window closed a moment before, whose
// focus the editor had not yet read, would deactivate the window and activate
// it again (and the main window's activation closes "Split Point").
class QWidget;

// Asks for the window's activation as a window manager's click gives it, and
// waits for it; false when it has not arrived within `ms`.
bool Activate(QWidget* window, int ms = 5000);
// Waits for an activation already asked for (by a window opened through the
// registry, say); false when it has not arrived within `ms`.
bool ActivationArrived(QWidget* window, int ms = 5000);
// Waits until the window manager has done what the editor asked of it so far
// and the editor has taken in every event that work brought it: a request of
// the test's own (a window's frame extents, _NET_REQUEST_FRAME_EXTENTS), made
// after the editor's on the editor's own connection, is answered by the
// window manager in its turn, and the answer reaches the editor after every
// event before it. What the editor asks in answer to those events comes after
// the request: it is done at the next wait. False when the answer has not
// come within `ms`, or not on an X display.
bool WindowManagerCaughtUp(int ms = 5000);
// Waits until the editor has taken in every event the X server sent it until
// now, with or without a window manager: a property the test changes on the
// window comes back through the editor's own events. False when it has not
// come within `ms`, or not on an X display.
bool EventsTakenIn(QWidget* window, int ms = 5000);
// Waits until the window manager has done what every client asked of it so
// far, while the editor's event loop stands still: the same request, on a
// connection of its own, answered. It then waits for the next event, holding
// nothing of the X server. False as above.
bool WindowManagerIdle(int ms = 5000);
