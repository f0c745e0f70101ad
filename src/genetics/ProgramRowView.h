#pragma once
// A program list of the generator views: a list view over a ProgramRowList,
// its rows painted by the program row painters at a fixed row height (48
// expanded, 20 names only, any other names and categories). Rows below the
// last are black. A view may let its selected rows be dragged out, as copies
// of their programs under a tag, and may take such drags in; drags carry an
// application-private type and are only understood by this editor.
#include <QListView>
#include <QStyledItemDelegate>
#include <functional>
#include <vector>

#include "model/ProgramRowList.h"

class ProgramRowView : public QListView {
    Q_OBJECT
public:
    static inline const QString KidTag = QStringLiteral("drag kid  prg");
    static inline const QString TopTag = QStringLiteral("drag top  prg");

    ProgramRowView(ProgramRowList& rows, int rowHeight, QWidget* parent = nullptr);
    ProgramRowList& Rows() { return m_rows; }
    int RowHeight() const { return m_rowHeight; }

    // Rows may be dragged out under the tag (none: no drag).
    void AllowDrag(const QString& tag) { m_dragTag = tag; }
    // Drops of programs are handed here (the drag's tag, its programs).
    using DropHandler = std::function<void(const QString& tag, const std::vector<ProgramImage>& programs)>;
    void AcceptDrops(DropHandler handler);

    // The drag's payload and its reading: none for another program's data.
    static QMimeData* Pack(const QString& tag, const std::vector<ProgramImage>& programs);
    static bool Unpack(const QMimeData* data, QString& tag, std::vector<ProgramImage>& programs);
    // The programs of the selected rows, top to bottom, skipping empty slots.
    std::vector<ProgramImage> SelectedPrograms() const;

protected:
    void startDrag(Qt::DropActions actions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    ProgramRowList& m_rows;
    int m_rowHeight;
    QString m_dragTag;
    DropHandler m_drop;
};

// Paints one row with the painter of the view's row height.
class ProgramRowListDelegate : public QStyledItemDelegate {
public:
    ProgramRowListDelegate(ProgramRowList& rows, int rowHeight, QObject* parent)
        : QStyledItemDelegate(parent), m_rows(rows), m_rowHeight(rowHeight) {}
    void paint(QPainter* g, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    ProgramRowList& m_rows;
    int m_rowHeight;
};
