#pragma once
// Turns a menu bar into Qt menus for its owner.
#include <QMenuBar>
#include <QWidget>

#include "menus/MenuHandlers.h"
#include "menus/MenuTree.h"

namespace Menus {

// A QMenuBar showing the bar, for the window (null for the application's own
// bar). Every item becomes a QAction named after the item (an indexed set's
// member carries its index as the action's data); "&" marks stay Qt
// mnemonics; application-menu and quit items get Qt's menu roles. A command
// item is enabled when handlers has its name and its action then runs the
// handler with the member's index. Each command action is also added to the
// window, so its shortcut works while the window hides the bar (full
// screen). The actions follow later changes of text and visibility.
// The caller owns the result (QMainWindow::setMenuBar takes it).
QMenuBar* MakeQMenuBar(MenuBar& bar, MenuHandlers handlers, QWidget* window);
// Binds a bar MakeQMenuBar made to other handlers: its actions enabled and
// run as if it had been made with them (cheaper than a new bar). False when
// the bar is none of those.
bool RebindQMenuBar(QMenuBar* bar, MenuHandlers handlers);

}  // namespace Menus
