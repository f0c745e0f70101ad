#pragma once
// A window of the editor that another program destroyed on the screen (a
// tool that destroys windows by their id; a window manager never does, it
// asks the window to close) is closed as the window manager closes it, so a
// modal one gives input back to the windows below it. One that refuses to
// close (the main window after "No" to the quit question, a box that closes
// only through its buttons) is shown again at once in a new window on the
// screen; one that closed is given a new one the next time it is shown. A box
// that was waiting for its answer ends unanswered.
//
// Made by the start, which keeps it for the run; it sees the X server's
// events and nothing on other platforms.
#include <QAbstractNativeEventFilter>
#include <QWidget>

class OutsideDestroy final : public QAbstractNativeEventFilter {
public:
    // Installs itself on the application object.
    OutsideDestroy();
    ~OutsideDestroy() override;
    OutsideDestroy(const OutsideDestroy&) = delete;
    OutsideDestroy& operator=(const OutsideDestroy&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    // The window of the editor whose window on the screen (its native id)
    // was destroyed: closed, or shown again in a new one.
    static void Destroyed(WId id);
};
