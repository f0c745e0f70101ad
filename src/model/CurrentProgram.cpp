/*
 * Returns references into the model's state, so assigning through them changes the state itself.
 */
#include "model/CurrentProgram.h"

#include "model/ModelState.h"

namespace CurrentProgram {

qint64& Bank() { return Model::Current().Current().Bank; }
qint64& Program() { return Model::Current().Current().Program; }
bool& Receiving() { return Model::Current().Current().Receiving; }

}  // namespace CurrentProgram
