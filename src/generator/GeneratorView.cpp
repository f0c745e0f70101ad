#include "generator/GeneratorView.h"

#include "generator/GenFilters_cont.h"
#include "generator/MorpherCont.h"
#include "generator/PanelButtons.h"
#include "generator/ProgramRowView.h"
#include "generator/SndMutCont.h"
#include "model/ModelEvents.h"

namespace {
// The first showing's set-up, the bounds, the settings file; then visible.
template <class Panel>
void showGenerator(Panel& panel, ModelEvents& events, const QRect& area, qint64 settings) {
    if (!panel.Loaded()) panel.OpenMe();
    panel.setBounds(area.x(), area.y(), area.width(), area.height());
    GeneratParClass& generator = panel.Control().Filters().Generator();
    if (Generators::ShowSettings(generator, settings)) {
        panel.GFT->LoadPref();
        GeneticsLook::PadFromFile(*panel.PadC, generator);
    }
    // A settings file that could not be read whole: the user is told once.
    const QString note = generator.SettingsNote(settings);
    if (!note.isEmpty()) events.Tell(note);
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

void GeneratorView::ShowCategoryNames() {
    for (ProgramRowView* list : findChildren<ProgramRowView*>()) list->viewport()->update();
}

void SndMutCont::Shown(const QRect& area) { showGenerator(*this, m_events, area, GeneratParClass::GeneticsPanel); }
void SndMutCont::Hidden() { hideGenerator(*this, GeneratParClass::GeneticsPanel); }

void MorpherCont::Shown(const QRect& area) { showGenerator(*this, m_events, area, GeneratParClass::MorpherPanel); }
void MorpherCont::Hidden() { hideGenerator(*this, GeneratParClass::MorpherPanel); }
