#pragma once
// The main window ("Layer A") as a tool with its views, registered once the
// main window is made.
class EditorWindow;
class ToolRegistry;

namespace App {

// The main window, its voice editor and its views: banks, global settings,
// and genetics and morpher when their panels are built. The window outlives
// the registration (UnregisterMainWindow first).
void RegisterMainWindow(ToolRegistry& tools, EditorWindow& window);
// The main window's tools and "Split Point", which goes with it.
void UnregisterMainWindow(ToolRegistry& tools);

}  // namespace App
