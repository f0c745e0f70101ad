/*
 * Forwards the browser grids' drag calls to the shared DragBroker, which holds the dragged
 * programs; this class keeps only a reference to it.
 */
#include "app/BrowserDrags.h"

#include "library/DragBroker.h"
#include "controls/ProgramRows.h"

BrowserDrags::BrowserDrags(DragBroker& broker, QObject* parent) : QObject(parent), m_broker(broker) {}

BrowserDrags::~BrowserDrags() = default;

// A browser grid selects one row: the row the drag starts from.
bool BrowserDrags::DragRow(const QString& tag, qint64 bank, qint64 row) {
    return m_broker.drag_row_PRG(tag, bank, {row}, row);
}

void BrowserDrags::Source_B(qint64 bank, qint64 row) { m_broker.Source_B(BankColumns::DragTag, bank, row); }

void BrowserDrags::DropToBanks(qint64 bank, const QString& tag) { m_broker.drop_toBanks(bank, tag, -1); }

// The leading :: picks the free function; without it the name would find this method.
QImage BrowserDrags::DragPicture() const { return ::DragPicture(m_broker.Held()); }

void BrowserDrags::DragEnded() { m_broker.DragEnded(); }
