#pragma once
// The windows of the application shell: "Preferences", About and "MIDI
// Setup", registered at the start; and where a tool window first appears.
class QWidget;
class ToolRegistry;

namespace App {

// "Preferences", About and "MIDI Setup".
void RegisterToolWindows(ToolRegistry& tools);

// Centred on the main screen (a window's first showing).
void CentreOnScreen(QWidget& window);

}  // namespace App
