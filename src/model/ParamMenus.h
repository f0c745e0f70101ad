#pragma once
// Pop-up menus of the parameter values and the layer-sync switches.
//
// The menus are computed here as plain data (texts and the values they stand
// for); showing them is a service the application installs, so the model stays
// free of widgets. Without a service every menu closes without a choice (-1).
#include <QList>
#include <QString>
#include <QtGlobal>
#include <functional>

namespace R12Module {

// One entry of a pop-up menu: an item (text and the value it stands for) or a
// submenu (title and children, no value).
struct MenuEntry {
    QString text;
    qint64 value = -1;           // the tag; -1 for a submenu
    QList<MenuEntry> children;   // non-empty for a submenu

    bool isSubmenu() const { return !children.isEmpty(); }
    bool operator==(const MenuEntry&) const = default;
};
using Menu = QList<MenuEntry>;

// Shows a menu at the mouse pointer moved left by xOffset pixels and returns
// the value of the chosen item, or -1 when the menu was closed without a
// choice.
using PopupService = std::function<qint64(const Menu& menu, qint64 xOffset)>;
void SetPopupService(PopupService service);

// The items of the value menu of a value-text kind: the texts of the values
// 0, 1, 2 ... up to the first value without a text, at most 0-100. The kind
// knows nothing of a parameter's range, so the list may run past its Max;
// whoever applies the chosen value clamps it (ClampToRange, QorVirCont::Clamp).
// Kind 7 gives the destination menu.
Menu ParameterMenu(qint64 kind);
// The 105 modulation destinations: "Off", submenus "OSC", "CHARACTER",
// "FILTER", five items, submenus "DELAY", "LFO", "ENVELOPE", "MODULATION".
Menu DestinationMenu();

// The value chosen from the pop-up of a value-text kind, or -1. A value the
// menu does not hold counts as no choice.
qint64 Menu_Parameter(qint64 kind, qint64 xOffset, qint64 reserved);
// The destination chosen (0-104), or -1.
qint64 Menu_Destination(qint64 xOffset, qint64 reserved);

// The menu built last (kept until the next pop-up replaces it).
const Menu& LastMenu();

// Layer sync. set_PAR_SYNC (top panel) sets PAR_SYNC to on and clears
// PadLayer_SYNC; set_PAD_SYNC (X/Y pads) sets PadLayer_SYNC to on and clears
// PAR_SYNC. Both then bring the X/Y pads' sync checks up to date through the
// pad-check hook with the value of PadLayer_SYNC.
void set_PAR_SYNC(bool on);
void set_PAD_SYNC(bool on);

// Sets the layer-sync check of every existing X/Y pad (the "X-Y Pad" window's
// pad once that window was created, then the genetics pad, then the morpher
// pad) without raising its click event. Installed by the application.
using PadSyncChecksHook = std::function<void(bool padLayerSync)>;
void SetPadSyncChecksHook(PadSyncChecksHook hook);

}  // namespace R12Module
