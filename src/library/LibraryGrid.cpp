/*
 * Shows the library's current category as a list of rows and turns mouse, menu and drag input into
 * calls on the library, the edit buffer, the drag broker and the bank write queue. Rows are named
 * by their index in the current category, so the commands read the selection and the category at
 * the moment they run. A program reaches the edit buffer through SEND, called either by a change
 * of the current row while automatic audition is on or by a click on the send button while it is
 * off. The loading flag is shared with the rest of the program and silences the first of these.
 */
#include "library/LibraryGrid.h"

#include <QContextMenuEvent>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QPixmap>
#include <QUrl>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include "core/Declarations.h"
#include "core/ResourcePictures.h"
#include "library/LibraryRows.h"
#include "library/DragBroker.h"
#include "library/ProgramLibrary.h"
#include "library/LibrarySource.h"
#include "library/LibraryTransfers.h"
#include "model/EditBuffer.h"
#include "model/ProgramListModel.h"
#include "controls/ProgramRows.h"
#include "controls/ListFocus.h"
#include "toolwin/ToolWindows.h"

namespace {
// Paints a row with the library's row painter and, without automatic
// audition, the send button on it.
class LibraryRowDelegate : public QStyledItemDelegate {
public:
    LibraryRowDelegate(const ProgramLibrary& library, LibraryGrid& grid)
        : QStyledItemDelegate(&grid), m_library(library), m_grid(grid) {}

    void paint(QPainter* g, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QRect r = option.rect;
        const bool selected = option.state & QStyle::State_Selected;
        // The row's height also picks the painter's layout, so height and look change together.
        m_rowPainter.Paint(*g, int(m_grid.RowHeight()), selected, m_library, m_library.CurrentCat(), index.row(), r);
        if (m_grid.AutoAudition()) return;
        const QImage& send = ResourcePictures::SendPh_up();
        // SendButton answers in the row's own coordinates, as CellClick needs them; the shift to
        // the row's corner places the same rectangle on the viewport.
        const QRectF at = m_grid.SendButton(r.width()).translated(r.topLeft());
        g->drawImage(QPointF(at.left() + 1, at.top() + 1), send);
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return QSize(100, int(m_grid.RowHeight()));
    }

private:
    const ProgramLibrary& m_library;
    LibraryGrid& m_grid;
    // Mutable because paint is const while the painter keeps fonts, laid out texts and stretched
    // backgrounds from one row to the next.
    mutable LibraryRowPainter m_rowPainter;
};
}  // namespace

LibraryGrid::LibraryGrid(const Parts& parts, ToolWindows& windows, QWidget* parent)
    : RowsView(parent),
      m_parts(parts),
      m_windows(windows),
      m_library(parts.library),
      m_rows(new ProgramListModel(this)),
      m_source(new LibrarySource(m_library, this)) {
    m_rows->SetSource(m_source);
    setModel(m_rows);
    setItemDelegate(new LibraryRowDelegate(m_library, *this));
    setDragEnabled(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDropIndicatorShown(false);
    SetRowPixels(int(m_rowHeight));
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFrameShape(QFrame::StyledPanel);
    setStyleSheet(QStringLiteral("QAbstractItemView { background: black; }"));
    // Connected after setModel, which gives the view a new selection model; a connection made
    // earlier would be to the old one.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { selectionMoved(current.row()); });
    connect(this, &QAbstractItemView::doubleClicked, this, &LibraryGrid::RenameItem);
    // The focus coming in (the Tab key) auditions nothing.
    ListFocus::Keep(*this);
}

// Model and source are both children of the grid and are deleted after this body, so the model is
// detached from the source first.
LibraryGrid::~LibraryGrid() { m_rows->SetSource(nullptr); }

void LibraryGrid::SetRowHeight(qint64 height) {
    m_rowHeight = height;
    SetRowPixels(int(height));
}

// Repaints because the delegate draws the send button only while automatic audition is off.
void LibraryGrid::SetAutoAudition(bool on) {
    m_auto = on;
    viewport()->update();
}

QRectF LibraryGrid::SendButton(int width) const {
    // The click area lies strictly inside these bounds.
    if (m_rowHeight == 48) return QRectF(240, 7, 43, 16);
    // Centres the 15 pixel high button in the row: a height of 20 gives a top of 2.5, and a width
    // of 300 puts the left edge at 220.
    const double top = (double(m_rowHeight) - 15) / 2;
    return QRectF(width - 80, top, 43, 15);
}

QList<qint64> LibraryGrid::get_Selected() const {
    QList<qint64> rows;
    for (const QModelIndex& i : selectionModel()->selectedRows()) rows << i.row();
    // The selection model promises no order; MenuTexts relies on the first and last entries being
    // the lowest and highest rows.
    std::sort(rows.begin(), rows.end());
    return rows;
}

QString LibraryGrid::rowPart(qint64 row) const {
    return QString::number(row + 1) + QStringLiteral("  ") + m_library.get_Name(m_library.CurrentCat(), row);
}

QStringList LibraryGrid::MenuTexts() const {
    // A text's position is the index RunMenu switches on, so the two must be changed together.
    // Entries left empty, such as Paste with an empty clip or indices 7 to 10, get no menu item.
    QStringList texts(11);
    const QList<qint64> rows = get_Selected();
    if (rows.isEmpty()) return texts;
    // Several rows are named by their ends only: rows 2, 5 and 9 read as "3  ... 10  ..." with the
    // names, and gaps do not show.
    const QString label =
        rows.size() == 1 ? rowPart(rows.front()) : rowPart(rows.front()) + QStringLiteral(" ... ") + rowPart(rows.back());
    texts[0] = QStringLiteral("Copy: ") + label;
    if (m_library.Clip().Count() > 0) texts[1] = QStringLiteral("Paste: ") + m_library.Clip().Copy_RangeString(true);
    texts[2] = QStringLiteral("Cut: ") + label;
    texts[3] = QStringLiteral("Delete: ") + label;
    texts[4] = QStringLiteral("Rename: ") + label;
    texts[5] = QStringLiteral("-");
    texts[6] = QStringLiteral("Select All");
    return texts;
}

void LibraryGrid::RunMenu(int index) {
    switch (index) {
    case 0: fun_CopyProgramsFromLib(); break;
    case 1: fun_Add_FromCopyToLib(m_library.CurrentCat()); break;
    case 2:
        // Copying comes first, since both steps read the same selection and the deletion takes
        // those programs out of the category.
        fun_CopyProgramsFromLib();
        fun_DeleteSelected();
        break;
    case 3: fun_DeleteSelected(); break;
    case 6: {
        // Selecting all sends nothing of its own.
        const Declarations::LoadingHold hold(m_parts.loading);
        selectAll();
        break;
    }
    case 4: RenameItem(); break;
    default: break;
    }
}

void LibraryGrid::RenameItem() {
    // The current row only, also when several are selected.
    const qint64 row = currentIndex().isValid() ? currentIndex().row() : get_Selected().value(0, -1);
    if (row < 0 || !m_windows.Exists(Tool::Rename)) return;
    ToolRequest request;
    request.kind = RenameKind::Library;
    request.bank = m_library.CurrentCat();
    request.program = row;
    m_windows.OpenFor(Tool::Rename, request);
}

void LibraryGrid::fun_CopyProgramsFromLib() {
    m_library.CopyToClip(m_library.CurrentCat(), get_Selected());
}

void LibraryGrid::fun_Add_FromCopyToLib(qint64 cat) { m_library.AddItems(m_library.Clip().Programs(), cat); }

void LibraryGrid::fun_DeleteSelected() {
    const QList<qint64> rows = get_Selected();
    if (!rows.isEmpty()) m_library.DeleteItemS(rows, m_library.CurrentCat());
}

void LibraryGrid::fun_MoveFromCurCatToOtherCat(qint64 cat) {
    // Category and rows are taken before the move, because following a single program switches the
    // current category. After moving several rows the view stays where it is.
    const qint64 from = m_library.CurrentCat();
    if (cat == from || !ProgramLibrary::ValidCat(cat)) return;
    const QList<qint64> rows = get_Selected();
    if (rows.isEmpty()) return;
    m_library.MoveItems(rows, from, cat);
    if (rows.size() == 1) m_library.SetCurrentCat(cat);
}

bool LibraryGrid::fun_WriteProgramsFromLib(qint64 bank, qint64 first) {
    if (first < 0) return false;
    const auto write = LibraryTransfers::WriteProgramsFromLib(m_library, m_library.CurrentCat(), get_Selected(),
                                                              m_parts.store, bank, first);
    // An empty result from the transfer is never queued, so true means that the queue accepted the
    // write.
    return write && m_parts.bankWrites.Queue(*write);
}

void LibraryGrid::SEND(qint64 row) {
    const ProgramImage* image = m_library.Item(m_library.CurrentCat(), row);
    if (!image) return;
    // Held until the buffer has been loaded and sent, so a change of row arising meanwhile stops
    // in selectionMoved instead of starting a second send.
    const Declarations::LoadingHold hold(m_parts.loading);
    m_parts.edit.Load(*image);
    m_parts.edit.Send();
}

void LibraryGrid::startDrag(Qt::DropActions) {
    ProgramDrags& broker = m_parts.drags;
    const QModelIndex current = currentIndex();
    // Fills the broker, which the mime data and the drag picture are then taken from; if it
    // refuses, no drag starts.
    if (!broker.drag_row_LIBLIST(m_library.CurrentCat(), get_Selected(), current.isValid() ? current.row() : -1))
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(broker.DragItem());
    drag->setPixmap(QPixmap::fromImage(DragPicture(broker.Held())));
    // Returns only when the drag is over, which is why the broker can be cleared right after it.
    drag->exec(Qt::CopyAction | Qt::MoveAction);
    // Dropped or not, the broker holds nothing afterwards.
    broker.DragEnded();
}

bool LibraryGrid::dragOver(QDropEvent* event) {
    if (DragBroker::TagOf(event->mimeData()).isEmpty()) return false;
    const QModelIndex at = indexAt(event->position().toPoint());
    // Tells the broker the target under the pointer; -1 stands for the empty space outside the
    // rows.
    m_parts.drags.Source_B(DragBroker::TagLib, m_library.CurrentCat(), at.isValid() ? at.row() : -1);
    return true;
}

void LibraryGrid::dragEnterEvent(QDragEnterEvent* event) {
    // dragOver runs first for its effect on the broker as well as for its answer. URLs are
    // accepted here unseen; dropEvent sorts out which are local files.
    if (dragOver(event) || event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        event->ignore();
}

void LibraryGrid::dragMoveEvent(QDragMoveEvent* event) {
    if (dragOver(event) || event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        event->ignore();
}

void LibraryGrid::dropEvent(QDropEvent* event) {
    // Records the target once more, so the broker knows the row at the drop point and not just
    // that of the last move.
    if (dragOver(event)) {
        const QModelIndex at = indexAt(event->position().toPoint());
        m_parts.drags.drop_toLibList(m_library.CurrentCat(), DragBroker::TagLib, at.isValid() ? at.row() : -1);
        event->acceptProposedAction();
        viewport()->update();
        return;
    }
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) paths << url.toLocalFile();
    // A drop with no local file among its URLs is refused and emits nothing.
    if (paths.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    emit FilesDropped(paths);
}

void LibraryGrid::selectionMoved(int row) {
    if (m_parts.loading.On || !m_auto || row < 0) return;
    SEND(row);
}

bool LibraryGrid::CellClick(int row, QPoint inRow) {
    if (row < 0 || row >= m_rows->rowCount()) return false;
    const QRectF button = SendButton(viewport()->width());
    const QPointF p(inRow);
    // Strict on all four sides: at height 48 whole pixels 241 to 282 across and 8 to 22 down count
    // as hits.
    if (!(p.x() > button.left() && p.x() < button.right() && p.y() > button.top() && p.y() < button.bottom()))
        return false;
    const bool moved = currentIndex().row() != row;
    // Raises currentRowChanged at once. With automatic audition on, selectionMoved sends the row
    // from there, and the next line sends it only when audition is off, so one click never sends
    // twice.
    if (moved) selectionModel()->setCurrentIndex(m_rows->index(row), QItemSelectionModel::ClearAndSelect);
    if (!m_auto) SEND(row);
    return true;
}

void LibraryGrid::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const QModelIndex index = indexAt(event->position().toPoint());
        if (index.isValid()) {
            const QRect rect = visualRect(index);
            // The view's and the row's corner are both in viewport coordinates, so the difference
            // is the point within the row. A hit ends here, and the base class starts no selection
            // or drag from it.
            if (CellClick(index.row(), event->position().toPoint() - rect.topLeft())) return;
        }
    }
    if (event->button() == Qt::RightButton) return;  // the menu keeps the selection as it is
    RowsView::mousePressEvent(event);
}

void LibraryGrid::contextMenuEvent(QContextMenuEvent* event) {
    const QStringList texts = MenuTexts();
    // The first text is empty exactly when nothing is selected, and then no menu opens.
    if (texts[0].isEmpty()) return;
    auto* menu = new QMenu(this);
    // popup returns while the menu is still open, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (int i = 0; i < texts.size(); ++i) {
        if (texts[i].isEmpty()) continue;
        if (texts[i] == QLatin1String("-")) {
            menu->addSeparator();
            continue;
        }
        // Captures the position in the list, not the count of items shown, so skipped entries do
        // not shift the commands.
        menu->addAction(texts[i], this, [this, i] { RunMenu(i); });
    }
    menu->popup(event->globalPos());
}
