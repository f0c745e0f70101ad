#pragma once
// Which computer keys are held: an application-wide event filter that keeps
// the held keys by character code (lower case), each with the window its
// release goes to: the window the press went to, then each window the
// window system hands the keys to while the key is held (not a pop-up: it
// has them only while it shows). Auto-repeat is not a new press.
//
// A key counts as released without its release when that release can no
// longer reach the editor: its window is blocked by a modal window (Qt hands
// no key to a blocked window, and the window system may still send the
// release there before it gives the modal window the focus); a pop-up hides
// that the key was typed in, or that stood over its window (the pop-up had
// the keyboard while it showed, and a release sent to it that Qt reads after
// it went is dropped with it, before any filter sees it); the application
// loses the focus (every key). A key held in another window sounds on: a box
// modal to one window or a pop-up of it takes nothing from the others.
//
// It is the MIDI service's key state (MidiHooks::KeyState), which the
// note-off timer asks; the start makes it, keeps it for the whole run and
// installs it there.
#include <QHash>
#include <QObject>
#include <QPointer>

#include "midi/MidiHooks.h"

class QWindow;

class KeyCodes : public QObject, public MidiHooks::KeyState {
public:
    // Filters the application object's events from now on (one must exist).
    KeyCodes();
    ~KeyCodes() override;

    // True while the key of that character code is held ('Z' and 'z' alike).
    bool TestForAsciiKeyDown(int code) const;
    bool KeyDown(int code) const override { return TestForAsciiKeyDown(code); }
    void ReleaseAll() { m_down.clear(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pressed(int code, QObject* receiver);
    // Every key whose release goes to the window counts as released.
    void releaseIn(const QWindow* window);
    void popUpHidden(const QWindow& popUp);

    // The held keys, each with the window its release goes to (none known:
    // a press handed to no window).
    QHash<int, QPointer<QWindow>> m_down;
};
