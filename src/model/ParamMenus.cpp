/*
 * Builds pop-up menus of parameter values, shows them and turns the user's choice into a value,
 * with -1 for no valid choice. The menu functions build a MenuItem tree whose leaves carry the
 * value as Tag, then hand it to popUp, which checks the answer against that same tree. The
 * layer-sync setters at the end change the state's switches and then signal the pads.
 */
#include "model/ParamMenus.h"

#include "model/ModelEvents.h"
#include "model/ModelState.h"
#include "model/R12Module.h"
#include "model/ValueTexts.h"

namespace R12Module {

namespace {

constexpr qint64 kMaxMenuValue = 100;

void appendDestinations(MenuItem& to, qint64 from, qint64 last) {
    for (qint64 v = from; v <= last; ++v)
        to.Append(ValDes_Destination(v), v);
}

void appendSubmenu(MenuItem& root, const char* title, qint64 from, qint64 last) {
    MenuItem sub;
    sub.Text = QString::fromLatin1(title);
    sub.Tag = -1;
    appendDestinations(sub, from, last);
    root.Children.append(sub);
}

bool holds(const MenuItem& menu, qint64 value) {
    for (const MenuItem& e : menu.Children) {
        // A heading is judged by its children alone, not by its own Tag; a leaf counts only when
        // it is enabled and no separator.
        if (e.Children.isEmpty() ? (!e.Separator && e.Enabled && e.Tag == value) : holds(e, value))
            return true;
    }
    return false;
}

// Shows the menu; -1 unless an item of it was chosen.
qint64 popUp(PopupMenu* popups, const MenuItem& menu, qint64 xOffset) {
    // A kind with no text for value 0 yields an empty menu, so nothing is shown.
    if (menu.Children.isEmpty())
        return -1;
    Popup::PopupPlace where;
    where.LeftShift = int(xOffset);
    const std::optional<qint64> chosen = Popup::PopUp(popups, menu, where);
    // Checking the answer against the tree turns a disabled item or a foreign value into -1, so
    // callers get only values the menu offered.
    if (!chosen || !holds(menu, *chosen))
        return -1;
    return *chosen;
}

void updatePadChecks() {
    // No pad exists before the pad windows: nothing to bring up to date.
    if (ModelEvents* events = ModelEvents::Current())
        emit events->padSyncChecks(PadLayer_SYNC());
}
}  // namespace


MenuItem DestinationMenu() {
    MenuItem root;
    // The ranges join without gap or overlap from 0 to 104, so each destination appears once;
    // moving one bound means moving its neighbour's too.
    appendDestinations(root, 0, 0);
    appendSubmenu(root, "OSC", 1, 30);
    appendSubmenu(root, "CHARACTER", 31, 35);
    appendSubmenu(root, "FILTER", 36, 39);
    appendDestinations(root, 40, 44);
    appendSubmenu(root, "DELAY", 45, 61);
    appendSubmenu(root, "LFO", 62, 70);
    appendSubmenu(root, "ENVELOPE", 71, 88);
    appendSubmenu(root, "MODULATION", 89, 104);
    return root;
}

MenuItem ParameterMenu(qint64 kind) {
    if (kind == TextDestination)
        return DestinationMenu();
    MenuItem root;
    for (qint64 v = 0; v <= kMaxMenuValue; ++v) {
        const QString text = SndValDes(kind, v);
        // The first empty text ends the menu, so values behind a gap do not appear. Texts for 0 to
        // 5 and none for 6 give six items, tagged 0 to 5.
        if (text.isEmpty())
            break;
        root.Append(text, v);
    }
    return root;
}

MenuItem ParameterMenu(qint64 kind, qint64 min, qint64 max) {
    MenuItem root = ParameterMenu(kind);
    // A std::function lets the lambda call itself for submenus. Leaves outside the range stay
    // listed but disabled: in the destination menu, 36 to 39 leaves only the FILTER entries
    // enabled.
    std::function<void(MenuItem&)> mark = [&](MenuItem& item) {
        for (MenuItem& e : item.Children) {
            if (!e.Children.isEmpty())
                mark(e);
            else if (!e.Separator)
                e.Enabled = e.Tag >= min && e.Tag <= max;
        }
    };
    mark(root);
    return root;
}

qint64 Menu_ParameterInRange(PopupMenu* popups, qint64 kind, qint64 min, qint64 max, qint64 xOffset) {
    return popUp(popups, ParameterMenu(kind, min, max), xOffset);
}

qint64 Menu_Destination(PopupMenu* popups, qint64 xOffset, qint64 /*reserved*/) {
    return popUp(popups, DestinationMenu(), xOffset);
}

qint64 Menu_Parameter(PopupMenu* popups, qint64 kind, qint64 xOffset, qint64 reserved) {
    if (kind == TextDestination)
        return Menu_Destination(popups, xOffset, reserved);
    return popUp(popups, ParameterMenu(kind), xOffset);
}

void set_PAR_SYNC(bool on) {
    // The switch is set before the signal, because updatePadChecks reads PadLayer_SYNC() at the
    // moment it emits.
    Model::Current().Run.SetPar(on);
    updatePadChecks();
}

bool LayerSyncOn() { return PAR_SYNC() || PadLayer_SYNC(); }

void set_PAD_SYNC(bool on) {
    Model::Current().Run.SetPad(on);
    updatePadChecks();
}

}  // namespace R12Module
