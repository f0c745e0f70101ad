/*
 * Plain and indexed handlers share one table keyed by item name: Add wraps a plain handler so that
 * it ignores the index, and Choose passes a command item's name and index on to Run.
 */
#include "menus/MenuHandlers.h"

namespace Menus {

void MenuHandlers::Add(const QString& name, Handler handler) {
    if (!handler) {
        mHandlers.remove(name);
        return;
    }
    mHandlers.insert(name, [h = std::move(handler)](int) { return h(); });
}

void MenuHandlers::AddIndexed(const QString& name, IndexedHandler handler) {
    if (!handler) {
        mHandlers.remove(name);
        return;
    }
    mHandlers.insert(name, std::move(handler));
}

std::optional<bool> MenuHandlers::Run(const QString& name, int index) const {
    const auto it = mHandlers.constFind(name);
    if (it == mHandlers.constEnd()) return std::nullopt;
    // A handler that ran and returned false stays distinct from nullopt, which means no handler
    // was found.
    return (*it)(index);
}

bool IsEnabled(const MenuItem& item, const MenuHandlers& handlers) {
    return item.Role() != ItemRole::Command || handlers.Has(item.Name());
}

std::optional<bool> Choose(const MenuItem& item, const MenuHandlers& handlers) {
    if (item.Role() != ItemRole::Command) return std::nullopt;
    return handlers.Run(item.Name(), item.Index());
}

}  // namespace Menus
