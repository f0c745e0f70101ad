#include "mainwin/PanelParts.h"

#include "core/App_Module.h"
#include "core/KeptFiles.h"
#include "genetics/GenFilters_cont.h"
#include "genetics/MorpherCont.h"
#include "genetics/PanelButtons.h"
#include "genetics/SndMutCont.h"
#include "model/Declaration_Module.h"

namespace {
// The first showing's set-up, the bounds, the settings file; then visible.
template <class Panel>
void showGenerator(Panel& panel, const QRect& area, qint64 settings) {
    if (!panel.Loaded()) panel.OpenMe();
    panel.setBounds(area.x(), area.y(), area.width(), area.height());
    GeneratParClass& generator = panel.Control().Filters().Generator();
    if (Generators::ShowSettings(generator, settings)) {
        panel.GFT->LoadPref();
        GeneticsLook::PadFromFile(*panel.PadC, generator);
    }
    // A settings file that could not be read whole: the user is told once.
    const QString note = KeptFiles::Untold(App_Module::PanelStateFolder() + GeneratParClass::SettingsFileName(settings));
    if (!note.isEmpty()) Declaration_Module::ShowMessage(note);
    // From here on the pad's block is what the pad shows (see EmbeddedPad).
    GeneticsLook::StorePad(*panel.PadC, generator);
    panel.setVisible(true);
}

// The hide step: the pad's record, then the settings file.
template <class Panel>
void hideGenerator(Panel& panel, qint64 settings) {
    GeneratParClass& generator = panel.Control().Filters().Generator();
    GeneticsLook::StorePad(*panel.PadC, generator);
    Generators::HideSettings(generator, settings);
}
}  // namespace

bool PanelParts::ShowGenerator(View view, QWidget* panel, const QRect& area) {
    if (auto* genetics = view == View::Genetics ? qobject_cast<SndMutCont*>(panel) : nullptr) {
        showGenerator(*genetics, area, GeneratParClass::GeneticsPanel);
        return true;
    }
    if (auto* morpher = view == View::Morpher ? qobject_cast<MorpherCont*>(panel) : nullptr) {
        showGenerator(*morpher, area, GeneratParClass::MorpherPanel);
        return true;
    }
    return false;
}

void PanelParts::HideGenerator(View view, QWidget* panel) {
    if (auto* genetics = view == View::Genetics ? qobject_cast<SndMutCont*>(panel) : nullptr)
        hideGenerator(*genetics, GeneratParClass::GeneticsPanel);
    if (auto* morpher = view == View::Morpher ? qobject_cast<MorpherCont*>(panel) : nullptr)
        hideGenerator(*morpher, GeneratParClass::MorpherPanel);
}
