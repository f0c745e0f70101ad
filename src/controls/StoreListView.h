#pragma once
// The list of programs of the program store. Each row stands for one program
// (a bank and a program number); the rows are painted by the program's row
// painters, chosen by the row height: 48 expanded, 20 names only, any other
// names and categories; a vertical scroll bar shows while not all rows fit.
// The list is a view over a program list model: the selection rules choose
// its source (a bank, the programs of a category, those with the
// arpeggiator or unison on), and the rows follow the store from then on.
// Clicks become events carrying the row's bank and program. The owner hands
// in the store the rows name, the view mode the list takes its row height
// from when it opens and the category names the rows show; all outlive the
// list.
#include <QListView>
#include <memory>

#include "model/CategoryNames.h"

namespace BankNames {
struct ListView;
}
class ProgramListModel;
class QMouseEvent;
class ProgramRowDelegate;
class ProgramSource;
class ProgramStore;

class StoreListView : public QListView {
    Q_OBJECT
public:
    StoreListView(const ProgramStore& store, const BankNames::ListView& view, const CategoryLabels& names,
                  QWidget* parent = nullptr);
    ~StoreListView() override;

    bool blocked = false;

    // The row height of the view mode handed in, then OpenMe.
    void Prepare();
    qint64 RowHeight() const;
    void SetRowHeight(qint64 height);

    // Selects the row without raising ACTION, then repaints.
    void setListindex(int row);
    // The rows read their programs anew and repaint.
    void RefreshMe();
    // Row height 48 for mode 0, 20 for mode 1, 32 for any other.
    void Change_View(qint64 mode);
    // Appends a row naming (bank, program), shown from the store.
    void Add_Row(qint64 bank, qint64 program);

    // Each shows a new source, without a selection: the programs of banks
    // 0-7, programs 0-98 in order, that pass the rule (a slot without a
    // program is not listed); Populate_Bank the 99 slots of the bank.
    void Populate_Cat(qint64 category);
    void Populate_Bank(qint64 bank);
    void Populate_Arp();
    void Populate_Unison();
    // The rows of a source someone else keeps (the library, a phantom bank,
    // the top offspring); nullptr shows no rows.
    void ShowSource(ProgramSource* source);
    ProgramListModel& Rows() const { return *m_rows; }

    // The rows, the selected row (-1 for none), the selection moved (ACTION
    // unless blocked) and every row removed.
    int count() const;
    int currentRow() const;
    void setCurrentRow(int row);
    void clear();

    // The bank and program of a row (0 beyond the rows). Hosts with their
    // own numbering override these.
    virtual qint64 get_BankNo(int row) const;
    virtual qint64 get_ProgNo(int row) const;

    // What a press in a row means: a contextual click, the category zone at
    // the right of the row's lower part (x > the list's width - 70, its scroll
    // bar counted in, and y in the row > 20), or a plain click.
    enum class Click { Context, Category, Plain };
    static Click ClickKind(bool contextual, int x, int yInRow, int listWidth);
    // A contextual click: the secondary button, or the primary with Control.
    static bool Contextual(const QMouseEvent& event);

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
    // Shows a source the list owns (the one shown before goes).
    void showOwn(std::unique_ptr<ProgramSource> source);
    void selectionChanged(int row);
    const ProgramStore& m_store;
    const BankNames::ListView& m_view;
    ProgramListModel* m_rows;
    ProgramRowDelegate* m_delegate;
    std::unique_ptr<ProgramSource> m_own;
    bool m_held = false;  // the left button is down since a press on a row
    int m_pressRow = -1;  // that row, until it is offered as a drag
    QPoint m_pressAt;
};
