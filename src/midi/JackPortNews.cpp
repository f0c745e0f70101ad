#include "midi/JackPortNews.h"

#include <cstring>

bool JackPortNews::Post(const char* fullName, bool registered) noexcept {
    if (!fullName || !*fullName) return false;
    return m_ring.Push(registered ? 1 : 0, fullName, std::strlen(fullName));
}

void JackPortNews::Take() {
    std::size_t size;
    std::uint32_t registered;
    while (m_ring.Peek(size, registered)) {
        QByteArray name(qsizetype(size), Qt::Uninitialized);
        m_ring.CopyFront(name.data());
        m_ring.Pop();
        if (registered)
            m_gone.remove(name);
        else
            m_gone.insert(name);
    }
}

void JackPortNews::Clear() {
    Take();
    m_gone.clear();
}

QSet<QByteArray> JackPortNews::DyingClients(const std::vector<QByteArray>& listed) const {
    QSet<QByteArray> dying;
    for (const QByteArray& name : listed)
        if (Gone(name)) dying.insert(ClientOf(name));
    return dying;
}
