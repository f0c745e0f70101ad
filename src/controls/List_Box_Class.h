#pragma once
// The list of programs of the program store. Each row stands for one program
// (a bank and a program number); the rows are painted by the program's row
// painters, chosen by the row height: 48 expanded, 20 names only, any other
// names and categories. The list fills itself by selection rules and turns
// clicks into events carrying the row's bank and program.
#include <QList>
#include <QListWidget>

class List_Box_Class : public QListWidget {
    Q_OBJECT
public:
    explicit List_Box_Class(QWidget* parent = nullptr);

    bool blocked = false;
    // Bank and program of each row, by row number; they grow with the list.
    QList<qint64> BANK;
    QList<qint64> PROG;

    // Row height NewLibrary_Module::RowsHeight (the view mode), then OpenMe.
    void Event_Open();
    qint64 RowHeight() const { return m_rowHeight; }
    void SetRowHeight(qint64 height);

    // Selects the row without raising ACTION, then repaints.
    void setListindex(int row);
    void RefreshMe();
    // Row height 48 for mode 0, 20 for mode 1, 32 for any other.
    void Change_View(qint64 mode);
    void Add_Row(qint64 bank, qint64 program);

    // Each first removes every row, then lists banks 0-7, programs 0-98 in
    // order; a slot without a program (or its data) is skipped.
    void Populate_Cat(qint64 category);
    void Populate_Bank(qint64 bank);
    void Populate_Arp();
    void Populate_Unison();
    // The category chosen from a pop-up of the first 26 category names.
    void Populate_Cat_Menu();
    // Copies of the last offspring into bank 8, listed; nothing before the
    // first generation.
    void Populate_FromKids();

    // The bank and program of a row: BANK and PROG (0 beyond them). Hosts
    // with their own numbering override these.
    virtual qint64 get_BankNo(int row) const;
    virtual qint64 get_ProgNo(int row) const;

    // What a press in a row means: a contextual click, the category zone at
    // the right of the row's lower part (x > width - 70 and y in the row >
    // 20), or a plain click.
    enum class Click { Context, Category, Plain };
    static Click ClickKind(bool contextual, int x, int yInRow, int listWidth);

signals:
    void ACTION(qint64 bank, qint64 program);
    void OpenMe();
    void Pop_Menu(qint64 bank, qint64 program, int x, int y);
    void Pop_Cat(qint64 bank, qint64 program, int x, int y);
    // The left button pressed on a row moved the drag distance: the host
    // may start a drag of that row (raised once per press). Rows passed
    // while the button is held are not selected: each selection chooses a
    // program on the instrument.
    void DragRow(int row);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    template <typename Test>
    void populate(Test test);
    void selectionChanged(int row);
    qint64 m_rowHeight = 48;
    bool m_held = false;  // the left button is down since a press on a row
    int m_pressRow = -1;  // that row, until it is offered as a drag
    QPoint m_pressAt;
};
