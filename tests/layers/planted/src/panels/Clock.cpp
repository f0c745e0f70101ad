// A function-static object made on first use.
#include "core/Bytes.h"
namespace Panels {
Core::Ticker* StartClock() {
    static Core::Ticker* const timer = new Core::Ticker;
    return timer;
}
}  // namespace Panels
