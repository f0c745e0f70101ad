#pragma once
// The pop-up menus of the model: a menu as data (items with tags, submenus,
// separators), where it opens, and the seam the root fills with a real menu
// (a QMenu); and the category pop-up that gives a program one of the
// library's first 26 categories.
//
// Used from the main event loop only.
#include <QList>
#include <QPoint>
#include <QString>
#include <optional>

namespace Popup {

// --- pop-up menus -------------------------------------------------------------
// One item of a pop-up menu: a text and a tag; an item with children is a
// submenu and cannot be chosen itself. A disabled item is shown greyed and
// cannot be chosen; a checked item shows a check mark.
struct MenuItem {
    QString Text;
    qint64 Tag = 0;
    bool Separator = false;
    QList<MenuItem> Children;
    bool Enabled = true;
    bool Checked = false;

    MenuItem& Append(const QString& text, qint64 tag) {
        Children.append(MenuItem{text, tag, false, {}, true, false});
        return Children.last();
    }
};
// Where a pop-up opens: at a screen position, or (none) at the mouse; the
// position is moved left by LeftShift pixels.
struct PopupPlace {
    std::optional<QPoint> Screen;
    int LeftShift = 0;
};
// Shows a menu modally and returns the tag of the chosen item, or none when
// the menu was dismissed. The composition root installs one (a QMenu; not
// owned) into the state; without one every menu counts as dismissed and the
// empty seam is reported.
class PopupMenu {
public:
    virtual ~PopupMenu() = default;
    virtual std::optional<qint64> PopUp(const MenuItem& root, const PopupPlace& where) = 0;
    // While a menu is open: each of its items takes the text of the item of
    // root with the same tag (what it names changed meanwhile).
    virtual void Refresh(const MenuItem& /*root*/) {}
};
PopupMenu*& Popups();
// Shows a menu built where it is asked for with the popups handed in (none:
// dismissed, the empty seam reported): the chosen tag.
std::optional<qint64> PopUp(PopupMenu* popups, const MenuItem& root, const PopupPlace& where = {});

// The category pop-up: the first 26 category names of the library; the
// choice goes to the edit buffer ("ED") or the store's program (bank,
// program) ("BN"), which is written back.
void PopCatMenu(const QString& target, qint64 bank, qint64 program);
// The items PopCatMenu offers: the first 26 category names, tagged 0-25.
MenuItem CategoryMenu();
// The same menu popped up at the mouse: the chosen category, or -1 when the
// menu is closed without a choice (or answers a tag it did not offer).
qint64 ChooseCategory(PopupMenu& popups);
// What a chosen category does to its target.
void ApplyCategory(const QString& target, qint64 bank, qint64 program, qint64 category);

}  // namespace Popup
