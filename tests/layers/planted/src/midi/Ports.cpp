/*
 * Reports Core::Size() as the port count, so it follows the core's tables.
 */
#include "midi/Ports.h"
#include "core/Bytes.h"
namespace Midi {
int Ports() { return Core::Size(); }
}  // namespace Midi
