// A function whose body is a file included into it.
namespace Controls {
int Whirl(int x) {
#include "controls/WhirlBody.inc"
    return x;
}
}  // namespace Controls
