/*
 * Defines one shared flag, which starts as false.
 */
#include "Declarations.h"

namespace Declarations {
bool GONOT = false;
}
