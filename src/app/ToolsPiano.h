#pragma once
// The piano's tool windows and the computer keyboard's status window,
// registered at the start; "Split Point" once the main window is made.
#include "patchmaker/PatchMaker.h"

class EditorWindow;
class ProgramLibrary;
class PianoServices;
class R12Services;
namespace Model {
class NoteSender;
class State;
}
class ToolRegistry;
class ToolWindows;

namespace App {

// What "Patch Maker" works with: the state's store, edit buffer, parameter
// table and pop-up menus, the library (where "ADD TO LIBRARY" appends), the
// tool windows and the notes.
PatchMaker::Parts PatchMakerParts(Model::State& state, ProgramLibrary& library, ToolWindows& tools,
                                  Model::NoteSender* notes);

// "V-Piano", "X-Y Pad" and "Patch Maker", and the computer keyboard's status
// window, over the root's services.
void RegisterPianoWindows(ToolRegistry& tools, R12Services& services, PianoServices& piano);
// "Split Point": placed 200 and 70 pixels from the main window's left and
// top; the main window's activation closes it. Unregistered with the main
// window.
void RegisterSplitPoint(ToolRegistry& tools, EditorWindow& window, Model::State& state, Model::NoteSender& notes);

}  // namespace App
