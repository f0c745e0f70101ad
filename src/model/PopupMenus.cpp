/*
 * Popups returns the state's pointer by reference, so assigning through it installs the menus;
 * PopUp tests its pointer before calling.
 */
#include "model/PopupMenus.h"

#include "core/Seams.h"
#include "model/ModelState.h"

namespace Popup {

PopupMenu*& Popups() { return Model::Current().Popups; }

std::optional<qint64> PopUp(PopupMenu* popups, const MenuItem& root, const PopupPlace& where) {
    if (!Seams::Use(popups, "pop-up menus")) return std::nullopt;
    return popups->PopUp(root, where);
}

}  // namespace Popup
