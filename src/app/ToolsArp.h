#pragma once
// The arpeggiator's tool windows, registered at the start.
#include "arp/ArpTemplatesWindow.h"

class ArpTemplateLibrary;
namespace Model {
class State;
}
class ToolRegistry;

namespace App {

// What "Arp Templates" works with: the state's store, edit buffer and
// events, the templates, and the template file's open and save dialogs.
ArpTemplatesWindow::Parts ArpTemplateParts(Model::State& state, ArpTemplateLibrary& templates);

// "ARPEGGIATOR A" and "ARPEGGIATOR B": one editor window that serves either
// layer (opening one closes the other), made anew after it was closed; "Arp
// Templates", made once and kept. The state, the templates and the registry
// outlive the registration.
void RegisterArpWindows(ToolRegistry& tools, Model::State& state, ArpTemplateLibrary& templates);

}  // namespace App
