#include "core/Declarations.h"

namespace Declarations {
bool GONOT = false;
}
