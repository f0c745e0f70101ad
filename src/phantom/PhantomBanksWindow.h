#pragma once
// The "Phantom Banks" window: the phantom panel and the window's menu bar,
// whose commands go to the phantom bank commands. The items that change
// phantom banks show only while the panel lists the phantom banks. The keys
// typed in it go to the computer-keyboard player as the main window's do.
// File > "Close" hides it; its close box discards it.
#include <QMainWindow>
#include <memory>

#include "model/CategoryNames.h"

namespace Menus {
class PhantomBanksMenuBar;
}
class PhantomCommands;
class ProgramDrags;
class PhantomPanel;

class PhantomBanksWindow final : public QMainWindow {
    Q_OBJECT
public:
    // The program list names categories from names. With the drag broker
    // its program list drags and takes drops.
    PhantomBanksWindow(PhantomCommands& commands, const CategoryLabels& names, QWidget* parent = nullptr,
            ProgramDrags* drags = nullptr);
    ~PhantomBanksWindow() override;

    PhantomPanel& Panel() { return *m_panel; }
    // The category names handed in changed: the program list shows them.
    void ShowCategoryNames();
    // The window's own menu bar (its items' texts and visibility).
    Menus::PhantomBanksMenuBar& Bar() { return *m_bar; }

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    PhantomCommands& m_commands;
    std::unique_ptr<Menus::PhantomBanksMenuBar> m_bar;
    PhantomPanel* m_panel;
};
