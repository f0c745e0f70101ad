/*
 * Supplies the do-nothing bodies behind the view interface and the one file-wide pointer that
 * Install sets and Current reads, so callers always get a usable object and need no null test.
 */
#include "model/EditorView.h"

void EditorView::SetLCD(const QByteArray&, const QString&, const QString&) {}
bool EditorView::PanelVisible(int, int) const { return false; }
void EditorView::Panel_Par_SetValue(int, int, int, int) {}
void EditorView::Panel_ParamS_SetValueS(int, int) {}
void EditorView::ABMOD_Par_SetValue(int, int) {}
void EditorView::ABMOD_ParamS_SetValueS() {}
void EditorView::ABMOD_ZoneS_SetValue(int, int) {}
void EditorView::Env_SetValue(int, int, int, int) {}
void EditorView::SetEnvelopesAVL() {}
void EditorView::SetEnvelopesBVL() {}
void EditorView::SetEnvelopesAEV() {}
void EditorView::SetEnvelopesBEV() {}
void EditorView::SetArpeggioA() {}
void EditorView::SetArpeggioB() {}
int EditorView::ArpEdit_LayerType() const { return 0; }
void EditorView::ArpEdit_Par_SetValue(int, int) {}
void EditorView::ArpEdit_SetArpeggioA() {}
void EditorView::ArpEdit_SetArpeggioB() {}

namespace {
EditorView g_silent;
EditorView* g_view = nullptr;
}  // namespace

// The choice is made on each call: a reference kept from before an Install still means the earlier
// view.
EditorView& EditorView::Current() { return g_view ? *g_view : g_silent; }

// Only the pointer is kept, so an installed view must be replaced, or cleared with nullptr, before
// it is destroyed.
void EditorView::Install(EditorView* view) { g_view = view; }
