#pragma once
// A floating window of the editor ("V-Piano", "X-Y Pad", "Arp Templates",
// "Add To Librarian:", the computer keyboard's status window) stays above
// every document window of the editor, whichever of them the user clicks or
// the editor raises, and does not block them; it need not stay above other
// programs' windows. A box shown in front of the editor's windows
// (BoxInFront) stands above the floating windows too, also once the user
// clicked one of them.
//
// On X11 the window is a transient of the editor's windows as a group
// (controls/WindowGroup), which every window manager of the desktops keeps
// above the group's other windows; made active, it brings the boxes in front
// up over it again (the window manager raised it over them). Elsewhere it is
// Qt's tool window.
#include <Qt>

class QWidget;

namespace FloatingWindow {

// Makes the window, not shown yet, a floating window: a tool window whose
// title bar has the buttons given (close, minimise, maximise) and no others.
void Make(QWidget& window, Qt::WindowFlags buttons);

}  // namespace FloatingWindow
