#pragma once
// What opens each tool of the editor, registered by the start with the
// root's registry of tool windows: the windows of the application shell and
// the "MIDI Setup" window at the start, the main window and its views once
// the main window is made. The tools of windows not built yet stay
// unregistered, so their commands and menu items are disabled.
#include <QString>
#include <functional>

class QWidget;

class ArpTemplModule;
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
// "ARPEGGIATOR A" and "ARPEGGIATOR B": one editor window that serves either
// layer (opening one closes the other), made anew after it was closed; "Arp
// Templates", made once and kept. The state, the templates and the registry
// outlive the registration.
void RegisterArpWindows(ToolRegistry& tools, Model::State& state, ArpTemplModule& templates);
// The windows over the program model: the search window and "Add To
// Librarian:".
void RegisterModelWindows(ToolRegistry& tools, Model::State& state);
// The main window ("Layer A"), its voice editor and its views: banks,
// global settings, and genetics and morpher when their panels are built.
// The window outlives the registration (UnregisterMainWindow first).
void RegisterMainWindow(ToolRegistry& tools, EditX& window);
void UnregisterMainWindow(ToolRegistry& tools);
// "Phantom Banks" and "Snapshots", over the root's phantom banks and
// snapshots.
void RegisterPhantomWindows(ToolRegistry& tools, R12Services& services);

// Asks a question over the window that asks, without waiting; the answer
// (true for OK) goes to the function. With cancelOK the buttons are
// "&Cancel" and "&OK", else "&OK" and "&NO".
using AskLater =
    std::function<void(QWidget& asker, const QString& question, std::function<void(bool)> answer, bool cancelOK)>;
// The transfer windows: "Transmit" (bank writes and the queued dumps),
// "Send", "Receive" (installed as the bank transfer's window while open) and
// the OS update, over the root's transfers.
void RegisterTransferWindows(ToolRegistry& tools, R12Services& services, AskLater ask);
// "V-Piano", "X-Y Pad" and "Patch Maker", and the computer keyboard's status
// window, over the root's services.
void RegisterPianoWindows(ToolRegistry& tools, R12Services& services, PianoServices& piano);
// "Split Point": placed 200 and 70 pixels from the main window's left and
// top; the main window's activation closes it. Unregistered with the main
// window.
void RegisterSplitPoint(ToolRegistry& tools, EditX& window, Model::State& state, Model::NoteSender& notes);

// "Program Bank Manager", made once over the root's state and kept; its
// typed keys reach the piano's keys as every tool window's do.
void RegisterBankManager(ToolRegistry& tools, R12Services& services);

}  // namespace App
