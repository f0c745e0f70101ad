/*
 * Ties the main window and its views to the registry through callbacks alone, so the registry
 * neither makes nor deletes the window and asks it each time whether a view is open.
 */
#include "app/ToolsMain.h"

#include "app/ToolRegistry.h"
#include "controls/WindowForward.h"
#include "mainwin/EditorWindow.h"
#include "mainwin/ViewSwitch.h"

namespace App {

namespace {
// The tools that are the main window or one of its views.
constexpr Tool MainWindowTools[] = {Tool::MainWindow,  Tool::VoiceEditor,  Tool::BanksView,
                                    Tool::GlobalView,  Tool::GeneticsView, Tool::MorpherView};

// With no hide callback, Close on a view changes nothing; while the window is hidden, no view
// counts as open.
ToolRegistry::Shown view(EditorWindow& window, int which) {
    return {[&window, which] { window.OrganizeEdit(which); },
            [&window, which] { return window.isVisible() && window.Display_Type() == which; },
            {}};
}
}  // namespace

void RegisterMainWindow(ToolRegistry& tools, EditorWindow& window) {
    tools.Register(Tool::MainWindow, ToolRegistry::Shown{[&window] { WindowForward::Bring(window); },
                                                         [&window] { return window.isVisible(); }, {}});
    const std::pair<Tool, int> views[] = {{Tool::VoiceEditor, ViewSwitch::Voice},
                                          {Tool::BanksView, ViewSwitch::Banks},
                                          {Tool::GlobalView, ViewSwitch::GlobalSettings},
                                          {Tool::GeneticsView, ViewSwitch::Genetics},
                                          {Tool::MorpherView, ViewSwitch::Morpher}};
    // HasView is read once, here; a view the window lacks has its slot cleared, so Exists is false
    // for it.
    for (const auto& [tool, which] : views)
        if (window.HasView(which))
            tools.Register(tool, view(window, which));
        else
            tools.Unregister(tool);
}

void UnregisterMainWindow(ToolRegistry& tools) {
    for (Tool tool : MainWindowTools) tools.Unregister(tool);
    // Unlike the others, this window is made by the registry, so unregistering also deletes it if
    // it exists.
    tools.Unregister(Tool::SplitPoint);
}

}  // namespace App
