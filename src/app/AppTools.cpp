#include "app/AppTools.h"

#include "app/ToolRegistry.h"
#include "library/LibraryWindow.h"
#include "mainwin/EditX.h"
#include "mainwin/ViewSwitch.h"
#include "setupwin/MIDI_IO.h"
#include "shellwin/About.h"
#include "shellwin/PrefWin.h"

namespace App {

namespace {
// The tools that are the main window or one of its views.
constexpr Tool MainWindowTools[] = {Tool::MainWindow,  Tool::VoiceEditor,  Tool::BanksView,
                                    Tool::GlobalView,  Tool::GeneticsView, Tool::MorpherView};

ToolRegistry::Shown view(EditX& window, int which) {
    return {[&window, which] { window.OrganizeEdit(which); },
            [&window, which] { return window.isVisible() && window.Display_Type() == which; },
            {}};
}
}  // namespace

void RegisterToolWindows(ToolRegistry& tools) {
    // Each keeps its one instance and destroys itself when closed.
    tools.Register(Tool::Preferences, [] { return PrefWin::Instance(); });
    tools.Register(Tool::About, [] { return About::Instance(); });
    // Made hidden at the start and only hidden by its close box.
    tools.Register(Tool::MidiSetup,
                   ToolRegistry::Shown{[] { MIDI_IO::Instance()->ShowWindow(); },
                                       [] {
                                           const MIDI_IO* w = MIDI_IO::Existing();
                                           return w && w->isVisible();
                                       },
                                       [] {
                                           if (MIDI_IO* w = MIDI_IO::Existing()) w->hide();
                                       }});
}

void RegisterModelWindows(ToolRegistry& tools, Model::State& state) {
    tools.Register(Tool::Library, [&state] { return new LibraryWindow(state); });
}

void RegisterMainWindow(ToolRegistry& tools, EditX& window) {
    tools.Register(Tool::MainWindow, ToolRegistry::Shown{[&window] {
                                                             window.show();
                                                             window.raise();
                                                             window.activateWindow();
                                                         },
                                                         [&window] { return window.isVisible(); },
                                                         {}});
    const std::pair<Tool, int> views[] = {{Tool::VoiceEditor, ViewSwitch::Voice},
                                          {Tool::BanksView, ViewSwitch::Banks},
                                          {Tool::GlobalView, ViewSwitch::GlobalSettings},
                                          {Tool::GeneticsView, ViewSwitch::Genetics},
                                          {Tool::MorpherView, ViewSwitch::Morpher}};
    for (const auto& [tool, which] : views)
        if (window.HasView(which))
            tools.Register(tool, view(window, which));
        else
            tools.Unregister(tool);
}

void UnregisterMainWindow(ToolRegistry& tools) {
    for (Tool tool : MainWindowTools) tools.Unregister(tool);
}

}  // namespace App
