/*
 * Looks up the panel registered for a layer and group and passes each update on to it. The
 * forwarding methods all go through Panel, whose null result drops the update. The AB-mode and
 * slider methods use fixed groups of layer 0.
 */
#include "PanelsView.h"

#include "panels/GroupLayout.h"

// Group 0 has a slot but is refused, so a group number indexes the table directly. A null panel
// clears its slot.
void PanelsView::SetPanel(int layer, int group, ParameterGroupPanel* panel) {
    if (layer < 0 || layer > 1 || group < 1 || group >= kGroups) return;
    m_panels[layer][group] = panel;
}

ParameterGroupPanel* PanelsView::Panel(int layer, int group) const {
    if (layer < 0 || layer > 1 || group < 1 || group >= kGroups) return nullptr;
    return m_panels[layer][group].data();
}

// Qt's isVisible is also false while a parent is hidden.
bool PanelsView::PanelVisible(int layer, int group) const {
    const ParameterGroupPanel* p = Panel(layer, group);
    return p && p->isVisible();
}

void PanelsView::Panel_Par_SetValue(int layer, int group, int index, int value) {
    if (ParameterGroupPanel* p = Panel(layer, group)) p->Par_SetValue(index, value);
}

void PanelsView::Panel_ParamS_SetValueS(int layer, int group) {
    if (ParameterGroupPanel* p = Panel(layer, group)) p->ParamS_SetValueS();
}

void PanelsView::ABMOD_Par_SetValue(int index, int value) {
    if (ParameterGroupPanel* p = Panel(0, GroupLayout::ABMode)) p->Par_SetValue(index, value);
}

void PanelsView::ABMOD_ParamS_SetValueS() {
    if (ParameterGroupPanel* p = Panel(0, GroupLayout::ABMode)) p->ParamS_SetValueS();
}

void PanelsView::ABMOD_ZoneS_SetValue(int leftKey, int rightKey) {
    if (ParameterGroupPanel* p = Panel(0, GroupLayout::ABMode)) p->ZoneS_SetValue(leftKey, rightKey);
}

bool PanelsView::Visible() const { return PanelVisible(0, GroupLayout::Sliders); }
