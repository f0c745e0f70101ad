#include "library/LibraryGrid.h"

#include <QContextMenuEvent>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include "core/Declarations.h"
#include "core/ResourcePictures.h"
#include "model/Library_Class.h"
#include "model/ProgramListModel.h"
#include "model/ProgramRows.h"
#include "model/ProgramSource.h"

namespace {
// Paints a row with the library's row painter and, without automatic
// audition, the send button on it.
class LibraryRowDelegate : public QStyledItemDelegate {
public:
    LibraryRowDelegate(const Library_Class& library, ListBox_ProgLib_Class& grid)
        : QStyledItemDelegate(&grid), m_library(library), m_grid(grid) {}

    void paint(QPainter* g, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QRect r = option.rect;
        const bool selected = option.state & QStyle::State_Selected;
        LibraryRow(*g, int(m_grid.RowHeight()), selected, m_library, m_library.CurrentCat(), index.row(), r);
        if (m_grid.AutoAudition()) return;
        const QImage& send = ResourcePictures::SendPh_up();
        const QRectF at = m_grid.SendButton(r.width()).translated(r.topLeft());
        g->drawImage(QPointF(at.left() + 1, at.top() + 1), send);
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return QSize(100, int(m_grid.RowHeight()));
    }

private:
    const Library_Class& m_library;
    ListBox_ProgLib_Class& m_grid;
};
}  // namespace

ListBox_ProgLib_Class::ListBox_ProgLib_Class(Library_Class& library, Audition audition, QWidget* parent)
    : QListView(parent),
      m_library(library),
      m_audition(std::move(audition)),
      m_rows(new ProgramListModel(this)),
      m_source(new LibrarySource(library, this)) {
    m_rows->SetSource(m_source);
    setModel(m_rows);
    setItemDelegate(new LibraryRowDelegate(library, *this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFrameShape(QFrame::StyledPanel);
    setStyleSheet(QStringLiteral("QListView { background: black; }"));
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { selectionMoved(current.row()); });
}

ListBox_ProgLib_Class::~ListBox_ProgLib_Class() { m_rows->SetSource(nullptr); }

void ListBox_ProgLib_Class::SetRowHeight(qint64 height) {
    m_rowHeight = height;
    doItemsLayout();
    viewport()->update();
}

void ListBox_ProgLib_Class::SetAutoAudition(bool on) {
    m_auto = on;
    viewport()->update();
}

QRectF ListBox_ProgLib_Class::SendButton(int width) const {
    // The click area lies strictly inside these bounds.
    if (m_rowHeight == 48) return QRectF(240, 7, 43, 16);
    const double top = (double(m_rowHeight) - 15) / 2;
    return QRectF(width - 80, top, 43, 15);
}

QList<qint64> ListBox_ProgLib_Class::get_Selected() const {
    QList<qint64> rows;
    for (const QModelIndex& i : selectionModel()->selectedRows()) rows << i.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

QString ListBox_ProgLib_Class::rowPart(qint64 row) const {
    return QString::number(row + 1) + QStringLiteral("  ") + m_library.get_Name(m_library.CurrentCat(), row);
}

QStringList ListBox_ProgLib_Class::MenuTexts() const {
    QStringList texts(11);
    const QList<qint64> rows = get_Selected();
    if (rows.isEmpty()) return texts;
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

void ListBox_ProgLib_Class::RunMenu(int index) {
    switch (index) {
    case 0: fun_CopyProgramsFromLib(); break;
    case 1: fun_Add_FromCopyToLib(m_library.CurrentCat()); break;
    case 2:
        fun_CopyProgramsFromLib();
        fun_DeleteSelected();
        break;
    case 3: fun_DeleteSelected(); break;
    case 6: {
        // Selecting all sends nothing of its own.
        const Declarations::GonotHold hold;
        selectAll();
        break;
    }
    default: break;  // the rename window comes with the bank manager
    }
}

void ListBox_ProgLib_Class::fun_CopyProgramsFromLib() {
    std::vector<ProgramImage> copies;
    for (qint64 row : get_Selected())
        if (const ProgramImage* image = m_library.Item(m_library.CurrentCat(), row)) copies.push_back(*image);
    if (!copies.empty()) m_library.Clip().Replace(copies);
}

void ListBox_ProgLib_Class::fun_Add_FromCopyToLib(qint64 cat) { m_library.AddItems(m_library.Clip().Blocks(), cat); }

void ListBox_ProgLib_Class::fun_DeleteSelected() {
    const QList<qint64> rows = get_Selected();
    if (!rows.isEmpty()) m_library.DeleteItemS(rows, m_library.CurrentCat());
}

void ListBox_ProgLib_Class::SEND(qint64 row) {
    const ProgramImage* image = m_library.Item(m_library.CurrentCat(), row);
    if (!image || !m_audition) return;
    const Declarations::GonotHold hold;
    m_audition(*image);
}

void ListBox_ProgLib_Class::selectionMoved(int row) {
    if (Declarations::GONOT || !m_auto || row < 0) return;
    SEND(row);
}

bool ListBox_ProgLib_Class::CellClick(int row, QPoint inRow) {
    if (row < 0 || row >= m_rows->rowCount()) return false;
    const QRectF button = SendButton(viewport()->width());
    const QPointF p(inRow);
    if (!(p.x() > button.left() && p.x() < button.right() && p.y() > button.top() && p.y() < button.bottom()))
        return false;
    const bool moved = currentIndex().row() != row;
    if (moved) selectionModel()->setCurrentIndex(m_rows->index(row), QItemSelectionModel::ClearAndSelect);
    if (!m_auto) SEND(row);
    return true;
}

void ListBox_ProgLib_Class::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const QModelIndex index = indexAt(event->position().toPoint());
        if (index.isValid()) {
            const QRect rect = visualRect(index);
            if (CellClick(index.row(), event->position().toPoint() - rect.topLeft())) return;
        }
    }
    if (event->button() == Qt::RightButton) return;  // the menu keeps the selection as it is
    QListView::mousePressEvent(event);
}

void ListBox_ProgLib_Class::contextMenuEvent(QContextMenuEvent* event) {
    const QStringList texts = MenuTexts();
    if (texts[0].isEmpty()) return;
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (int i = 0; i < texts.size(); ++i) {
        if (texts[i].isEmpty()) continue;
        if (texts[i] == QLatin1String("-")) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(texts[i], this, [this, i] { RunMenu(i); });
        action->setEnabled(i != 4);  // renaming comes with the bank manager
    }
    menu->popup(event->globalPos());
}
