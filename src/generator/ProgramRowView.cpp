/*
 * Shows a ProgramRowList through its own selection model and paints each row with a delegate of
 * fixed height. A drag out runs from startDrag through BeginDrag, which loads the broker, to a
 * QDrag that carries the broker's item. Drags coming in are judged by takes, and a drop is passed
 * on to the same broker.
 */
#include "generator/ProgramRowView.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>

#include "core/Fonts.h"
#include "model/ModelAccess.h"
#include "model/ProgramDrags.h"
#include "controls/ProgramRows.h"
#include "controls/ListFocus.h"
#include "model/ProgramStore.h"

void ProgramRowListDelegate::paint(QPainter* g, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const int row = index.row();
    const ProgramRowList::Row at = m_rows.At(row);
    const ProgramImage* image = m_rows.Program(row);
    // An offspring row without its copy in the scratch bank stays undrawn.
    if (!image && at.bank == ProgramStore::ScratchBank) return;
    const bool selected = option.state & QStyle::State_Selected;
    g->save();
    if (!image)
        ROW_DRAW_blank(m_rowHeight, selected, *g, option.rect);
    else
        DrawProgramRow(m_rowHeight, *image, m_names, selected, at.bank, at.program, *g, option.rect);
    // A slot without a program still names itself.
    if (!image) {
        // Font and pen are changed on the view's shared painter, hence the save and restore around
        // the drawing.
        g->setFont(Fonts::System(12));
        g->setPen(QColor(0xEC, 0xB6, 0x13));
        // The height is the text's baseline: a 20-pixel row starting at 40 gets it at 53, a taller
        // row at 55.
        g->drawText(option.rect.left() + 6, option.rect.top() + (m_rowHeight == 20 ? 13 : 15),
                    ModelAccess::FormatPrg(at.bank, at.program));
    }
    g->restore();
}

QSize ProgramRowListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return {option.rect.width(), m_rowHeight};
}

ProgramRowView::ProgramRowView(ProgramRowList& rows, const CategoryLabels& names, int rowHeight, QWidget* parent)
    : QListView(parent), m_rows(rows), m_rowHeight(rowHeight) {
    setModel(&rows);
    // Must follow setModel, which installs a fresh selection model of its own; the list would then
    // never hear of the user's choices.
    setSelectionModel(&rows.Selection());
    // The view does not take ownership of a delegate, so the parent passed here is what frees it.
    setItemDelegate(new ProgramRowListDelegate(rows, names, rowHeight, this));
    // Holds because sizeHint gives every row the same height.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setDropIndicatorShown(false);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    // The focus coming in (the Tab key) chooses no program.
    ListFocus::Keep(*this);
    QPalette p = palette();
    p.setColor(QPalette::Base, Qt::black);
    setPalette(p);
}

void ProgramRowView::AllowDrag(ProgramDrags& broker, DragRows rows) {
    // AcceptTopDrops sets this same pointer, so a view that does both needs one broker for both,
    // and it must outlive the view's use.
    m_broker = &broker;
    m_dragRows = rows;
}

void ProgramRowView::AcceptTopDrops(ProgramDrags& broker) {
    m_broker = &broker;
    m_takesTop = true;
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    // This mode also switches dragging out on; without AllowDrag, BeginDrag still refuses because
    // m_dragRows stays None.
    setDragDropMode(QAbstractItemView::DragDrop);
}

std::vector<ProgramImage> ProgramRowView::SelectedPrograms() const {
    std::vector<ProgramImage> programs;
    for (int row : m_rows.SelectedRows())
        if (const ProgramImage* p = m_rows.Program(row)) programs.push_back(*p);
    return programs;
}

bool ProgramRowView::BeginDrag() {
    if (!m_broker || m_dragRows == DragRows::None) return false;
    if (m_dragRows == DragRows::Parents) return m_broker->drag_row_PARENTS(SelectedPrograms());
    // Offspring and top offspring rows are numbered by their program.
    QList<qint64> numbers;
    // Sends the program number stored in the row, not its position in the list.
    for (int row : m_rows.SelectedRows()) numbers << m_rows.At(row).program;
    return m_dragRows == DragRows::Kids ? m_broker->drag_row_KIDS(numbers) : m_broker->drag_row_TOPKIDS(numbers);
}

void ProgramRowView::startDrag(Qt::DropActions) {
    if (!BeginDrag()) return;
    auto* drag = new QDrag(this);
    // DragItem and Held come after BeginDrag because that call gives the broker its rows. The
    // QDrag owns the item from here on.
    drag->setMimeData(m_broker->DragItem());
    drag->setPixmap(QPixmap::fromImage(DragPicture(m_broker->Held())));
    // Blocks until the drop is over, so a drop on one of these views reaches the broker before
    // DragEnded empties it.
    drag->exec(Qt::CopyAction);
    // Dropped or not, the broker holds nothing afterwards.
    m_broker->DragEnded();
}

bool ProgramRowView::takes(const QMimeData* item) const {
    // m_takesTop is set only together with m_broker, so dropEvent can use the broker without
    // testing it.
    return m_takesTop && !ProgramDrags::TagOf(item).isEmpty();
}

void ProgramRowView::dragEnterEvent(QDragEnterEvent* event) {
    if (takes(event->mimeData())) event->acceptProposedAction();
    else event->ignore();
}

void ProgramRowView::dragMoveEvent(QDragMoveEvent* event) {
    if (takes(event->mimeData())) event->acceptProposedAction();
    else event->ignore();
}

void ProgramRowView::dropEvent(QDropEvent* event) {
    if (!takes(event->mimeData())) return event->ignore();
    event->acceptProposedAction();
    // The event's data only decides acceptance; the broker is handed none of it.
    m_broker->drop_toTopKids();
}
