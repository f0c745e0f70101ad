#pragma once
// The library grid: the programs of the library's current category, one row
// per program, painted from the library by the library's row painter of the
// view mode (row height 48, 20 or any other). It keeps no program data: it is
// a view of rows of one height over a program list model of the library, so
// 100,000 rows scroll, grow and are redisplayed as fast as ten. Without automatic audition every row shows a send button; a
// click on it sends that row's program to the edit buffer.
//
// Drags go through the run's one drag broker (library/DragBroker.h): the
// selected rows leave as a drag of library programs, and a drop of programs
// from another list appends them to the category; a drop of one row on
// another row of the grid changes the two places. Files dropped on the grid
// are loaded into the library (FilesDropped).
#include <QStyledItemDelegate>
#include <functional>

#include "core/CoreState.h"

#include "library/RowsView.h"

class BankWriteQueue;
class EditBuffer;
class ProgramLibrary;
class ProgramDrags;
class ProgramImage;
class ProgramStore;
class ToolWindows;
class LibrarySource;
class ProgramListModel;

class LibraryGrid : public RowsView {
    Q_OBJECT
public:
    // The run's objects the grid works on (the root's; they outlive it): an
    // auditioned row goes to the edit buffer (shown and sent), writes into a
    // bank to the confirmed queue, and a change of row sends nothing while
    // the loading flag is held.
    struct Parts {
        ProgramLibrary& library;
        const ProgramStore& store;
        EditBuffer& edit;
        ProgramDrags& drags;
        BankWriteQueue& bankWrites;
        Core::State::Loading& loading;
    };
    LibraryGrid(const Parts& parts, ToolWindows& windows, QWidget* parent = nullptr);
    ~LibraryGrid() override;

    qint64 RowHeight() const { return m_rowHeight; }
    void SetRowHeight(qint64 height);
    bool AutoAudition() const { return m_auto; }
    void SetAutoAudition(bool on);

    // Where a row's send button lies, in the row's own coordinates.
    QRectF SendButton(int width) const;
    // The selected rows, ascending.
    QList<qint64> get_Selected() const;
    // The texts of the context menu for the selection (index 0-10; an empty
    // text is no item); all empty without a selection.
    QStringList MenuTexts() const;
    // Runs the command of a menu index.
    void RunMenu(int index);

    // The editing commands on the current category.
    void fun_CopyProgramsFromLib();
    void fun_Add_FromCopyToLib(qint64 cat);
    void fun_DeleteSelected();
    // The selected programs to another category, behind its programs; a
    // single moved program is followed there. Nothing for the current one.
    void fun_MoveFromCurCatToOtherCat(qint64 cat);
    // The selected rows written into the bank from first on, through the
    // bank manager's confirmed write queue; false when nothing was handed
    // on.
    bool fun_WriteProgramsFromLib(qint64 bank, qint64 first);
    // The rename window for the current row's program (nothing without a
    // row or a rename window); a double-click on a row opens it too.
    void RenameItem();
    // The program of a row to the edit buffer; a row outside sends nothing.
    void SEND(qint64 row);
    // A row clicked at a point of the row: true when it hit the send button
    // (the row is sent once, by the button or by the change of selection).
    bool CellClick(int row, QPoint inRow);

signals:
    // Files were dropped on the grid (their local paths).
    void FilesDropped(const QStringList& paths);

protected:
    void startDrag(Qt::DropActions actions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void selectionMoved(int row);
    QString rowPart(qint64 row) const;

    // The row under the pointer of a drag over the grid (-1 none), recorded
    // with the broker; false for drags that are not ours.
    bool dragOver(QDropEvent* event);

    Parts m_parts;
    ToolWindows& m_windows;
    ProgramLibrary& m_library;
    ProgramListModel* m_rows;
    LibrarySource* m_source;
    qint64 m_rowHeight = 48;
    bool m_auto = false;
};
