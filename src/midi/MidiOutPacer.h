#pragma once
// The pace of an output queue: in one period of the transport, whole messages
// leave the queue, oldest first, for as long as the period's buffer has room
// for the next one; the rest wait for the next period. A message never leaves
// in part, and none is passed over.
//
// The buffer is any Sink with
//   std::size_t MaxEventSize()        the longest message it takes now
//   std::uint8_t* Reserve(std::size_t) room for one message, or nullptr
//   bool Take()                       claims the oldest message for this
//                                     period (sent, or dropped as too long);
//                                     false when the producer gave it up
//                                     first: it and the rest stay queued
// (JACK's MIDI port buffer in the editor, a byte budget in the tests).
#include <cstddef>
#include <cstdint>

#include "midi/SpscRing.h"

struct PaceResult {
    int sent = 0;     // messages that left in this period
    int dropped = 0;  // messages longer than an empty buffer takes: they never would leave
};

// Runs on the transport's thread; allocates nothing.
template <typename Sink>
PaceResult PaceOnePeriod(SpscRing& queue, Sink& sink) noexcept {
    PaceResult r;
    std::size_t size;
    std::uint32_t tag;
    while (queue.Peek(size, tag)) {
        // The buffer is empty at the start of a period: a message that does
        // not fit then never will; it must not hold up the rest.
        const bool fits = size <= sink.MaxEventSize();
        if (!fits && r.sent > 0) break;
        if (!sink.Take()) break;
        std::uint8_t* room = fits ? sink.Reserve(size) : nullptr;
        if (room) {
            queue.CopyFront(room);
            ++r.sent;
        } else {
            ++r.dropped;
        }
        queue.Pop();
    }
    return r;
}
