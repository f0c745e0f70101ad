/*
 * Passes calls from the lower layers on to the main window's widgets. Group panels, graphs and
 * step canvases are reached through the edit surface EdP, the display and the AB-mode panel
 * through the top panel DSPL. The objects keep only references, so each call acts on the window as
 * it is at that moment.
 */
#include "mainwin/MainWindowSeams.h"

#include "mainwin/EditorWindow.h"
#include "model/EditBuffer.h"

namespace {
// May return null, so both callers test the result before using it.
GroupPanelPart* panelOf(EditorWindow& w, int layer, int group) {
    return w.EdP->MadeGroup(layer, group);
}
}  // namespace

// --- the edit buffer on the panels ------------------------------------------------------

void MainEditorView::SetLCD(const QByteArray& name, const QString& category, const QString& label) {
    // Latin-1 decoding turns each byte of the name into exactly one character.
    m_window.DSPL->OLED->setLCD(QString::fromLatin1(name), category, label);
}

bool MainEditorView::PanelVisible(int layer, int group) const { return m_window.PanelVisible(layer, group); }

// With no panel for the group the value is dropped here; nothing is stored for later.
void MainEditorView::Panel_Par_SetValue(int layer, int group, int index, int value) {
    if (GroupPanelPart* panel = panelOf(m_window, layer, group)) panel->Par_SetValue(index, value);
}

void MainEditorView::Panel_ParamS_SetValueS(int layer, int group) {
    if (GroupPanelPart* panel = panelOf(m_window, layer, group)) panel->ParamS_SetValueS();
}

void MainEditorView::ABMOD_Par_SetValue(int index, int value) { m_window.DSPL->ABMOD()->Par_SetValue(index, value); }
void MainEditorView::ABMOD_ParamS_SetValueS() { m_window.DSPL->ABMOD()->ParamS_SetValueS(); }
void MainEditorView::ABMOD_ZoneS_SetValue(int leftKey, int rightKey) {
    m_window.DSPL->ABMOD()->ZoneS_SetValue(leftKey, rightKey);
}

// A graph that is not there is skipped in the same way as a group panel.
void MainEditorView::Env_SetValue(int layer, int graph, int kind, int value) {
    if (EnvelopePart* env = m_window.EdP->MadeEnvelope(layer, graph)) env->SetValue(kind, value);
}

void MainEditorView::SetEnvelopesAVL() { m_window.EdP->SetEnvelopesAVL(); }
void MainEditorView::SetEnvelopesBVL() { m_window.EdP->SetEnvelopesBVL(); }
void MainEditorView::SetEnvelopesAEV() { m_window.EdP->SetEnvelopesAEV(); }
void MainEditorView::SetEnvelopesBEV() { m_window.EdP->SetEnvelopesBEV(); }
void MainEditorView::SetArpeggioA() { m_window.EdP->SetArpeggioA(); }
void MainEditorView::SetArpeggioB() { m_window.EdP->SetArpeggioB(); }

// --- the protocol's edit surface --------------------------------------------------------

void MainEditSurface::ArrangeMe(int page) { m_window.EdP->ArrangeMe(page); }
// The group is read from the edit buffer at the time of the call, so the parameter must have been
// applied before this runs.
void MainEditSurface::LastChanged() { m_window.EdP->LastChanged(m_edit.LastGroup()); }
// Only sets the index; unlike ArrangeMe, it does not ask the surface to lay out the page.
void MainEditSurface::SetParGroupIndex(int page) { m_window.EdP->mParGroupIndex = page; }

// --- the touch-slider panel -------------------------------------------------------------

bool MainSliderPanel::Visible() const { return m_window.PanelVisible(0, MainLayout::SlidersGroup); }
