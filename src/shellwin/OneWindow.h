#pragma once
// The shell's windows of which one exists at a time (About, Preferences)
// keep no pointer of their own: the one window is whichever of the
// application's windows is of that class. It is owned by whoever opened it
// (the registry of tool windows) and deletes itself on close.
#include <QApplication>
#include <QWidget>

namespace OneWindow {

// The window of class W when one exists, else nullptr.
template <class W>
W* Existing() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<W*>(w)) return window;
    return nullptr;
}

// The window of class W; make() creates it when none exists.
template <class W, class Make>
W* Instance(Make make) {
    if (W* w = Existing<W>()) return w;
    return make();
}

}  // namespace OneWindow
