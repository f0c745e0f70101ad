#pragma once
// The bank manager's library side: the library grid over the current
// category (LibGrid) with "Auto Audition", the library's buttons (load, new,
// save, import, add the current program, edit) and its file commands; the
// edit of a library program and the top offspring into the library.
#include <QObject>
#include <QString>

#include "library/BankManagerWindow.h"
#include "library/LibraryCommands.h"

class BankManagerLibrary : public QObject {
    Q_OBJECT
public:
    using Parts = BankManagerWindow::Parts;
    using Links = BankManagerWindow::Links;
    // Builds its grid and buttons on the window's ground.
    BankManagerLibrary(const Parts& parts, ToolWindows& tools, const Links& links, QWidget* ground);

    LibraryGrid* Grid() const { return m_lib; }
    CaptionedLedToggle* AutoAudition() const { return m_autoL; }
    // The library's own file commands (load, import, save, new).
    LibraryCommands& Files() { return m_files; }

    // The edit button: the selected library program to the edit buffer, the
    // window hides and the voice editor is shown.
    void PushEdL();
    // "Edit Program From Lib": the same, then the main window shows the view
    // it has.
    void EditProgramFromLib();
    // The top offspring appended to the current category, or "Nothing to paste!".
    void CopyFromTopToLib();

signals:
    // Programs went into the library: the category boxes show it.
    void categoriesChanged();

private:
    void buildButtons(QWidget* ground);
    // The current library row to the edit buffer and the window hidden;
    // false, doing nothing, without one.
    bool editLibraryRow();

    const Parts& m_parts;
    ToolWindows& m_tools;
    const Links& m_links;
    LibraryCommands m_files;
    LibraryGrid* m_lib = nullptr;
    CaptionedLedToggle* m_autoL = nullptr;
};
