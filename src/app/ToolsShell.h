#pragma once
// The windows of the application shell: "Preferences", About and "MIDI
// Setup", registered at the start; and where a tool window first appears.
#include "core/CoreState.h"

class MidiService;
class QWidget;
class ToolRegistry;

namespace App {

// "Preferences" (over the run's preferences), About and "MIDI Setup" (over
// the MIDI service).
void RegisterToolWindows(ToolRegistry& tools, Core::State::Preferences& prefs, MidiService& midi);

// Centred on the main screen (a window's first showing).
void CentreOnScreen(QWidget& window);

}  // namespace App
