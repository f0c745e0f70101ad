#include "core/Bytes.h"
namespace Core {
const char* const Names[] = {"a", Marker};
int Size() { return Names[1][0] == 'm' ? 4 : 0; }
}  // namespace Core
