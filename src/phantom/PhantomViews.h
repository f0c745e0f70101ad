#pragma once
// The lists of the "Phantom Banks" window: the bank list (phantom banks or
// the four factory banks) and the program list, each a list view over an
// item model (phantom/PhantomLists.h) with a delegate that paints its row in
// columns, in the look of the instrument's display.
#include <QListView>
#include <QStyledItemDelegate>

// The columns of a row, left to right: the x where each begins in a row of
// the given width (the last runs to the row's end).
namespace PhantomColumns {
// Bank lists: number (38), name (the rest).
int BankColumnAt(int x);
// The program list: number (38), name (240), category (the rest), send (55).
int ProgramColumnAt(int x, int width);
QRect ProgramCell(const QRect& row, int column);
}  // namespace PhantomColumns

class PhantomBankDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* g, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class PhantomProgramDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* g, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// A bank list: one row selectable, names edited in place by a double click.
class PhantomBankView final : public QListView {
    Q_OBJECT
public:
    explicit PhantomBankView(QWidget* parent = nullptr);
    static constexpr int RowHeight = 22;
};

class PhantomDrags;

// The program list: several rows selectable; a press reports its cell.
// With the drag target its rows are dragged through the program drag
// broker, and the broker's drags are dropped on it.
class PhantomProgramView final : public QListView {
    Q_OBJECT
public:
    explicit PhantomProgramView(QWidget* parent = nullptr, PhantomDrags* drags = nullptr);
    static constexpr int RowHeight = 22;

signals:
    // A press on a row (-1 below the rows) in a column; contextual for the
    // right button or a control-click; at: the point on the screen.
    void cellPressed(int row, int column, bool contextual, QPoint at);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void startDrag(Qt::DropActions actions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // One of the broker's drags over a row: recorded; false for anything else.
    bool dragOver(QDropEvent* event);
    PhantomDrags* m_drags;
};
