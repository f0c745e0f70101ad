#pragma once
// A model header that the core's Cycle.h includes, and which includes it.
#include "core/Cycle.h"
namespace Model {
int Back(int value);
}  // namespace Model
