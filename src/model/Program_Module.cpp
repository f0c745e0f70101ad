/*
 * Gives references into the current model state, so assigning through one changes that state
 * itself.
 */
#include "model/Program_Module.h"

#include "model/ModelState.h"

namespace Program_Module {

qint64& Cur_SBn() { return Model::Current().Current().Bank; }
qint64& Cur_SPr() { return Model::Current().Current().Program; }
bool& Receive_ON() { return Model::Current().Current().Receiving; }

}  // namespace Program_Module
