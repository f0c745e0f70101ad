/*
 * Doubles a fixed 3 through the inline Model::Twice(), giving 6.
 */
#include "protocol/ModelExtras.h"
namespace Protocol {
int Doubled() { return Model::Twice(3); }
}  // namespace Protocol
