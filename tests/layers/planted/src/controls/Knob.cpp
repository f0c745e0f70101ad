#include "controls/Knob.h"
#include "model/Names.h"
namespace Controls {
int Turn() { return Model::Count(); }
}  // namespace Controls
