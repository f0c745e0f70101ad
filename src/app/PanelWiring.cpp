#include "app/PanelWiring.h"

#include "app/LibraryRoot.h"
#include "app/R12Services.h"
#include "core/CoreState.h"
#include "midi/MidiService.h"
#include "model/ModelState.h"
#include "library/Library_Class.h"
#include "mainwin/PanelParts.h"

namespace App {

void WirePanels(PanelParts& parts, R12Services& root) {
    Model::State& state = root.State();
    Core::State& core = Core::Current();
    parts.Groups.emplace(Group_Class::Parts{*state.Edits, core.Prefs, state.Params(), state.Edit(), state.Clips(),
                                            root.Midi(), *state.Sliders});
    parts.Globals.emplace(Glob_Con::Parts{{*state.Globals, core.Gonot, state.Run.Globals, core.Prefs},
                                          root.Protocol(),
                                          root.Midi(),
                                          state.Current()});
    parts.TopBar.emplace(SurfaceParts::TopObjects{root.Midi(), state.Run, state.Events()});
    parts.Drags = &root.Library().Drags();
    parts.Library = &root.Library().Library();
}

}  // namespace App
