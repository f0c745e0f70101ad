// Applying one parameter to a program and showing a whole program: the bytes
// of the image meet the descriptors of the parameter table and the controls
// of the editor (through EditorView). Nothing here sends to the instrument.
#include "model/Declaration_Module.h"
#include "core/Declarations.h"
#include "model/EditorView.h"
#include "model/ModuleNew.h"
#include "model/Program_Module.h"
#include "model/QOR_PROGRAM.h"
#include "model/R12Module.h"

namespace {

constexpr int kEnvFirstA = 180;  // 180-195: attack, decay, sustain, release in fours
constexpr int kEnvLastA = 195;
constexpr int kLastPanelGroupA = 15;
constexpr int kLastPanelGroupB = 14;
constexpr int kArpGroup = 14;
constexpr int kABModeGroup = 16;

}  // namespace

void QOR_PROGRAM::SetParamChange(int index, int value) {
    if (index < 0 || index >= Size) return;
    // A program without a whole image cannot be shown: refuse before any
    // control has moved.
    if (!OK()) throw InvalidProgramError();

    EditorView& view = EditorView::Current();
    QorVirCont& d = R12Module::ParV[index];
    const int group = int(d.Group);
    const int layer = index >= LayerSize ? 1 : 0;
    const int local = index - LayerSize * layer;

    // 1. The envelope graph keeps its own copy of the points.
    if (local >= kEnvFirstA && local <= kEnvLastA) view.Env_SetValue(layer, group, (local - kEnvFirstA) / 4, value);
    // 2. The byte.
    SetByte(index, value);
    // 3. The descriptor (clamped, value text; sends nothing).
    d.setValue(value, false);
    // 4. The group of the parameter applied last.
    ModuleNew::CurParNo = group;

    // 5. The panels that show this position.
    if (layer == 0) {
        if (group >= 1 && group <= kLastPanelGroupA) {
            view.Panel_Par_SetValue(0, group, index, value);
            if (group == kArpGroup && Declaration_Module::ArpEdit_ON && view.ArpEdit_LayerType() == 0)
                view.ArpEdit_Par_SetValue(index, value);
        } else if (group == kABModeGroup) {
            view.ABMOD_Par_SetValue(index, value);
            if (index == SplitPoint) view.ABMOD_ZoneS_SetValue(0, value);
        }
    } else if (group >= 1 && group <= kLastPanelGroupB) {
        view.Panel_Par_SetValue(1, group, index, value);
        if (group == kArpGroup && Declaration_Module::ArpEdit_ON && view.ArpEdit_LayerType() == 1)
            view.ArpEdit_Par_SetValue(index, value);
    }
}

void QOR_PROGRAM::Display_Sound() {
    if (!OK()) throw InvalidProgramError();
    const Declarations::GonotHold hold;
    EditorView& view = EditorView::Current();

    // Every descriptor takes the program's byte as it is: no clamping, no
    // text, no repaint. Visible panels set theirs again below.
    const QByteArray& image = *m_data;
    for (int i = 0; i < Size; ++i) R12Module::ParV[i].xValue = static_cast<unsigned char>(image[i]);

    view.SetLCD(Name(), Category(), Declaration_Module::FormatPrg(Program_Module::Cur_SBn, Program_Module::Cur_SPr));

    view.ABMOD_ParamS_SetValueS();
    view.ABMOD_ZoneS_SetValue(0, Byte(SplitPoint));

    for (int g = 1; g <= kLastPanelGroupB; ++g) {
        if (!view.PanelVisible(0, g)) continue;
        view.Panel_ParamS_SetValueS(0, g);
        view.Panel_ParamS_SetValueS(1, g);
    }
    if (view.PanelVisible(0, kLastPanelGroupA)) view.Panel_ParamS_SetValueS(0, kLastPanelGroupA);

    if (view.PanelVisible(0, 5)) {
        view.SetEnvelopesAVL();
        view.SetEnvelopesBVL();
    }
    if (view.PanelVisible(0, 9)) {
        view.SetEnvelopesAEV();
        view.SetEnvelopesBEV();
    }
    if (view.PanelVisible(0, kArpGroup)) {
        view.SetArpeggioA();
        view.SetArpeggioB();
    }
    if (Declaration_Module::ArpEdit_ON) {
        if (view.ArpEdit_LayerType() == 0)
            view.ArpEdit_SetArpeggioA();
        else
            view.ArpEdit_SetArpeggioB();
    }
}
