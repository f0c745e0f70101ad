#include "generator/GeneratorView.h"

#include "generator/GeneratorFilterPanel.h"
#include "generator/MorpherView.h"
#include "generator/PanelButtons.h"
#include "generator/ProgramRowView.h"
#include "generator/GeneticsView.h"
#include "model/ModelEvents.h"

namespace {
// The first showing's set-up, the bounds, the settings file; then visible.
template <class Panel>
void showGenerator(Panel& panel, ModelEvents& events, const QRect& area, qint64 settings) {
    if (!panel.Loaded()) panel.OpenMe();
    panel.setBounds(area.x(), area.y(), area.width(), area.height());
    ProgramGenerator& generator = panel.Control().Filters().Generator();
    if (Generators::ShowSettings(generator, settings)) {
        panel.GFT->LoadPref();
        GeneticsLook::PadFromFile(*panel.PadPanel, generator);
    }
    // A settings file that could not be read whole: the user is told once.
    const QString note = generator.SettingsNote(settings);
    if (!note.isEmpty()) events.Tell(note);
    // From here on the pad's block is what the pad shows (see EmbeddedPad).
    GeneticsLook::StorePad(*panel.PadPanel, generator);
    panel.setVisible(true);
}

// The hide step: the pad's record, then the settings file.
template <class Panel>
void hideGenerator(Panel& panel, qint64 settings) {
    ProgramGenerator& generator = panel.Control().Filters().Generator();
    GeneticsLook::StorePad(*panel.PadPanel, generator);
    Generators::HideSettings(generator, settings);
}
}  // namespace

void GeneratorView::ShowCategoryNames() {
    for (ProgramRowView* list : findChildren<ProgramRowView*>()) list->viewport()->update();
}

void GeneticsView::Shown(const QRect& area) { showGenerator(*this, m_events, area, ProgramGenerator::GeneticsPanel); }
void GeneticsView::Hidden() { hideGenerator(*this, ProgramGenerator::GeneticsPanel); }

void MorpherView::Shown(const QRect& area) { showGenerator(*this, m_events, area, ProgramGenerator::MorpherPanel); }
void MorpherView::Hidden() { hideGenerator(*this, ProgramGenerator::MorpherPanel); }
