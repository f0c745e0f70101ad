#pragma once
// The pace of an output queue: in one period of the transport, whole messages
// leave the queue, oldest first, for as long as the period's buffer has room
// for the next one; the rest wait for the next period. A message never leaves
// in part, and none is passed over.
//
// The buffer is any Sink with
//   std::size_t MaxEventSize()        the longest message it takes now
//   std::uint8_t* Reserve(std::size_t) room for one message, or nullptr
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
        if (size > sink.MaxEventSize()) {
            // The buffer is empty at the start of a period: a message that
            // does not fit then never will; it must not hold up the rest.
            if (r.sent == 0) {
                queue.Pop();
                ++r.dropped;
                continue;
            }
            break;
        }
        std::uint8_t* room = sink.Reserve(size);
        if (!room) break;
        queue.CopyFront(room);
        queue.Pop();
        ++r.sent;
    }
    return r;
}
