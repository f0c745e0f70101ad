#pragma once
// A window of the editor brought forward for the user (a menu item, a
// button, a shortcut or a command that opens it; the main window shown at
// the splash's end): shown, over the editor's other windows, and active.
// One the user minimised comes back first, at the size and place it had
// (maximised, or full screen, where it was so): Qt leaves a minimised window
// minimised at its show, and on X11 the window manager keeps it unmapped, so
// that raised it stays out of sight and its activation waits for a mapping
// that never comes. The same goes for a window hidden while minimised, which
// Qt would show minimised again.
class QWidget;

namespace WindowForward {

// Shows the window and raises it over the editor's other windows, taken
// back from minimised first.
void Raise(QWidget& window);

// The same, and the window made active.
void Bring(QWidget& window);

}  // namespace WindowForward
