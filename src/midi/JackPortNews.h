#pragma once
// What JACK's notification thread hears of ports coming and going, kept for
// the layer's request thread. A killed client's ports are told unregistered at once, but
// the server goes on listing them, and their connections stand in its graph,
// until it has closed the client, which takes seconds while its graph waits
// for the dead client: a port told gone counts as gone from the moment it
// was told, whatever the lists say, until a port of that name is registered
// again.
//
// The notification thread posts each port's full name as it is registered or
// unregistered (no lock, no allocation, never blocks); the layer's request
// thread takes the news in order as it looks at the server's ports.
#include <QByteArray>
#include <QSet>
#include <vector>

#include "midi/SpscRing.h"

class JackPortNews {
public:
    // --- the notification thread ------------------------------------------------
    // False when the news did not fit (the request thread far behind): that
    // port is then judged by the server's lists alone.
    bool Post(const char* fullName, bool registered) noexcept;

    // --- the request thread -----------------------------------------------------
    // Takes the news posted so far, in order; returns the ports told
    // registered meanwhile. JACK tells of a client's ports only once the
    // client is active, and refuses connections to them before: a port told
    // registered may take a connection it refused when it was only listed.
    QSet<QByteArray> Take();
    // Whether the port of that full name was told gone and not registered
    // again since.
    bool Gone(const QByteArray& fullName) const { return m_gone.contains(fullName); }
    // A client of its own again (its server went away): the news of the old
    // one is let go.
    void Clear();
    // The clients (each as "name:") of the ports listed that are dying: one
    // of their ports was told gone while the server still lists it (a killed
    // client's ports are told gone one by one while the server holds them
    // for seconds). None of a dying client's ports is to be connected.
    QSet<QByteArray> DyingClients(const std::vector<QByteArray>& listed) const;
    // The client part of a full port name, with its colon ("name:").
    static QByteArray ClientOf(const QByteArray& fullName) { return fullName.left(fullName.indexOf(':') + 1); }

private:
    static constexpr std::size_t RingBytes = 64 * 1024;
    SpscRing m_ring{RingBytes};
    QSet<QByteArray> m_gone;
};
