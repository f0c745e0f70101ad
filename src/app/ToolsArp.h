#pragma once
// The arpeggiator's tool windows, registered at the start.
#include "arp/Arp_Lib_Win.h"

class ArpTemplModule;
namespace Model {
class State;
}
class ToolRegistry;

namespace App {

// What "Arp Templates" works with: the state's store, edit buffer and
// events, the templates, and the template file's open and save dialogs.
Arp_Lib_Win::Parts ArpTemplateParts(Model::State& state, ArpTemplModule& templates);

// "ARPEGGIATOR A" and "ARPEGGIATOR B": one editor window that serves either
// layer (opening one closes the other), made anew after it was closed; "Arp
// Templates", made once and kept. The state, the templates and the registry
// outlive the registration.
void RegisterArpWindows(ToolRegistry& tools, Model::State& state, ArpTemplModule& templates);

}  // namespace App
