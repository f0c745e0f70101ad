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
