#pragma once
// The names the shell's windows had before they were named for their roles.
#include "shellwin/PreferencesWindow.h"
#include "shellwin/SplashOverlay.h"

using IntroCon = SplashOverlay;     // the splash overlay of the main window
using PrefWin = PreferencesWindow;  // the "Preferences" window
