#pragma once
// What JACK's notification thread hears of ports coming and going, kept for
// the main thread. A killed client's ports are told unregistered at once, but
// the server goes on listing them, and their connections stand in its graph,
// until it has closed the client, which takes seconds while its graph waits
// for the dead client: a port told gone counts as gone from the moment it
// was told, whatever the lists say, until a port of that name is registered
// again.
//
// The notification thread posts each port's full name as it is registered or
// unregistered (no lock, no allocation, never blocks); the main thread takes
// the news in order.
#include <QByteArray>
#include <QSet>

#include "midi/SpscRing.h"

class JackPortNews {
public:
    // --- the notification thread ------------------------------------------------
    // False when the news did not fit (the main thread far behind): that port
    // is then judged by the server's lists alone.
    bool Post(const char* fullName, bool registered) noexcept;

    // --- the main thread --------------------------------------------------------
    // Takes the news posted so far, in order.
    void Take();
    // Whether the port of that full name was told gone and not registered
    // again since.
    bool Gone(const QByteArray& fullName) const { return m_gone.contains(fullName); }
    // A client of its own again (its server went away): the news of the old
    // one is let go.
    void Clear();

private:
    static constexpr std::size_t RingBytes = 64 * 1024;
    SpscRing m_ring{RingBytes};
    QSet<QByteArray> m_gone;
};
