/*
 * Copies bytes out of a program into the layer, group and arpeggiator clipboards. A group number
 * is first mapped to its clipboard, then the bytes are gathered into a new list that replaces the
 * old one. An invalid layer or group leaves the clipboards as they were.
 */
#include "model/Clipboards.h"

#include "model/ModelState.h"
#include "model/ProgramImage.h"
#include "model/ProgramFields.h"
#include "model/R12Module.h"

GroupClipboard* Clipboards::OfGroup(int group) {
    if (group == ArpGroup) return &Arp;
    if (group < 1 || group > 13) return nullptr;
    // Envelopes 3 and 4 (groups 9 and 10) share one clipboard.
    const int index = group <= 9 ? group - 1 : group - 2;
    // Group 9 gives index 8 and group 10 also gives 8; group 13 gives 11, the last of the twelve
    // elements.
    return &m_groups[size_t(index)];
}

void Clipboards::CopyLayer(const ProgramImage& program, int layer) {
    if (!IsLayerIndex(layer)) return;
    Layer = program.Layer(layer).toByteArray();
}

void Clipboards::CopyArp(const ProgramImage& program, int layer) {
    if (!IsLayerIndex(layer)) return;
    const int offset = ProgramFields::LayerSize * layer;
    QList<qint64> values;
    values.reserve(ArpValues);
    // Keeps element 0 in place so that the block starts at element 1: byte 294 lands in 1 and byte
    // 369 in 76. value() gives 0 if the list is empty.
    values.append(Arp.Values.value(0, 0));
    for (int b = ProgramFields::ArpBlockStart; b <= ProgramFields::ArpBlockEnd; ++b) values.append(program.Byte(b + offset));
    Arp.Values = values;
    Arp.Filled = true;
    // Element 0 now belongs to another copy: a group paste must not take it
    // as this arpeggiator's tempo.
    Arp.TempoFilled = false;
}

void Clipboards::CopyGroup(const ProgramImage& program, int layer, int group) {
    if (!IsLayerIndex(layer)) return;
    GroupClipboard* clip = OfGroup(group);
    if (!clip) return;
    const int offset = ProgramFields::LayerSize * layer;
    if (group == ArpGroup) {
        QList<qint64> values;
        values.reserve(ArpValues);
        values.append(program.Byte(ProgramFields::Tempo + offset));
        for (int b = ProgramFields::ArpBlockStart; b <= ProgramFields::ArpBlockEnd; ++b) values.append(program.Byte(b + offset));
        Arp.Values = values;
        Arp.Filled = true;
        Arp.TempoFilled = true;
        return;
    }
    // The layer is passed to the table lookup, so the positions are used as they come, without
    // adding the offset.
    const QList<int> positions = R12Module::GroupPositions(layer, group);
    if (positions.isEmpty()) return;  // no table loaded: nothing to copy
    QList<qint64> values;
    values.reserve(positions.size());
    for (int pos : positions) values.append(program.Byte(pos));
    clip->Values = values;
    clip->Filled = true;
}

namespace GroupClipboards {
GroupClipboard* ClipboardOfGroup(int group) { return Model::Current().Clips().OfGroup(group); }
}  // namespace GroupClipboards
