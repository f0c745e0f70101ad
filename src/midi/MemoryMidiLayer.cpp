/*
 * Acts as a MIDI system held in plain lists: ports are names, and an open port is an index into
 * them, -1 when closed. Send puts a numbered message into sent, or into queued while sends are
 * held; Release moves queued ones on, and giveUp takes them out and reports them lost. The ledger
 * is told of each outcome by number. Port changes go through follow, which re-finds the open ports
 * in the changed lists, and then portsMoved, which leads to the ports notice.
 */
#include "midi/MemoryMidiLayer.h"

#include <algorithm>
#include <utility>

// Equal names are told apart by a count from 0: in A, B, A the name A with occurrence 1 gives
// index 2. The count moves on matches alone.
int MemoryMidiLayer::find(const QStringList& list, const QString& name, int occurrence) {
    int seen = 0;
    for (int i = 0; i < list.size(); ++i)
        if (list[i] == name && seen++ == occurrence) return i;
    return -1;
}

// One source may be open as both inputs and is then delivered to each. A negative index must not
// match, since closed slots hold -1.
bool MemoryMidiLayer::Play(int sourceIndex, const QByteArray& bytes) {
    bool any = false;
    for (int k = 0; k < 2; ++k)
        if (m_in[k] == sourceIndex && sourceIndex >= 0) {
            any = true;
            Deliver(static_cast<MidiInput>(k), bytes);
        }
    return any;
}

void MemoryMidiLayer::Deliver(MidiInput input, const QByteArray& bytes) {
    if (m_receiver) m_receiver(input, bytes);
}

// Releases up to n messages, oldest first; a negative n never counts down to 0 and so empties the
// queue. The notice comes once, after the whole run has moved.
void MemoryMidiLayer::Release(int n) {
    bool left = false;
    while (!queued.isEmpty() && n-- != 0) {
        left = m_ledger.Left(queued.first().number) || left;
        sent.append(queued.takeFirst());
        m_claimed = std::max<qsizetype>(0, m_claimed - 1);
    }
    if (left && m_leftNotice) m_leftNotice();
}

// Takes out the queued messages from index from onwards whose numbers lie in which; the others
// keep their order.
void MemoryMidiLayer::giveUp(const QString& why, qsizetype from, const QList<TakenSpan>& which) {
    QList<quint64> numbers;
    QList<QByteArray> lost;
    for (qsizetype i = std::min(from, queued.size()); i < queued.size();) {
        if (!SpansHold(which, queued[i].number)) {
            ++i;
            continue;
        }
        numbers << queued[i].number;
        // takeAt moves the next message into place i, so i advances just for messages that stay.
        lost << queued.takeAt(i).bytes;
    }
    if (lost.isEmpty()) return;
    // The claimed messages stand at the front of the queue, so no more than the from messages
    // passed over can still be claimed: 3 claimed and from 1 leaves 1.
    m_claimed = std::min(m_claimed, from);
    m_ledger.GiveUp(numbers, why);
    if (m_notice) m_notice(NotSentText(lost.size(), why), lost);
}

void MemoryMidiLayer::LoseSystem() {
    // No cycle ends any more: what one claimed is given up too.
    giveUp(QStringLiteral("the MIDI server has gone away"), 0);
    m_gone = true;
    m_in[0] = m_in[1] = -1;
    m_dest = -1;
    // Told last, so the receiver of the notice finds the ports already closed.
    if (m_goneNotice) m_goneNotice();
}

// Counts each attempt, but the system returns only once systemBack is set. The ports closed by
// LoseSystem stay closed until opened again.
bool MemoryMidiLayer::Reopen() {
    ++m_reopens;
    if (systemBack) {
        m_gone = false;
        m_open = true;
    }
    return usable();
}

QString MemoryMidiLayer::SourceName(MidiInput input) const {
    const int i = m_in[static_cast<int>(input)];
    return i >= 0 && i < sources.size() ? sources[i] : QString();
}

QString MemoryMidiLayer::DestinationName() const {
    return m_dest >= 0 && m_dest < destinations.size() ? destinations[m_dest] : QString();
}

bool MemoryMidiLayer::OpenSource(MidiInput input, const QString& name, int occurrence) {
    int& slot = m_in[static_cast<int>(input)];
    slot = usable() ? find(sources, name, occurrence) : -1;
    return slot >= 0;
}

void MemoryMidiLayer::CloseSource(MidiInput input) { m_in[static_cast<int>(input)] = -1; }

bool MemoryMidiLayer::SourceOpen(MidiInput input) const { return m_in[static_cast<int>(input)] >= 0; }

bool MemoryMidiLayer::OpenDestination(const QString& name, int occurrence) {
    m_dest = usable() ? find(destinations, name, occurrence) : -1;
    return m_dest >= 0;
}

void MemoryMidiLayer::CloseDestination() {
    // Not kept for the next destination: what a cycle claimed leaves.
    if (m_dest >= 0) GiveUpWaiting(QStringLiteral("the MIDI output was closed"));
    m_dest = -1;
}

// A message without an open destination, or an empty one, is turned away unrecorded; one failed on
// purpose is kept in refused.
bool MemoryMidiLayer::Send(const QByteArray& message) {
    if (m_dest < 0 || message.isEmpty()) return false;
    if (failSends || sendsLeft == 0) {
        refused.append(message);
        return false;
    }
    // A negative sendsLeft sets no limit; 2 lets two messages through and the third is refused.
    if (sendsLeft > 0) --sendsLeft;
    // Never past what still waits.
    const quint64 number = m_ledger.Take();
    // While older messages wait, new ones queue behind them even after holdSends is off, which
    // keeps the sending order.
    const bool waits = holdSends || !queued.isEmpty();
    (waits ? queued : sent).append({DestinationName(), message, number});
    if (!waits) m_ledger.Left(number);
    return true;
}

void MemoryMidiLayer::Shutdown() noexcept {
    m_in[0] = m_in[1] = -1;
    m_dest = -1;
    // Giving up allocates and calls the notice, either of which may throw; an exception leaving a
    // noexcept function would end the program.
    try {
        giveUp(QStringLiteral("the MIDI output was closed"), 0);
    } catch (...) {
    }
    ++m_shutdowns;
}

namespace {
// The endpoint at an index as (name, occurrence among equal names before it).
std::pair<QString, int> endpointAt(const QStringList& list, int index) {
    if (index < 0 || index >= list.size()) return {QString(), -1};
    return {list[index], int(list.mid(0, index).count(list[index]))};
}
}  // namespace

// Indexes shift when a port goes: with A, B, A and index 2 open, dropping B finds the second A
// again at 1. A port no longer found becomes closed.
void MemoryMidiLayer::follow(const QStringList& oldSources, const QStringList& oldDestinations) {
    for (int& in : m_in) {
        const auto [name, occurrence] = endpointAt(oldSources, in);
        in = in < 0 ? -1 : find(sources, name, occurrence);
    }
    const auto [name, occurrence] = endpointAt(oldDestinations, m_dest);
    m_dest = m_dest < 0 ? -1 : find(destinations, name, occurrence);
}

void MemoryMidiLayer::portsMoved() {
    m_moved = true;
    if (tellsPorts) WatchPorts();
}

void MemoryMidiLayer::WatchPorts() {
    ++m_watches;
    // The flag is cleared before the notice, so a change made during it counts as new. Several
    // changes between two watches give one notice.
    if (!std::exchange(m_moved, false)) return;
    if (m_portsNotice) m_portsNotice();
}

void MemoryMidiLayer::DropPort(const QString& name) {
    // The old lists are needed after the removal, to tell which ports the open indexes meant.
    const QStringList oldSources = sources, oldDestinations = destinations;
    // Each removed entry is noted once, so RestorePort brings back as many equal names as went.
    for (int n = int(sources.removeAll(name)); n > 0; --n) m_droppedSources << name;
    for (int n = int(destinations.removeAll(name)); n > 0; --n) m_droppedDestinations << name;
    const bool destinationWent = m_dest >= 0;
    follow(oldSources, oldDestinations);
    // Waiting messages are given up just when this drop closed the destination, and before the
    // ports notice goes out.
    if (destinationWent && m_dest < 0) GiveUpWaiting(QStringLiteral("the MIDI port has gone"));
    portsMoved();
}

void MemoryMidiLayer::PlugIn(const QString& name) {
    // Added at the end, so the open indexes stay right without follow.
    sources << name;
    destinations << name;
    portsMoved();
}

// Returned ports go to the end of the lists, not to their old places, and are not opened again
// here.
void MemoryMidiLayer::RestorePort(const QString& name) {
    for (int n = int(m_droppedSources.removeAll(name)); n > 0; --n) sources << name;
    for (int n = int(m_droppedDestinations.removeAll(name)); n > 0; --n) destinations << name;
    portsMoved();
}
