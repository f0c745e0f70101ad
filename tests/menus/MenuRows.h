#pragma once
// Expected menu trees as tables of rows, and the comparison of a built bar
// with them.
#include <gtest/gtest.h>

#include <QString>

#include <initializer_list>
#include <string>
#include <vector>

#include "menus/MenuTree.h"

namespace MenuRows {

// One item as the menu shows it: its depth (1 = top-level menu), what it is
// ('M' menu, 'H' submenu holder, 'S' separator, 'C' command), name, text,
// shortcut text, kind ('-' plain, 'Q' quit, 'A' application menu) and index.
struct Row {
    int level;
    char role;
    const char* name;
    const char* text;
    const char* shortcut = "";
    char kind = '-';
    int index = -1;
};

inline char RoleCode(Menus::ItemRole role) {
    switch (role) {
    case Menus::ItemRole::Menu: return 'M';
    case Menus::ItemRole::Submenu: return 'H';
    case Menus::ItemRole::Separator: return 'S';
    case Menus::ItemRole::Command: return 'C';
    }
    return '?';
}

inline char KindCode(Menus::MenuKind kind) {
    switch (kind) {
    case Menus::MenuKind::Plain: return '-';
    case Menus::MenuKind::Quit: return 'Q';
    case Menus::MenuKind::ApplicationMenu: return 'A';
    }
    return '?';
}

inline int Level(const Menus::MenuItem& item) {
    int level = 0;
    for (const Menus::MenuItem* p = item.Parent(); p; p = p->Parent()) ++level;
    return level;
}

inline std::string Describe(const Row& r) {
    return std::to_string(r.level) + " " + r.role + " " + r.name + " \"" + r.text + "\" [" +
           r.shortcut + "] " + r.kind + " " + std::to_string(r.index);
}

inline std::string Describe(const Menus::MenuItem& item) {
    const QByteArray name = item.Name().toUtf8(), text = item.Text().toUtf8(),
                     shortcut = item.Shortcut().toUtf8();
    return Describe(Row{Level(item), RoleCode(item.Role()), name.constData(), text.constData(),
                        shortcut.constData(), KindCode(item.Kind()), item.Index()});
}

// Shown items top to bottom: every menu, then its items with each submenu's
// items right after their holder.
inline void ExpectTree(const Menus::MenuBar& bar, const std::vector<Row>& expected) {
    const auto items = bar.Items();
    ASSERT_EQ(items.size(), expected.size());
    for (size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(Describe(*items[i]), Describe(expected[i])) << "row " << i;
}

struct Counts {
    int menus = 0, holders = 0, separators = 0, commands = 0, shortcuts = 0;
    bool operator==(const Counts&) const = default;
};

inline Counts Count(const Menus::MenuBar& bar) {
    Counts c;
    for (const Menus::MenuItem* item : bar.Items()) {
        switch (item->Role()) {
        case Menus::ItemRole::Menu: ++c.menus; break;
        case Menus::ItemRole::Submenu: ++c.holders; break;
        case Menus::ItemRole::Separator: ++c.separators; break;
        case Menus::ItemRole::Command: ++c.commands; break;
        }
        if (!item->Shortcut().isEmpty()) ++c.shortcuts;
    }
    return c;
}

inline Counts Count(const std::vector<Row>& rows) {
    Counts c;
    for (const Row& r : rows) {
        c.menus += r.role == 'M';
        c.holders += r.role == 'H';
        c.separators += r.role == 'S';
        c.commands += r.role == 'C';
        c.shortcuts += *r.shortcut != '\0';
    }
    return c;
}

inline void PrintTo(const Counts& c, std::ostream* os) {
    *os << c.menus << " menus, " << c.holders << " holders, " << c.separators << " separators, "
        << c.commands << " commands, " << c.shortcuts << " shortcuts";
}

// Names of the command items, in build order (set members once per member).
inline std::vector<const Menus::MenuItem*> Commands(const Menus::MenuBar& bar) {
    std::vector<const Menus::MenuItem*> out;
    for (const Menus::MenuItem* item : bar.Items())
        if (item->Role() == Menus::ItemRole::Command) out.push_back(item);
    return out;
}

}  // namespace MenuRows
