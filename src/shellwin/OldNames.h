#pragma once
// The names the shell's windows had before they were named for their roles.
class SplashOverlay;
class PreferencesWindow;

using IntroCon = SplashOverlay;     // the splash overlay of the main window
using PrefWin = PreferencesWindow;  // the "Preferences" window
