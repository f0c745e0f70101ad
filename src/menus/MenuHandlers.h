#pragma once
// The handlers of one owner of a menu bar (a window, or the application
// object for its own bar), registered by item name when the owner is
// created. Members of an indexed set share one name and their handler gets
// the member's index. A handler returns true when it handled the command.
#include <QHash>
#include <QStringList>
#include <QString>

#include <functional>
#include <optional>

#include "menus/MenuTree.h"

namespace Menus {

class MenuHandlers {
public:
    using Handler = std::function<bool()>;
    using IndexedHandler = std::function<bool(int index)>;

    // A later registration under the same name replaces the earlier one; an
    // empty handler removes it.
    void Add(const QString& name, Handler handler);
    void AddIndexed(const QString& name, IndexedHandler handler);

    bool Has(const QString& name) const { return mHandlers.contains(name); }
    QStringList Names() const { return mHandlers.keys(); }

    // Runs the handler of that name with the index (-1 outside an indexed
    // set); none when no handler bears the name.
    std::optional<bool> Run(const QString& name, int index = -1) const;

private:
    QHash<QString, IndexedHandler> mHandlers;
};

// Only command items take commands; a command item is enabled exactly when
// its owner registered a handler under its name. Menus, submenu holders and
// separators are always enabled.
bool IsEnabled(const MenuItem& item, const MenuHandlers& handlers);

// Choosing an item: its owner's handler under the item's name, with the
// member's index for an indexed set. None when the item is not enabled.
std::optional<bool> Choose(const MenuItem& item, const MenuHandlers& handlers);

}  // namespace Menus
