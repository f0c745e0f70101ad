/*
 * Paints program rows at a fixed height and moves copies of programs between such lists by drag
 * and drop. The view and its delegate read the same row list, and the view takes its selection
 * model from that list too, so the selection belongs to the list rather than to the view. A drag
 * packs the selected programs into a private payload; enter and drop unpack it in full, while move
 * looks at its type alone. Nothing leaves a view without a tag, and nothing enters one without a
 * drop handler, which decides what becomes of the programs.
 */
#include "genetics/ProgramRowView.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDrag>
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>

#include "core/Fonts.h"
#include "model/Declaration_Module.h"
#include "model/ProgramRows.h"
#include "model/ProgramStore.h"

namespace {
const QString MimeType = QStringLiteral("application/x-rodazed12-programs");
}

void ProgramRowListDelegate::paint(QPainter* g, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const int row = index.row();
    const ProgramRowList::Row at = m_rows.At(row);
    const ProgramImage* image = m_rows.Program(row);
    // An offspring row without its copy in the scratch bank stays undrawn.
    if (!image && at.bank == ProgramStore::ScratchBank) return;
    const bool selected = option.state & QStyle::State_Selected;
    // An empty slot is painted from a default program, so it gets the same background and
    // selection look as a filled one.
    const QOR_PROGRAM program = image ? QOR_PROGRAM(*image) : QOR_PROGRAM();
    // The view hands the same painter to row after row, so the font and pen set for an empty slot
    // must not outlast this one.
    g->save();
    if (m_rowHeight == 48)
        ROW_DRAW_exp(program, selected, at.bank, at.program, *g, option.rect, 24);
    else if (m_rowHeight == 20)
        ROW_DRAW_nn(program, selected, at.bank, at.program, *g, option.rect);
    else
        ROW_DRAW_ncat(program, selected, at.bank, at.program, *g, option.rect);
    // A slot without a program still names itself.
    if (!image) {
        g->setFont(Fonts::System(12));
        g->setPen(QColor(0xEC, 0xB6, 0x13));
        // The y passed to drawText is the baseline: with the row's top at 100 it is 113 for a 20
        // pixel row and 115 for any other height.
        g->drawText(option.rect.left() + 6, option.rect.top() + (m_rowHeight == 20 ? 13 : 15),
                    Declaration_Module::FormatPrg(at.bank, at.program));
    }
    g->restore();
}

QSize ProgramRowListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return {option.rect.width(), m_rowHeight};
}

ProgramRowView::ProgramRowView(ProgramRowList& rows, int rowHeight, QWidget* parent)
    : QListView(parent), m_rows(rows), m_rowHeight(rowHeight) {
    setModel(&rows);
    // setModel installs a new selection model of its own, so the list's has to be set after it or
    // it would be replaced.
    setSelectionModel(&rows.Selection());
    setItemDelegate(new ProgramRowListDelegate(rows, rowHeight, this));
    // Holds because sizeHint gives the same height for each row; the view can then measure one row
    // instead of the whole list.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setDropIndicatorShown(false);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    QPalette p = palette();
    p.setColor(QPalette::Base, Qt::black);
    setPalette(p);
}

// The constructor leaves the view in DragOnly mode, which refuses drops, so the mode is widened
// here together with the handler.
void ProgramRowView::AcceptDrops(DropHandler handler) {
    m_drop = std::move(handler);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
}

QMimeData* ProgramRowView::Pack(const QString& tag, const std::vector<ProgramImage>& programs) {
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    // Unpack reads in exactly this order: process id, tag, count, then one byte array per program.
    // A change here needs the same change there.
    out << qint64(QCoreApplication::applicationPid()) << tag << quint32(programs.size());
    for (const ProgramImage& p : programs) out << p.ToByteArray();
    auto* data = new QMimeData;
    data->setData(MimeType, payload);
    return data;
}

// On false the programs are left as they were, but the tag may already be overwritten, so use it
// only after true.
bool ProgramRowView::Unpack(const QMimeData* data, QString& tag, std::vector<ProgramImage>& programs) {
    if (!data || !data->hasFormat(MimeType)) return false;
    QDataStream in(data->data(MimeType));
    qint64 pid = 0;
    quint32 count = 0;
    in >> pid >> tag >> count;
    // Another editor's drag, or more programs than a list can hold.
    if (in.status() != QDataStream::Ok || pid != QCoreApplication::applicationPid() || count > 20001) return false;
    std::vector<ProgramImage> read;
    for (quint32 i = 0; i < count; ++i) {
        QByteArray bytes;
        in >> bytes;
        const std::optional<ProgramImage> image = ProgramImage::From(bytes);
        // One unreadable program refuses the whole drag, so a drop does not deliver just a part of
        // it.
        if (in.status() != QDataStream::Ok || !image) return false;
        read.push_back(*image);
    }
    programs = std::move(read);
    return true;
}

std::vector<ProgramImage> ProgramRowView::SelectedPrograms() const {
    std::vector<ProgramImage> programs;
    for (int row : m_rows.SelectedRows())
        if (const ProgramImage* p = m_rows.Program(row)) programs.push_back(*p);
    return programs;
}

void ProgramRowView::startDrag(Qt::DropActions) {
    if (m_dragTag.isEmpty()) return;
    const std::vector<ProgramImage> programs = SelectedPrograms();
    if (programs.empty()) return;
    auto* drag = new QDrag(this);
    drag->setMimeData(Pack(m_dragTag, programs));
    // The picture shows the first dragged program, however many go with it.
    drag->setPixmap(QPixmap::fromImage(Drag_Program(QOR_PROGRAM(programs.front()), 9, 0, width(), m_rowHeight)));
    drag->exec(Qt::CopyAction);
}

void ProgramRowView::dragEnterEvent(QDragEnterEvent* event) {
    QString tag;
    std::vector<ProgramImage> programs;
    if (m_drop && Unpack(event->mimeData(), tag, programs)) event->acceptProposedAction();
    else event->ignore();
}

void ProgramRowView::dragMoveEvent(QDragMoveEvent* event) {
    // This runs again and again while the mouse moves, so the content, tested on entry, is not
    // unpacked here.
    if (m_drop && event->mimeData()->hasFormat(MimeType)) event->acceptProposedAction();
    else event->ignore();
}

void ProgramRowView::dropEvent(QDropEvent* event) {
    QString tag;
    std::vector<ProgramImage> programs;
    if (!m_drop || !Unpack(event->mimeData(), tag, programs)) return event->ignore();
    event->acceptProposedAction();
    m_drop(tag, programs);
}

void ProgramRowView::keyPressEvent(QKeyEvent* event) {
    // Letters play notes: they go on to the main window instead of
    // searching the list.
    const QString text = event->text();
    // Ignoring the event passes it to the parent widget. A plain "a" goes on; Shift+A has a
    // modifier and the arrow keys have no text, so both stay with the list.
    if (!text.isEmpty() && text.at(0).isPrint() && event->modifiers() == Qt::NoModifier) return event->ignore();
    QListView::keyPressEvent(event);
}
