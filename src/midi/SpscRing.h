#pragma once
// A lock-free ring of whole messages between one producer thread and one
// consumer thread. Its memory is taken once, when it is made, and written
// through then, so that the system gives it every page at once: pushing
// allocates nothing, makes the system find no page, takes no lock and never
// blocks, so a real-time thread (JACK's process callback, RtMidi's input
// thread) may push, and the main thread pops; or the other way round for an
// output queue. (A page first written by a push would grow the process's
// memory with what runs through the ring, up to its capacity.)
//
// Each record is a small header (the byte count and a tag the user chooses)
// followed by the bytes; a record may wrap around the end of the buffer. A
// message that does not fit the free space is refused whole: never cut.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

class SpscRing {
public:
    // Room for `capacity` bytes of records (each costs its bytes plus
    // HeaderSize).
    explicit SpscRing(std::size_t capacity)
        : m_capacity(capacity < HeaderSize + 1 ? HeaderSize + 1 : capacity),
          m_buffer(new std::uint8_t[m_capacity]) {
        std::memset(m_buffer.get(), 0, m_capacity);
    }

    SpscRing(const SpscRing&) = delete;
    SpscRing& operator=(const SpscRing&) = delete;

    static constexpr std::size_t HeaderSize = 8;

    std::size_t Capacity() const noexcept { return m_capacity; }
    // The longest message a record of this ring can ever hold.
    std::size_t LargestMessage() const noexcept { return m_capacity - HeaderSize; }

    // --- the producer's side -------------------------------------------------
    // Appends one message whole; false (nothing written) when it is empty,
    // longer than LargestMessage() or more than the free space now.
    bool Push(std::uint32_t tag, const void* data, std::size_t size) noexcept {
        if (size == 0 || size > LargestMessage()) return false;
        const std::size_t head = m_head.load(std::memory_order_relaxed);
        const std::size_t tail = m_tail.load(std::memory_order_acquire);
        if (m_capacity - (head - tail) < HeaderSize + size) return false;
        std::uint8_t header[HeaderSize];
        const auto n = static_cast<std::uint32_t>(size);
        std::memcpy(header, &n, 4);
        std::memcpy(header + 4, &tag, 4);
        put(head, header, HeaderSize);
        put(head + HeaderSize, data, size);
        m_head.store(head + HeaderSize + size, std::memory_order_release);
        return true;
    }

    // Bytes of records that fit now (producer's view; may only grow under it).
    std::size_t Free() const noexcept {
        return m_capacity - (m_head.load(std::memory_order_relaxed) - m_tail.load(std::memory_order_acquire));
    }

    // --- the consumer's side -------------------------------------------------
    // The oldest message's size and tag; false when the ring is empty.
    bool Peek(std::size_t& size, std::uint32_t& tag) const noexcept {
        const std::size_t tail = m_tail.load(std::memory_order_relaxed);
        if (m_head.load(std::memory_order_acquire) == tail) return false;
        std::uint8_t header[HeaderSize];
        get(tail, header, HeaderSize);
        std::uint32_t n;
        std::memcpy(&n, header, 4);
        std::memcpy(&tag, header + 4, 4);
        size = n;
        return true;
    }
    // Copies the oldest message's bytes (Peek's size of them) to `out`.
    void CopyFront(void* out) const noexcept {
        std::size_t size;
        std::uint32_t tag;
        if (!Peek(size, tag)) return;
        get(m_tail.load(std::memory_order_relaxed) + HeaderSize, out, size);
    }
    // Drops the oldest message; nothing when empty.
    void Pop() noexcept {
        std::size_t size;
        std::uint32_t tag;
        if (!Peek(size, tag)) return;
        m_tail.store(m_tail.load(std::memory_order_relaxed) + HeaderSize + size, std::memory_order_release);
    }
    bool Empty() const noexcept {
        return m_head.load(std::memory_order_acquire) == m_tail.load(std::memory_order_acquire);
    }

private:
    // Positions count bytes ever written / read; the buffer index is the
    // position modulo the capacity.
    void put(std::size_t pos, const void* data, std::size_t n) noexcept {
        const std::size_t at = pos % m_capacity;
        const std::size_t first = n < m_capacity - at ? n : m_capacity - at;
        std::memcpy(m_buffer.get() + at, data, first);
        std::memcpy(m_buffer.get(), static_cast<const std::uint8_t*>(data) + first, n - first);
    }
    void get(std::size_t pos, void* out, std::size_t n) const noexcept {
        const std::size_t at = pos % m_capacity;
        const std::size_t first = n < m_capacity - at ? n : m_capacity - at;
        std::memcpy(out, m_buffer.get() + at, first);
        std::memcpy(static_cast<std::uint8_t*>(out) + first, m_buffer.get(), n - first);
    }

    const std::size_t m_capacity;
    std::unique_ptr<std::uint8_t[]> m_buffer;
    alignas(64) std::atomic<std::size_t> m_head{0};  // written by the producer
    alignas(64) std::atomic<std::size_t> m_tail{0};  // written by the consumer
};
