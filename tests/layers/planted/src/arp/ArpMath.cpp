/*
 * Scales the model's count by eight, so a count of 5 gives 40.
 */
#include "arp/ArpMath.h"
#include "model/Names.h"
namespace Arp {
int Steps() { return 8 * Model::Count(); }
}  // namespace Arp
