// A data race and a lock-order inversion, made on purpose. scripts/test
// --thread runs this before the tests and stops when its judge of the reports
// does not call both of them ours (tests/sanitize/thread.sh).
#include <thread>

#include "sanitize/TsanFixture.h"

int main() {
    TsanFixture fixture;
    std::thread other([&fixture] { fixture.Bump(); });
    fixture.Bump();
    other.join();
    fixture.FirstThenSecond();
    fixture.SecondThenFirst();
    return fixture.plain == 2 ? 0 : 1;
}
