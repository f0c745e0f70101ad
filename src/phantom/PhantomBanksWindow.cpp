/*
 * Builds the window around one PhantomPanel and ties its menu bar to the commands. Each handler is
 * stored under a command name, and the Qt bar is then made from the bar's own model and those
 * handlers. A handler calls PhantomCommands, or PhantomBanks directly where no question or dialog
 * is needed. The panel's switched signal goes back to the bar, so the items shown follow the list
 * shown.
 */
#include "phantom/PhantomBanksWindow.h"

#include <QKeyEvent>
#include <QMenuBar>

#include "menus/MenuBars.h"
#include "menus/MenuHandlers.h"
#include "menus/QtMenuBar.h"
#include "phantom/PhantomBanks.h"
#include "phantom/PhantomCommands.h"
#include "phantom/PhantomPanel.h"
#include "phantom/PhantomViews.h"

PhantomBanksWindow::PhantomBanksWindow(PhantomCommands& commands, const CategoryLabels& names, QWidget* parent, ProgramDrags* drags)
    : QMainWindow(parent), m_commands(commands), m_bar(Menus::MenuBar::Make<Menus::PhantomBanksMenuBar>()) {
    setWindowTitle(QStringLiteral("Phantom Banks"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowTitleHint);
    setMinimumSize(465, 64);

    Menus::PhantomBanksMenuBar& bar = *m_bar;
    Menus::MenuHandlers h;
    PhantomCommands* c = &commands;
    const auto add = [&h](const char* name, std::function<void()> run) {
        h.Add(QString::fromLatin1(name), [run] {
            run();
            return true;
        });
    };
    add("EditAddCurrentProgram", [c] { c->AddCurrentProgram(); });
    add("EditAddIntializedbank", [c] { c->AddInitializedBank(); });
    add("EditClearBank", [c] { c->RemoveBank(); });
    add("EditCopyX", [c] { c->Banks().CopySelected(); });
    add("FileLoadBankCollectionFile", [c] { c->LoadCollection(); });
    add("EditNewCollection", [c] { c->NewCollection(); });
    add("FileSaveBankCollectionFile", [c] { c->SaveCollection(); });
    add("EditPaste", [c] { c->Banks().PasteClipboard(); });
    add("LoadFromGeneticsTopOffSpring", [c] { c->LoadTopOffspring(); });
    // hide() is no close event, so WA_DeleteOnClose does not act and the window can be shown again
    // as it was.
    add("FileClose", [this] { hide(); });
    add("LoadBankFromFromFile", [c] { c->LoadBankFromFile(); });
    h.AddIndexed(QStringLiteral("UserBankBank"), [c](int i) {
        c->LoadFromProgramBank(i);
        return true;
    });
    h.AddIndexed(QStringLiteral("DumptoUserBank"), [c](int i) {
        c->DumpBank(i);
        return true;
    });
    h.AddIndexed(QStringLiteral("ExportBankSyx"), [c](int i) {
        c->ExportBank(i);
        return true;
    });
    add("EditInitialize", [c] { c->Banks().InitializeSelected(); });
    add("EditWriteProgram", [c] { c->WriteProgram(); });
    setMenuBar(Menus::MakeQMenuBar(bar, h, this));
    bar.ShowBankNames();

    m_panel = new PhantomPanel(commands, names, this, drags);
    setCentralWidget(m_panel);
    connect(m_panel, &PhantomPanel::switched, this, [this](bool active) { m_bar->ShowPhantomBanks(active); });
    // The signal reports later switches only, so the bar is set once here from the present state.
    m_bar->ShowPhantomBanks(commands.Banks().Active());
    resize(465, 558);
}

void PhantomBanksWindow::ShowCategoryNames() { m_panel->ShowCategoryNames(); }

// Members are destroyed before the QMainWindow base deletes its child widgets, so without this the
// Qt bar would outlive m_bar.
PhantomBanksWindow::~PhantomBanksWindow() {
    // The Qt bar goes before the menu bar it shows.
    delete menuBar();
}

// ActivationChange comes on losing the front as well as on gaining it, hence the isActiveWindow()
// test.
void PhantomBanksWindow::changeEvent(QEvent* event) {
    // Coming to the front, the bank list is made current again.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_commands.Banks().Active())
        m_commands.Banks().Repopulate();
    QMainWindow::changeEvent(event);
}

// Accepting stops the key from travelling on to a parent widget.
void PhantomBanksWindow::keyPressEvent(QKeyEvent* event) {
    // Every key that reaches the window counts as handled (the computer
    // keyboard plays it through the start's filter).
    event->accept();
}
