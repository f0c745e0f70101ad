/*
 * Derives a size from constant tables: Names[1] is "marker", starting with 'm', so Size() returns
 * Steps[2], 4.
 */
#include "core/Bytes.h"
namespace Core {
const char* const Names[] = {"a", Marker};
[[gnu::section("r12_steps")]] const int Steps[3] = {1, 2, 4};
int Size() { return Names[1][0] == 'm' ? Steps[2] : 0; }
}  // namespace Core
