/*
 * Passes changes in the edit buffer on to the window's display and panels through two signals. A
 * single applied parameter is routed by its position and group to the controls that show it, while
 * a newly shown program reloads the display, the AB-mode panel and whatever else is visible.
 * Nothing is written back to the buffer.
 */
#include "mainwin/EditBufferView.h"

#include "model/ModelAccess.h"
#include "model/EditBuffer.h"
#include "model/R12Module.h"
#include "model/Selection.h"
#include "model/ProgramFields.h"

namespace {
constexpr int kEnvFirstA = 180;  // 180-195: attack, decay, sustain, release in fours
constexpr int kEnvLastA = 195;
constexpr int kLastPanelGroupA = 15;
constexpr int kLastPanelGroupB = 14;
constexpr int kArpGroup = 14;
constexpr int kABModeGroup = 16;
}  // namespace

EditBufferView::EditBufferView(EditBuffer& edit, const Model::Selection& selection, const CategoryLabels& categories,
                               Targets& targets, QObject* parent)
    : QObject(parent), m_edit(edit), m_selection(selection), m_categories(categories), m_window(targets) {
    connect(&edit, &EditBuffer::parameterApplied, this, &EditBufferView::ParameterApplied);
    connect(&edit, &EditBuffer::shown, this, &EditBufferView::Shown);
}

void EditBufferView::ParameterApplied(int index, int value) {
    // The index is used unchecked, so it must be a valid descriptor position.
    const int group = int(m_edit.Params().Descriptors[size_t(index)].Group);
    const int layer = index >= ProgramFields::LayerSize ? 1 : 0;
    // With a layer size of 512, index 698 gives layer 1 and local 186; (186 - 180) / 4 = 1, the
    // decay.
    const int local = index - ProgramFields::LayerSize * layer;
    // The envelope graph keeps its own copy of the points.
    if (local >= kEnvFirstA && local <= kEnvLastA) m_window.Env_SetValue(layer, group, (local - kEnvFirstA) / 4, value);
    if (layer == 0) {
        if (group >= 1 && group <= kLastPanelGroupA) {
            m_window.Panel_Par_SetValue(0, group, index, value);
        } else if (group == kABModeGroup) {
            m_window.ABMOD_Par_SetValue(index, value);
            // The split point is shown twice, on the panel and as the right end of the zone
            // starting at key 0.
            if (index == ProgramFields::SplitPoint) m_window.ABMOD_ZoneS_SetValue(0, value);
        }
    } else if (group >= 1 && group <= kLastPanelGroupB) {
        m_window.Panel_Par_SetValue(1, group, index, value);
    }
}

void EditBufferView::Shown() {
    // Until the buffer is ready the display and panels keep their contents.
    if (!m_edit.Ready()) return;
    const ProgramImage& program = m_edit.Program();
    m_window.SetLCD(program.Name(), CategoryNames::Label(m_categories, program.Cat()),
                    ModelAccess::FormatPrg(m_selection.Bank, m_selection.Program));

    m_window.ABMOD_ParamS_SetValueS();
    m_window.ABMOD_ZoneS_SetValue(0, program.Byte(ProgramFields::SplitPoint));

    for (int g = 1; g <= kLastPanelGroupB; ++g) {
        // Layer A's panel answers for both layers.
        if (!m_window.PanelVisible(0, g)) continue;
        m_window.Panel_ParamS_SetValueS(0, g);
        m_window.Panel_ParamS_SetValueS(1, g);
    }
    // Group 15 has no layer B counterpart, so it stays outside the loop.
    if (m_window.PanelVisible(0, kLastPanelGroupA)) m_window.Panel_ParamS_SetValueS(0, kLastPanelGroupA);

    // Group 5 stands for graphs 3 and 5 together, as group 9 does for 9 and 10.
    if (m_window.PanelVisible(0, 5)) {
        m_window.SetEnvelopesAVL();
        m_window.SetEnvelopesBVL();
    }
    if (m_window.PanelVisible(0, 9)) {
        m_window.SetEnvelopesAEV();
        m_window.SetEnvelopesBEV();
    }
    if (m_window.PanelVisible(0, kArpGroup)) {
        m_window.SetArpeggioA();
        m_window.SetArpeggioB();
    }
}
