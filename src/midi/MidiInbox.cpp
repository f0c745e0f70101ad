#include "midi/MidiInbox.h"

#include <QSocketNotifier>
#include <QTimer>

#include "midi/MidiLog.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {
// The tag of a record: the input in bit 0, its connection's generation above.
std::uint32_t tagOf(MidiInput input, std::uint32_t generation) {
    return (generation << 1) | static_cast<std::uint32_t>(input);
}
}  // namespace

MidiInbox::MidiInbox(std::size_t capacity) : m_ring(capacity) {
#ifdef Q_OS_UNIX
    if (::pipe(m_pipe) == 0) {
        for (int fd : m_pipe) {
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
            ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
        m_notifier = new QSocketNotifier(m_pipe[0], QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, [this] {
            char sink[64];
            while (::read(m_pipe[0], sink, sizeof sink) > 0) {
            }
            Drain();
        });
        return;
    }
    m_pipe[0] = m_pipe[1] = -1;
#endif
    m_poll = new QTimer(this);
    m_poll->setInterval(2);
    connect(m_poll, &QTimer::timeout, this, [this] { Drain(); });
    m_poll->start();
}

MidiInbox::~MidiInbox() {
    *m_alive = false;
#ifdef Q_OS_UNIX
    delete m_notifier;
    for (int fd : m_pipe)
        if (fd >= 0) ::close(fd);
#endif
}

bool MidiInbox::Post(MidiInput input, const void* data, std::size_t size) noexcept {
    if (size == 0) return false;
    const std::uint32_t generation = m_generation[static_cast<int>(input)].load(std::memory_order_acquire);
    bool ok = false;
    if (size > m_ring.LargestMessage())
        m_oversized.fetch_add(1, std::memory_order_relaxed);
    else if (!(ok = m_ring.Push(tagOf(input, generation), data, size)))
        m_overflowed.fetch_add(1, std::memory_order_relaxed);
    wake();
    return ok;
}

void MidiInbox::PostEvent() noexcept {
    m_eventPending.store(true, std::memory_order_release);
    wake();
}

void MidiInbox::wake() noexcept {
#ifdef Q_OS_UNIX
    // One byte per batch: the flag is cleared before the main thread drains.
    // The fence pairs with the one in Drain(): either this thread sees the
    // flag cleared and writes, or the drain sees what was just pushed. (Without
    // both, the clearing store may still sit in the main thread's store buffer
    // while it reads an empty ring, and the message waits for the next one.)
    std::atomic_thread_fence(std::memory_order_seq_cst);
    if (m_pipe[1] >= 0 && !m_wakePending.exchange(true, std::memory_order_acq_rel)) {
        const char one = 1;
        [[maybe_unused]] const auto n = ::write(m_pipe[1], &one, 1);
    }
#endif
}

void MidiInbox::NewConnection(MidiInput input) noexcept {
    m_generation[static_cast<int>(input)].fetch_add(1, std::memory_order_acq_rel);
}

int MidiInbox::Drain() {
    m_wakePending.store(false, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_seq_cst);
    // What the receiver sets off may delete this inbox (the MIDI layer shut
    // down on the way): the token says so without touching it.
    const std::shared_ptr<bool> alive = m_alive;
    int handed = 0;
    std::size_t size;
    std::uint32_t tag;
    while (m_ring.Peek(size, tag)) {
        QByteArray bytes(static_cast<qsizetype>(size), Qt::Uninitialized);
        m_ring.CopyFront(bytes.data());
        m_ring.Pop();
        const auto input = static_cast<MidiInput>(tag & 1);
        if ((tag >> 1) != (m_generation[tag & 1].load(std::memory_order_acquire) & 0x7FFFFFFF)) continue;
        if (!m_receiver) continue;
        const MidiLayer::Receiver receiver = m_receiver;  // may be replaced by what it runs
        receiver(input, bytes);
        if (!*alive) return handed + 1;
        ++handed;
    }
    if (m_eventPending.exchange(false, std::memory_order_acq_rel) && m_eventHandler) {
        const std::function<void()> handler = m_eventHandler;
        handler();
        if (!*alive) return handed;
    }
    const quint64 oversized = m_oversized.load(), overflowed = m_overflowed.load();
    if (oversized != m_oversizedLogged) {
        qCWarning(lcMidi) << "dropped" << (oversized - m_oversizedLogged) << "received message(s) longer than"
                          << m_ring.LargestMessage() << "bytes";
        m_oversizedLogged = oversized;
    }
    if (overflowed != m_overflowedLogged) {
        qCWarning(lcMidi) << "dropped" << (overflowed - m_overflowedLogged)
                          << "received message(s): the input queue was full";
        m_overflowedLogged = overflowed;
    }
    return handed;
}
