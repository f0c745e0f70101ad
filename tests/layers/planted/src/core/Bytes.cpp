#include "core/Bytes.h"
namespace Core {
int Size() { return 4; }
}  // namespace Core
