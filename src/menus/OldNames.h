#pragma once
// The names the menu bars had before they were named for their windows.
#include "menus/MenuBars.h"

namespace Menus {
using MenuEdit = EditorMenuBar;            // the main editor window's bar
using Menu_Bank = BankManagerMenuBar;      // the "Program Bank Manager" window's bar
using MenuBarApp = AppMenuBar;             // the application object's own bar
using MenuPst = BankLoaderMenuBar;         // the "Bank Loader" window's bar
using MenuAppSx = SysexSaverMenuBar;       // the "Save As SysEx File" window's bar
using Menu_Phantom = PhantomBanksMenuBar;  // the "Phantom Banks" window's bar
}  // namespace Menus

// Files, functions, members and item names, renamed without an alias:
// Untitled0 ... Untitled7 -> AddFileMenu, AddEditMenu, AddBankMenu ... -- each bar's builder of one menu, named for the menu it adds (EditorMenuBar::AddParametersMenu ...)
// UntitledMenu8 -> ManagerFileMenu -- the bank manager's "&File" menu
// UntitledMenu7 -> EmptyEntry -- the phantom banks' empty entry under "Load Banks From"
// UntitledMenu0 -> MenuSeparator0 -- a separator
// UntitledMenu1 -> MenuSeparator1 -- a separator
// UntitledMenu2 -> MenuSeparator2 -- a separator
// UntitledMenu3 -> MenuSeparator3 -- a separator
// UntitledMenu5 -> MenuSeparator5 -- a separator
// UntitledMenu6 -> MenuSeparator6 -- a separator
// UntitledMenu13 -> MenuSeparator13 -- a separator
// UntitledMenu14 -> MenuSeparator14 -- a separator
// UntitledMenu17 -> MenuSeparator17 -- a separator
// UntitledMenu18 -> MenuSeparator18 -- a separator
// UntitledSeparator -> Separator -- a separator
// UntitledSeparator0 -> Separator0
// UntitledSeparator1 -> Separator1
// UntitledSeparator2 -> Separator2
// UntitledSeparator3 -> Separator3
// UntitledSeparator4 -> Separator4
// UntitledSeparator5 -> Separator5
// UntitledSeparator6 -> Separator6
// UntitledSeparator7 -> Separator7
// UntitledSeparator8 -> Separator8
// UntitledSeparator9 -> Separator9
// UntitledSeparator10 -> Separator10
// UntitledSeparator11 -> Separator11
