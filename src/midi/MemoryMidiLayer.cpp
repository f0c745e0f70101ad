#include "midi/MemoryMidiLayer.h"

int MemoryMidiLayer::find(const QStringList& list, const QString& name, int occurrence) {
    int seen = 0;
    for (int i = 0; i < list.size(); ++i)
        if (list[i] == name && seen++ == occurrence) return i;
    return -1;
}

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

void MemoryMidiLayer::LoseSystem() {
    m_gone = true;
    m_in[0] = m_in[1] = -1;
    m_dest = -1;
    if (m_goneNotice) m_goneNotice();
}

bool MemoryMidiLayer::Reopen() {
    ++m_reopens;
    if (m_gone && systemBack) m_gone = false;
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

void MemoryMidiLayer::CloseDestination() { m_dest = -1; }

bool MemoryMidiLayer::Send(const QByteArray& message) {
    if (m_dest < 0 || failSends || message.isEmpty() || sendsLeft == 0) return false;
    if (sendsLeft > 0) --sendsLeft;
    sent.append({DestinationName(), message});
    return true;
}

void MemoryMidiLayer::Shutdown() noexcept {
    m_in[0] = m_in[1] = -1;
    m_dest = -1;
    ++m_shutdowns;
}
