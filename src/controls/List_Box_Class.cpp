/*
 * Lists programs as rows that carry only a bank and program number, held in BANK and PROG under
 * the row's index. The Populate methods refill these, and the delegate looks the program up at
 * each painting, so a changed program needs a repaint and not a refill. A change of the current
 * row becomes ACTION unless blocked is set, and the mouse handlers add menu requests and row drags
 * on top of that.
 */
#include "controls/List_Box_Class.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <utility>

#include "model/BankNames.h"
#include "model/CategoryNames.h"
#include "model/Declaration_Module.h"
#include "model/ModelState.h"
#include "model/ProgramRows.h"

namespace {
// Paints each row with the program's row painter for the list's row height.
class ProgramRowDelegate : public QStyledItemDelegate {
public:
    explicit ProgramRowDelegate(List_Box_Class* list) : QStyledItemDelegate(list), m_list(list) {}

    void paint(QPainter* g, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const int row = index.row();
        const bool selected = option.state & QStyle::State_Selected;
        const qint64 bank = m_list->get_BankNo(row);
        const qint64 slot = m_list->get_ProgNo(row);
        const std::optional<QOR_PROGRAM> program = Declaration_Module::Slot(bank, slot);
        const QRect r = option.rect;
        // A slot without a program still has its row, since Populate_Bank adds one for every slot;
        // it is painted black.
        if (!program) {
            g->fillRect(r, Qt::black);
            return;
        }
        const qint64 h = m_list->RowHeight();
        // The row height alone picks the painter: 48 and 20 have their own, and any other height
        // gets the third.
        if (h == 48)
            ROW_DRAW_exp(*program, selected, bank, slot, *g, r, 24);
        else if (h == 20)
            ROW_DRAW_nn(*program, selected, bank, slot, *g, r);
        else
            ROW_DRAW_ncat(*program, selected, bank, slot, *g, r);
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return QSize(100, int(m_list->RowHeight()));
    }

private:
    List_Box_Class* m_list;
};

}  // namespace

List_Box_Class::List_Box_Class(QWidget* parent) : QListWidget(parent) {
    setItemDelegate(new ProgramRowDelegate(this));
    // The view may then use one size hint for all rows, which holds because the hint depends only
    // on the common row height.
    setUniformItemSizes(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setStyleSheet(QStringLiteral("QListWidget { background: black; }"));
    connect(this, &QListWidget::currentRowChanged, this, &List_Box_Class::selectionChanged);
}

void List_Box_Class::Event_Open() {
    SetRowHeight(NewLibrary_Module::RowsHeight());
    emit OpenMe();
}

void List_Box_Class::SetRowHeight(qint64 height) {
    m_rowHeight = height;
    // Makes the view lay the rows out with the new height; a repaint alone would keep the old row
    // positions.
    doItemsLayout();
    RefreshMe();
}

void List_Box_Class::setListindex(int row) {
    // Keeps selectionChanged from emitting ACTION, so a row set by code is not taken for the
    // user's choice.
    blocked = true;
    setCurrentRow(row);
    blocked = false;
    RefreshMe();
}

void List_Box_Class::RefreshMe() { viewport()->update(); }

void List_Box_Class::Change_View(qint64 mode) { SetRowHeight(NewLibrary_Module::RowHeightOfMode(mode)); }

void List_Box_Class::Add_Row(qint64 bank, qint64 program) {
    const int row = count();
    addItem(QString());
    // Clearing the list does not shrink the arrays. After 128 rows, a refill with 10 overwrites
    // entries 0 to 9, and the older ones stay without a row.
    if (BANK.size() <= row) {
        BANK.resize(row + 1);
        PROG.resize(row + 1);
    }
    BANK[row] = bank;
    PROG[row] = program;
}

// The fallback 0 is also a real bank number, so a caller has to check the row itself.
qint64 List_Box_Class::get_BankNo(int row) const { return row >= 0 && row < BANK.size() ? BANK[row] : 0; }
qint64 List_Box_Class::get_ProgNo(int row) const { return row >= 0 && row < PROG.size() ? PROG[row] : 0; }

template <typename Test>
void List_Box_Class::populate(Test test) {
    const bool was = blocked;
    blocked = true;
    clear();
    // Puts back the earlier state instead of false, so a caller that had already blocked the list
    // stays blocked.
    blocked = was;
    const ProgramStore& store = Model::Current().Store();
    for (qint64 bank = 0; bank < 8; ++bank)
        for (qint64 program = 0; program < Declaration_Module::ProgramsPerBank; ++program)
            if (const ProgramImage* image = store.Image(bank, program); image && test(*image)) Add_Row(bank, program);
}

void List_Box_Class::Populate_Cat(qint64 category) {
    populate([category](const ProgramImage& p) { return p.Cat() == category; });
}

// Adds every slot in order, filled or not, so here the row equals the program number.
void List_Box_Class::Populate_Bank(qint64 bank) {
    const bool was = blocked;
    blocked = true;
    clear();
    blocked = was;
    for (qint64 program = 0; program < Declaration_Module::ProgramsPerBank; ++program) Add_Row(bank, program);
}

void List_Box_Class::Populate_Arp() {
    populate([](const ProgramImage& p) { return p.ArpOn(); });
}

void List_Box_Class::Populate_Unison() {
    populate([](const ProgramImage& p) { return p.Unison(); });
}

void List_Box_Class::Populate_Cat_Menu() {
    Declaration_Module::MenuItem& menu = Declaration_Module::NewBaseMenu();
    for (int i = 0; i <= 25; ++i) menu.Append(NewLibrary_Module::CategoryLabel(i), i);
    const std::optional<qint64> chosen = Declaration_Module::PopUpBaseMenu();
    // A menu closed without a choice gives no value, and the list then keeps its rows.
    if (chosen && *chosen >= 0 && *chosen <= 25) Populate_Cat(*chosen);
}

void List_Box_Class::Populate_FromKids() {
    Model::State& state = Model::Current();
    const Offspring& kids = state.Kids();
    // Without a first kid, neither the scratch bank nor the list is touched.
    if (!kids.Kid(0)) return;
    for (int i = 0; i < Offspring::KidCount; ++i)
        if (const ProgramImage* kid = kids.Kid(i)) state.Store().Put(ProgramStore::ScratchBank, i, *kid);
    Populate_Bank(ProgramStore::ScratchBank);
}

List_Box_Class::Click List_Box_Class::ClickKind(bool contextual, int x, int yInRow, int listWidth) {
    if (contextual) return Click::Context;
    // In a list 300 wide this means x from 231 and y from 21 within the row, so rows 20 high never
    // give Category.
    if (x > listWidth - 70 && yInRow > 20) return Click::Category;
    return Click::Plain;
}

void List_Box_Class::selectionChanged(int row) {
    if (blocked || row < 0 || count() == 0) return;
    emit ACTION(get_BankNo(row), get_ProgNo(row));
}

void List_Box_Class::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    const QModelIndex index = indexAt(p);
    m_held = event->button() == Qt::LeftButton && index.isValid();
    // Recorded before the base class handles the press, because that can change the current row
    // and run ACTION receivers.
    m_pressRow = m_held ? index.row() : -1;
    m_pressAt = p;
    QListWidget::mousePressEvent(event);
    if (!index.isValid()) return;
    const int row = index.row();
    // Covers presses for which the base class left the current row alone. ACTION thus precedes the
    // menu signals below, and pressing the row that is already current emits none.
    if (currentRow() != row) setCurrentRow(row);
    const QRect cell = visualRect(index);
    const bool contextual = event->button() == Qt::RightButton ||
                            (event->button() == Qt::LeftButton && (event->modifiers() & Qt::MetaModifier));
    const int x = p.x() - cell.left(), y = p.y() - cell.top();
    switch (ClickKind(contextual, p.x(), y, viewport()->width())) {
    case Click::Context: emit Pop_Menu(get_BankNo(row), get_ProgNo(row), x, y); break;
    case Click::Category: emit Pop_Cat(get_BankNo(row), get_ProgNo(row), x, y); break;
    case Click::Plain: break;
    }
}

void List_Box_Class::mouseMoveEvent(QMouseEvent* event) {
    // While the left button is held on a row, moves are kept from the base class, which would
    // otherwise move the selection along with the pointer.
    if (!m_held || !(event->buttons() & Qt::LeftButton)) {
        m_held = false;
        QListWidget::mouseMoveEvent(event);
        return;
    }
    // The selection stays on the pressed row; far enough, the row is dragged.
    if (m_pressRow >= 0 &&
        (event->position().toPoint() - m_pressAt).manhattanLength() >= QApplication::startDragDistance())
        emit DragRow(std::exchange(m_pressRow, -1));
}

void List_Box_Class::mouseReleaseEvent(QMouseEvent* event) {
    m_held = false;
    m_pressRow = -1;
    QListWidget::mouseReleaseEvent(event);
}
