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
