/*
 * Builds Qt menus from a MenuBar and keeps their actions in step with it. MakeQMenuBar hangs a
 * Binding on the new QMenuBar, and the Binding walks the item tree once, recording which action
 * stands for which item. That map then serves both ItemChanged updates and RebindQMenuBar, so
 * neither has to build the menus again. The map and the actions hold plain pointers into the tree,
 * so its items must stay alive while the Qt bar is in use.
 */
#include "menus/QtMenuBar.h"

#include <QAction>
#include <QHash>
#include <QKeySequence>
#include <QMenu>

namespace Menus {

namespace {

QAction::MenuRole RoleOf(const MenuItem& item) {
    switch (item.Kind()) {
    case MenuKind::Quit: return QAction::QuitRole;
    case MenuKind::ApplicationMenu:
        // The match is exact, mnemonic mark included: a text of "&About" would fall through to
        // ApplicationSpecificRole.
        if (item.Text() == QLatin1String("About")) return QAction::AboutRole;
        if (item.Text() == QLatin1String("Preferences")) return QAction::PreferencesRole;
        return QAction::ApplicationSpecificRole;
    case MenuKind::Plain: break;
    }
    // Never moved by Qt's guess from the text (the bank manager's plain "Quit").
    return QAction::NoRole;
}

// Lives as a child of the QMenuBar: keeps the handlers and follows the bar.
class Binding : public QObject {
public:
    Binding(MenuBar& bar, MenuHandlers handlers, QMenuBar* qbar, QWidget* window)
        : QObject(qbar), mHandlers(std::move(handlers)), mWindow(window), mKeys(bar.LiveKeys()) {
        for (const auto& menu : bar.Menus()) {
            QMenu* qmenu = qbar->addMenu(menu->Text());
            Place(*menu, qmenu->menuAction());
            qmenu->setObjectName(menu->Name());
            AddChildren(*menu, qmenu);
        }
        connect(&bar, &MenuBar::ItemChanged, this, [this](const MenuItem* item) {
            // value() yields null for an item that was not there when the menus were built, and
            // its change is ignored.
            if (QAction* action = mActions.value(item)) {
                // A separator's "-" is its kind, not a text to show: a
                // separator with a text is drawn as a row of that text.
                if (item->Role() != ItemRole::Separator) action->setText(item->Text());
                action->setVisible(item->Visible());
            }
        });
    }

    // Other handlers for the same actions: each command action enabled by
    // them, and run through them from now on.
    void Rebind(MenuHandlers handlers) {
        mHandlers = std::move(handlers);
        // Separators and submenus are passed over because their enabled state never depends on
        // handlers.
        for (auto it = mActions.cbegin(); it != mActions.cend(); ++it)
            if (it.key()->Role() == ItemRole::Command || it.key()->Role() == ItemRole::Menu)
                it.value()->setEnabled(IsEnabled(*it.key(), mHandlers));
    }

private:
    void Place(const MenuItem& item, QAction* action) {
        action->setObjectName(item.Name());
        // Without an index the data stays an invalid QVariant, which keeps index 0 distinct from
        // no index.
        if (item.IsIndexed()) action->setData(item.Index());
        action->setMenuRole(RoleOf(item));
        action->setVisible(item.Visible());
        mActions.insert(&item, action);
    }

    void AddChildren(const MenuItem& parent, QMenu* qmenu) {
        for (const auto& child : parent.Children()) {
            const MenuItem& item = *child;
            switch (item.Role()) {
            case ItemRole::Separator:
                Place(item, qmenu->addSeparator());
                break;
            case ItemRole::Submenu: {
                QMenu* sub = qmenu->addMenu(item.Text());
                sub->setObjectName(item.Name());
                Place(item, sub->menuAction());
                AddChildren(item, sub);
                break;
            }
            case ItemRole::Command:
            case ItemRole::Menu:
                AddCommand(item, qmenu);
                break;
            }
        }
    }

    void AddCommand(const MenuItem& item, QMenu* qmenu) {
        auto* action = new QAction(item.Text(), qmenu);
        Place(item, action);
        if (const auto key = mKeys.constFind(&item); key != mKeys.constEnd()) action->setShortcut(QKeySequence(*key));
        action->setEnabled(IsEnabled(item, mHandlers));
        // The lambda reads mHandlers when the action fires, so Rebind needs no reconnecting. The
        // captured item is the tree's own object, not the caller's loop variable, and so outlasts
        // this call.
        connect(action, &QAction::triggered, this, [this, &item] { Choose(item, mHandlers); });
        qmenu->addAction(action);
        // QWidget::addAction takes no ownership: the action still belongs to qmenu and leaves the
        // window when it is deleted.
        if (mWindow) mWindow->addAction(action);
    }

    MenuHandlers mHandlers;
    QWidget* mWindow;
    // Filled once at construction, so keys that change later do not reach existing actions.
    const QHash<const MenuItem*, QKeyCombination> mKeys;  // the bar's live keys
    QHash<const MenuItem*, QAction*> mActions;
};

}  // namespace

QMenuBar* MakeQMenuBar(MenuBar& bar, MenuHandlers handlers, QWidget* window) {
    auto* qbar = new QMenuBar(window);
    // Parented to qbar, which deletes it; nobody else keeps the pointer.
    new Binding(bar, std::move(handlers), qbar, window);
    return qbar;
}

bool RebindQMenuBar(QMenuBar* qbar, MenuHandlers handlers) {
    if (!qbar) return false;
    // Binding has no Q_OBJECT macro, so dynamic_cast finds it rather than qobject_cast. Returning
    // at the first match also means handlers is moved from at most once.
    for (QObject* child : qbar->children())
        if (auto* binding = dynamic_cast<Binding*>(child)) {
            binding->Rebind(std::move(handlers));
            return true;
        }
    return false;
}

}  // namespace Menus
