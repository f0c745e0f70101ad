#pragma once
// The library grid: the programs of the library's current category, one row
// per program, painted from the library by the library's row painter of the
// view mode (row height 48, 20 or any other). It keeps no program data: it is
// a view over a program list model of the library, so 10,000 rows scroll as
// fast as ten. Without automatic audition every row shows a send button; a
// click on it sends that row's program to the edit buffer.
#include <QListView>
#include <QStyledItemDelegate>
#include <functional>

class Library_Class;
class ProgramImage;
class LibrarySource;
class ProgramListModel;

class ListBox_ProgLib_Class : public QListView {
    Q_OBJECT
public:
    // audition: hands a program to the edit buffer (shown and sent).
    using Audition = std::function<void(const ProgramImage&)>;
    ListBox_ProgLib_Class(Library_Class& library, Audition audition, QWidget* parent = nullptr);
    ~ListBox_ProgLib_Class() override;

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
    // The program of a row to the edit buffer; a row outside sends nothing.
    void SEND(qint64 row);
    // A row clicked at a point of the row: true when it hit the send button
    // (the row is sent once, by the button or by the change of selection).
    bool CellClick(int row, QPoint inRow);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void selectionMoved(int row);
    QString rowPart(qint64 row) const;

    Library_Class& m_library;
    Audition m_audition;
    ProgramListModel* m_rows;
    LibrarySource* m_source;
    qint64 m_rowHeight = 48;
    bool m_auto = false;
};
