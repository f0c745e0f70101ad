#pragma once
// The common form of every menu bar of the editor: a tree of items built once
// from rows (name, text, shortcut text, kind, index), found by name, and
// changed at run time only in its texts and visibility. A bar carries no
// commands; its owner binds item names to handlers (MenuHandlers.h).
#include <QKeyCombination>
#include <QObject>
#include <QHash>
#include <QString>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "menus/MenuShortcut.h"

namespace Menus {

// How the platform treats an item: an ordinary item, the quit item, or an
// item that belongs in the application menu (About, Preferences).
enum class MenuKind { Plain, Quit, ApplicationMenu };

// What an item is in its tree.
enum class ItemRole {
    Menu,       // a top-level menu of the bar
    Separator,  // text "-"
    Submenu,    // holds a submenu; carries no command
    Command,    // everything else
};

class MenuBar;

class MenuItem {
public:
    const QString& Name() const { return mName; }
    const QString& Text() const { return mText; }
    // The shortcut exactly as written ("Cmd+Shift+P", "Control+O"); empty for none.
    const QString& Shortcut() const { return mShortcut; }
    MenuKind Kind() const { return mKind; }
    // Member number within an indexed set, or -1 for an item of no set.
    int Index() const { return mIndex; }
    bool IsIndexed() const { return mIndex >= 0; }
    bool Visible() const { return mVisible; }
    ItemRole Role() const;

    MenuItem* Parent() const { return mParent; }
    const std::vector<std::unique_ptr<MenuItem>>& Children() const { return mChildren; }
    // The direct child of that name (the first one for an indexed set), or null.
    MenuItem* Child(const QString& name) const;
    // Position in the order in which the bar built its items (0 = first menu).
    int BuildOrder() const { return mOrder; }

    // Run-time changes by the owner; the bar reports each real change.
    void SetText(const QString& text);
    void SetVisible(bool visible);

private:
    friend class MenuBar;
    MenuItem() = default;

    QString mName, mText, mShortcut;
    MenuKind mKind = MenuKind::Plain;
    int mIndex = -1;
    bool mVisible = true;
    int mOrder = -1;
    MenuItem* mParent = nullptr;
    MenuBar* mBar = nullptr;
    std::vector<std::unique_ptr<MenuItem>> mChildren;
};

// A parent that is not in the tree while a bar is built.
class MenuBuildError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class MenuBar : public QObject {
    Q_OBJECT
public:
    // One row of a build: `under` names the parent from the bar down
    // ("FileMenu/FileLoadBankFrom"), empty for a top-level menu.
    struct Row {
        const char* under;
        const char* name;
        const char* text;
        const char* shortcut = "";
        MenuKind kind = MenuKind::Plain;
        int index = -1;
    };

    ~MenuBar() override;

    // The top-level menus, in bar order.
    const std::vector<std::unique_ptr<MenuItem>>& Menus() const { return mRoot.mChildren; }
    MenuItem* Child(const QString& name) const { return mRoot.Child(name); }
    // An item anywhere below the bar by name (and index for a set member), or null.
    MenuItem* Item(const QString& name, int index = -1) const;
    // Every item in build order.
    std::vector<const MenuItem*> Items() const;

    // The key sequence that reaches the item: its shortcut translated for the
    // platform, or none when it has no shortcut or an item built before it
    // already holds the same keys (one key, one item: Qt fires neither of two
    // actions that share a key).
    std::optional<QKeyCombination> LiveKey(const MenuItem& item,
                                           KeyPlatform platform = CurrentKeyPlatform) const;
    // LiveKey of every item that has one, found in one pass over the bar.
    QHash<const MenuItem*, QKeyCombination> LiveKeys(KeyPlatform platform = CurrentKeyPlatform) const;

    // The class's single instance: built completely at the first request and
    // handed out on every later one. A build that fails throws to the caller
    // and leaves no instance, so the next request builds anew.
    template <class Bar>
    static Bar& SingleInstance() {
        static std::unique_ptr<Bar> one;
        if (!one) one = Make<Bar>();
        return *one;
    }

    // A new bar of that class, built completely, apart from the single
    // instance (for tests that change texts and visibility).
    template <class Bar>
    static std::unique_ptr<Bar> Make() {
        auto bar = std::make_unique<Bar>();
        static_cast<MenuBar&>(*bar).Constructor();
        return bar;
    }

signals:
    // Text or visibility of an item changed.
    void ItemChanged(const Menus::MenuItem* item);

protected:
    MenuBar() = default;
    // Builds the whole tree, one top-level menu after the other.
    virtual void Constructor() = 0;
    // Appends one item at the end of its parent's children; throws
    // MenuBuildError when the parent is not found.
    MenuItem& Add(const Row& row);
    void Add(std::initializer_list<Row> rows);

private:
    friend class MenuItem;
    void Changed(const MenuItem* item) { emit ItemChanged(item); }

    MenuItem mRoot;
    int mBuilt = 0;
};

const char* ToString(ItemRole role);
const char* ToString(MenuKind kind);

}  // namespace Menus
