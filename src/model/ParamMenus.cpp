#include "ParamMenus.h"

#include "R12Module.h"
#include "ValueTexts.h"

namespace R12Module {

namespace {
PopupService g_popup;
PadSyncChecksHook g_padChecks;
Menu g_lastMenu;

constexpr qint64 kMaxMenuValue = 100;

MenuEntry item(qint64 v) { return MenuEntry{ValDes_Destination(v), v, {}}; }

MenuEntry submenu(const char* title, qint64 from, qint64 to) {
    MenuEntry m{QString::fromLatin1(title), -1, {}};
    for (qint64 v = from; v <= to; ++v)
        m.children << item(v);
    return m;
}

bool holds(const Menu& menu, qint64 value) {
    for (const MenuEntry& e : menu) {
        if (e.isSubmenu() ? holds(e.children, value) : e.value == value)
            return true;
    }
    return false;
}

qint64 popUp(const Menu& menu, qint64 xOffset) {
    g_lastMenu = menu;
    if (!g_popup || menu.isEmpty())
        return -1;
    const qint64 chosen = g_popup(g_lastMenu, xOffset);
    return holds(g_lastMenu, chosen) ? chosen : -1;
}

void updatePadChecks() {
    if (g_padChecks)
        g_padChecks(PadLayer_SYNC);
}
}  // namespace

void SetPopupService(PopupService service) { g_popup = std::move(service); }
void SetPadSyncChecksHook(PadSyncChecksHook hook) { g_padChecks = std::move(hook); }
const Menu& LastMenu() { return g_lastMenu; }

Menu DestinationMenu() {
    Menu root;
    root << item(0);
    root << submenu("OSC", 1, 30);
    root << submenu("CHARACTER", 31, 35);
    root << submenu("FILTER", 36, 39);
    for (qint64 v = 40; v <= 44; ++v)
        root << item(v);
    root << submenu("DELAY", 45, 61);
    root << submenu("LFO", 62, 70);
    root << submenu("ENVELOPE", 71, 88);
    root << submenu("MODULATION", 89, 104);
    return root;
}

Menu ParameterMenu(qint64 kind) {
    if (kind == TextDestination)
        return DestinationMenu();
    Menu root;
    for (qint64 v = 0; v <= kMaxMenuValue; ++v) {
        const QString text = SndValDes(kind, v);
        if (text.isEmpty())
            break;
        root << MenuEntry{text, v, {}};
    }
    return root;
}

qint64 Menu_Destination(qint64 xOffset, qint64 /*reserved*/) {
    return popUp(DestinationMenu(), xOffset);
}

qint64 Menu_Parameter(qint64 kind, qint64 xOffset, qint64 reserved) {
    g_lastMenu.clear();
    if (kind == TextDestination)
        return Menu_Destination(xOffset, reserved);
    return popUp(ParameterMenu(kind), xOffset);
}

void set_PAR_SYNC(bool on) {
    PAR_SYNC = on;
    PadLayer_SYNC = false;
    updatePadChecks();
}

void set_PAD_SYNC(bool on) {
    PadLayer_SYNC = on;
    PAR_SYNC = false;
    updatePadChecks();
}

}  // namespace R12Module
