/*
 * Turns selection and mouse input on a list of programs into signals carrying bank and program.
 * The rows come from a ProgramListModel whose source is swapped, either for one owned in m_own or
 * for one kept elsewhere. A moved selection reaches selectionChanged, which emits ACTION unless
 * blocked is set; setListindex and the source swaps set it around their work. A press first goes
 * through QListView, may then raise a menu signal, and can turn into DragRow as the mouse moves.
 */
#include "controls/StoreListView.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <utility>

#include "controls/ProgramRowDelegate.h"
#include "controls/ListFocus.h"
#include "model/BankNames.h"
#include "model/ProgramDrags.h"
#include "model/ProgramListModel.h"
#include "model/ProgramSource.h"

StoreListView::StoreListView(const ProgramStore& store, const BankNames::ListView& view, const CategoryLabels& names,
                             QWidget* parent)
    : QListView(parent),
      m_store(store),
      m_view(view),
      m_rows(new ProgramListModel(this)),
      m_delegate(new ProgramRowDelegate(*m_rows, names, this)) {
    // A row that goes takes the selection with it: no neighbour becomes the
    // selected program (that would choose it on the instrument). Joined
    // before the selection model is, so this comes first.
    connect(m_rows, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this](const QModelIndex&, int first, int last) {
        // Both ends count: removing rows 3 to 5 clears a selection on row 4 or 5, but not one on
        // row 6.
        const int row = currentRow();
        if (row >= first && row <= last) setListindex(-1);
    });
    setModel(m_rows);
    setItemDelegate(m_delegate);
    setUniformItemSizes(true);
    setFrameShape(QFrame::NoFrame);
    // A vertical scroll bar while not all rows fit, none across.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setStyleSheet(QStringLiteral("QListView { background: black; }"));
    // Must follow setModel, which creates the selection model joined here. A cleared selection
    // arrives as row -1.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { selectionChanged(current.row()); });
    // The focus coming in (the Tab key) chooses no program.
    ListFocus::Keep(*this);
}

// The model is a child object and is deleted after the members, so it has to let go of the source
// before m_own destroys it.
StoreListView::~StoreListView() { m_rows->SetSource(nullptr); }

void StoreListView::Prepare() {
    SetRowHeight(m_view.RowHeight());
    emit OpenMe();
}

qint64 StoreListView::RowHeight() const { return m_delegate->RowHeight(); }

void StoreListView::SetRowHeight(qint64 height) {
    m_delegate->SetRowHeight(int(height));
    // With uniform item sizes the view reuses one measured size for its rows, so a new height
    // needs a new layout.
    doItemsLayout();
    viewport()->update();
}

void StoreListView::setListindex(int row) {
    blocked = true;
    // selectionChanged runs inside this call, so the flag has to be up only around it.
    setCurrentRow(row);
    blocked = false;
    viewport()->update();
}

void StoreListView::RefreshMe() { m_rows->Refresh(); }

void StoreListView::Change_View(qint64 mode) { SetRowHeight(BankNames::RowHeightOfMode(mode)); }

int StoreListView::count() const { return m_rows->rowCount(); }

int StoreListView::currentRow() const { return currentIndex().row(); }

void StoreListView::setCurrentRow(int row) {
    // Row -1 gives an invalid index, which clears both the selection and the current row.
    selectionModel()->setCurrentIndex(m_rows->index(row), QItemSelectionModel::ClearAndSelect);
}

// An empty slot list rather than no source, so that a following Add_Row can append to it directly.
void StoreListView::clear() { showOwn(std::make_unique<SlotListSource>(m_store)); }

void StoreListView::showOwn(std::unique_ptr<ProgramSource> source) {
    // The earlier value is put back afterwards, so a caller that had already blocked ACTION stays
    // blocked.
    const bool was = std::exchange(blocked, true);
    m_rows->SetSource(source.get());
    blocked = was;
    // The earlier source is destroyed here, only after the model has switched to the new one.
    m_own = std::move(source);
}

void StoreListView::ShowSource(ProgramSource* source) {
    const bool was = std::exchange(blocked, true);
    m_rows->SetSource(source);
    blocked = was;
    m_own.reset();
}

void StoreListView::Add_Row(qint64 bank, qint64 program) {
    // Null when nothing is owned or when the owned source is a bank or a filter; the rows are then
    // converted below. After Populate_Bank, for example, the 99 slots become 99 named rows and the
    // new one is row 99.
    auto* rows = dynamic_cast<SlotListSource*>(m_own.get());
    if (!rows || m_rows->Source() != rows) {
        // The rows shown so far become rows named one by one; the selection stays.
        auto named = std::make_unique<SlotListSource>(m_store);
        // Copied before showOwn, which may destroy the source these labels are read from.
        for (int row = 0; row < count(); ++row) {
            const ProgramSource::Label label = m_rows->LabelOf(row);
            named->Append(label.Bank, label.Program);
        }
        const int selected = currentRow();
        rows = named.get();
        showOwn(std::move(named));
        if (selected >= 0) setListindex(selected);
    }
    rows->Append(bank, program);
}

qint64 StoreListView::get_BankNo(int row) const { return m_rows->LabelOf(row).Bank; }
qint64 StoreListView::get_ProgNo(int row) const { return m_rows->LabelOf(row).Program; }

void StoreListView::Populate_Cat(qint64 category) {
    showOwn(std::make_unique<StoreFilterSource>(m_store, StoreFilterSource::InCategory(category)));
}

void StoreListView::Populate_Bank(qint64 bank) { showOwn(std::make_unique<StoreBankSource>(m_store, bank)); }

void StoreListView::Populate_Arp() {
    showOwn(std::make_unique<StoreFilterSource>(m_store, StoreFilterSource::ArpOn()));
}

void StoreListView::Populate_Unison() {
    showOwn(std::make_unique<StoreFilterSource>(m_store, StoreFilterSource::UnisonOn()));
}

StoreListView::Click StoreListView::ClickKind(bool contextual, int x, int yInRow, int listWidth) {
    if (contextual) return Click::Context;
    // In a list 300 wide, x 231 with y 21 is in the zone, while x 230 or y 20 is a plain click.
    // Rows 20 high have no zone, since their y ends at 19.
    if (x > listWidth - 70 && yInRow > 20) return Click::Category;
    return Click::Plain;
}

bool StoreListView::Contextual(const QMouseEvent& event) {
    // Qt reports the Control key of macOS as MetaModifier by default.
    return event.button() == Qt::RightButton ||
           (event.button() == Qt::LeftButton && (event.modifiers() & Qt::MetaModifier));
}

void StoreListView::selectionChanged(int row) {
    if (blocked || row < 0 || count() == 0) return;
    // Read through the virtual getters, so a host with its own numbering receives its own numbers.
    emit ACTION(get_BankNo(row), get_ProgNo(row));
}

void StoreListView::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    const QModelIndex index = indexAt(p);
    m_held = event->button() == Qt::LeftButton && index.isValid();
    m_pressRow = m_held ? index.row() : -1;
    m_pressAt = p;
    QListView::mousePressEvent(event);
    if (!index.isValid()) return;
    const int row = index.row();
    // Whatever the base class did with the press, the pressed row is current before a menu signal
    // goes out.
    if (currentRow() != row) setCurrentRow(row);
    const QRect cell = visualRect(index);
    const bool contextual = Contextual(*event);
    const int x = p.x() - cell.left(), y = p.y() - cell.top();
    // The zone is measured on the whole list, its scroll bar included.
    switch (ClickKind(contextual, p.x(), y, width())) {
    case Click::Context: emit Pop_Menu(get_BankNo(row), get_ProgNo(row), x, y); break;
    case Click::Category: emit Pop_Cat(get_BankNo(row), get_ProgNo(row), x, y); break;
    case Click::Plain: break;
    }
}

void StoreListView::mouseMoveEvent(QMouseEvent* event) {
    if (!m_held || !(event->buttons() & Qt::LeftButton)) {
        // The button is no longer down, so the hold ends here even without a release event, and
        // the base class gets its moves again.
        m_held = false;
        QListView::mouseMoveEvent(event);
        return;
    }
    // The selection stays on the pressed row; far enough, the row is dragged.
    if (m_pressRow >= 0 &&
        (event->position().toPoint() - m_pressAt).manhattanLength() >= QApplication::startDragDistance())
        emit DragRow(std::exchange(m_pressRow, -1));
}

void StoreListView::mouseReleaseEvent(QMouseEvent* event) {
    m_held = false;
    m_pressRow = -1;
    QListView::mouseReleaseEvent(event);
}
