/*
 * Puts the library grid, its audition switch and six buttons on the window's ground and connects
 * them to the work behind them. File buttons and dropped files go straight to the LibraryCommands
 * object, while adding the current program takes it from the edit buffer into the current
 * category. The two edit commands share one helper that sends the row and hides the window, and
 * differ in the window they open next. Top offspring come in through a link and are announced with
 * categoriesChanged().
 */
#include "library/BankManagerLibrary.h"

#include "controls/CommandButton.h"
#include "controls/LedToggle.h"
#include "library/LibraryGrid.h"
#include "library/ProgramLibrary.h"
#include "model/BankNames.h"
#include "model/EditBuffer.h"
#include "toolwin/ToolWindows.h"

BankManagerLibrary::BankManagerLibrary(const Parts& parts, ToolWindows& tools, const Links& links, QWidget* ground)
    : m_parts(parts), m_tools(tools), m_links(links), m_files(parts.library, parts.messages, parts.dialogs) {
    m_lib = new LibraryGrid({m_parts.library, m_parts.store, m_parts.edit, m_parts.drags, m_parts.bankWrites,
                             m_parts.loading},
                            m_tools, ground);
    m_lib->setObjectName(QStringLiteral("LibGrid"));
    m_lib->SetRowHeight(m_parts.view.RowHeight());
    // Files dropped on the library grid go into the library.
    connect(m_lib, &LibraryGrid::FilesDropped, this, [this](const QStringList& paths) {
        // Each dropped path is handed over on its own, in the order of the list.
        for (const QString& path : paths) m_files.Drop_File_toLib(path);
    });
    buildButtons(ground);
    m_autoL = BankManagerWindow::Switch(
        ground, QStringLiteral("Auto Audition"), {689, 26, 116, 16},
        QStringLiteral("If enabled, selected library programs will be sent to automatically to the edit buffer."));
    // The grid keeps its own setting and is told at each click, so the switch must already hold
    // its new Value when Clicked is sent.
    connect(m_autoL, &LedToggle::Clicked, this, [this] { m_lib->SetAutoAudition(m_autoL->Value); });
}

void BankManagerLibrary::buildButtons(QWidget* ground) {
    auto button = [ground](const QString& name, const QString& caption, QRect at, const QString& tip) {
        return BankManagerWindow::TopButton(ground, name, caption, at, tip);
    };
    connect(button("but_Lib_LOAD", "Load", {738, 3, 56, 18}, "Load Library File"), &CommandButton::Changed, this,
            [this] { m_files.Load_LibraryPrg_As(); });
    connect(button("but_Lib_AddCur", "Add Current Program", {0, 3, 140, 18}, "Add current program to Library"),
            &CommandButton::Changed, this, [this] {
        // With no program ready in the edit buffer the click does nothing, without a message.
        if (!m_parts.edit.Ready()) return;
        ProgramLibrary& library = m_parts.library;
        if (library.AddItem(m_parts.edit.Program().Bytes(), library.CurrentCat()) == ProgramLibrary::Added::Full)
            BankManagerWindow::Tell(m_parts, QStringLiteral("The library is full."));
    });
    connect(button("but_Lib_NEW", "New", {677, 3, 56, 18}, "New Library"), &CommandButton::Changed, this,
            [this] { m_files.fun_New_Library(); });
    connect(button("PushEdL", "Edit", {919, 3, 56, 18}, "Edit Program from Library"), &CommandButton::Changed, this,
            &BankManagerLibrary::PushEdL);
    connect(button("but_Lib_SAVE", "Save", {799, 3, 56, 18}, "Save Library File"), &CommandButton::Changed, this,
            [this] { m_files.file_Save_Library_As(); });
    connect(button("but_Lib_IMPORT", "Import", {859, 3, 56, 18}, "Import/Add programs from files"),
            &CommandButton::Changed, this, [this] { m_files.Load_LibraryPrg_Import_As(); });
}

bool BankManagerLibrary::editLibraryRow() {
    const int row = m_lib->currentIndex().row();
    // Without a current index the row is -1. The upper bound is the size of the current category:
    // with 5 programs rows 0 to 4 pass and row 5 is refused.
    if (row < 0 || row >= m_parts.library.getCatSize(m_parts.library.CurrentCat())) return false;
    // The program is sent before the window hides; the callers open the next window afterwards,
    // and open none when this returns false.
    m_lib->SEND(row);
    m_lib->window()->hide();
    return true;
}

void BankManagerLibrary::PushEdL() {
    if (editLibraryRow()) m_tools.Open(Tool::VoiceEditor);
}

void BankManagerLibrary::EditProgramFromLib() {
    if (editLibraryRow()) m_tools.Open(Tool::MainWindow);
}

void BankManagerLibrary::CopyFromTopToLib() {
    // An unset link counts as an empty list, so both cases end in the same message.
    const std::vector<ProgramImage> top = m_links.topKids ? m_links.topKids() : std::vector<ProgramImage>{};
    if (top.empty()) {
        BankManagerWindow::Tell(m_parts, QStringLiteral("Nothing to paste!"));
        return;
    }
    if (m_parts.library.AddItems(top, m_parts.library.CurrentCat()) == 0) {
        BankManagerWindow::Tell(m_parts, QStringLiteral("The library is full."));
        return;
    }
    // Reached only when at least one program was added; an empty list or a full library leaves
    // above, with the boxes not told and no window opened.
    emit categoriesChanged();
    m_tools.Open(Tool::BankManager);
}
