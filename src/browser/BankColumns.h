#pragma once
// The bank grids of the browser: eight program lists side by side, list i
// showing the 99 programs of store bank i (0-3 user, 4-7 factory) under the
// headers "USER n" and "FACTORY n". The lists hold no program data: each row
// is painted from the store by the program's row painter, and a row repaints
// when the store changes its program. Choosing a row
// selects that program on the instrument; a contextual click opens the
// program's row menu, a click in the category zone its category menu.
//
// The store is filled at start-up (the data files are read once, there);
// the container only shows it.
#include <QImage>
#include <QWidget>
#include <array>

#include "browser/BrowserParts.h"
#include "model/ProgramDrags.h"

class ProgramCommands;
class StoreListView;

// The drag-and-drop broker of the program lists fills these hooks; without
// one no drag starts. Its drag items carry the broker's own MIME type
// (ProgramDrags::MimeType); the lists take no other drop.
class ProgramDragBroker {
public:
    virtual ~ProgramDragBroker() = default;
    // A drag of (bank, row) starts under the tag; false refuses it.
    virtual bool DragRow(const QString& tag, qint64 bank, qint64 row) = 0;
    // The pointer is over (bank, row); row -1 over no row.
    virtual void Source_B(qint64 bank, qint64 row) = 0;
    // A drop on the list of a bank.
    virtual void DropToBanks(qint64 bank, const QString& tag) = 0;
    // The picture shown while dragging; the drag ended, dropped or not.
    virtual QImage DragPicture() const { return {}; }
    virtual void DragEnded() {}
};

class BankColumns : public QWidget {
    Q_OBJECT
public:
    static constexpr QLatin1StringView DragTag = ProgramDrags::TagBrowser;
    static constexpr int Grids = 8;
    static constexpr int GridWidth = 230;
    static constexpr int GridStep = 240;
    static constexpr int GridTop = 20;
    static constexpr int CreationTop = 47;

    // programs: what the lists' row menus run (not owned; none: no row menu).
    explicit BankColumns(const BrowserParts& parts, ProgramCommands* programs = nullptr, QWidget* parent = nullptr);

    StoreListView* PgGrid(int index) const;
    // Lays the eight lists out (top 20, width 230, 240 apart, height getGridH).
    void PositionAllGrids();
    // The container's height - list 0's top - 4, at least 20.
    int getGridH() const;

    // The drag hooks: the broker handed in by the window's maker (not owned;
    // nullptr removes it, and without one no drag starts).
    void SetBroker(ProgramDragBroker* broker) { m_broker = broker; }
    ProgramDragBroker* Broker() const { return m_broker; }
    bool PgGrid_DragRow(int index, int row);
    void PgGrid_DragOver(int index, int row);
    void PgGrid_DropObject(int index);

    // The list of a bank reads its programs anew. It repaints with the next
    // paint, so a burst of changes (a bank transfer) paints once.
    void UpdateBank(int bank);

signals:
    // A bank's list read its programs anew (the other program lists follow).
    void refreshed();
    // The Tab key brought the focus to the list of a bank (which the pane
    // brings into view).
    void tabbedTo(int bank);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    ProgramCommands* m_programs;
    // A row dragged from list index: the broker is asked, and when it lets
    // the drag start the drag item carries the tag.
    void startDrag(int index, int row);
    void selectRow(int bank, int program);
    std::array<StoreListView*, Grids> m_grids{};
    ProgramDragBroker* m_broker = nullptr;
    BrowserParts m_parts;
};
