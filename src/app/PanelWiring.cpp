/*
 * Fills the panel maker's bundle from the root's services and the model state, so that panels made
 * later find their objects ready. Some entries are objects built in place, others are callbacks or
 * a pointer into the root. The root and its state must therefore outlive the bundle and the panels
 * made from it.
 */
#include "app/PanelWiring.h"

#include "app/LibraryRoot.h"
#include "app/R12Services.h"
#include "core/CoreState.h"
#include "midi/MidiService.h"
#include "model/ModelState.h"
#include "library/ProgramLibrary.h"
#include "model/ParamMenus.h"
#include "protocol/ProtocolService.h"
#include "protocol/SysexExchange.h"
#include "protocol/ProgramSends.h"
#include "mainwin/PanelParts.h"

namespace App {

void WirePanels(PanelParts& parts, R12Services& root) {
    Model::State& state = root.State();
    Core::State& core = Core::Current();
    // Edits and Sliders here, and Globals below, are dereferenced at once, so the state must
    // already hold them when this runs.
    parts.Groups.emplace(ParameterGroupPanel::Parts{*state.Edits, core.Prefs, state.Params(), state.Edit(), state.Clips(),
                                            root.Midi(), *state.Sliders, state.Popups});
    parts.Globals.emplace(GlobalSettingsPanel::Parts{{*state.Globals, core.LoadFlag, state.Run.Globals, core.Prefs, state.Popups},
                                          root.Protocol(),
                                          root.Midi(),
                                          state.Current()});
    parts.TopBar.emplace(SurfaceParts::TopObjects{root.Midi(), state.Run, state.Events()});
    // The pad's sync setting is read through a callback at each use, so a later change of
    // Run.PadSync is seen.
    PadControl::Parts pad{state.Params(), state.Edits, state.Events(), R12Module::set_PAD_SYNC,
                          [&state] { return state.Run.PadSync; }, state.Popups};
    parts.GeneratorViews.emplace(PanelParts::GeneratorObjects{root.Library().Drags(), state.CategoryLabels(), pad,
                                                                  state.Popups, state.Edit()});
    // A program chosen in the generator views also becomes the edit buffer
    // and is shown.
    parts.Audition = [](const ProgramImage& program) { ProgramSends::Send_Edit_Program(program, true); };
    parts.Library = &root.Library().Library();
    // The protocol service is looked up now and kept by reference; the dump is requested only when
    // the callback runs.
    parts.AskEditBuffer = [&protocol = root.Protocol()] { protocol.RequestDump(SysexExchange::EditBufferRequest); };
}

}  // namespace App
