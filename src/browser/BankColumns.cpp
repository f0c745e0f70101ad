/*
 * Lays out eight program lists and connects them to the protocol service, the row menus and the
 * drag broker. A list's index is also its bank number, and the handlers rely on that. Choices
 * leave through the hooks in m_parts, while selections and bank changes come back as protocol
 * signals that select a row or refresh a list. For drags, startDrag asks the broker and runs the
 * drag, and eventFilter reports the pointer's row and the drop to the same broker.
 */
#include "browser/BankColumns.h"

#include <QDrag>
#include <QPixmap>
#include <QDropEvent>
#include <QFocusEvent>
#include <QMimeData>
#include <QPainter>

#include "browser/BrowserLook.h"
#include "controls/StoreListView.h"
#include "model/ProgramDrags.h"
#include "model/ProgramStore.h"
#include "commands/ProgramCommands.h"
#include "protocol/ProtocolService.h"
#include "core/Fonts.h"

BankColumns::BankColumns(const BrowserParts& parts, ProgramCommands* programs, QWidget* parent)
    : QWidget(parent), m_programs(programs), m_parts(parts) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    // It takes the keys at an activation and a click, so that they play
    // notes, but shows no mark of the focus: no Tab stop; its lists are.
    setFocusPolicy(Qt::ClickFocus);
    for (int i = 0; i < Grids; ++i) {
        auto* list = new StoreListView(m_parts.store, m_parts.view, m_parts.categoryLabels, this);
        list->setObjectName(QStringLiteral("PgGrid%1").arg(i));
        // A first placing only; PositionAllGrids at the end of the constructor sets the real one.
        // List 0's top matters until then, because getGridH reads it.
        list->setGeometry(10 + 20 * i, i == 0 ? CreationTop : 60, 14, 100);
        list->setFont(Fonts::Face(QStringLiteral("System"), 12));
        list->setFocusPolicy(Qt::StrongFocus);
        m_grids[i] = list;
        // The lists' own events, passed on with the list's bank.
        connect(list, &StoreListView::ACTION, this, [this](qint64 bank, qint64 program) {
            if (m_parts.selectProgram) m_parts.selectProgram(bank, program, true);
        });
        connect(list, &StoreListView::Pop_Menu, this, [this](qint64 bank, qint64 program, int, int) {
            if (!m_programs) return;
            const ProgramImage* p = m_parts.store.Image(bank, program);
            // A place without a program still opens the menu, with an empty name.
            const QString name = p ? QString::fromLatin1(p->TrimmedName()) : QString();
            m_programs->RowMenu(name, bank, program);
        });
        connect(list, &StoreListView::DragRow, this, [this, i](int row) { startDrag(i, row); });
        connect(list, &StoreListView::Pop_Cat, this, [this](qint64 bank, qint64 program, int, int) {
            if (m_parts.chooseCategory) m_parts.chooseCategory(bank, program);
        });
        // Drops of the broker's drag items (their tag as text) reach the hooks.
        list->setAcceptDrops(true);
        list->viewport()->setAcceptDrops(true);
        // Drag events reach a list's viewport and focus events the list itself, so the filter is
        // needed on both.
        list->viewport()->installEventFilter(this);
        list->installEventFilter(this);
        list->Prepare();
        list->Populate_Bank(i);  // 99 rows, each naming (bank i, row)
    }
    // Connected after the loop, because these slots use the entries of m_grids without checking
    // them for null.
    connect(&m_parts.protocol, &ProtocolService::programSelected, this, &BankColumns::selectRow);
    connect(&m_parts.protocol, &ProtocolService::bankChanged, this, &BankColumns::UpdateBank);
    connect(&m_parts.protocol, &ProtocolService::viewModeChanged, this, [this](qint64 mode) {
        for (StoreListView* list : m_grids) list->Change_View(mode);
    });
    PositionAllGrids();
}

StoreListView* BankColumns::PgGrid(int index) const {
    return index >= 0 && index < Grids ? m_grids[index] : nullptr;
}

int BankColumns::getGridH() const { return std::max(20, height() - m_grids[0]->y() - 4); }

void BankColumns::PositionAllGrids() {
    // Taken before the loop moves list 0. In a container 600 high, the first layout counts from
    // top 47 and gives 549; later ones count from 20 and give 576.
    const int h = getGridH();
    for (int i = 0; i < Grids; ++i) m_grids[i]->setGeometry(GridStep * i, GridTop, GridWidth, h);
    update();
}

void BankColumns::selectRow(int bank, int program) {
    for (int i = 0; i < Grids; ++i)
        if (i != bank && m_grids[i]->currentRow() >= 0) m_grids[i]->setListindex(-1);
    if (StoreListView* list = PgGrid(bank)) list->setListindex(program);
}

void BankColumns::UpdateBank(int bank) {
    if (bank < 0 || bank >= Grids) return;
    // A hidden pane paints its lists when it is shown again.
    m_grids[bank]->RefreshMe();
    emit refreshed();
}

bool BankColumns::PgGrid_DragRow(int index, int row) {
    // Besides a missing broker or row, a list without a current row refuses the drag.
    if (!m_broker || row < 0 || !PgGrid(index) || PgGrid(index)->currentRow() < 0) return false;
    return m_broker->DragRow(DragTag, index, row);
}

void BankColumns::PgGrid_DragOver(int index, int row) {
    if (m_broker) m_broker->Source_B(index, row);
}

void BankColumns::PgGrid_DropObject(int index) {
    if (m_broker) m_broker->DropToBanks(index, DragTag);
}

void BankColumns::startDrag(int index, int row) {
    // Success also proves that a broker is set, which the picture request below relies on.
    if (!PgGrid_DragRow(index, row)) return;
    auto* drag = new QDrag(m_grids[index]);
    auto* item = new QMimeData;
    // The item carries only the tag; the bank and row were handed to the broker by the call above.
    item->setData(ProgramDrags::MimeType, QString(DragTag).toLatin1());
    drag->setMimeData(item);
    const QImage picture = m_broker->DragPicture();
    if (!picture.isNull()) drag->setPixmap(QPixmap::fromImage(picture));
    // This blocks until the drag ends while events go on being handled, so drops on these lists
    // reach eventFilter during the call. The broker can be removed meanwhile, hence the new check
    // afterwards.
    drag->exec(Qt::MoveAction | Qt::CopyAction);
    // A drag that found no drop leaves nothing behind in the broker.
    if (m_broker) m_broker->DragEnded();
}

bool BankColumns::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Only focus gained by the Tab key is announced, not that from a click or from code. The
        // event is watched, not consumed, so the list still handles its focus.
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
            for (int i = 0; i < Grids; ++i)
                if (m_grids[i] == watched) emit tabbedTo(i);
        return QWidget::eventFilter(watched, event);
    }
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return QWidget::eventFilter(watched, event);
    int index = -1;
    for (int i = 0; i < Grids; ++i)
        if (m_grids[i]->viewport() == watched) index = i;
    // Enter and move events derive from QDropEvent, so one cast serves all three types admitted
    // above.
    auto* drop = static_cast<QDropEvent*>(event);
    // Events of the list itself rather than its viewport, and items without the broker's tag, get
    // the default handling.
    if (index < 0 || !m_broker || ProgramDrags::TagOf(drop->mimeData()).isEmpty())
        return QWidget::eventFilter(watched, event);
    // The drop position is relative to the viewport, the coordinates indexAt expects.
    const QModelIndex at = m_grids[index]->indexAt(drop->position().toPoint());
    // The row under the pointer at the drop is the drop place.
    PgGrid_DragOver(index, at.isValid() ? at.row() : -1);
    // The drop call names only the bank; the broker knows the row from the DragOver call just
    // before, so the two must stay in this order.
    if (type == QEvent::Drop) PgGrid_DropObject(index);
    drop->acceptProposedAction();
    // Stops the event here, so the list's own drop handling cannot refuse or repeat it.
    return true;
}

void BankColumns::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The window that holds the grids activated: typed keys come here.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isVisible()) setFocus();
}

void BankColumns::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.fillRect(rect(), QColor(0x2A, 0x2A, 0x2A));
    g.setFont(Fonts::Face(QStringLiteral("System"), 14, true));
    g.setPen(QColor(0xD7, 0xD7, 0xD7));
    // Each turn writes two headers: the first labels list 0 as USER 1 and list 4 as FACTORY 1.
    // Baseline 16 keeps them within the 20 pixels above the lists.
    for (int i = 0; i < 4; ++i) {
        g.drawText(m_grids[i]->x() + 4, 16, QStringLiteral("USER %1").arg(i + 1));
        g.drawText(m_grids[i + 4]->x() + 4, 16, QStringLiteral("FACTORY %1").arg(i + 1));
    }
}

void BankColumns::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // List heights derive from the container's height, so each resize lays out all eight again.
    PositionAllGrids();
}
