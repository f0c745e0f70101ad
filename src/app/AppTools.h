#pragma once
// What opens each tool of the editor, registered by the start with the
// root's registry of tool windows: the windows of the application shell and
// the "MIDI Setup" window at the start, the main window and its views once
// the main window is made. The tools of windows not built yet stay
// unregistered, so their commands and menu items are disabled.
class EditX;
class ToolRegistry;
namespace Model {
class State;
}

namespace App {

// "Preferences", About and "MIDI Setup".
void RegisterToolWindows(ToolRegistry& tools);
// The windows over the program model: the "Program Library".
void RegisterModelWindows(ToolRegistry& tools, Model::State& state);
// The main window ("Layer A"), its voice editor and its views: banks,
// global settings, and genetics and morpher when their panels are built.
// The window outlives the registration (UnregisterMainWindow first).
void RegisterMainWindow(ToolRegistry& tools, EditX& window);
void UnregisterMainWindow(ToolRegistry& tools);

}  // namespace App
