/*
 * Shows one of the four playlists as a table and lets the user fill, reorder and send them.
 * Cur_Play picks the playlist, and shown() hands out a reference to it, so edits land directly in
 * the shared array. The table holds a copy as text, with bank and program numbers in two hidden
 * columns. Up and Down change the table and the playlist side by side, whereas a dragged row
 * changes the table first and Reorder then writes it back. DisplayList throws the table away and
 * fills it anew from the playlist.
 */
#include "browser/PlaylistPanel.h"

#include <QDropEvent>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include "browser/BrowserLook.h"
#include "controls/CommandButton.h"
#include "controls/NoSideScroll.h"
#include "controls/ScrollBars.h"
#include "core/R12Sysex.h"
#include "model/PlayList.h"
#include "model/Selection.h"
#include "protocol/ProtocolService.h"
#include "core/Fonts.h"

namespace {

constexpr int Rows = Playlist::Entries;
constexpr int RowHeight = 20;

// Cells on the panel's dark ground; the selected row in black on the
// selection, the others in the colour of their column.
class PlayCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* g, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        static const QColor columnColours[] = {QColor(0xD3, 0xA4, 0x12), QColor(0xEB, 0xBD, 0x54),
                                               QColor(0xFF, 0xFF, 0xFF), QColor(0x60, 0x98, 0xD7)};
        const bool selected = option.state & QStyle::State_Selected;
        g->fillRect(option.rect, selected ? QColor(0xEB, 0xBD, 0x54) : QColor(0x0D, 0x13, 0x17));
        // The colour table has four entries, one for each visible column; the hidden columns 4 and
        // 5 must not index it.
        if (index.column() > 3) return;
        g->setPen(selected ? QColor(0, 0, 0) : columnColours[index.column()]);
        g->setFont(option.font);
        g->drawText(option.rect.adjusted(3, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft,
                    index.data().toString());
        g->setPen(QColor(0x26, 0x30, 0x38));
        g->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        g->drawLine(option.rect.topRight(), option.rect.bottomRight());
    }
};

// The list: rows dragged inside it are moved by the panel.
class PlayTable : public QTableWidget {
public:
    PlayTable(PlaylistPanel* panel) : QTableWidget(panel), m_panel(panel) {}

protected:
    void dropEvent(QDropEvent* event) override {
        // Only rows of this same table may be dropped, because MoveRow knows nothing but row
        // numbers.
        if (event->source() != this) {
            event->ignore();
            return;
        }
        const int from = currentRow();
        int to = rowAt(event->position().toPoint().y());
        // A drop below the last row counts as a drop on the last row.
        if (to < 0) to = rowCount() - 1;
        // MoveRow does the whole move itself. Were the drop reported as a move, Qt would clear or
        // remove the dragged cells afterwards.
        event->setDropAction(Qt::IgnoreAction);
        event->accept();
        if (from >= 0 && to >= 0 && from != to) m_panel->MoveRow(from, to);
    }

private:
    PlaylistPanel* m_panel;
};

CommandButton* button(QWidget* parent, const QString& caption, int x, int y, int w, int index = 0) {
    return BrowserLook::PushButton(parent, caption, QRect(x, y, w, 18), index);
}

}  // namespace

// The clamp keeps the index inside the array of four even if Cur_Play is out of range.
Playlist& PlaylistPanel::shown() const { return m_parts.playLists[std::clamp<qint64>(Cur_Play, 0, 3)]; }

PlaylistPanel::PlaylistPanel(const BrowserParts& parts, QWidget* parent) : QWidget(parent), m_parts(parts) {
    resize(373, 520);
    m_stat = BrowserLook::StatusLabel(this, QStringLiteral("Play List"), QRect(3, 0, 290, 16));

    for (int i = 0; i < 4; ++i) {
        m_lists[i] = button(this, QStringLiteral("List %1").arg(i + 1), 4 + 84 * i, 22, 80, i);
        connect(m_lists[i], &CommandButton::Changed, this, [this, i] { BUT_list_Changed(i); });
    }

    m_play = new PlayTable(this);
    m_play->setGeometry(3, 50, 333, 400);
    m_play->setColumnCount(6);
    // The four visible columns add up to 332, while the table's 333 less a border of 1 on each
    // side leaves 331. Columns 4 and 5 hold the bank and program numbers.
    const int widths[] = {22, 56, 154, 100, 0, 0};
    for (int c = 0; c < 6; ++c) m_play->setColumnWidth(c, widths[c]);
    m_play->setColumnHidden(4, true);
    m_play->setColumnHidden(5, true);
    m_play->horizontalHeader()->hide();
    m_play->verticalHeader()->hide();
    m_play->verticalHeader()->setDefaultSectionSize(RowHeight);
    m_play->verticalHeader()->setMinimumSectionSize(RowHeight);
    m_play->setFont(Fonts::Face(QStringLiteral("Arial"), 12));
    m_play->setShowGrid(false);
    // A pixel narrower than its columns: the category's last pixel is cut,
    // the slot number never.
    NoSideScroll::Keep(*m_play);
    m_play->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_play->setSelectionMode(QAbstractItemView::SingleSelection);
    m_play->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_play->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_play->setDragEnabled(true);
    m_play->setAcceptDrops(true);
    m_play->setDragDropMode(QAbstractItemView::InternalMove);
    m_play->setFocusPolicy(Qt::NoFocus);
    // A view doesn't own its delegate, so the table is made its parent to have it deleted along
    // with the table.
    m_play->setItemDelegate(new PlayCellDelegate(m_play));
    m_play->setStyleSheet(QStringLiteral("QTableWidget { background: #0D1317; border: 1px solid #3A4550; }"));

    m_scroll = new ScrollBar(this);
    m_scroll->setGeometry(340, 50, 16, 400);
    m_scroll->Max = 100;
    m_scroll->LargeChange = 10;
    // The drawn bar and the table's own, unseen bar drive each other. The exchange ends because
    // QScrollBar emits valueChanged only when its value really changes.
    connect(m_scroll, &ScrollBarBase::Changed, this,
            [this] { m_play->verticalScrollBar()->setValue(int(m_scroll->Value)); });
    connect(m_play->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int v) { m_scroll->SetPosition(v); });

    m_insert = button(this, QStringLiteral("Insert Current"), 3, 457, 119);
    m_up = button(this, QStringLiteral("Up"), 129, 457, 38);
    m_down = button(this, QStringLiteral("Down"), 171, 457, 38);
    m_send = button(this, QStringLiteral("Send"), 256, 457, 80);
    connect(m_insert, &CommandButton::Changed, this, [this] { InsertCurrent(); });
    connect(m_up, &CommandButton::Changed, this, &PlaylistPanel::BUT_UP_Changed);
    connect(m_down, &CommandButton::Changed, this, &PlaylistPanel::BUT_DN_Changed);
    connect(m_send, &CommandButton::Changed, this, [this] { BUT_send_Changed(); });

    // This fills the table again from the playlist and drops the selection.
    connect(&m_parts.protocol, &ProtocolService::playListChanged, this, &PlaylistPanel::DisplayList);
}

// The row gives the number in column 0, the entry gives the rest. Missing cells are created,
// existing ones only take new text; column 0 is written just when it is missing, since the number
// belongs to the place and not to the program.
void PlaylistPanel::fillRow(int row, int entry) {
    const Playlist& list = shown();
    const QString texts[] = {QString::number(row + 1),
                             list.GetBnPrName(entry),
                             QString::fromLatin1(list.GetProgName(entry)),
                             list.GetCatName(entry),
                             QString::number(list.BankAt(entry)),
                             QString::number(list.ProgramAt(entry))};
    for (int c = 1; c < 6; ++c) {
        if (!m_play->item(row, c)) m_play->setItem(row, c, new QTableWidgetItem);
        m_play->item(row, c)->setText(texts[c]);
    }
    if (!m_play->item(row, 0)) m_play->setItem(row, 0, new QTableWidgetItem(texts[0]));
}

void PlaylistPanel::DisplayList() {
    Playlist& list = shown();
    // The playlist is set up first if it doesn't have the full number of entries, as the loop
    // below reads them all.
    if (list.Bank.size() != Rows) list.InitializeMe();
    m_play->clearSelection();
    // Going through zero rows discards the old cells, so fillRow starts from an empty table.
    m_play->setRowCount(0);
    m_play->setRowCount(Rows);
    for (int n = 0; n < Rows; ++n) fillRow(n, n);
    PlayCount();
}

void PlaylistPanel::ListNumbers() {
    for (int r = 0; r < m_play->rowCount(); ++r) {
        if (!m_play->item(r, 0)) m_play->setItem(r, 0, new QTableWidgetItem);
        m_play->item(r, 0)->setText(QString::number(r + 1));
    }
}

// Takes the table as the truth: the hidden bank and program texts of each row go into the entry of
// the same index. The cells must therefore be in their final order before the call.
void PlaylistPanel::Reorder() {
    Playlist& list = shown();
    for (int r = 0; r < m_play->rowCount() && r < Rows; ++r) {
        const QTableWidgetItem* b = m_play->item(r, 4);
        const QTableWidgetItem* p = m_play->item(r, 5);
        if (b && p) list.ChangeBnPr(r, b->text().toInt(), p->text().toInt());
    }
}

void PlaylistPanel::PlayCount() {
    m_stat->setText(QStringLiteral("Play List %1. (%2)").arg(Cur_Play + 1).arg(m_play->rowCount()));
    // A table 400 pixels high holds 20 rows of 20, and the scroller's range is the number of rows
    // beyond those. With none beyond, the scroller is hidden.
    const int visible = std::max(1, m_play->height() / RowHeight);
    const int hidden = std::max(0, m_play->rowCount() - visible);
    m_scroll->Max = hidden;
    m_scroll->setGeometry(m_scroll->x(), m_play->y(), m_scroll->width(), m_play->height());
    m_scroll->setVisible(hidden > 0);
}

int PlaylistPanel::selectedRow() const {
    const QList<QTableWidgetSelectionRange> ranges = m_play->selectedRanges();
    // With single selection there is at most one range, and -1 stands for no selection.
    return ranges.isEmpty() ? -1 : ranges.first().topRow();
}

void PlaylistPanel::select(int row) {
    Block = true;
    m_play->clearSelection();
    // A row of -1 only clears the selection.
    if (row >= 0) m_play->selectRow(row);
    Block = false;
}

// Puts the current program into the selected entry, replacing what was there; no rows shift.
// Without a selection it goes into the first entry. False means that the slot was not valid or
// that the playlist refused the change, and the table row is then left as it was.
bool PlaylistPanel::InsertCurrent() {
    const qint64 bank = m_parts.selection.Bank, program = m_parts.selection.Program;
    // Only a slot of the store: every row must stay drawable.
    if (!R12Sysex::ValidSlot(bank, program)) return false;
    // The constructor makes no rows, so the table may still be empty here. It has to be filled
    // before a row is chosen, because the cells are used below without a null test.
    if (m_play->rowCount() != Rows) DisplayList();
    const int s = std::max(0, selectedRow());
    if (!shown().ChangeBnPr(s, bank, program)) return false;
    fillRow(s, s);
    m_play->item(s, 0)->setText(QString::number(s + 1));
    PlayCount();
    return true;
}

void PlaylistPanel::swapRows(int a, int b) {
    // Column 0 is left out, so the numbers keep counting from the top while the programs trade
    // places.
    for (int c = 1; c < 6; ++c) {
        const QString t = m_play->item(a, c)->text();
        m_play->item(a, c)->setText(m_play->item(b, c)->text());
        m_play->item(b, c)->setText(t);
    }
}

void PlaylistPanel::BUT_UP_Changed() {
    const int r = selectedRow();
    // This one test turns away both no selection, -1, and the top row, which has nowhere to go.
    if (r < 1 || r >= m_play->rowCount()) return;
    swapRows(r, r - 1);
    // The playlist gets the same exchange as the table; without it the next DisplayList would
    // bring the old order back.
    shown().Exchange(r, r - 1);
    // The selection follows the program, so repeated presses carry it further up.
    select(r - 1);
}

void PlaylistPanel::BUT_DN_Changed() {
    const int r = selectedRow();
    // The last row has nothing below it to trade with.
    if (r < 0 || r > Rows - 2 || r + 1 >= m_play->rowCount()) return;
    swapRows(r, r + 1);
    shown().Exchange(r, r + 1);
    select(r + 1);
}

void PlaylistPanel::BUT_list_Changed(int index) {
    if (index < 0 || index > 3) return;
    Cur_Play = index;
    DisplayList();
}

// False also when no send callback was given.
bool PlaylistPanel::BUT_send_Changed() { return m_parts.sendPlayLists && m_parts.sendPlayLists(); }

// Moves one row and shifts those between by one place towards the gap. From 2 to 5, the texts of
// rows 3, 4 and 5 go to 2, 3 and 4, and the saved row is written to 5. The playlist isn't touched
// until Reorder at the end.
void PlaylistPanel::MoveRow(int from, int to) {
    const int rows = m_play->rowCount();
    if (from < 0 || from >= rows || to < 0 || to >= rows || from == to) return;
    QStringList moved;
    // Saved first, since the first step of the loop overwrites this row.
    for (int c = 1; c < 6; ++c) moved << m_play->item(from, c)->text();
    const int step = to > from ? 1 : -1;
    for (int r = from; r != to; r += step)
        for (int c = 1; c < 6; ++c) m_play->item(r, c)->setText(m_play->item(r + step, c)->text());
    for (int c = 1; c < 6; ++c) m_play->item(to, c)->setText(moved[c - 1]);
    select(to);
    ListNumbers();
    Reorder();
}

void PlaylistPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int h = height();
    // The table starts at y 50, so h - 88 ends it at h - 38, 7 pixels above the buttons at h - 31.
    // It keeps at least one row's height in a very low panel.
    m_play->resize(m_play->width(), std::max(RowHeight, h - 88));
    for (CommandButton* b : {m_insert, m_up, m_down, m_send}) b->move(b->x(), h - 31);
    // Run after the table has its new height, from which the scroller takes its range and size.
    PlayCount();
}
