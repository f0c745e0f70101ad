// The model's namespace named through an alias and its inline function
// called: neither defines anything of Model here.
#include "protocol/Path.h"
#include "model/Names.h"
namespace ModelRole = Model;
namespace Protocol {
int Send() { return ModelRole::Half(Model::Count()); }
}  // namespace Protocol
