#pragma once
// What opens each tool of the editor, registered by the start with the
// root's registry of tool windows: the windows of the application shell and
// the "MIDI Setup" window at the start, the main window and its views once
// the main window is made. The tools of windows not built yet stay
// unregistered, so their commands and menu items are disabled.
class EditX;
class PianoServices;
class R12Services;
namespace Model {
class NoteSender;
class State;
}
class ToolRegistry;

namespace App {

// "Preferences", About and "MIDI Setup".
void RegisterToolWindows(ToolRegistry& tools);
// The main window ("Layer A"), its voice editor and its views: banks,
// global settings, and genetics and morpher when their panels are built.
// The window outlives the registration (UnregisterMainWindow first).
void RegisterMainWindow(ToolRegistry& tools, EditX& window);
void UnregisterMainWindow(ToolRegistry& tools);
// "V-Piano", "X-Y Pad" and "Patch Maker", and the computer keyboard's status
// window, over the root's services.
void RegisterPianoWindows(ToolRegistry& tools, R12Services& services, PianoServices& piano);
// "Split Point": placed 200 and 70 pixels from the main window's left and
// top; the main window's activation closes it. Unregistered with the main
// window.
void RegisterSplitPoint(ToolRegistry& tools, EditX& window, Model::State& state, Model::NoteSender& notes);

}  // namespace App
