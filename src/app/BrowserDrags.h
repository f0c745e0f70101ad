#pragma once
// The browser's bank grids joined to the one program drag broker: a drag
// from a grid takes the grid's selected program, the pointer over a row
// records it, a drop on a grid swaps or overwrites there. The main window's
// maker hands it to the browser pane; it outlives the pane.
#include <QObject>

#include "browser/BankColumns.h"

class DragBroker;

class BrowserDrags final : public QObject, public ProgramDragBroker {
public:
    BrowserDrags(DragBroker& broker, QObject* parent);
    ~BrowserDrags() override;

    bool DragRow(const QString& tag, qint64 bank, qint64 row) override;
    void Source_B(qint64 bank, qint64 row) override;
    void DropToBanks(qint64 bank, const QString& tag) override;
    QImage DragPicture() const override;
    void DragEnded() override;

private:
    DragBroker& m_broker;
};
