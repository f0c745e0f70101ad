/*
 * Registers factories for the two arpeggiator editors and the templates window; the registry runs
 * one only when it holds no window for that tool.
 */
#include "app/ToolsArp.h"

#include "app/ToolRegistry.h"
#include "arp/ArpEditorWindow.h"
#include "arp/ArpTools.h"
#include "arp/ArpTemplatesWindow.h"
#include "files/DialogFiles.h"
#include "model/ModelState.h"

namespace App {

namespace {
// The file kind of the template files (".r12a").
constexpr qint64 kTemplateFileKind = 16;
}  // namespace

ArpTemplatesWindow::Parts ArpTemplateParts(Model::State& state, ArpTemplateLibrary& templates) {
    return {state.Store(),
            state.Edit(),
            state.Events(),
            templates,
            [] { DialogFiles::F_LOAD(kTemplateFileKind, QString(), 0, 0); },
            [] { DialogFiles::F_SAVE(kTemplateFileKind, QString(), 0, QByteArray()); },
            state.Popups,
            state.CategoryLabels()};
}

void RegisterArpWindows(ToolRegistry& tools, Model::State& state, ArpTemplateLibrary& templates) {
    for (qint64 layer : {0, 1}) {
        // Layer 0 pairs with EditorOf(1), layer 1 with EditorOf(0); both values are captured by
        // copy, since the factory runs after this loop has ended.
        const Tool other = ArpTools::EditorOf(1 - layer);
        tools.Register(ArpTools::EditorOf(layer), [&tools, &state, layer, other]() -> QWidget* {
            // One editor at a time.
            tools.Close(other);
            // state.Edits is dereferenced only when an editor is made, so it must be set by then.
            auto* window = new ArpEditorWindow(state.Params(), state.Edit(), *state.Edits, Core::Current().Prefs);
            window->ShowMe(layer);
            return window;
        });
    }
    tools.Register(Tool::ArpTemplates, [&state, &templates]() -> QWidget* {
        return new ArpTemplatesWindow(ArpTemplateParts(state, templates));
    });
}

}  // namespace App
