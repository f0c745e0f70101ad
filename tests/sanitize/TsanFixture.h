#pragma once
// What tsan_fixture does wrong on purpose. The racing access is made here, in
// a header found through the include path, as most of the editor's are: the
// compile cache writes such a path relative to the build folder.
#include <mutex>

struct TsanFixture {
    int plain = 0;
    std::mutex first, second;

    void Bump() { plain = plain + 1; }
    // Each takes both locks, in the other's order.
    void FirstThenSecond() {
        const std::lock_guard<std::mutex> a(first);
        const std::lock_guard<std::mutex> b(second);
    }
    void SecondThenFirst() {
        const std::lock_guard<std::mutex> b(second);
        const std::lock_guard<std::mutex> a(first);
    }
};
