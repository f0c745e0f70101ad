#pragma once
// The editor view the panel tests use in place of the main window: the edit
// buffer reaches the group panels registered here (through the main window's
// EditBufferView) as it reaches the main window's own, and the touch-slider
// panel's visibility is told to the MIDI layer. A change for a panel that does not exist (a layer-B
// panel of group 15, any group outside 1-15) is skipped.
#include <QPointer>
#include <array>

#include "midi/MidiHooks.h"
#include "mainwin/EditBufferView.h"
#include "panels/ParameterGroupPanel.h"

class PanelsView : public EditBufferView::Targets, public MidiHooks::SliderPanel {
public:
    // The panel of a layer (0 A, 1 B) and group (1-15), or the AB-mode panel
    // (group 16, layer 0). Not owned: a panel deleted later is forgotten.
    void SetPanel(int layer, int group, ParameterGroupPanel* panel);
    ParameterGroupPanel* Panel(int layer, int group) const;

    bool PanelVisible(int layer, int group) const override;
    void Panel_Par_SetValue(int layer, int group, int index, int value) override;
    void Panel_ParamS_SetValueS(int layer, int group) override;
    void ABMOD_Par_SetValue(int index, int value) override;
    void ABMOD_ParamS_SetValueS() override;
    void ABMOD_ZoneS_SetValue(int leftKey, int rightKey) override;
    // Not shown by the panels.
    void SetLCD(const QByteArray&, const QString&, const QString&) override {}
    void Env_SetValue(int, int, int, int) override {}
    void SetEnvelopesAVL() override {}
    void SetEnvelopesBVL() override {}
    void SetEnvelopesAEV() override {}
    void SetEnvelopesBEV() override {}
    void SetArpeggioA() override {}
    void SetArpeggioB() override {}

    // The SLIDERS panel (group 15 of layer A) is shown.
    bool Visible() const override;

private:
    static constexpr int kGroups = 17;  // 0-16
    std::array<std::array<QPointer<ParameterGroupPanel>, kGroups>, 2> m_panels;
};
