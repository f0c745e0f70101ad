/*
 * Shows port names as numbered rows that it paints itself. add_Row keeps the list items and
 * PortName in step, the delegate hands each cell to ROW_DRAW, and ROW_DRAW looks the name up in
 * PortName by row number, as the items carry no text. A row must therefore be added through
 * add_Row. Change follows every selection change, made by the user or by the program, so a caller
 * that selects rows itself has to block the signals if it wants no echo.
 */
#include "setupwin/PortListView.h"

#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include "setupwin/SetupLook.h"
#include "core/Fonts.h"

namespace {
// ROW_DRAW's text baseline at 15 is chosen for rows of this height and has to be adjusted along
// with it.
constexpr int RowHeight = 22;
}

// Draws every cell through ROW_DRAW and gives every row the list's height.
class PortListView::RowDelegate : public QStyledItemDelegate {
public:
    explicit RowDelegate(PortListView* list) : QStyledItemDelegate(list), m_list(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        painter->save();
        // The clip comes before the translation because option.rect is in the painter's
        // untranslated coordinates. It keeps a long name inside its cell, while ROW_DRAW can draw
        // from (0, 0).
        painter->setClipRect(option.rect);
        painter->translate(option.rect.topLeft());
        m_list->ROW_DRAW(option.state & QStyle::State_Selected, index.row(), *painter, option.rect.width(),
                         option.rect.height());
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return {option.rect.width(), RowHeight};
    }

private:
    PortListView* m_list;
};

PortListView::PortListView(QWidget* parent) : QListWidget(parent) {
    setItemDelegate(new RowDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUniformItemSizes(true);
    setDragEnabled(false);
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    // The space below the last row is black.
    QPalette pal = palette();
    pal.setColor(QPalette::Base, QColor::fromRgb(Empty));
    pal.setColor(QPalette::WindowText, QColor::fromRgb(RowLine));
    setPalette(pal);
    viewport()->setAutoFillBackground(true);
    connect(this, &QListWidget::itemSelectionChanged, this, &PortListView::Change);
}

void PortListView::Prepare() {
    // Every row is RowHeight pixels high (see the delegate); one column.
    doItemsLayout();
}

void PortListView::SetRows(const QStringList& names) {
    clear();
    for (const QString& name : names) add_Row(name);
}

void PortListView::add_Row(const QString& name) {
    auto* item = new QListWidgetItem(this);
    // Constructing the item with the list as parent has already appended it, so its row is the
    // last one.
    const int row = count() - 1;
    if (PortName.size() <= row) PortName.resize(row + 1);
    PortName[row] = name;
    // A port whose name could not be read can never be chosen.
    if (name.isEmpty()) item->setFlags(Qt::NoItemFlags);
}

int PortListView::SelectedRow() const {
    // Asks for the selection, not the current row, because a row can be current without being
    // selected.
    const QModelIndexList chosen = selectionModel()->selectedIndexes();
    return chosen.isEmpty() ? -1 : chosen.first().row();
}

void PortListView::SetSelectedRow(int row) {
    if (row >= 0 && row < count()) {
        setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    } else {
        // Any row out of range, -1 included, ends here. NoUpdate resets the current row without
        // touching the selection just cleared.
        clearSelection();
        setCurrentRow(-1, QItemSelectionModel::NoUpdate);
    }
}

void PortListView::paintEvent(QPaintEvent* event) {
    QListWidget::paintEvent(event);
    if (count() > 0) return;
    QPainter g(viewport());
    g.setFont(Fonts::System(12));
    g.setPen(QColor::fromRgb(EmptyNote));
    g.drawText(QRect(0, 0, viewport()->width(), RowHeight), Qt::AlignCenter, EmptyText());
}

void PortListView::ROW_DRAW(bool selected, int row, QPainter& g, int w, int h) const {
    const QString number = QString::number(row + 1);
    // A row beyond PortName gets an empty name and is drawn like a placeholder.
    const QString name = row < PortName.size() ? PortName[row] : QString();
    if (selected) {
        g.fillRect(0, 0, w, h, QColor::fromRgb(ChosenBack));
        g.setFont(Fonts::System(12, true));
        g.setPen(QColor::fromRgb(ChosenNumber));
        g.drawText(QPoint(4, 15), number);
        g.setPen(QColor::fromRgb(ChosenName));
        g.drawText(QPoint(30, 15), name);
    } else {
        // The source is the picture's top left part, at most 240 by h pixels, stretched to the
        // row's width. The intersection cuts it to a smaller picture: one 200 wide gives a source
        // 200 wide.
        const QImage panel = SetupLook::MoLCD_sm();
        if (panel.isNull())
            g.fillRect(0, 0, w, h, QColor::fromRgb(Empty));
        else
            g.drawImage(QRect(0, 0, w, h), panel, QRect(0, 0, 240, h).intersected(panel.rect()));
        g.setFont(Fonts::System(12));
        // A placeholder keeps its number, so the rows after it still count on from their true
        // position.
        if (name.isEmpty()) {
            g.setPen(QColor::fromRgb(Placeholder));
            g.drawText(QPoint(4, 15), number);
            g.drawText(QPoint(30, 15), QStringLiteral("\u2014"));
        } else {
            g.setPen(QColor::fromRgb(RowNumber));
            g.drawText(QPoint(4, 15), number);
            g.setPen(QColor::fromRgb(RowName));
            g.drawText(QPoint(30, 15), name);
        }
    }
    g.setPen(QColor::fromRgb(RowLine));
    g.drawLine(0, h - 1, w, h - 1);
}
