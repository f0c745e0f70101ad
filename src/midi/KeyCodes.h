#pragma once
// Which computer keys are held: an application-wide event filter that keeps
// the held keys by character code (lower case), each with the window its
// release goes to: the window the press went to, then each window the
// window system hands the keys to while the key is held (not a pop-up: it
// has them only while it shows). Auto-repeat is not a new press.
//
// The X window system repeats a held key as a release and a press of the
// same time, and Qt flags the pair a repeat only when the press has come by
// the time it reads the release; often it comes later, and both come
// unflagged. So a release without the flag is asked of the window system,
// where the start handed in that question: a key still down there is being
// repeated, and stays held, and its presses are repeats from then on
// (Repeats) until its release.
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
#include <functional>

#include "midi/MidiHooks.h"

class QKeyEvent;
class QWindow;

class KeyCodes : public QObject, public MidiHooks::KeyState {
public:
    // Whether the key of that native scan code is down on the window system
    // now.
    using DownOnWindowSystem = std::function<bool(quint32 nativeScanCode)>;

    // Filters the application object's events from now on (one must exist).
    // Without the question every release Qt does not flag is the hand's.
    explicit KeyCodes(DownOnWindowSystem downOnWindowSystem = {});
    ~KeyCodes() override;

    // True while the key of that character code is held ('Z' and 'z' alike).
    bool TestForAsciiKeyDown(int code) const;
    bool KeyDown(int code) const override { return TestForAsciiKeyDown(code); }
    bool Repeats(int code) const override;
    void ReleaseAll() { m_down.clear(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Held {
        // The window its release goes to (none known: a press handed to no
        // window).
        QPointer<QWindow> window;
        // The window system held it through a release (at that time): it
        // is being repeated.
        bool repeats = false;
        ulong heldThrough = 0;
    };

    void pressed(int code, QObject* receiver);
    void released(const QKeyEvent& key, int code, const QObject* receiver);
    // Every key whose release goes to the window counts as released.
    void releaseIn(const QWindow* window);
    void popUpHidden(const QWindow& popUp);

    DownOnWindowSystem m_downOnWindowSystem;
    QHash<int, Held> m_down;
};
