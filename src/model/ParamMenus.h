#pragma once
// Pop-up menus of the parameter values and the layer-sync switches.
//
// The menus are built as plain data (item texts and the values they stand
// for) and shown through the pop-up menus handed in (the application's,
// Popup::PopupMenu), so the model stays free of widgets.
// Without them every menu closes without a choice (-1).
#include <QtGlobal>

#include "model/PopupMenus.h"

namespace R12Module {

using Popup::MenuItem;
using Popup::PopupMenu;

// The value menu of a value-text kind, as a root item: the texts of the values
// 0, 1, 2 ... up to the first value without a text, at most 0-100, each item
// tagged with its value. The kind knows nothing of a parameter's range, so the
// list may run past its Max; whoever applies the chosen value clamps it
// (ClampToRange, ParameterControl::Clamp). Kind 7 gives the destination menu.
MenuItem ParameterMenu(qint64 kind);
// The same menu for a parameter of range min..max: items whose value lies
// outside the range stay in the list but are disabled, so none of them can be
// picked and silently clamped to another value.
MenuItem ParameterMenu(qint64 kind, qint64 min, qint64 max);
// The 105 modulation destinations: "Off", submenus "OSC", "CHARACTER",
// "FILTER", five items, submenus "DELAY", "LFO", "ENVELOPE", "MODULATION".
MenuItem DestinationMenu();

// Pops up the value menu of a value-text kind with the popups at the mouse,
// moved left by xOffset pixels, and returns the chosen value, or -1 when the
// menu was closed without a choice (always without popups). A value the
// menu does not hold counts as no choice.
qint64 Menu_Parameter(PopupMenu* popups, qint64 kind, qint64 xOffset, qint64 reserved);
// The value menu of a parameter of range min..max (ParameterMenu with the
// range): a disabled item counts as no choice.
qint64 Menu_ParameterInRange(PopupMenu* popups, qint64 kind, qint64 min, qint64 max, qint64 xOffset);
// The destination chosen (0-104), or -1.
qint64 Menu_Destination(PopupMenu* popups, qint64 xOffset, qint64 reserved);

// Layer sync. set_PAR_SYNC (top panel) sets PAR_SYNC to on and clears
// PadLayer_SYNC; set_PAD_SYNC (X/Y pads) sets PadLayer_SYNC to on and clears
// PAR_SYNC. Both then bring the X/Y pads' sync checks up to date through
// ModelEvents::padSyncChecks with the value of PadLayer_SYNC: the
// "X-Y Pad" window's pad once that window was created, then the genetics
// pad, then the morpher pad.
void set_PAR_SYNC(bool on);
void set_PAD_SYNC(bool on);
// Whether a parameter edit goes to both layers: either switch is on.
bool LayerSyncOn();

}  // namespace R12Module
