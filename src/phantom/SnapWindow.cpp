/*
 * Shows the snapshot list as a grid whose cells a delegate paints itself, and hands what the user
 * does there to the commands object. An ordinary press goes to the table view first, which moves
 * the selection and with it the commands' current row, and is then signalled on with its row,
 * column and a context flag. The commands answer with status texts, with true from the context
 * menu to start a rename, or with true from Edit to hide the window. A rename writes to the model
 * at each keystroke.
 */
#include "phantom/SnapWindow.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>

#include "controls/DefaultButton.h"
#include "controls/ListFocus.h"
#include "core/ResourcePictures.h"
#include "phantom/SnapCommands.h"
#include "phantom/SnapShots.h"

namespace {

constexpr int GridLeft = 8;
constexpr int GridTop = 27;

// Each cell on the display picture; text colours by column, the selected
// row's in one colour.
class SnapDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The view uses one painter for cell after cell, so the font and pen set here must be restored
    // before returning, or they would carry over.
    void paint(QPainter* g, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        g->save();
        const QRect r = option.rect;
        // Takes at most a cell-sized piece from the picture's top left corner. A narrower picture
        // is stretched: 100 x 30 in a 160 x 22 cell gives 100 x 22, widened to 160.
        const QImage lcd = ResourcePictures::MoLCD();
        if (lcd.isNull())
            g->fillRect(r, QColor(0x10, 0x20, 0x18));
        else
            g->drawImage(r, lcd, QRect(0, 0, qMin(r.width(), lcd.width()), qMin(r.height(), lcd.height())));
        const bool selected = option.state & QStyle::State_Selected;
        // Columns 0 to 2 have a colour here; the Send column lies past the table's end and keeps
        // the palette's. QColor takes a plain QRgb as opaque, so no alpha byte is needed.
        static constexpr QRgb colours[3] = {0xD3A412, 0xFFFFFF, 0x6098D7};
        QColor colour = option.palette.color(QPalette::Text);
        if (selected)
            colour = QColor(0xFFFFEE);
        else if (index.column() < 3)
            colour = QColor(colours[index.column()]);
        QFont f = g->font();
        f.setPixelSize(12);
        g->setFont(f);
        g->setPen(colour);
        const QString text = index.data().toString();
        // The text area is inset by 4 pixels at the left and 2 at the right, so the text is
        // shortened to the cell's width less 6.
        g->drawText(r.adjusted(4, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                    g->fontMetrics().elidedText(text, Qt::ElideRight, r.width() - 6));
        if (index.column() == SnapShots::SendColumn && SnapShotsValid(index)) {
            const QImage send = ResourcePictures::SendPh_up();
            if (!send.isNull()) g->drawImage(r.adjusted(4, 4, -4, -3), send);
        }
        g->restore();
    }
    static bool SnapShotsValid(const QModelIndex& index) {
        return !index.sibling(index.row(), SnapShots::NameColumn).data().toString().isEmpty();
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // Every change renames the snapshot (setEditorData leaves the field
        // as typed meanwhile).
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            const QAbstractItemModel* model = index.model();
            // textEdited comes for typing but not for setText, so filling the field from the model
            // sets off no rename. The line edit is also the connection's context, which ends it
            // with the editor. An index gives out its model as const, hence the cast.
            QObject::connect(line, &QLineEdit::textEdited, line, [model, index](const QString& text) {
                const_cast<QAbstractItemModel*>(model)->setData(index, text, Qt::EditRole);
            });
        }
        return editor;
    }
    // The field opens with the name; once typed in, it keeps what was typed
    // until the edit ends. The row the rename fills again at each change
    // brings back the name as stored (trimmed, cut at 20), which would take
    // a blank just typed at the end, and the letters past 20, out of it.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        // The modified flag is off after setText and goes on with the first typed change, so the
        // opening fill passes and later ones stop here.
        if (auto* line = qobject_cast<QLineEdit*>(editor); line && line->isModified()) return;
        QStyledItemDelegate::setEditorData(editor, index);
    }
};

QPushButton* button(QWidget* parent, const QString& text, int x) {
    auto* b = new QPushButton(text, parent);
    b->setGeometry(x, 3, 56, 20);
    QFont f = b->font();
    f.setPixelSize(11);
    b->setFont(f);
    return b;
}

}  // namespace

SnapGrid::SnapGrid(QWidget* parent) : QTableView(parent) {
    // The focus coming in chooses no snapshot, and the Tab key goes on to
    // the buttons (the arrow keys walk the cells).
    ListFocus::Keep(*this);
}

// A right click, or on macOS a Control click, which Qt reports as the left button with
// MetaModifier, skips the table view's handling and so leaves the selection as it is. Other
// presses are signalled after that handling, so the receiver finds the selection up to date. A
// press beside the cells is sent as row -1.
void SnapGrid::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(at);
    const bool contextual = event->button() == Qt::RightButton ||
                            (event->button() == Qt::LeftButton && (event->modifiers() & Qt::MetaModifier));
    if (!contextual) QTableView::mousePressEvent(event);
    emit cellPressed(index.isValid() ? index.row() : -1, index.column(), contextual, event->globalPosition().toPoint());
}

SnapWindow::SnapWindow(SnapShots& snaps, SnapCommands& commands, QWidget* parent)
    : QWidget(parent), m_snaps(snaps), m_commands(commands) {
    setWindowTitle(QStringLiteral("Snapshots"));
    setWindowFlags(Qt::Window);
    setMinimumSize(387, 312);
    setMaximumSize(387, 32000);
    resize(387, 389);

    m_grid = new SnapGrid(this);
    // Has to come before the column settings and the selectionModel() connection below: setModel
    // creates the header's sections and the selection model.
    m_grid->setModel(&snaps);
    // The view does not own its delegate; the parent deletes it.
    m_grid->setItemDelegate(new SnapDelegate(m_grid));
    m_grid->setShowGrid(false);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked);
    m_grid->setSortingEnabled(false);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(22);
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QHeaderView* header = m_grid->horizontalHeader();
    header->setSectionsClickable(false);
    header->setSectionResizeMode(QHeaderView::Fixed);
    // Comes after the call for all sections, which would set this column back to Fixed. It takes
    // what the others leave of the grid's 371 pixels: 371 - 38 - 160 - 55 = 118, less frame and
    // scroll bar.
    header->setSectionResizeMode(SnapShots::CategoryColumn, QHeaderView::Stretch);
    m_grid->setColumnWidth(SnapShots::NumberColumn, 38);
    m_grid->setColumnWidth(SnapShots::NameColumn, 160);
    m_grid->setColumnWidth(SnapShots::SendColumn, 55);
    header->setStretchLastSection(false);
    QPalette p = m_grid->palette();
    p.setColor(QPalette::Base, Qt::black);
    m_grid->setPalette(p);

    m_file = button(this, QStringLiteral("File"), 12);
    m_edit = button(this, QStringLiteral("Edit"), 256);
    m_send = button(this, QStringLiteral("Send"), 322);
    DefaultButton::Make(*m_send);
    m_stat = new QLabel(QStringLiteral("-"), this);
    m_stat->setGeometry(80, 1, 172, 20);
    QFont f = m_stat->font();
    f.setPixelSize(10);
    m_stat->setFont(f);
    QPalette sp = m_stat->palette();
    sp.setColor(QPalette::WindowText, Qt::white);
    m_stat->setPalette(sp);

    // Starting the timer again drops the running count, so a newer timed text gets its full second
    // before the label is cleared.
    m_statTimer.setSingleShot(true);
    m_statTimer.setInterval(1000);
    connect(&m_statTimer, &QTimer::timeout, m_stat, [this] { m_stat->clear(); });
    connect(&commands, &SnapCommands::status, this, &SnapWindow::showStatus);

    // The commands learn of the press before the menu opens. When the menu answers true, the row
    // to rename is asked of the commands, since a context press has left the grid's selection
    // alone.
    connect(m_grid, &SnapGrid::cellPressed, this, [this](int row, int column, bool contextual, QPoint at) {
        m_commands.Click(row, column, contextual, m_commands.Busy());
        if (contextual && m_commands.ContextMenuAt(at, selectedRows()))
            m_grid->edit(m_snaps.index(m_commands.Current(), SnapShots::NameColumn));
    });
    connect(m_grid->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { m_commands.SetCurrent(SelectedRow()); });
    connect(m_send, &QPushButton::clicked, this, [this] { m_commands.SendButton(SelectedRow()); });
    connect(m_edit, &QPushButton::clicked, this, [this] {
        if (m_commands.EditButton(SelectedRow())) hide();
    });
    connect(m_file, &QPushButton::clicked, this, [this] { m_commands.FileButton(); });
    connect(&snaps, &QAbstractItemModel::rowsInserted, m_grid, [this](const QModelIndex&, int, int last) {
        m_grid->scrollTo(m_snaps.index(last, 0));
    });
    m_commands.SetCurrent(-1);
}

SnapWindow::~SnapWindow() = default;

// Margins are 8 at both sides, 27 above and 14 below: a 387 x 389 window gives a 371 x 348 grid.
// The height stops at 0.
QSize SnapWindow::GridSize(QSize window) {
    return {window.width() - 2 * GridLeft, qMax(0, window.height() - GridTop - 14)};
}

int SnapWindow::SelectedRow() const {
    const QModelIndexList rows = m_grid->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

QList<int> SnapWindow::selectedRows() const {
    QList<int> rows;
    for (const QModelIndex& i : m_grid->selectionModel()->selectedRows()) rows << i.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

void SnapWindow::showStatus(const QString& text, bool timed) {
    if (timed) m_statTimer.start();
    m_stat->setText(text);
}

// During the application's teardown the close goes to the base class, which accepts it.
void SnapWindow::closeEvent(QCloseEvent* event) {
    // Only hidden: the rows and the state stay for the next opening.
    if (!QCoreApplication::closingDown()) {
        hide();
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void SnapWindow::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.fillRect(rect(), Qt::black);
}

void SnapWindow::resizeEvent(QResizeEvent*) {
    const QSize s = GridSize(size());
    m_grid->setGeometry(GridLeft, GridTop, s.width(), s.height());
}
