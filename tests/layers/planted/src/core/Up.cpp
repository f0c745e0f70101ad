#include "model/Names.h"
namespace Core {
int Up() { return 1; }
}  // namespace Core
