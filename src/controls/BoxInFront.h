#pragma once
// A box that waits for nothing (a notice, a question) stands over one window
// of the editor, modal to it, and in front of every window of the editor: the
// window manager keeps it above them all, as it keeps a box of the whole
// application, so that whichever window the user brings up (a click, a key
// that opens a window) the box stays in sight, and the box brings no window
// up with it: raised, it rises alone.
//
// The box takes the keys whenever its window is made active (a click on the
// window, the window manager handing the window the focus): the window's
// activation goes on to the box, the latest shown where several stand over
// one window (the one modal over the others), and the window, blocked, does
// nothing of its own with that activation. Qt hands a window's activation
// on to the box that blocks it only for a box modal to the whole
// application; for a box modal to its window it leaves the window active, and
// blocked, that window takes no keys while the window manager shows it, or
// the box, as the active one.
//
// On X11 the box is a transient of the editor's windows as a group
// (controls/WindowGroup) instead of a transient of its window; the editor
// alone keeps that window from taking input while the box stands (Qt's
// modality over the window), and the window manager is not told the box is
// modal: for a box of the whole group it would hand the box the focus of
// every window of the editor. The box's window is made without making the
// controls of the window it stands over windows of their own. Elsewhere the
// box stays a transient of its window.
//
// The floating windows (controls/FloatingWindow) are such transients of the
// group as well, which the window manager raises over the boxes when one is
// clicked: each brings the boxes up again over it as it is made active.
class QWidget;

namespace BoxInFront {

// Shows the box, hidden, in front of the editor's windows; one without a
// window of its own to stand over shows as it is.
void Show(QWidget& box);

// Brings the boxes shown in front up over every other window of the editor,
// in the order they stand in among themselves.
void Raise();

}  // namespace BoxInFront
