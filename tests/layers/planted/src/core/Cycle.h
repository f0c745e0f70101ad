#pragma once
// A core header that includes a model header; only the model's objects read
// it, so no object of the core reads the model.
#include "model/Back.h"
namespace Core {
inline int Forth(int value) { return value + 1; }
}  // namespace Core
