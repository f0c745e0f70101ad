/*
 * Builds a menu bar as a tree under an unseen root item and looks things up in it. A bar's
 * Constructor passes rows to Add, which finds the parent by its path, so a parent must be added
 * before its children. Item searches the tree by name and index, while Items lists it in build
 * order. That order also settles which of several items with the same shortcut gets the key in
 * LiveKeys. Later changes of text or visibility go through the item, which has its bar emit
 * ItemChanged.
 */
#include "menus/MenuTree.h"

#include <QSet>

#include <QStringList>

#include <algorithm>

namespace Menus {

ItemRole MenuItem::Role() const {
    // Tested first, so a child of the root counts as a menu whatever its text and even while it
    // has no children.
    if (mParent && !mParent->mParent) return ItemRole::Menu;
    if (mText == QLatin1String("-")) return ItemRole::Separator;
    if (!mChildren.empty()) return ItemRole::Submenu;
    return ItemRole::Command;
}

MenuItem* MenuItem::Child(const QString& name) const {
    for (const auto& c : mChildren)
        if (c->mName == name) return c.get();
    return nullptr;
}

void MenuItem::SetText(const QString& text) {
    if (text == mText) return;
    mText = text;
    if (mBar) mBar->Changed(this);
}

void MenuItem::SetVisible(bool visible) {
    if (visible == mVisible) return;
    mVisible = visible;
    if (mBar) mBar->Changed(this);
}

MenuBar::~MenuBar() = default;

MenuItem& MenuBar::Add(const Row& row) {
    // The parent is found one level at a time, from the bar down.
    MenuItem* parent = &mRoot;
    const QString under = QString::fromUtf8(row.under);
    if (!under.isEmpty()) {
        // Child looks one level down and takes the first match, so "FileMenu/FileLoadBankFrom"
        // means FileMenu under the root, then FileLoadBankFrom among its direct children.
        for (const QString& name : under.split(QLatin1Char('/'))) {
            parent = parent->Child(name);
            if (!parent)
                throw MenuBuildError("menu parent not found: " + under.toStdString() + " for " +
                                     row.name);
        }
    }
    auto item = std::unique_ptr<MenuItem>(new MenuItem);
    item->mName = QString::fromUtf8(row.name);
    item->mText = QString::fromUtf8(row.text);
    item->mShortcut = QString::fromUtf8(row.shortcut);
    item->mKind = row.kind;
    item->mIndex = row.index;
    item->mOrder = mBuilt++;
    item->mParent = parent;
    item->mBar = this;
    // The vector holds pointers, so references to items stay valid when it grows and moves its
    // elements.
    parent->mChildren.push_back(std::move(item));
    return *parent->mChildren.back();
}

void MenuBar::Add(std::initializer_list<Row> rows) {
    for (const Row& row : rows) Add(row);
}

namespace {
void Collect(const MenuItem& item, std::vector<const MenuItem*>& out) {
    for (const auto& c : item.Children()) {
        out.push_back(c.get());
        Collect(*c, out);
    }
}

const MenuItem* Find(const MenuItem& item, const QString& name, int index) {
    // Depth first: an item's whole subtree is searched before its next sibling. Both name and
    // index must match, so a set member is not found with the default index -1.
    for (const auto& c : item.Children()) {
        if (c->Name() == name && c->Index() == index) return c.get();
        if (const MenuItem* found = Find(*c, name, index)) return found;
    }
    return nullptr;
}
}  // namespace

MenuItem* MenuBar::Item(const QString& name, int index) const {
    return const_cast<MenuItem*>(Find(mRoot, name, index));
}

std::vector<const MenuItem*> MenuBar::Items() const {
    std::vector<const MenuItem*> items;
    Collect(mRoot, items);
    // A child added to an earlier submenu after later items stands in its
    // menu before them, but comes later in the build.
    std::sort(items.begin(), items.end(),
              [](const MenuItem* a, const MenuItem* b) { return a->BuildOrder() < b->BuildOrder(); });
    return items;
}

std::optional<QKeyCombination> MenuBar::LiveKey(const MenuItem& item, KeyPlatform platform) const {
    // An item's key depends on the items built before it, so the whole bar is worked out for one
    // answer; for many items, call LiveKeys once.
    const QHash<const MenuItem*, QKeyCombination> keys = LiveKeys(platform);
    const auto it = keys.constFind(&item);
    if (it == keys.constEnd()) return std::nullopt;
    return *it;
}

QHash<const MenuItem*, QKeyCombination> MenuBar::LiveKeys(KeyPlatform platform) const {
    QHash<const MenuItem*, QKeyCombination> live;
    QSet<int> held;  // the keys of the items built so far, live or not
    for (const MenuItem* item : Items()) {
        const auto key = KeyFor(item->Shortcut(), platform);
        if (!key) continue;
        // Visibility plays no part here: a hidden item still holds its key against later ones.
        if (!held.contains(key->toCombined())) live.insert(item, *key);
        held.insert(key->toCombined());
    }
    return live;
}

const char* ToString(ItemRole role) {
    switch (role) {
    case ItemRole::Menu: return "menu";
    case ItemRole::Separator: return "separator";
    case ItemRole::Submenu: return "submenu";
    case ItemRole::Command: return "command";
    }
    return "?";
}

const char* ToString(MenuKind kind) {
    switch (kind) {
    case MenuKind::Plain: return "plain";
    case MenuKind::Quit: return "quit";
    case MenuKind::ApplicationMenu: return "application-menu";
    }
    return "?";
}

}  // namespace Menus
