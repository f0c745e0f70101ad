#pragma once
// What a parameter-group panel is made of, without any widget: its size, the
// byte positions of its controls (from the parameter table), its caption
// and section drawing, the hit test of its controls, and the copy/paste menu
// of a group. The panel widget (ParameterGroupPanel) is a thin shell over these.
#include <QList>
#include <QSize>
#include <QString>
#include <QtGlobal>
#include <optional>

#include "model/PopupMenus.h"

class Clipboards;
class EditBuffer;
namespace R12Module {
class ParamTable;
}

namespace GroupLayout {

// The groups with a panel: 1 oscillators to 14 arpeggiator, 15 the touch
// sliders, 16 the AB-mode panel of the top frame; 20 an empty panel.
constexpr int Sliders = 15;
constexpr int ABMode = 16;
constexpr int Empty = 20;

// The panel size of a group; none for a group that keeps the size its
// creator gave it (16, 20, any other number).
std::optional<QSize> SizeOf(qint64 group);

// The byte positions below 512 whose descriptor belongs to the group, in
// ascending order, each plus 512 for layer B (layer 1). Only the layer-A
// descriptors are read, also for a layer-B panel. Empty for group 0 or a
// group without parameters.
QList<qint64> ControlList(const R12Module::ParamTable& table, qint64 group, qint64 layer);

// The caption strip: the group's name (empty for a group without one) and
// whether it carries the layer letter ("A" or "B").
QString Caption(qint64 group);
bool HasLayerLetter(qint64 group);
// Whether the small arrow of the group menu is drawn (every group above 0
// but the sliders).
bool HasMenuArrow(qint64 group);

// The drawing under a panel's controls.
enum class Section {
    Standard,      // background and caption strip
    Envelope,      // the same with the envelope backdrop (3, 5, 9, 10)
    Arpeggiator,   // 14: the standard drawing
    ABMode,        // 16: background only, then the keyboard-zone strip
};
Section SectionOf(qint64 group);
// Where the envelope backdrop and the envelope graph sit in the panel.
constexpr int EnvBackdropX = 426, EnvBackdropY = 48, EnvBackdropW = 216, EnvBackdropH = 71;
constexpr int EnvGraphX = 426, EnvGraphY = 46, EnvGraphW = 218, EnvGraphH = 80;

// The caption strip's colours and the second strip of the sliders panel.
constexpr quint32 StripColour = 0x910611;
constexpr quint32 CaptionColour = 0xF0F0F0;
constexpr int SlidersSecondStripY = 320;

// The title box (top-left corner) that opens the group menu.
bool InTitleBox(qint64 x, qint64 y);

// The first position of `controls` (in list order) whose descriptor's
// rectangle holds (x, y) strictly on all four sides; -1 for none.
qint64 FindControl(const R12Module::ParamTable& table, const QList<qint64>& controls, qint64 x, qint64 y);

// Whether a changed position also changes the oscillator wave previews
// (shapes 12-15 and shape amounts 28-31, and their layer-B twins).
bool ChangesWavePreview(qint64 index);

// --- group menu ---------------------------------------------------------------------
enum MenuTag : qint64 { CopyTag = 1, PasteTag = 2 };
// Fills `menu` with "Copy <name>" (tag 1) and "Paste <name>" (tag 2).
void BuildGroupMenu(Popup::MenuItem& menu, qint64 group);
// Carries out a choice on the edit buffer: copy the group of the layer into
// its clipboard, or paste it back (shown and sent to the instrument). A
// clipboard never filled pastes nothing; a group without a clipboard (16,
// 20) neither copies nor pastes, shows or sends. No choice: nothing.
void ApplyGroupMenu(std::optional<qint64> tag, qint64 layer, qint64 group, Clipboards& clips, EditBuffer& edit);

}  // namespace GroupLayout
