#pragma once
// The editor's windows as one group on the screen. On X11 every window of
// the editor names one group leader (Qt's client leader); a window made a
// transient of the whole group (of the root window, the convention the
// window managers share: openbox, mutter and metacity, KWin, xfwm4) is kept
// above every window of the group that is not itself such a transient,
// whichever of them is clicked or raised, and raised, it rises alone. A
// window of the editor that is a transient of no window of its own is
// otherwise a transient of Qt's client leader, a window no window manager
// shows, and openbox then stacks it as any other window: a click on the
// main window covers it.
//
// Elsewhere (Qt's offscreen platform, another window system) there is no
// such group: nothing is done, and the windows are raised in the order given.
#include <QList>

class QWidget;
class QWindow;

namespace WindowGroup {

// Makes the window a transient of the editor's group from its next showing
// on: its window is made (alone: a window with a parent widget does not
// make the controls beside it windows of their own), and the group's
// stand-in (Qt's window for the root window), kept while that window is,
// becomes its transient parent. Returns the stand-in, which may take a
// transient parent of its own (the window Qt's modality of the window then
// blocks); nullptr where there is no group.
QWindow* StandOver(QWidget& window);

// What Qt told the window manager of the window's modality, taken back: the
// window, mapped, is modal to nothing of the window manager's.
void ModalToNothing(QWidget& window);

// Raises the windows over every other window of the editor, keeping the
// order the window manager stacks them in among themselves.
void Raise(QList<QWidget*> windows);

}  // namespace WindowGroup
