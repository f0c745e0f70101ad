#pragma once
// Which computer keys are held: an application-wide event filter that keeps
// the set of held keys by character code (lower case). Auto-repeat is not a
// new press; every key counts as released once the application loses focus,
// a modal window blocks one of its windows or a pop-up closes (the release
// would never arrive: the window system may still send it to the blocked
// window or to the pop-up's, whose keys Qt drops before any filter sees
// them). It is the MIDI service's key state
// (MidiHooks::KeyState), which the note-off timer asks; the start makes it,
// keeps it for the whole run and installs it there.
#include <QObject>
#include <QSet>

#include "midi/MidiHooks.h"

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
    QSet<int> m_down;
};
