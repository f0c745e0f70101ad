#pragma once
// A member of the model's Ruler defined in the kit, inline, through another
// name for its class.
#include "model/Ruler.h"
using Measure = Ruler;
inline int Measure::Marks() const { return 2 * Length(); }
