/*
 * Keeps a set of port names last told gone, fed from a ring of flag-and-name records. Post writes
 * on one thread and Take drains on the other. Gone and DyingClients know nothing of news still in
 * the ring, so Take comes before them.
 */
#include "midi/JackPortNews.h"

#include <cstring>

bool JackPortNews::Post(const char* fullName, bool registered) noexcept {
    if (!fullName || !*fullName) return false;
    return m_ring.Push(registered ? 1 : 0, fullName, std::strlen(fullName));
}

QSet<QByteArray> JackPortNews::Take() {
    QSet<QByteArray> came;
    std::size_t size;
    std::uint32_t registered;
    while (m_ring.Peek(size, registered)) {
        QByteArray name(qsizetype(size), Qt::Uninitialized);
        m_ring.CopyFront(name.data());
        m_ring.Pop();
        // The later news wins: a port registered and then unregistered within one drain ends in
        // m_gone and not in the result.
        if (registered) {
            m_gone.remove(name);
            came.insert(name);
        } else {
            m_gone.insert(name);
            came.remove(name);
        }
    }
    return came;
}

void JackPortNews::Clear() {
    (void)Take();
    m_gone.clear();
}

QSet<QByteArray> JackPortNews::DyingClients(const std::vector<QByteArray>& listed) const {
    QSet<QByteArray> dying;
    for (const QByteArray& name : listed)
        if (Gone(name)) dying.insert(ClientOf(name));
    return dying;
}
