#pragma once
// Waits on work that shows how far it has come (a program's lines, how many
// clients it has opened): until `done`, for as long as what `seen` reads keeps
// changing. It gives up only once that has stood still for `stallMs` (a
// Patient wait), never at a time fixed from the start: a busy machine makes
// JACK's work (a server's start, a hundred clients opening) take longer, it
// does not stop it. True once done.
#include <QTest>
#include <functional>
#include <utility>

template <typename Read>
bool WaitOnProgress(const std::function<bool()>& done, Read seen, int stallMs) {
    auto last = seen();
    for (;;) {
        bool moved = false;
        const bool stopped = QTest::qWaitFor(
            [&] {
                if (done()) return true;
                auto now = seen();
                moved = !(now == last);
                if (moved) last = std::move(now);
                return moved;
            },
            stallMs);
        if (!stopped) return false;
        if (!moved) return true;
    }
}
