// Copy, paste and swap of layers, parameter groups and the arpeggiator, and
// the patch maker's copies of layers and groups between programs.
#include <QList>
#include <array>

#include "model/Declaration_Module.h"
#include "model/Declaration_Module_Clipboards.h"
#include "model/ModuleNew.h"
#include "model/QOR_PROGRAM.h"
#include "model/R12Module.h"

namespace Extra_FunctionsModule {

GroupClipboard Copy_OSC;
GroupClipboard Copy_CHR;
GroupClipboard Copy_LPF;
GroupClipboard Copy_HPF;
GroupClipboard Copy_VCA;
GroupClipboard Copy_FBK;
GroupClipboard Copy_DEL;
GroupClipboard Copy_LFO;
GroupClipboard Copy_ENV;
GroupClipboard Copy_MOD;
GroupClipboard Copy_DIS;
GroupClipboard Copy_UNI;
ArpClipboard Copy_ARP;

GroupClipboard* ClipboardOfGroup(int group) {
    switch (group) {
        case 1: return &Copy_OSC;
        case 2: return &Copy_CHR;
        case 3: return &Copy_LPF;
        case 4: return &Copy_HPF;
        case 5: return &Copy_VCA;
        case 6: return &Copy_FBK;
        case 7: return &Copy_DEL;
        case 8: return &Copy_LFO;
        case 9:
        case 10: return &Copy_ENV;
        case 11: return &Copy_MOD;
        case 12: return &Copy_DIS;
        case 13: return &Copy_UNI;
        case 14: return &Copy_ARP;
        default: return nullptr;
    }
}

void ResetForTests() {
    for (int g = 1; g <= 13; ++g) *ClipboardOfGroup(g) = GroupClipboard{};
    Copy_ARP = ArpClipboard{};
}

}  // namespace Extra_FunctionsModule

namespace {

using namespace Extra_FunctionsModule;

constexpr int kArpGroup = 14;
constexpr int kArpFirst = QOR_PROGRAM::ArpBlockStart;  // 294
constexpr int kArpLast = QOR_PROGRAM::ArpBlockEnd;     // 369
constexpr int kArpValues = 1 + kArpLast - kArpFirst + 1;  // tempo + 76 bytes
constexpr int kFunSetGroupLast = 425;

bool validLayer(int layer) { return layer == 0 || layer == 1; }

// The byte positions of a group in one layer, ascending, from the table.
QList<int> groupPositions(int layer, int group) {
    QList<int> list;
    const int offset = QOR_PROGRAM::LayerSize * layer;
    for (int i = 0; i < QOR_PROGRAM::LayerSize; ++i)
        if (R12Module::ParV[i].Group == group) list.append(i + offset);
    return list;
}

void showAndSend(QOR_PROGRAM& p, bool show, bool send) {
    if (show) p.Display_Sound();
    if (send) ModuleNew::CallEditProgramSender(p, false);
}

// The arpeggiator bytes the main window's paste applies, with their NRPN
// numbers (layer A): the seven settings, then the 32 step notes and the 32
// step velocities, which carry the NRPN of their position minus 5.
struct ArpParam {
    int byte;
    int nrpn;
};
constexpr std::array<ArpParam, 7> kArpSettings = {{
    {294, 290}, {295, 291}, {296, 289}, {297, 294}, {298, 292}, {299, 293}, {300, 295},
}};

}  // namespace

// --- layers ---------------------------------------------------------------------

void QOR_PROGRAM::CopyLayer(int layer) {
    if (!validLayer(layer)) return;
    Declaration_Module::COPY_Layer = layer == 0 ? GetLayerA() : GetLayerB();
}

void QOR_PROGRAM::PasteLayer(int layer, bool display, bool send) {
    if (!validLayer(layer)) return;
    const QByteArray& clip = Declaration_Module::COPY_Layer;
    if (clip.size() != LayerSize) return;  // nothing copied yet
    if (layer == 0)
        SetLayerA(clip);
    else
        SetLayerB(clip);
    showAndSend(*this, display, send);
}

void QOR_PROGRAM::SwapLayers(bool display, bool send) {
    // SetLayerA keeps layer A's name and SetLayerB takes the whole block, so
    // both layers end with layer A's name. Intended: a swap exchanges the
    // sounds and leaves the program's name where it was.
    const QByteArray b = GetLayerB();
    const QByteArray a = GetLayerA();
    SetLayerA(b);
    SetLayerB(a);
    showAndSend(*this, display, send);
}

// --- arpeggiator ------------------------------------------------------------------

void QOR_PROGRAM::CopyArp(int layer) {
    if (!validLayer(layer)) return;
    const int offset = LayerSize * layer;
    QList<qint64> values;
    values.reserve(kArpValues);
    values.append(Copy_ARP.Values.value(0, 0));
    for (int b = kArpFirst; b <= kArpLast; ++b) values.append(Byte(b + offset));
    Copy_ARP.Values = values;
    Copy_ARP.Filled = true;
    // Element 0 now belongs to another copy: a group paste must not take it
    // as this arpeggiator's tempo.
    Copy_ARP.TempoFilled = false;
}

void QOR_PROGRAM::PasteArp(int layer, bool display, bool send) {
    if (!validLayer(layer)) return;
    if (!Copy_ARP.Filled || Copy_ARP.Values.size() < kArpValues) return;
    const int offset = LayerSize * layer;
    const auto value = [](int b) { return int(Copy_ARP.Values[b - 293]); };
    for (const ArpParam& p : kArpSettings)
        ModuleNew::CallParamSender(1, p.byte + offset, 0, p.nrpn + offset, value(p.byte), true);
    for (int k = 0; k < ArpSteps; ++k) {
        const int b = ArpNotes + k;
        ModuleNew::CallParamSender(1, b + offset, 0, b - 5 + offset, value(b), true);
    }
    for (int k = 0; k < ArpSteps; ++k) {
        const int b = ArpVelocities + k;
        ModuleNew::CallParamSender(1, b + offset, 0, b - 5 + offset, value(b), true);
    }
    showAndSend(*this, display, send);
}

void QOR_PROGRAM::Paste_Arpegio(const QOR_PROGRAM&, bool, bool, bool) {
    // Accepted and ignored.
}

// --- groups -----------------------------------------------------------------------

void QOR_PROGRAM::Copy_Group(int layer, int group) {
    if (!validLayer(layer)) return;
    const QList<int> positions = groupPositions(layer, group);
    GroupClipboard* clip = ClipboardOfGroup(group);
    if (!clip) return;
    const int offset = LayerSize * layer;
    if (group == kArpGroup) {
        QList<qint64> values;
        values.reserve(kArpValues);
        values.append(Byte(Tempo + offset));
        for (int b = kArpFirst; b <= kArpLast; ++b) values.append(Byte(b + offset));
        Copy_ARP.Values = values;
        Copy_ARP.Filled = true;
        Copy_ARP.TempoFilled = true;
        return;
    }
    if (positions.isEmpty()) return;  // no table loaded: nothing to copy
    QList<qint64> values;
    values.reserve(positions.size());
    for (int pos : positions) values.append(Byte(pos));
    clip->Values = values;
    clip->Filled = true;
}

void QOR_PROGRAM::Paste_Group(int layer, int group, bool display, bool send) {
    if (!validLayer(layer)) return;
    const QList<int> positions = groupPositions(layer, group);
    GroupClipboard* clip = ClipboardOfGroup(group);
    if (clip) {
        if (!clip->Filled) return;  // nothing copied yet
        const int offset = LayerSize * layer;
        if (group == kArpGroup) {
            if (Copy_ARP.Values.size() < kArpValues) return;
            // The tempo only when the copy took one (range 30-250).
            if (Copy_ARP.TempoFilled) SetByte(Tempo + offset, int(Copy_ARP.Values[0]));
            for (int b = kArpFirst; b <= kArpLast; ++b) SetByte(b + offset, int(Copy_ARP.Values[b - 293]));
        } else {
            const qsizetype n = qMin(positions.size(), clip->Values.size());
            for (qsizetype k = 0; k < n; ++k) SetByte(positions[k], int(clip->Values[k]));
        }
    }
    showAndSend(*this, display, send);
}

// --- patch maker ------------------------------------------------------------------

void QOR_PROGRAM::Fun_SetLayer(int sourceLayer, int targetLayer, const QOR_PROGRAM& source) {
    if (!validLayer(sourceLayer)) return;
    if (!source.OK()) throw InvalidProgramError();
    const QByteArray block = sourceLayer == 0 ? source.GetLayerA() : source.GetLayerB();
    if (targetLayer == 0)
        SetLayerA(block);
    else
        SetLayerB(block);
}

void QOR_PROGRAM::Fun_SetGroup(int sourceLayer, int targetLayer, int group, const QOR_PROGRAM& source) {
    if (!validLayer(sourceLayer) || !validLayer(targetLayer)) return;
    if (!source.OK() || !OK()) throw InvalidProgramError();
    const int from = LayerSize * sourceLayer;
    const int to = LayerSize * targetLayer;
    for (int i = 0; i <= kFunSetGroupLast; ++i)
        if (R12Module::ParV[i].Group == group) SetByte(i + to, source.Byte(i + from));
}
