#include "controls/WindowForward.h"

#include <QWidget>

void WindowForward::Raise(QWidget& window) {
    // Only the minimised state goes: Qt maps the window again (the window
    // manager restores it), and what else the state holds stays.
    if (window.windowState() & Qt::WindowMinimized) window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
}

void WindowForward::Bring(QWidget& window) {
    Raise(window);
    // Asked of a window still unmapped, Qt makes it active once it is mapped.
    window.activateWindow();
}
