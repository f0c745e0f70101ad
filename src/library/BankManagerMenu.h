#pragma once
// The bank manager's menu commands: each command item of its bar bound by
// its name to what it runs in the window's parts. Items whose window or link
// this editor lacks stay unbound (disabled).
#include <QObject>
#include <functional>

#include "library/BankManagerWindow.h"
#include "menus/MenuHandlers.h"

class BankManagerMenu : public QObject {
    Q_OBJECT
public:
    using Parts = BankManagerWindow::Parts;
    using Links = BankManagerWindow::Links;
    // The parts whose commands the items run.
    struct Targets {
        BankManagerBank& bank;
        BankManagerRows& rows;
        BankManagerLibrary& library;
    };
    BankManagerMenu(const Parts& parts, ToolWindows& tools, const Links& links, Targets targets);

    const Menus::MenuHandlers& Handlers() const { return m_handlers; }

private:
    void bindFileAndBank();
    void bindLibrarian();
    void bindTheRest();
    void addItem(const char* name, std::function<void()> run);

    const Parts& m_parts;
    ToolWindows& m_tools;
    const Links& m_links;
    Targets m_targets;
    Menus::MenuHandlers m_handlers;
};
