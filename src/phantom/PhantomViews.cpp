/*
 * Paints the rows of the bank and program lists, edits their names in place, and turns presses and
 * drags on the program list into calls and signals. The column functions are the shared geometry:
 * the program delegate paints and places its name editor by ProgramCell, and a press is sorted
 * into a column by ProgramColumnAt, so the two must agree. The delegates read through the model's
 * roles and write names back through setData. A drag passes from startDrag to the broker, which is
 * told the row under the pointer while the drag moves and again just before the drop.
 */
#include "phantom/PhantomViews.h"

#include <QDrag>
#include <QDropEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include "core/ResourcePictures.h"
#include "controls/ProgramRows.h"
#include "controls/ListFocus.h"
#include "phantom/PhantomDrags.h"
#include "phantom/PhantomLists.h"

namespace PhantomColumns {
namespace {
// The bank delegate paints and places its editor with a literal 38 of its own, so a new
// NumberWidth has to be carried over there.
constexpr int NumberWidth = 38;
constexpr int NameWidth = 240;
constexpr int SendWidth = 55;
}  // namespace

int BankColumnAt(int x) { return x < NumberWidth ? 0 : 1; }

// The send column is tested before the name, so in a narrow row it wins where the two would
// overlap. At width 400, x 0 to 37 gives 0, 38 to 277 gives 1, 278 to 344 gives 2 and 345 onwards
// gives 3. At width 300 send begins at 245 and no x yields the category.
int ProgramColumnAt(int x, int width) {
    if (x < NumberWidth) return 0;
    if (x >= width - SendWidth) return 3;
    if (x < NumberWidth + NameWidth) return 1;
    return 2;
}

// QRect::right() is left + width - 1, hence the + 1 wherever the row's end is meant. For a row at
// 0 of width 400, nameEnd is min(278, 345) = 278 and the category is 67 wide. At width 300 nameEnd
// is min(278, 245) = 245, so the name shrinks and the category has width 0, matching
// ProgramColumnAt.
QRect ProgramCell(const QRect& row, int column) {
    const int nameEnd = qMin(row.left() + NumberWidth + NameWidth, row.right() + 1 - SendWidth);
    switch (column) {
    case 0: return QRect(row.left(), row.top(), NumberWidth, row.height());
    case 1: return QRect(row.left() + NumberWidth, row.top(), nameEnd - row.left() - NumberWidth, row.height());
    case 2: return QRect(nameEnd, row.top(), row.right() + 1 - SendWidth - nameEnd, row.height());
    default: return QRect(row.right() + 1 - SendWidth, row.top(), SendWidth, row.height());
    }
}
}  // namespace PhantomColumns

namespace {

// The elision width is the cell less the 4 pixels kept free on the left and the 2 on the right, so
// a shortened text ends in its ellipsis inside the cell.
void drawText(QPainter* g, const QRect& cell, const QString& text, const QColor& colour) {
    g->setPen(colour);
    g->drawText(cell.adjusted(4, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                g->fontMetrics().elidedText(text, Qt::ElideRight, cell.width() - 6));
}

// The index's model comes as const, hence the cast before setData. textEdited fires for the user's
// typing but not for setText, so a delegate filling the editor does not write back to the model.
// With edit as the context object the connection ends when the editor is destroyed. The index is a
// plain copy, not a persistent one: it does not follow its row if rows move while the editor is
// open.
QLineEdit* nameEditor(QWidget* parent, const QAbstractItemModel* model, const QModelIndex& index) {
    auto* edit = new QLineEdit(parent);
    edit->setFrame(false);
    // Every keystroke renames: the model takes the text as it is typed.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [model, index](const QString& text) {
        const_cast<QAbstractItemModel*>(model)->setData(index, text, Qt::EditRole);
    });
    return edit;
}

}  // namespace

// --- the bank lists ---------------------------------------------------------------

void PhantomBankDelegate::paint(QPainter* g, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // Pen and font are changed below; save and restore keep them from leaking into the next row
    // painted with the same painter.
    g->save();
    const QRect r = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    if (selected) {
        g->fillRect(r, QColor(0x0080C0));
    } else {
        // The source rectangle is at most 240 wide and one row high, clipped to the picture, and
        // is stretched over the whole row. Without a picture a dark fill takes its place, so the
        // light text stays readable.
        const QImage lcd = ResourcePictures::MoLCD();
        if (lcd.isNull())
            g->fillRect(r, QColor(0x10, 0x20, 0x18));
        else
            g->drawImage(r, lcd, QRect(0, 0, qMin(240, lcd.width()), qMin(r.height(), lcd.height())));
    }
    QFont f = g->font();
    f.setPixelSize(12);
    g->setFont(f);
    const QRect number(r.left(), r.top(), 38, r.height());
    const QRect name(r.left() + 38, r.top(), r.width() - 38, r.height());
    drawText(g, number, index.data(PhantomRoles::Number).toString(), selected ? QColor(0xFFFFEE) : QColor(0xD3A412));
    drawText(g, name, index.data(Qt::DisplayRole).toString(), selected ? QColor(0xFFFFEE) : QColor(0xFFFFFF));
    g->restore();
}

QSize PhantomBankDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    return {100, PhantomBankView::RowHeight};
}

QWidget* PhantomBankDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const {
    return nameEditor(parent, index.model(), index);
}

void PhantomBankDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                               const QModelIndex&) const {
    // Begins at 38, where paint() begins the name, so the number stays visible beside the editor.
    editor->setGeometry(option.rect.adjusted(38, 1, -1, -1));
}

// --- the program list -----------------------------------------------------------------

void PhantomProgramDelegate::paint(QPainter* g, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    g->save();
    const QRect r = option.rect;
    const bool lit = option.state & QStyle::State_Selected;
    // The stripe fills the whole row first; a selection then covers just the number and name
    // cells, so category and send keep the stripe and their colours when the row is selected.
    g->fillRect(r, index.row() % 2 == 0 ? QColor(0x353535) : QColor(0x242424));
    QFont f(QStringLiteral("Helvetica"));
    f.setPixelSize(11);
    g->setFont(f);
    const QRect number = PhantomColumns::ProgramCell(r, 0);
    const QRect name = PhantomColumns::ProgramCell(r, 1);
    if (lit) {
        g->fillRect(number, QColor(0x0093D9));
        g->fillRect(name, QColor(0x0093D9));
    }
    drawText(g, number, index.data(PhantomRoles::Number).toString(), lit ? QColor(Qt::black) : QColor(0xEEC139));
    drawText(g, name, index.data(Qt::DisplayRole).toString(), lit ? QColor(Qt::black) : QColor(0xFFFFFF));
    // A blue light enough to read at 4.5 : 1 on the lighter stripe too.
    drawText(g, PhantomColumns::ProgramCell(r, 2), index.data(PhantomRoles::Category).toString(), QColor(0x78ACE8));
    // The send cell's picture, within the cell.
    const QImage send = ResourcePictures::SendPh_up();
    const QRect cell = PhantomColumns::ProgramCell(r, 3);
    // In a row 22 high the 55 wide send cell leaves a place of 47 by 15, and the picture is scaled
    // to it.
    const QRect place(cell.left() + 4, cell.top() + 4, cell.width() - 8, cell.height() - 7);
    // A row whose Whole role is false gets no send picture; mousePressEvent reads the same role to
    // ignore plain clicks there.
    if (!send.isNull() && index.data(PhantomRoles::Whole).toBool())
        g->drawImage(place, send, QRect(0, 0, send.width(), send.height()));
    g->restore();
}

QSize PhantomProgramDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    return {100, PhantomProgramView::RowHeight};
}

QWidget* PhantomProgramDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                              const QModelIndex& index) const {
    return nameEditor(parent, index.model(), index);
}

void PhantomProgramDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                  const QModelIndex&) const {
    editor->setGeometry(PhantomColumns::ProgramCell(option.rect, 1).adjusted(0, 1, 0, -1));
}

// --- the views ---------------------------------------------------------------------------

namespace {
void setUpList(QListView& v) {
    // The view may then take one row's size for every row, so a delegate used here must return the
    // same height for each index.
    v.setUniformItemSizes(true);
    v.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    v.setEditTriggers(QAbstractItemView::DoubleClicked);
    // The focus coming in (the Tab key) chooses no bank or program.
    ListFocus::Keep(v);
    // Below the last row the list is black.
    QPalette p = v.palette();
    p.setColor(QPalette::Base, Qt::black);
    v.setPalette(p);
    v.setAutoFillBackground(true);
}
}  // namespace

PhantomBankView::PhantomBankView(QWidget* parent) : QListView(parent) {
    setUpList(*this);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setItemDelegate(new PhantomBankDelegate(this));
}

PhantomProgramView::PhantomProgramView(QWidget* parent, PhantomDrags* drags) : QListView(parent), m_drags(drags) {
    setUpList(*this);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setItemDelegate(new PhantomProgramDelegate(this));
    // Without drags the view is left as a plain list: startDrag and dragOver test the same pointer
    // and do nothing.
    if (m_drags) {
        setDragEnabled(true);
        setAcceptDrops(true);
        viewport()->setAcceptDrops(true);
        setDragDropMode(QAbstractItemView::DragDrop);
    }
}

// Hands the selected rows and the current row (-1 for none) to the broker, which may refuse the
// drag by returning false. The result of exec() is ignored, so the view removes no rows after a
// move, as the base class would; what happens to the programs is left to the broker.
void PhantomProgramView::startDrag(Qt::DropActions) {
    if (!m_drags) return;
    ProgramDrags& broker = m_drags->Broker();
    QList<qint64> rows;
    for (const QModelIndex& i : selectionModel()->selectedRows()) rows << i.row();
    const QModelIndex current = currentIndex();
    if (!broker.drag_row_PHAN(rows, current.isValid() ? current.row() : -1)) return;
    auto* drag = new QDrag(this);
    // The QDrag takes ownership of the mime data.
    drag->setMimeData(broker.DragItem());
    drag->setPixmap(QPixmap::fromImage(DragPicture(broker.Held())));
    // Returns when the drag is over. A drop on this same list runs dropEvent inside this call, so
    // the broker must still hold its programs until then.
    drag->exec(Qt::CopyAction | Qt::MoveAction);
    // Dropped or not, the broker holds nothing afterwards.
    broker.DragEnded();
}

// A drag without a broker tag is foreign and is refused. Otherwise the row under the pointer is
// reported to the broker, -1 when it is over no row. The enter, move and drop handlers share this
// test, so they accept the same drags.
bool PhantomProgramView::dragOver(QDropEvent* event) {
    if (!m_drags || ProgramDrags::TagOf(event->mimeData()).isEmpty()) return false;
    const QModelIndex at = indexAt(event->position().toPoint());
    m_drags->Broker().Source_B(ProgramDrags::TagPhan, 0, at.isValid() ? at.row() : -1);
    return true;
}

void PhantomProgramView::dragEnterEvent(QDragEnterEvent* event) {
    if (dragOver(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void PhantomProgramView::dragMoveEvent(QDragMoveEvent* event) {
    if (dragOver(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

// dragOver runs once more so that the broker knows the row of the drop itself, not that of the
// last move, before drop_toPhantom acts.
void PhantomProgramView::dropEvent(QDropEvent* event) {
    if (!dragOver(event)) {
        event->ignore();
        return;
    }
    const QModelIndex at = indexAt(event->position().toPoint());
    m_drags->Broker().drop_toPhantom(at.isValid() ? at.row() : -1);
    event->acceptProposedAction();
    viewport()->update();
}

// A contextual press skips the base class, so it leaves the selection as it was and the context
// menu can act on several selected rows. For a plain press the base class runs first, so whoever
// receives cellPressed finds the new selection. A press below the rows is also reported, with row
// -1.
void PhantomProgramView::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(at);
    // On macOS Qt reports the Control key as MetaModifier, which makes this the control-click.
    const bool contextual = event->button() == Qt::RightButton ||
                            (event->button() == Qt::LeftButton && (event->modifiers() & Qt::MetaModifier));
    const int row = index.isValid() ? index.row() : -1;
    // A row without a program takes no click at all.
    if (!contextual && row >= 0 && !index.data(PhantomRoles::Whole).toBool()) return;
    if (!contextual) QListView::mousePressEvent(event);
    emit cellPressed(row, PhantomColumns::ProgramColumnAt(at.x(), viewport()->width()), contextual,
                     event->globalPosition().toPoint());
}
