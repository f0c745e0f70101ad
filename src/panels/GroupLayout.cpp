/*
 * Answers questions about a parameter group from its number: panel size, controls, caption,
 * section, hit test and menu. Nothing is stored here, so each answer depends only on the arguments
 * and the tables read. ControlList supplies the positions that FindControl later searches, and the
 * tags BuildGroupMenu puts in the menu are those ApplyGroupMenu acts on.
 */
#include "panels/GroupLayout.h"

#include "model/Clipboards.h"
#include "model/EditBuffer.h"
#include "model/ProgramFields.h"
#include "model/R12Module.h"

namespace GroupLayout {

std::optional<QSize> SizeOf(qint64 group) {
    switch (group) {
        case 1: return QSize(950, 319);
        case 2: return QSize(246, 319);
        case 3: return QSize(700, 160);
        case 4: return QSize(246, 160);
        case 5: return QSize(700, 160);
        case 6: return QSize(120, 319);
        case 7: return QSize(830, 319);
        case 8: return QSize(700, 322);
        case 9:
        case 10: return QSize(950, 160);
        case 11: return QSize(950, 319);
        case 12: return QSize(246, 160);
        case 13: return QSize(246, 319);
        case 14: return QSize(950, 319);
        case 15: return QSize(128, 740);
        default: return std::nullopt;
    }
}

QList<qint64> ControlList(const R12Module::ParamTable& table, qint64 group, qint64 layer) {
    QList<qint64> list;
    // Without this, group 0 would collect every descriptor whose Group is 0.
    if (group <= 0) return list;
    // Layer B reuses layer A's membership and only shifts the result: position 12 becomes 524 for
    // layer 1.
    for (int i = 0; i < ProgramFields::LayerSize; ++i)
        if (table.Descriptors[size_t(i)].Group == group) list.append(i + ProgramFields::LayerSize * layer);
    return list;
}

QString Caption(qint64 group) {
    // Keeps the index inside the name table; the empty panel and unknown numbers may lie beyond
    // it.
    if (group < 0 || group >= R12Module::GroupCount) return {};
    return R12Module::GrpName[group];
}

bool HasLayerLetter(qint64 group) {
    switch (group) {
        case 1: case 2: case 5: case 6: case 8: case 9: case 11: case 14: return true;
        default: return false;
    }
}

bool HasMenuArrow(qint64 group) { return group > 0 && group != Sliders; }

Section SectionOf(qint64 group) {
    switch (group) {
        case 3: case 5: case 9: case 10: return Section::Envelope;
        case 14: return Section::Arpeggiator;
        case ABMode: return Section::ABMode;
        default: return Section::Standard;
    }
}

// Reaches below the 16-pixel strip, so the layer letter and menu arrow have some margin around
// them.
bool InTitleBox(qint64 x, qint64 y) { return x < 40 && y < 25; }

qint64 FindControl(const R12Module::ParamTable& table, const QList<qint64>& controls, qint64 x, qint64 y) {
    for (qint64 i : controls) {
        const ParameterControl* d = table.At(i);
        if (!d) continue;
        // Edges do not count: with Left 10 and Width 20, x hits from 11 to 29. Where controls
        // overlap, the earlier one in the list wins.
        if (d->Left < x && x < d->Left + d->Width && d->Top < y && y < d->Top + d->Height) return i;
    }
    return -1;
}

bool ChangesWavePreview(qint64 index) {
    // Folds layer B onto layer A, so 540 is tested as 28 and counts as a shape amount.
    const qint64 local = index >= ProgramFields::LayerSize ? index - ProgramFields::LayerSize : index;
    return (local >= 12 && local <= 15) || (local >= 28 && local <= 31);
}

void BuildGroupMenu(Popup::MenuItem& menu, qint64 group) {
    const QString name = Caption(group);
    menu.Append(QStringLiteral("Copy ") + name, CopyTag);
    menu.Append(QStringLiteral("Paste ") + name, PasteTag);
}

void ApplyGroupMenu(std::optional<qint64> tag, qint64 layer, qint64 group, Clipboards& clips, EditBuffer& edit) {
    // No tag means the menu was closed without a choice.
    if (!tag) return;
    // A group without a clipboard (the AB-mode and empty panels) has nothing
    // to copy, so its paste would only resend the unchanged edit buffer.
    if (!clips.OfGroup(int(group))) return;
    if (*tag == CopyTag) {
        // An edit buffer without a program has nothing to copy.
        if (edit.Ready()) clips.CopyGroup(edit.Program(), int(layer), int(group));
    } else if (*tag == PasteTag)
        edit.PasteGroup(int(layer), int(group), true, true);
}

}  // namespace GroupLayout
